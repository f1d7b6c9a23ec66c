#!/usr/bin/env bash
# inhibitor.sh - on sway, with the compositor's idle inhibitor as the keep-awake route (test hook), an idle watch
# shorter than the tick never fires while kestrune runs; kestrune says once that it cannot count still minutes
# then, and every tick counts as one with input (no saver from stillness); the watch fires once kestrune has ended.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=1\nEdit1.Text=$DT_SAVER\nComboBox2.Text=5F\n"
dt_start KESTRUNE_TIME_SCALE=20 KESTRUNE_KEEP_AWAKE=inhibitor
[ "$(grep -c "cannot count still minutes" "$DT_KES_LOG")" -eq 1 ] || dt_fail "the clash was not said once"
# The first tick's press puts the inhibitor up.
dt_wait 10 "the inhibitor" grep -q "idle inhibitor on" "$DT_KES_LOG"
dt_bg "$DT_ART/idle.log" "${WL_AS[@]}" "$WE_TOOL" idle 1500
dt_wait 5 "the idle watch" grep -q '^watching' "$DT_ART/idle.log"
dt_holds 8 "the session awake" eval '! grep -q "^IDLE" "$DT_ART/idle.log"'
[ "$(dt_saver_runs)" -eq 0 ] || dt_fail "the saver ran from still ticks it cannot count"
we_quit
dt_wait 10 "the idle watch to fire once kestrune has ended" grep -q '^IDLE' "$DT_ART/idle.log"
dt_pass
