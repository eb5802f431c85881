"""woff2.py IN.ttf OUT.woff2: the same font, compressed for the web (WOFF 2.0)."""
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
# The hinting tool's own source tables mean nothing to a browser, which refuses empty ones.
for tag in [t for t in font.keys() if t.startswith("TSI")]:
    del font[tag]
font.flavor = "woff2"
font.save(sys.argv[2])
