#!/usr/bin/env bash
# build_installer.sh - makes the Windows installer from a win64 build folder with NSIS's makensis.
# usage: build_installer.sh WIN64_BUILD_DIR OUTFILE [VERSION]   (VERSION defaults to the build's own)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
version=${3:-$(cat "$build/version.txt")}
[ -f "$build/Kestrune.exe" ] || { echo "build_installer.sh: $build/Kestrune.exe is missing" >&2; exit 1; }
command -v makensis >/dev/null || { echo "build_installer.sh: makensis is missing (apt-get install nsis)" >&2; exit 1; }

# NSIS stores each file's time: fixed times (SOURCE_DATE_EPOCH's, by default the last commit's) make the same inputs give the same installer.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/Kestrune.exe" "$root/src/resources/Alarm.wav" "$root/src/resources/Kestrune.ico" "$stage/"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
touch -d "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}" "$stage"/*
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DVERSION_QUAD="$version.0" -DPUBLISHER="The Kestrune developers" -DCOPYRIGHT="Copyright (c) 2026 The Kestrune developers" \
    -DEXE="$stage/Kestrune.exe" -DALARM="$stage/Alarm.wav" -DICON="$stage/Kestrune.ico" -DLICENSE="$stage/LICENSE.txt" -DOUTFILE="$out" \
    "$here/Kestrune.nsi"
