#!/usr/bin/env bash
# idle_tick.sh - the minute tick presses the keep-awake key (seen by a focused X client) and,
# after IdleMouseMinutes still ticks, runs the saver command; F4 runs it at once.
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"
le_marker_saver
printf '[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=%s\nComboBox2.Text=5F\n' "$LE_SAVER" >"$LE_INI"
xev -name keywatch >"$LE_ART/xev.log" 2>&1 &
LE_PIDS+=($!)
le_wait 5 "watcher window" eval 'xdotool search --name keywatch >/dev/null'
watch=$(xdotool search --name keywatch | head -1)
xdotool mousemove 500 500
xdotool windowactivate --sync "$watch" 2>/dev/null || xdotool windowfocus --sync "$watch"
le_start KESTRUNE_TIME_SCALE=100
le_wait 20 "saver start after still ticks" eval '[ "$(le_saver_runs)" -ge 1 ]'
# The key went out before the saver started, but the watcher reads and logs it in its own time:
# under load it can still be on its way when the saver has run.
le_wait 10 "keep-awake key seen by the watcher" eval 'grep -A2 "^KeyRelease" "$LE_ART/xev.log" | grep -q "keycode 248"'
grep -q "XF86Sleep" "$LE_ART/xev.log" && le_fail "the sleep key was injected"
# Standby now; F4 starts the saver again.
xdotool key F4
le_wait 10 "saver start after F4" eval '[ "$(le_saver_runs)" -ge 2 ]'
le_quit
le_pass
