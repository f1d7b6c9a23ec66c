#!/usr/bin/env bash
# saver_hotkey.sh - on sway the key bound to `kestrune --saver-now` (F4) runs the saver command at once and again
# in standby; an unbound key (F5) does nothing; `kestrune --quit` ends it with its settings saved. Without a
# running instance the command says so and fails.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_input "$WE_TOOL"
dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nEdit1.Text=$DT_SAVER\n"
"${WL_AS[@]}" "$DT_PROGRAM" --saver-now >"$DT_ART/alone.log" 2>&1 && dt_fail "--saver-now succeeded with no instance running"
grep -q "no Kestrune runs" "$DT_ART/alone.log" || dt_fail "--saver-now alone said: $(cat "$DT_ART/alone.log")"
dt_start
wl_key F4
dt_wait 10 "the saver after F4" eval '[ "$(dt_saver_runs)" -ge 1 ]'
wl_key F5
sleep 1
[ "$(dt_saver_runs)" -eq 1 ] || dt_fail "F5 ran the saver"
wl_key F4
dt_wait 10 "the saver after F4 in standby" eval '[ "$(dt_saver_runs)" -ge 2 ]'
# The other requests take the same way: --quit ends it through its exit path, saving the settings.
"${WL_AS[@]}" "$DT_PROGRAM" --quit || dt_fail "kestrune --quit found no instance"
dt_wait 10 "kestrune to end after --quit" dt_gone "$DT_KES"
we_ini_has "Standby1.Checked=TRUE" || dt_fail "the settings were not saved on --quit"
dt_pass
