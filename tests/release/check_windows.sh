#!/usr/bin/env bash
# check_windows.sh WIN64_BUILD_DIR DIST_DIR - the Windows release files carry the licence: the exe's version
# resource names its copyright, each portable zip holds exactly the program, its sound, its ReadMe and LICENSE.txt
# (no settings file: a portable first run starts from the designs). Skipped (77) before scripts/release.sh has run.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
fail() { echo "FAIL: release.windows: $*" >&2; exit 1; }
[ -d "${1:-}" ] && [ -n "${2:-}" ] || fail "usage: check_windows.sh WIN64_BUILD_DIR DIST_DIR"
build=$1 dist=$2
version=$(cat "$build/version.txt")
for t in strings unzip; do command -v "$t" >/dev/null || fail "missing $t"; done

copyright="Copyright (c) 2026 The Kestrune developers. MIT License."
# The resource's strings are UTF-16: the value follows its name.
strings -el "$build/Kestrune.exe" | grep -A1 -xF LegalCopyright | tail -n1 | grep -qxF "$copyright" ||
    fail "the exe's LegalCopyright is not \"$copyright\""

zips=("$dist/Kestrune-$version-win64-portable.zip" "$dist/Kestrune-$version-win32-portable.zip")
[ -f "${zips[0]}" ] || { echo "SKIP: release.windows: no ${zips[0]} (run scripts/release.sh)"; exit 77; }
work=$(mktemp -d /tmp/kes-zip.XXXXXX)
trap 'rm -rf "$work"' EXIT
sed 's/$/\r/' "$repo/LICENSE" >"$work/LICENSE.txt"
for z in "${zips[@]}"; do
    [ -f "$z" ] || fail "no $z"
    names=$(unzip -Z1 "$z" | LC_ALL=C sort | tr '\n' ' ')
    [ "$names" = "Kestrune/Alarm.wav Kestrune/Kestrune.exe Kestrune/LICENSE.txt Kestrune/ReadMe.txt " ] ||
        fail "$(basename "$z") holds: $names"
    unzip -p "$z" Kestrune/LICENSE.txt | cmp -s - "$work/LICENSE.txt" || fail "$(basename "$z"): LICENSE.txt is not LICENSE"
done
echo "PASS: release.windows"
