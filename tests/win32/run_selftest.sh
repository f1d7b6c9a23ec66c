#!/usr/bin/env bash
# run_selftest.sh - runs the Windows backend's self-test under Wine on a private Xvfb display.
#
# Usage: tests/win32/run_selftest.sh [build/win64/backend_selftest.exe]
# Exit status: the self-test's (0 = every check passed).
set -u

exe=${1:-build/win64/backend_selftest.exe}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -f "$exe" ] || { echo "run_selftest: no $exe" >&2; exit 2; }
[ -x "$wine" ] || { echo "run_selftest: no $wine" >&2; exit 2; }

# A display number nobody uses.
display=70
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

prefix=$(mktemp -d)
xvfb_pid=
cleanup() {
    WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$prefix"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" WINEPREFIX=$prefix WINEDEBUG=-all
"$wine" wineboot -i >/dev/null 2>&1
timeout 300 "$wine" "$exe"
status=$?
exit $status
