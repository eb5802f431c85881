#!/bin/sh
# Loudness of a generated piece as the game plays it (FluidSynth, the game's soundfont, gain 0.5,
# 64 voices, reverb and chorus on, the loop's second pass running on from the first's tail), after
# EBU R 128 / ITU-R BS.1770 (K-weighted, gated):
#   assets/musicgen/measure.sh PIECE.mid [--bars]
# Prints the integrated loudness and loudness range of a pass, track by track and on a small
# speaker; the tune against all other parts together bar by bar (--bars lists every bar); and the
# short-term loudness either side of the loop's seam.
# Needs fluidsynth, sox and python3.
set -eu
midi=$1
list_bars=${2:-}
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
rate=44100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Copies a MIDI file with the note-ons of some tracks silenced (velocity 0 is a note-off), so
# timing, programs and settings stay as they are: "keep T" keeps track T alone, "drop T" all but
# it. Prints the track's name.
select_tracks() {  # IN OUT keep|drop T
  python3 - "$@" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
mode, chosen = sys.argv[3], int(sys.argv[4])
at = 14
track = 0
name = ''
while at < len(data):
    end = at + 8 + int.from_bytes(data[at + 4:at + 8], 'big')
    at += 8
    running = 0
    silenced = (track != chosen) if mode == 'keep' else (track == chosen)
    while at < end:
        while data[at] & 0x80: at += 1
        at += 1
        status = data[at]
        if status < 0x80: status = running
        else: at += 1
        if status == 0xff:
            kind = data[at]
            at += 1
            n = 0
            while True:
                b = data[at]; at += 1; n = (n << 7) | (b & 0x7f)
                if not b & 0x80: break
            if kind == 0x03 and track == chosen and not name:
                name = data[at:at + n].decode('latin-1')
            at += n
        elif status in (0xf0, 0xf7):
            n = 0
            while True:
                b = data[at]; at += 1; n = (n << 7) | (b & 0x7f)
                if not b & 0x80: break
            at += n
        else:
            running = status
            size = 1 if status & 0xf0 in (0xc0, 0xd0) else 2
            if status & 0xf0 == 0x90 and silenced: data[at + 1] = 0
            at += size
    track += 1
open(sys.argv[2], 'wb').write(bytes(data))
print(name)
PY
}

