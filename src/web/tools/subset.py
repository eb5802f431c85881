"""subset.py [--hangul] [--family NAME] FONT OUT [SOURCE... | @LIST...]: the font cut down to
printable ASCII and every other character the sources hold (the game's texts), or with --hangul to
ASCII, the Hangul syllables and the jamo an input method shows while composing. OUT.woff2 is
compressed for the web, without hinting; OUT.ttf keeps every table a desktop's rasteriser reads
(hinting, kerning, bitmaps) so that its glyphs come out as the whole font's. --family names the
cut family anew in the name table: a modified copy may not carry the original's reserved names.
@LIST names a file that lists sources, one a line."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

args = sys.argv[1:]
hangul, family = False, None
while args and args[0].startswith("--"):
    if args[0] == "--hangul":
        hangul, args = True, args[1:]
    elif args[0] == "--family":
        family, args = args[1], args[2:]
    else:
        sys.exit(f"subset.py: unknown option {args[0]}")
font_path, out_path, sources = args[0], args[1], []
web = out_path.endswith(".woff2")
for arg in args[2:]:
    if arg.startswith("@"):
        with open(arg[1:], encoding="utf-8") as f:
            sources += [line.strip() for line in f if line.strip()]
    else:
        sources.append(arg)

text = {chr(c) for c in range(0x20, 0x7F)}
if hangul:
    text.update(chr(c) for c in range(0xAC00, 0xD7A4))
    text.update(chr(c) for c in range(0x3131, 0x318F))
for path in sources:
    with open(path, encoding="utf-8") as f:
        text.update(ch for ch in f.read() if ord(ch) > 0x7F)


# FreeType's auto-hinter, which sets these faces on the desktop (light hinting), takes the height
# and stems of every Hangul syllable from these Han characters (its blue zones and standard
# characters): a cut without them would draw the game's texts a pixel off from the whole font.
HINTER_REFERENCE = (
    "田囗"
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面"
    "些们你來們到和地她将將就年得情最样樣理能說说这這通即吗吧听呢品响嗎师師收断斷明眼間间际陈限除陳随際隨"
    "事前學将將情想或政斯新样樣民沒没然特现現球第經谁起例別别制动動吗嗎增指明朝期构物确种調调費费那都間间"
)


def rename(font, new_family):
    """Every family name (English and Korean) becomes the new one; the style stays."""
    name = font["name"]
    style = (name.getDebugName(17) or name.getDebugName(2) or "Regular").strip()
    olds = {r.toUnicode() for r in name.names if r.nameID in (1, 16)}
    # The longest first, so that "X Bold" is not cut as "X" + " Bold".
    olds = sorted((o for o in olds if not o.endswith(" " + style)), key=len, reverse=True)
    postscript = new_family.replace(" ", "") + ("" if style == "Regular" else "-" + style.replace(" ", ""))
    for record in name.names:
        if record.nameID in (4, 18):
            record.string = new_family if style == "Regular" else f"{new_family} {style}"
        elif record.nameID in (1, 16, 21):
            value = record.toUnicode()
            for old in olds:
                if value.startswith(old):
                    value = new_family + value[len(old):]
                    break
            else:
                value = new_family
            record.string = value
        elif record.nameID in (3, 6, 20):
            record.string = postscript
    # A record a platform cannot encode the new name in is dropped rather than left old.
    name.names = [r for r in name.names if r.nameID not in (1, 3, 4, 6, 16, 18, 20, 21) or _encodes(r)]


def _encodes(record):
    try:
        record.toBytes()
        return True
    except UnicodeEncodeError:
        return False


# The glyphs' stored bounds as they are: FreeType places an outline by its stored left edge, and
# some of these fonts' are a unit off the outline, which a recalculation would move by that unit.
font = TTFont(font_path, recalcBBoxes=web)
options = subset.Options()
options.layout_features = ["*"]
# The hinting tool's own source tables mean nothing to a rasteriser (a browser refuses empty ones);
# the font editor's time stamp means nothing either.
for tag in [t for t in font.keys() if t.startswith("TSI") or t == "FFTM"]:
    del font[tag]
if web:
    options.flavor = "woff2"
    # Without the hinting programs, half the size: browsers draw these faces with their own light
    # hinting (or none) all the same.
    options.hinting = False
else:
    text.update(HINTER_REFERENCE)
    options.hinting = True
    options.legacy_kern = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.glyph_names = True
    options.drop_tables = []
    options.hinting_tables = ["*"]
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(sorted(text)))
subsetter.subset(font)
if family:
    rename(font, family)
if web:
    font.flavor = "woff2"
font.save(out_path)
