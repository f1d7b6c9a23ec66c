#!/usr/bin/env bash
# idle_tick.sh - the minute tick presses the keep-awake key (seen by a focused X client) and,
# after IdleMouseMinutes still ticks, runs the saver command; F4 runs it at once.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
dt_marker_saver
printf '[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=%s\nComboBox2.Text=5F\n' "$DT_SAVER" >"$DT_INI"
xev -name keywatch >"$DT_ART/xev.log" 2>&1 &
dt_track $!
dt_wait 5 "watcher window" eval 'xdotool search --name keywatch >/dev/null'
watch=$(xdotool search --name keywatch | head -1)
xdotool mousemove 500 500
xdotool windowactivate --sync "$watch" 2>/dev/null || xdotool windowfocus --sync "$watch"
dt_start KESTRUNE_TIME_SCALE=100
dt_wait 20 "saver start after still ticks" eval '[ "$(dt_saver_runs)" -ge 1 ]'
# The key went out before the saver started, but the watcher reads and logs it in its own time:
# under load it can still be on its way when the saver has run.
dt_wait 10 "keep-awake key seen by the watcher" eval 'grep -A2 "^KeyRelease" "$DT_ART/xev.log" | grep -q "keycode 248"'
grep -q "XF86Sleep" "$DT_ART/xev.log" && dt_fail "the sleep key was injected"
# Standby now; F4 starts the saver again.
xdotool key F4
dt_wait 10 "saver start after F4" eval '[ "$(dt_saver_runs)" -ge 2 ]'
le_quit
dt_pass
