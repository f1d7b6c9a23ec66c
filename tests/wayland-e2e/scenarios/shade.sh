#!/usr/bin/env bash
# shade.sh - on sway, with Transparency checked, the key bound to `kestrune --saver-now` shows the Shade over the
# whole output (over the bar too), in its colour; Escape, Space, Enter and a click each hide it.
source "$(dirname "$0")/../lib.sh"
we_scenario "$@"
wl_start_bar
wl_start_input "$WE_TOOL"
we_marker_saver
we_settings "[Form1]\nUseTransparency1.Checked=TRUE\nIdleMouseMinutes.Text=100\nEdit1.Text=$WE_SAVER\n"
we_start
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
shade_shown() { we_frames | grep -qx "0 0 1024 768 1"; }
navy_over_bar() {
    "${WL_AS[@]}" grim - >"$DT_ART/shade.png" 2>/dev/null &&
        [ "$(pixel "$DT_ART/shade.png" 500 400)" = '#000080' ] && [ "$(pixel "$DT_ART/shade.png" 1010 10)" = '#000080' ]
}

# show_then HOW...: F4 shows the Shade; HOW hides it.
show_then() {
    wl_key F4
    dt_wait 10 "the Shade" shade_shown
    "$@"
    dt_wait 5 "$* to hide the Shade" eval '! shade_shown'
}
wl_key F4
dt_wait 10 "the Shade" shade_shown
dt_wait 5 "a navy Shade over the whole output" navy_over_bar
wl_key Escape
dt_wait 5 "Escape to hide the Shade" eval '! shade_shown'
show_then wl_key space
show_then wl_key Return
show_then wl_click 700 600
[ "$(we_saver_runs)" -eq 0 ] || dt_fail "the saver ran although the Shade stands in for it"
we_quit
we_pass
