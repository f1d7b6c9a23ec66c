#!/usr/bin/env bash
# session_end.sh - the session ends: an X session manager (xsm) shutting down, or SIGTERM.
# Either way kestrune saves its settings and ends.
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"
printf '%s\n' "env -C $LE_ART/work KESTRUNE_TRACE=1 $LE_BIN" >"$HOME/.xsmstartup"
xsm >"$LE_ART/xsm.log" 2>&1 &
xsm_pid=$!
LE_PIDS+=("$xsm_pid")
le_wait 15 "kestrune started by the session manager" le_tray_icon
# Ours is the one running in this scenario's work folder: other runs may use the same binary.
kes= work=$(realpath "$LE_ART/work")
for pid in $(pgrep -f "^$LE_BIN"); do
    [ "$(readlink "/proc/$pid/cwd")" = "$work" ] && kes=$pid && break
done
[ -n "$kes" ] || le_fail "no kestrune process"
tr '\0' '\n' </proc/"$kes"/environ | grep -q '^SESSION_MANAGER=' || le_fail "kestrune has no session manager"
le_menu "$LE_WINLOOP"
sleep 0.5
kill -TERM "$xsm_pid"
le_wait 15 "kestrune to end with the session" eval '! kill -0 $kes 2>/dev/null'
grep -q '^WinLoop1.Checked=TRUE' "$LE_INI" || le_fail "the settings were not saved at the end of the session"

kill -TERM "$xsm_pid" 2>/dev/null
le_start
le_menu "$LE_POWER"
sleep 0.5
kill -TERM "$LE_KES"
le_wait 10 "kestrune to end on SIGTERM" eval '! le_alive $LE_KES'
grep -q '^PowerMonitor1.Checked=TRUE' "$LE_INI" || le_fail "the settings were not saved on SIGTERM"
le_pass
