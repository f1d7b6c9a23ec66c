#!/usr/bin/env bash
# xfce_tray.sh - in xfce4-panel's status tray (a StatusNotifierItem host that shows only a menu the item exports
# over com.canonical.dbusmenu) a right click on Kestrune's icon opens Kestrune's seven entries, none of Kestrune's
# own windows; a left click still toggles standby, and the menu the panel keeps shows Standby unchecked again
# after it; Prefs picked there opens the preferences window; a check changed in Prefs (WinLoop) shows in the
# panel's menu the next time it opens; Quit there ends Kestrune, saving.
LE_DESKTOP=xfce
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
printf '[Form1]\nComboBox2.Text=5F\n' >"$DT_INI"
dt_start
prefs_shown() { le_windows | awk '$3 == 335 && $2 > 270 && $2 < 300 {f = 1} END {exit !f}'; }
icon_sum() {
    gdbus call --session -d "$LE_ITEM" -o /StatusNotifierItem -m org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierItem IconPixmap | md5sum
}
# The menu's WinLoop entry as the exported layout gives it.
winloop_entry() { le_sni_layout | grep -o "{[^{}]*'label': <'WinLoop'>[^{}]*}"; }
# row SHOT CAPTION: the menu's line of that entry, cut out of the shot into SHOT-CAPTION.png.
row() {
    local y
    y=$(grep "^$2 " <<<"$LE_WORDS" | head -1 | cut -d' ' -f3)
    convert "$DT_ART/$1.png" -crop "340x22+0+$((y - 11))" +repage "$DT_ART/$1-$2.png"
}
same_rows() { [ "$(compare -metric AE "$DT_ART/$1" "$DT_ART/$2" null: 2>&1)" = 0 ]; }

normal=$(icon_sum)
le_host_menu menu-first
[ -z "$(le_windows)" ] || dt_fail "a window of Kestrune's opened with the panel's menu: $(le_windows)"
[ "$(icon_sum)" = "$normal" ] || dt_fail "the right click ran the left click's handler"
row menu-first Standby
row menu-first WinLoop
xdotool key Escape
sleep 0.5

# A left click is Activate: standby and its picture, and no menu; a second one ends standby.
xdotool mousemove "$LE_TRAY_X" "$LE_TRAY_Y" click 1
dt_wait 5 "the standby picture" eval '[ "$(icon_sum)" != "$normal" ]'
xdotool mousemove "$LE_TRAY_X" "$LE_TRAY_Y" click 1
dt_wait 5 "the normal picture again" eval '[ "$(icon_sum)" = "$normal" ]'
[ -z "$(le_windows)" ] || dt_fail "a left click opened a window: $(le_windows)"

le_host_menu menu-second
row menu-second Standby
same_rows menu-first-Standby.png menu-second-Standby.png || dt_fail "the panel shows a stale Standby check"
le_host_pick Prefs
dt_wait 10 "the preferences window" prefs_shown
dt_shot prefs

# WinLoop on in Prefs: its check box, clicked; then Hide.
read -r win _ <<<"$(le_windows | awk '$3 == 335')"
# The client area's corner (xdotool's position is off by the frame under xfwm4).
X=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
xdotool mousemove --sync $((X + 20)) $((Y + 242)) click 1
dt_wait 5 "WinLoop checked in the exported menu" eval 'winloop_entry | grep -q "toggle-state.: <1>"'
xdotool mousemove --sync $((X + 135)) $((Y + 321)) click 1
dt_wait 5 "Hide to hide the window" eval '! prefs_shown'

le_host_menu menu-winloop
row menu-winloop WinLoop
row menu-winloop Standby
same_rows menu-first-WinLoop.png menu-winloop-WinLoop.png && dt_fail "the panel's WinLoop line shows no check"
same_rows menu-first-Standby.png menu-winloop-Standby.png || dt_fail "the panel's Standby line changed"
le_host_pick Quit
dt_wait 10 "exit after Quit" dt_gone "$DT_KES"
grep -q '^WinLoop1.Checked=TRUE' "$DT_INI" || dt_fail "WinLoop not saved: $(cat "$DT_INI")"
grep -q '^CheckBox3.Checked=TRUE' "$DT_INI" || dt_fail "Prefs' WinLoop box not saved: $(cat "$DT_INI")"
dt_pass
