#!/usr/bin/env bash
# kwin.sh - on KWin (virtual output, screen locker set to lock after one idle minute): the still ticks come from
# ext-idle-notify while keep-awake (org.freedesktop.ScreenSaver.Inhibit) holds the lock off: a minute without input
# passes (an idle watch of 60 s fires) and the session stays unlocked until the saver starts after IdleMouseMinutes
# still ticks. F4, given to kglobalaccel, then runs the saver again from standby.
WE_COMPOSITOR=kwin
WE_LOCKER=("Autolock=true" "Timeout=1" "LockGrace=0")
KES_E2E_LIMIT=${KES_E2E_LIMIT:-115}
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_input "$WE_TOOL"
dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=5\nEdit1.Text=$DT_SAVER\nComboBox2.Text=5F\n"
# A tick every 14.75 s: the fifth still tick, at about 74 s, starts the saver.
dt_start KESTRUNE_TIME_SCALE=4
routes="still ticks from ext-idle-notify; keep awake by org.freedesktop.ScreenSaver; hotkeys from kglobalaccel"
grep -q "$routes" "$DT_KES_LOG" || dt_fail "not KWin's routes: $(grep 'still ticks' "$DT_KES_LOG")"
dt_bg "$DT_ART/idle.log" "${WL_AS[@]}" "$WE_TOOL" idle 60000
dt_wait 5 "the idle watch" grep -q '^watching' "$DT_ART/idle.log"
dt_wait 70 "a minute without input" grep -q '^IDLE' "$DT_ART/idle.log"
sleep 2
wl_locked && dt_fail "the session locked while kestrune kept it awake"
[ "$(dt_saver_runs)" -eq 0 ] || dt_fail "the saver ran before five still ticks"
dt_wait 25 "the saver after five still ticks" eval '[ "$(dt_saver_runs)" -ge 1 ]'
wl_key F4
dt_wait 10 "the saver after F4 from kglobalaccel" eval '[ "$(dt_saver_runs)" -ge 2 ]'
we_quit
dt_pass
