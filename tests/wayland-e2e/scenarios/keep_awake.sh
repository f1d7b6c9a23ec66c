#!/usr/bin/env bash
# keep_awake.sh - on sway the minute tick's keep-awake key holds the compositor's idle off: an idle watch of a
# longer timeout than the tick never fires while kestrune runs, and fires once it has ended.
source "$(dirname "$0")/../lib.sh"
we_scenario "$@"
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nComboBox2.Text=5F\n"
# A tick every 2.95 s; the watch wants 5 s without input.
we_start KESTRUNE_TIME_SCALE=20
grep -q "keep awake by a key" "$WE_LOG" || dt_fail "not the virtual keyboard's route: $(grep 'keep awake' "$WE_LOG")"
dt_bg "$DT_ART/idle.log" "${WL_AS[@]}" "$WE_TOOL" idle 5000
dt_wait 5 "the idle watch" grep -q '^watching' "$DT_ART/idle.log"
dt_holds 16 "the session awake" eval '! grep -q "^IDLE" "$DT_ART/idle.log"'
we_quit
dt_wait 10 "the idle watch to fire once kestrune has ended" grep -q '^IDLE' "$DT_ART/idle.log"
we_pass
