#!/usr/bin/env bash
# Plays a scripted run in a real window on a virtual display, records what the speakers would
# get (SDL's disk audio driver) to a WAV, and reports its loudness: the whole run through
# sox's stats, then the level just after every sound the game asked for, against the music
# bed in the quiet between them.
#   scripts/record-audio.sh [SCRIPT.json] [SECONDS] [OUT.wav]
# Needs xvfb-run and sox (Debian: xvfb, sox) and a built build/quarn.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
script=${1:-$here/scripts/record-audio.json}
seconds=${2:-9}
out=${3:-$PWD/quarn-audio.wav}
for tool in xvfb-run sox python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "record-audio: $tool is missing (sudo apt-get install xvfb sox python3)" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" \
    xvfb-run -a -s "-screen 0 1280x1280x24" "$here/build/quarn" --data-dir "$work/data" \
    --script "$script" --seconds "$seconds" --dump-state "$work/state.json" --log "$work/log.txt" >/dev/null 2>&1
# The device was opened as 48 kHz stereo 32-bit float.
sox -t f32 -r 48000 -c 2 "$work/out.raw" "$out"
echo "== $out"
sox "$out" -n stats 2>&1 | grep -E "Pk lev|RMS lev|Flat factor|Pk count|Length"
python3 - "$work/out.raw" "$work/state.json" <<'PY'
import array, json, math, sys
raw = array.array("f")
with open(sys.argv[1], "rb") as f:
    raw.frombytes(f.read())
state = json.load(open(sys.argv[2]))
rate = 48000
frames = len(raw) // 2

def level(start, seconds):
    a, b = max(0, int(start * rate)), min(frames, int((start + seconds) * rate))
    if b <= a:
        return -120.0
    s = sum(raw[2 * i] * raw[2 * i] + raw[2 * i + 1] * raw[2 * i + 1] for i in range(a, b))
    return 10 * math.log10(max(s / (2 * (b - a)), 1e-12))

played = state["audio"]["played"]
music = [p for p in played if p["group"] == "Music"]
effects = [p for p in played if p["group"] != "Music"]
# The recording starts when the device opens, the game's clock at its first frame: the first
# sound in the file is the music fading in, which lines the two up.
first = next((i for i in range(frames) if abs(raw[2 * i]) > 1e-4), 0) / rate
offset = first - (music[0]["t"] if music else 0.0)
print(f"music starts {first:.2f} s into the recording; game clock + {offset:.2f} s = recording time")
busy = [(p["t"] + offset - 0.1, p["t"] + offset + 0.8) for p in effects]
quiet = [t / 20 for t in range(int((first + 2) * 20), int(frames / rate * 20) - 2)
         if not any(a <= t / 20 <= b for a, b in busy)]
bed = sum(level(t, 0.05) for t in quiet) / max(len(quiet), 1)
print(f"music bed between the sounds: {bed:6.1f} dB RMS ({len(quiet)} quiet twentieths of a second)")
print("   t (s)  row  group     clip                        loudest 50 ms near it  above the bed")
for p in effects:
    at = p["t"] + offset
    loud = max(level(at + k / 100, 0.05) for k in range(-10, 20))
    clip = p["clip"].rsplit("/", 1)[-1]
    print(f"  {p['t']:6.2f}  {p['id']:3d}  {p['group']:8s}  {clip:26s}  {loud:6.1f} dB  {loud - bed:+6.1f} dB")
PY
