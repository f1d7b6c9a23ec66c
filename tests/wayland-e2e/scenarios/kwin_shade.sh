#!/usr/bin/env bash
# kwin_shade.sh - on KWin the Shade goes on the layer-shell overlay as on sway: kglobalaccel's F4 shows it (the
# pointer enters the overlay), Escape hides it, and so does a click.
WE_COMPOSITOR=kwin
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_input "$WE_TOOL"
dt_marker_saver
we_settings "[Form1]\nUseTransparency1.Checked=TRUE\nIdleMouseMinutes.Text=100\nEdit1.Text=$DT_SAVER\nComboBox2.Text=5F\n"
dt_start
shown() { grep -c "priority realtime" "$DT_KES_LOG"; }
hidden() { grep -c "priority normal" "$DT_KES_LOG"; }
wl_key F4
dt_wait 10 "the Shade from F4" eval '[ $(shown) -ge 1 ]'
wl_click 500 400
dt_wait 5 "the click to hide the Shade" eval '[ $(hidden) -ge 1 ]'
grep -q "pointer over the overlay" "$DT_KES_LOG" || dt_fail "the click was not on the overlay"
wl_key F4
dt_wait 10 "the Shade again" eval '[ $(shown) -ge 2 ]'
wl_key Escape
dt_wait 5 "Escape to hide the Shade" eval '[ $(hidden) -ge 2 ]'
[ "$(dt_saver_runs)" -eq 0 ] || dt_fail "the saver ran although the Shade stands in for it"
we_quit
dt_pass
