#!/usr/bin/env bash
# make_alarm.sh - writes src/resources/Alarm.wav, the power-failure alarm: three rising beeps (needs sox).
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# -D: no dither, so the same command always writes the same bytes.
beep() { sox -D -n -r 22050 -c 1 -b 16 "$tmp/$1.wav" synth 0.14 sine "$2" sine "$(($2 * 2))" remix 1-2 \
    gain -n -4 fade h 0.01 0.14 0.04 pad 0 0.07; }
beep 1 880
beep 2 1108
beep 3 1320
sox -D "$tmp/1.wav" "$tmp/2.wav" "$tmp/3.wav" src/resources/Alarm.wav
soxi src/resources/Alarm.wav
