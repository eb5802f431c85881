"""subset.py [--hangul] FONT.ttf OUT.woff2 [SOURCE... | @LIST...]: the font cut down to printable
ASCII and every other character the sources hold (the game's texts), or with --hangul to ASCII,
the Hangul syllables and the jamo an input method shows while composing; compressed for the web
(WOFF 2.0). @LIST names a file that lists sources, one a line."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

args = sys.argv[1:]
hangul = args[:1] == ["--hangul"]
if hangul:
    args = args[1:]
font_path, out_path, sources = args[0], args[1], []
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

font = TTFont(font_path)
# The hinting tool's own source tables mean nothing to a browser, which refuses empty ones;
# the font editor's time stamp means nothing either.
for tag in [t for t in font.keys() if t.startswith("TSI") or t == "FFTM"]:
    del font[tag]
options = subset.Options()
options.flavor = "woff2"
options.layout_features = ["*"]
# Without the hinting programs, half the size: browsers draw these faces with their own light
# hinting (or none) all the same.
options.hinting = False
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(sorted(text)))
subsetter.subset(font)
font.flavor = "woff2"
font.save(out_path)
