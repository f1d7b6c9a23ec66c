#!/usr/bin/env bash
# prefs_bounds.sh - start, open Prefs, quit, four times: the saved bounds of Prefs stay as the
# first run left them, and they are where the window was, the window manager's frame included.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
printf '[Form1]\nComboBox2.Text=7C\n' >"$DT_INI"
bounds() { sed -n '/^\[Form1\]/,/^\[/p' "$DT_INI" | grep -E '^(Left|Top|Width|Height)=' | tr -d '\r' | sort | tr '\n' ' '; }
for round in 1 2 3 4; do
    dt_start
    le_menu "$DT_PREFS"
    dt_wait 10 "the preferences window (round $round)" le_shown 289 335
    w=$(le_windows | grep " 289 335$" | cut -d' ' -f1)
    read -r fl fr ft fb <<<"$(xprop -id "$w" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ',')"
    x=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left Y: *//p')
    where="Height=$((335 + ft + fb)) Left=$((x - fl)) Top=$((y - ft)) Width=$((289 + fl + fr)) "
    le_quit
    now=$(bounds)
    dt_log "round $round: $now"
    [ "$now" = "$where" ] || dt_fail "saved '$now' for a window at '$where'"
    [ "$round" -eq 1 ] && first=$now
    [ "$now" = "$first" ] || dt_fail "the saved bounds changed from '$first' to '$now'"
done
dt_pass
