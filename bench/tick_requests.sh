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
DT_SCENARIO=tick_requests dt_scenario "${1:-$ROOT/build/win64}"
mkdir -p "$E2E_C/bench"
cp "$DT_BUILD/baseline.exe" "$E2E_C/bench/baseline.exe"
cp "$DT_BUILD/Kestrune.exe" "$E2E_KES_DIR/Kestrune.exe"
printf '[Form1]\r\nIdleMouseMinutes.Text=30000\r\nComboBox2.Text=5F\r\n' >"$DT_INI"
e2e_boot_desktop

# trace NAME DIR EXE: runs the program under a wine server that logs every request (wineserver -d1), until the
# program's thread has had two timer messages of its 59 s timer (at most 150 s).
trace() {
    local log=$DT_ART/$1.trace pid
    timeout 30 "$DT_WINESERVER" -k 2>/dev/null
    timeout 30 "$DT_WINESERVER" -w 2>/dev/null
    "$DT_WINESERVER" -f -d1 2>"$log" &
    dt_track "$!"
    e2e_boot_desktop
    (cd "$2" && exec "$DT_WINE" "$3") >/dev/null 2>&1 &
    pid=$!
    dt_track "$pid"
    TRACED=$1
    dt_wait 150 "$1 to tick twice" eval '[ "$(tick_thread "$TRACED" | wc -l)" -ge 2 ]'
    kill "$pid" 2>/dev/null
}

# The thread that set the 59 s timer (0xe678 ms), and its timer messages: "TID LINE" lines.
tick_thread() {
    local tid
    tid=$(grep -m1 "set_win_timer(.*rate=0000e678" "$DT_ART/$1.trace" | cut -d: -f1)
    [ -n "$tid" ] || return 0
    grep -n "^$tid: get_message() = 0 .*msg=00000113" "$DT_ART/$1.trace" | cut -d: -f1 | sed "s/^/$tid /"
}

# That thread's requests from one timer message to the next, by name, most frequent first.
one_tick() {
    local tid from to
    read -r tid from < <(tick_thread "$1" | sed -n 1p)
    read -r _ to < <(tick_thread "$1" | sed -n 2p)
    # Request lines only; a reply reads "name() = ...".
    sed -n "${from},$((to - 1))p" "$DT_ART/$1.trace" | grep "^$tid: [a-z_]*( " | sed 's/^[0-9a-f]*: \([a-z_]*\)(.*/\1/' |
        sort | uniq -c | sort -rn
}

trace kestrune "$E2E_KES_DIR" "$E2E_KES_WIN"
trace baseline "$E2E_C/bench" 'C:\bench\baseline.exe'
for p in kestrune baseline; do
    echo "== $p: $(one_tick "$p" | awk '{ s += $1 } END { print s + 0 }') requests in one tick"
    one_tick "$p"
done
dt_pass
