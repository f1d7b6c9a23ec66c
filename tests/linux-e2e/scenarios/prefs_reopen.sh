#!/usr/bin/env bash
# prefs_reopen.sh - Prefs opened, hidden and opened again, five times: every opening puts the
# cursor on Hide (51 px right of its left edge, 7 px below its top), where a click hides it.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
printf '[Form1]\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start
# Hide lies at 98, 313 of the client area (its frame panel at 94, 310, the button 4, 3 inside).
want_x=$((98 + 51)) want_y=$((313 + 7))
on_hide() {
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" -eq $((LE_CX + want_x)) ] && [ "$Y" -eq $((LE_CY + want_y)) ]
}
for round in 1 2 3 4 5; do
    le_menu "$DT_PREFS"
    dt_wait 10 "the preferences window (opening $round)" le_shown 289 335
    w=$(le_windows | grep " 289 335$" | cut -d' ' -f1)
    LE_CX=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left X: *//p')
    LE_CY=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left Y: *//p')
    if ! dt_poll 3 on_hide; then
        eval "$(xdotool getmouselocation --shell)"
        dt_fail "opening $round: the cursor is at $((X - LE_CX)), $((Y - LE_CY)) of the client area, not on Hide"
    fi
    dt_log "opening $round: the cursor on Hide"
    xdotool click 1
    dt_wait 5 "Hide to hide the window (opening $round)" eval '! le_shown 289 335'
done
le_quit
dt_pass
