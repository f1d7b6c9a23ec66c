#!/usr/bin/env bash
# tick_requests.sh - the wine-server requests of one idle tick, Kestrune.exe beside the bare baseline.
#
#   bench/tick_requests.sh [BUILD_DIR]      (default build/win64, which must hold Kestrune.exe and baseline.exe)
#
# Runs each program alone under WINEDEBUG=+timestamp,+server on a private Xvfb until it has ticked twice, then
# prints, for each, the requests its threads made from one tick's timer message to the next, counted by name.
# The mouse stays still and Kestrune's idle threshold is out of reach, so each tick only reads the cursor and
# presses the keep-awake key, as the baseline's does.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tests/e2e/lib.sh"
KES_E2E_LIMIT=600
e2e_begin tick_requests "${1:-$ROOT/build/win64}"
mkdir -p "$E2E_C/bench"
cp "$E2E_BUILD/baseline.exe" "$E2E_C/bench/baseline.exe"
cp "$E2E_BUILD/Kestrune.exe" "$E2E_KES_DIR/Kestrune.exe"
printf '[Form1]\r\nIdleMouseMinutes.Text=30000\r\nComboBox2.Text=5F\r\n' >"$E2E_INI"
e2e_boot_desktop

# trace NAME DIR EXE: runs the program traced until it has had two timer messages (at most 150 s).
trace() {
    local log=$E2E_ART/$1.trace pid
    (cd "$2" && WINEDEBUG=+timestamp,+server exec "$E2E_WINE" "$3") 2>"$log" >/dev/null &
    pid=$!
    E2E_BG_PIDS+=("$pid")
    e2e_wait_for 150 "$1 to tick twice" eval '[ "$(grep -c "msg=00000113" "$log")" -ge 2 ]'
    kill "$pid" 2>/dev/null
    timeout 30 "$E2E_WINESERVER" -k 2>/dev/null
    sleep 1
    e2e_boot_desktop
}
trace kestrune "$E2E_KES_DIR" "$E2E_KES_WIN"
trace baseline "$E2E_C/bench" 'C:\bench\baseline.exe'

# The requests from the first timer message's reply to the second's, by name, most frequent first.
one_tick() {
    awk '/msg=00000113/ { n++; if (n == 2) exit } n == 1 && / [a-z_]+\(/ {
            if (match($0, /: [a-z_]+\(/)) print substr($0, RSTART + 2, RLENGTH - 3) }' "$E2E_ART/$1.trace" |
        sort | uniq -c | sort -rn
}
for p in kestrune baseline; do
    echo "== $p: $(one_tick "$p" | awk '{ s += $1 } END { print s + 0 }') requests in one tick"
    one_tick "$p"
done
cp "$E2E_ART"/*.trace "${TMPDIR:-/tmp}/" 2>/dev/null
e2e_pass