# Two passes back to back, as the game's loop plays them (no reset between them), then
# K-weighted (the two filters of BS.1770 for this rate) into raw floats.
render() {  # OUT.raw MIDI [SOX EFFECT...]
  out=$1 mid=$2
  shift 2
  fluidsynth -ni -q -g 0.5 -o synth.polyphony=64 -o player.reset-synth=0 -r $rate -F "$work/r.wav" \
    "$soundfont" "$mid" "$mid" >/dev/null 2>&1
  # shellcheck disable=SC2046
  sox "$work/r.wav" -t raw -e floating-point -b 32 "$out" "$@" $(python3 - $rate <<'PY'
import math, sys
fs = float(sys.argv[1])
K = math.tan(math.pi * 1681.974450955533 / fs)
Q = 0.7071752369554196
Vh = 10 ** (3.999843853973347 / 20)
Vb = Vh ** 0.4996667741545416
a0 = 1 + K / Q + K * K
shelf = [(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
         1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0]
K = math.tan(math.pi * 38.13547087602444 / fs)
Q = 0.5003270373238773
a0 = 1 + K / Q + K * K
high = [1, -2, 1, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0]
print('biquad', ' '.join('%.12g' % c for c in shelf), 'biquad', ' '.join('%.12g' % c for c in high))
PY
)
}

# The piece's length and bar in seconds (one tempo, one meter).
timing=$(python3 - "$midi" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
division = int.from_bytes(d[12:14], 'big')
i = d.find(b'\xff\x51\x03')
tempo = int.from_bytes(d[i + 3:i + 6], 'big')
i = d.find(b'\xff\x58\x04')
bar = division * 4 * d[i + 3] / (1 << d[i + 4])
at = 14 + 8  # the tempo track's end is the piece's end: sum its deltas
end = at + int.from_bytes(d[18:22], 'big')
ticks = 0
while at < end:
    n = 0
    while True:
        b = d[at]; at += 1; n = (n << 7) | (b & 0x7f)
        if not b & 0x80: break
    ticks += n
    at += 2
    m = d[at]; at += 1 + m
print(ticks * tempo / 1e6 / division, bar * tempo / 1e6 / division)
PY
)

# Mean squares of 100 ms blocks, and of the bars of the second pass, from K-weighted raw
# floats: two lines of Python lists.
analyse() {  # RAW
  # shellcheck disable=SC2086  # $timing is two numbers
  python3 - "$1" $rate $timing <<'PY'
import array, operator, sys
raw, rate, length, bar = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
a = array.array('f')
with open(raw, 'rb') as f: a.frombytes(f.read())
def power(s, e):  # mean square summed over the two channels, frames s..e
    x = a[2 * s:2 * e]
    return 2 * sum(map(operator.mul, x, x)) / max(1, len(x))
block = rate // 10
blocks = [power(i * block, (i + 1) * block) for i in range(len(a) // 2 // block)]
bars = []
n = round(length / bar)
for b in range(n):
    s = int((length + b * bar) * rate)
    bars.append(power(s, int(s + bar * rate)))
print(repr(blocks)); print(repr(bars))
PY
}

# Loudness figures from analysed blocks: integrated and range of the second pass; short-term at
# a time.
cat >"$work/lufs.py" <<'PY'
import math, sys
def lufs(p): return -0.691 + 10 * math.log10(p) if p > 0 else -99.0
def integrated(blocks, first, last):  # 400 ms gates, 75 % overlap
    g = [sum(blocks[i:i + 4]) / 4 for i in range(first, last - 3)]
    g = [x for x in g if lufs(x) > -70]
    if not g: return -99.0
    rel = lufs(sum(g) / len(g)) - 10
    g = [x for x in g if lufs(x) > rel]
    return lufs(sum(g) / len(g))
def short(blocks, end):  # the 3 s before block `end`
    return lufs(sum(blocks[end - 30:end]) / 30)
def loudness_range(blocks, first, last):
    s = [sum(blocks[i - 30:i]) / 30 for i in range(first + 30, last + 1)]
    s = [x for x in s if lufs(x) > -70]
    rel = lufs(sum(s) / len(s)) - 20
    s = sorted(lufs(x) for x in s if lufs(x) > rel)
    return s[int(0.95 * (len(s) - 1))] - s[int(0.10 * (len(s) - 1))]
PY

length=${timing% *}
seam=$(python3 -c "print(round(float('$length') * 10))")
figures() {  # RAW -> "I LRA"
  analyse "$1" >"$work/a.txt"
  python3 - "$work/a.txt" "$seam" <<PY
import sys
sys.path.insert(0, '$work')
from lufs import *
lines = open(sys.argv[1]).read().splitlines()
blocks = eval(lines[0]); seam = int(sys.argv[2])
print('%.1f %.1f' % (integrated(blocks, seam, 2 * seam), loudness_range(blocks, seam, 2 * seam)))
PY
}

tracks=$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(int.from_bytes(d[10:12], "big"))' "$midi")
small="highpass 150 highpass 150"  # as a laptop's or phone's small speaker gives it

render "$work/all.raw" "$midi"
analyse "$work/all.raw" >"$work/all.txt"
# shellcheck disable=SC2086
render "$work/small.raw" "$midi" $small
printf '%-10s %20s %22s\n' "" "integrated, range" "on a small speaker"
line() {  # NAME RAW SMALL_RAW
  whole=$(figures "$2")
  printf '%-10s %7s LUFS %5s LU %10s LUFS\n' "$1" "${whole% *}" "${whole#* }" "$(figures "$3" | cut -d' ' -f1)"
}
line whole "$work/all.raw" "$work/small.raw"
t=1  # track 0 holds the tempo
tune=""
while [ "$t" -lt "$tracks" ]; do
  name=$(select_tracks "$midi" "$work/t.mid" keep "$t")
  render "$work/t.raw" "$work/t.mid"
  # shellcheck disable=SC2086
  render "$work/ts.raw" "$work/t.mid" $small
  line "$name" "$work/t.raw" "$work/ts.raw"
  if [ "$name" = melody ]; then
    tune=$t
    analyse "$work/t.raw" >"$work/tune.txt"
  fi
  t=$((t + 1))
done
[ -n "$tune" ] || { echo "no track named melody" >&2; exit 1; }
select_tracks "$midi" "$work/rest.mid" drop "$tune" >/dev/null
render "$work/rest.raw" "$work/rest.mid"
analyse "$work/rest.raw" >"$work/rest.txt"

python3 - "$work" "$seam" "$list_bars" <<PY
import math, sys
sys.path.insert(0, sys.argv[1])
from lufs import *
read = lambda f: [eval(l) for l in open(sys.argv[1] + '/' + f).read().splitlines()]
blocks, _ = read('all.txt')
_, tune = read('tune.txt')
_, rest = read('rest.txt')
seam = int(sys.argv[2])
over = 0
for b, (t, r) in enumerate(zip(tune, rest)):
    d = lufs(t) - lufs(r)
    over += d >= 0
    if sys.argv[3] == '--bars' or d < 0:
        print('  bar %3d: tune %6.1f, the rest %6.1f LUFS: %+5.1f dB%s' % (b + 1, lufs(t), lufs(r), d, '' if d >= 0 else '  under'))
print('the tune at least as loud as the rest in %d of %d bars (%.0f %%)' % (over, len(tune), 100.0 * over / len(tune)))
before, after = short(blocks, seam), short(blocks, seam + 30)
print('seam: short-term %.1f LUFS before, %.1f after: a step of %.1f LU' % (before, after, abs(after - before)))
steps = [abs(short(blocks, i + 30) - short(blocks, i)) for i in range(seam + 30, 2 * seam - 30)]
steps.sort()
print('  (the same step anywhere in a pass: median %.1f, 90th percentile %.1f LU)' % (steps[len(steps) // 2], steps[int(0.9 * len(steps))]))
PY
