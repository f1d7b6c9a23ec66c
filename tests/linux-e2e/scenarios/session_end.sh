#!/usr/bin/env bash
# session_end.sh - the session ends: an X session manager (xsm) shutting down, or SIGTERM.
# Either way kestrune saves its settings and ends.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
printf '%s\n' "env -C $DT_ART/work KESTRUNE_TRACE=1 $DT_PROGRAM" >"$HOME/.xsmstartup"
xsm >"$DT_ART/xsm.log" 2>&1 &
xsm_pid=$!
dt_track "$xsm_pid"
dt_wait 15 "kestrune started by the session manager" le_tray_icon
# Ours is the one running in this scenario's work folder: other runs may use the same binary.
kes= work=$(realpath "$DT_ART/work")
for pid in $(pgrep -f "^$DT_PROGRAM"); do
    [ "$(readlink "/proc/$pid/cwd")" = "$work" ] && kes=$pid && break
done
[ -n "$kes" ] || dt_fail "no kestrune process"
tr '\0' '\n' </proc/"$kes"/environ | grep -q '^SESSION_MANAGER=' || dt_fail "kestrune has no session manager"
le_menu "$DT_WINLOOP"
sleep 0.5
kill -TERM "$xsm_pid"
dt_wait 15 "kestrune to end with the session" eval '! kill -0 $kes 2>/dev/null'
grep -q '^WinLoop1.Checked=TRUE' "$DT_INI" || dt_fail "the settings were not saved at the end of the session"

kill -TERM "$xsm_pid" 2>/dev/null
dt_start
le_menu "$DT_POWER"
sleep 0.5
kill -TERM "$DT_KES"
dt_wait 10 "kestrune to end on SIGTERM" dt_gone "$DT_KES"
grep -q '^PowerMonitor1.Checked=TRUE' "$DT_INI" || dt_fail "the settings were not saved on SIGTERM"
dt_pass
