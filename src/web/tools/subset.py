"""subset.py FONT.ttf OUT.woff2 SOURCE...: the font cut down to printable ASCII and every other
character the sources hold (the texts of one screen), compressed for the web (WOFF 2.0)."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

font_path, out_path, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
text = {chr(c) for c in range(0x20, 0x7F)}
for path in sources:
    with open(path, encoding="utf-8") as f:
        text.update(ch for ch in f.read() if ord(ch) > 0x7F)

font = TTFont(font_path)
# The hinting tool's own source tables mean nothing to a browser, which refuses empty ones.
for tag in [t for t in font.keys() if t.startswith("TSI")]:
    del font[tag]
options = subset.Options()
options.flavor = "woff2"
options.layout_features = ["*"]
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(sorted(text)))
subsetter.subset(font)
font.flavor = "woff2"
font.save(out_path)
