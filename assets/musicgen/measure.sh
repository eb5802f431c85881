#!/bin/sh
# Loudness of a generated piece as the game plays it (FluidSynth, the game's soundfont, gain 0.5,
# 64 voices, reverb and chorus on), whole and track by track, in LUFS (EBU R 128, integrated):
#   assets/musicgen/measure.sh PIECE.mid [PASSES]
# PASSES (1 by default) plays the piece that many times back to back, as the game's loop does;
# with 2 it also prints the short-term loudness either side of the seam.
# Needs fluidsynth, ffmpeg and python3.
set -eu
midi=$1
passes=${2:-1}
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Copies a MIDI file with the note-ons of every track but one silenced (velocity 0 is a
# note-off), so timing, programs and settings stay as they are. Prints the track's name.
keep_track() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
keep = int(sys.argv[3])
at = 14
track = 0
name = ''
while at < len(data):
    end = at + 8 + int.from_bytes(data[at + 4:at + 8], 'big')
    at += 8
    running = 0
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
            if kind == 0x03 and track == keep and not name:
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
            if status & 0xf0 == 0x90 and track != keep: data[at + 1] = 0
            at += size
    track += 1
open(sys.argv[2], 'wb').write(bytes(data))
print(name)
PY
}

render() {  # OUT.wav MIDI
  out=$1
  shift
  files=""
  i=0
  while [ "$i" -lt "$passes" ]; do files="$files $1"; i=$((i + 1)); done
  # shellcheck disable=SC2086
  fluidsynth -ni -q -g 0.5 -o synth.polyphony=64 -r 44100 -F "$out" "$soundfont" $files >/dev/null 2>&1
}

lufs() {  # WAV [FILTER,]
  ffmpeg -nostats -hide_banner -i "$1" -af "${2:-}ebur128" -f null - 2>&1 |
    awk '/Integrated loudness/ {on=1} on && /I:/ {print $2; exit}'
}
# As a laptop's or phone's small speaker gives it: nothing much below 150 Hz.
small=highpass=f=150,highpass=f=150,

line() {  # NAME WAV
  printf '%-10s %6s LUFS  %6s on a small speaker\n' "$1" "$(lufs "$2")" "$(lufs "$2" "$small")"
}

render "$work/all.wav" "$midi"
line whole "$work/all.wav"
tracks=$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(int.from_bytes(d[10:12], "big"))' "$midi")
t=1  # track 0 holds the tempo
while [ "$t" -lt "$tracks" ]; do
  name=$(keep_track "$midi" "$work/t$t.mid" "$t")
  render "$work/t$t.wav" "$work/t$t.mid"
  line "$name" "$work/t$t.wav"
  t=$((t + 1))
done

if [ "$passes" -ge 2 ]; then
  # Short-term (3 s) loudness each second around the end of the first pass.
  one=$(python3 - "$midi" <<'PY'
import sys
d = open(sys.argv[1], 'rb').read()
division = int.from_bytes(d[12:14], 'big')
i = d.find(b'\xff\x51\x03')
tempo = int.from_bytes(d[i + 3:i + 6], 'big')
# the tempo track's end is the piece's end: sum its deltas
at = 14 + 8
end = at + int.from_bytes(d[18:22], 'big')
ticks = 0
while at < end:
    n = 0
    while True:
        b = d[at]; at += 1; n = (n << 7) | (b & 0x7f)
        if not b & 0x80: break
    ticks += n
    at += 1  # 0xff
    at += 1
    m = d[at]; at += 1 + m
print(ticks * tempo / 1e6 / division)
PY
)
  echo "seam at $one s; short-term loudness (LUFS) around it:"
  ffmpeg -nostats -hide_banner -i "$work/all.wav" -af ebur128=metadata=1,ametadata=print:key=lavfi.r128.S -f null - 2>&1 |
    awk -v seam="$one" '/pts_time/ {split($0, a, "pts_time:"); t = a[2] + 0} /lavfi.r128.S=/ {split($0, b, "="); if (t >= seam - 6 && t <= seam + 6 && int(t * 10) % 5 == 0) printf "  %6.1f s %7.1f\n", t - seam, b[2]}'
fi
