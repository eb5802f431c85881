#!/bin/sh
# soundfont_cut.sh CUT WHOLE MIDI...: the page's soundfont (CUT) plays each piece to the very same
# samples as the whole soundfont, and is a fraction of its size.
set -eu
cut=$1 whole=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for midi in "$@"; do
  for font in cut whole; do
    eval "sf=\$$font"
    fluidsynth -q -n -i -r 44100 -T raw -F "$scratch/$font.raw" -o player.timing-source=sample "$sf" "$midi" >/dev/null 2>&1
  done
  if ! cmp -s "$scratch/cut.raw" "$scratch/whole.raw"; then
    echo "$(basename "$midi"): the cut soundfont plays it otherwise than the whole one" >&2
    exit 1
  fi
  [ -s "$scratch/cut.raw" ] || { echo "$(basename "$midi"): nothing rendered" >&2; exit 1; }
  echo "$(basename "$midi"): the same $(wc -c <"$scratch/cut.raw") bytes of sound"
done
cut_size=$(wc -c <"$cut") whole_size=$(wc -c <"$whole")
echo "the cut: $cut_size of $whole_size bytes"
[ $((cut_size * 2)) -lt "$whole_size" ] || { echo "the cut is not even half as small" >&2; exit 1; }
