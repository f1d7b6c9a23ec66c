#!/usr/bin/env bash
# waybar_menu.sh - a real right click on Kestrune's icon in waybar's tray: the bar shows the menu the item exports
# over com.canonical.dbusmenu (its own GTK menu, with Kestrune's seven entries) and Kestrune opens no menu window
# of its own; Prefs picked there opens the preferences window, Quit ends Kestrune, its settings saved.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_bar
wl_start_input "$WE_TOOL"
shot() { "${WL_AS[@]}" grim -s 1 - >"$DT_ART/$1.png" 2>/dev/null; }
dt_wait 5 "waybar drawn" eval 'shot bar-before'
we_settings "[Form1]\nComboBox2.Text=5F\n"
dt_start
# The icon: the only change in the bar since the start, the same in two shots in a row. waybar draws the item's
# box before its picture (it reads the picture from the item's properties, a round trip later): a click at the
# centre of that first, narrower box lands beside the finished icon and opens nothing.
ICON_SEEN=
icon_at() {
    we_item && shot bar-after || return 1
    local w h x y
    read -r w h x y <<<"$({ compare "$DT_ART/bar-before.png" "$DT_ART/bar-after.png" -compose src png:- 2>/dev/null ||
        true; } | convert - -trim -format '%w %h %X %Y' info: 2>/dev/null)"
    [ "${w:-0}" -ge 8 ] && [ "$w" -le 40 ] && [ "$h" -le 40 ] || return 1
    [ "$ICON_SEEN" = "$w $h $x $y" ] || { ICON_SEEN="$w $h $x $y"; return 1; }
    ICON_X=$((x + w / 2)) ICON_Y=$((y + h / 2))
}
dt_wait 10 "the icon in waybar's tray" icon_at
menu_read() {
    shot "$SHOT" || return 1
    WORDS=$(dt_ocr_words "$DT_ART/$SHOT.png" 0 0) || return 1
    local w
    for w in Quit Prefs WinLoop Power monitor Transparency Lock out Standby; do
        grep -q "^$w " <<<"$WORDS" || return 1
    done
}
# pick CAPTION: the right click, the bar's menu with the seven entries, and the entry clicked.
pick() {
    wl_rclick "$ICON_X" "$ICON_Y"
    SHOT=menu-$1
    dt_wait 8 "the bar's menu with Kestrune's seven entries" menu_read
    we_menu_frame && dt_fail "Kestrune opened its own menu beside the bar's: $WE_MENU"
    local x y
    read -r _ x y <<<"$(grep "^$1 " <<<"$WORDS" | head -1)"
    wl_click "$x" "$y"
}
pick Prefs
dt_wait 10 "the preferences window" eval 'we_windows | grep -q " 335 "'
pick Quit
dt_wait 10 "kestrune to end" dt_gone "$DT_KES"
we_ini_has "Standby1.Checked=FALSE" || dt_fail "the settings were not saved at Quit"
dt_pass
