#!/usr/bin/env bash
# saver_hotkey.sh - on sway the key bound to `kestrune --saver-now` (F4) runs the saver command at once and again
# in standby; an unbound key (F5) does nothing. Without a running instance the command says so and fails.
source "$(dirname "$0")/../lib.sh"
we_scenario "$@"
wl_start_input "$WE_TOOL"
we_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nEdit1.Text=$WE_SAVER\n"
"${WL_AS[@]}" "$WE_BIN" --saver-now >"$DT_ART/alone.log" 2>&1 && dt_fail "--saver-now succeeded with no instance running"
grep -q "no running Kestrune" "$DT_ART/alone.log" || dt_fail "--saver-now alone said: $(cat "$DT_ART/alone.log")"
we_start
wl_key F4
dt_wait 10 "the saver after F4" eval '[ "$(we_saver_runs)" -ge 1 ]'
wl_key F5
sleep 1
[ "$(we_saver_runs)" -eq 1 ] || dt_fail "F5 ran the saver"
wl_key F4
dt_wait 10 "the saver after F4 in standby" eval '[ "$(we_saver_runs)" -ge 2 ]'
we_quit
we_pass
