#!/usr/bin/env bash
# gnome_indicator.sh - GNOME Shell 43 with the AppIndicator extension (ubuntu-appindicators@ubuntu.com), which shows
# only a menu an item exports over com.canonical.dbusmenu: Kestrune's item registers and its icon is in the top
# bar; a right click opens Kestrune's seven entries (and no window of Kestrune's), and so does a left click there
# (the extension's way with an item that has a menu), while a left double click is Activate and toggles standby;
# Prefs picked in the menu opens the preferences window and Quit ends Kestrune, its settings saved.
WE_COMPOSITOR=gnome-shell WE_EXTENSIONS=(ubuntu-appindicators@ubuntu.com)
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
dt_wait 15 "the extension's StatusNotifierWatcher" wl_watcher_up
we_settings "[Form1]\nComboBox2.Text=5F\n"
dt_start
dt_wait 10 "the icon in the top bar" eval 'we_item && we_indicator_at >/dev/null'
read -r x y <<<"$(we_indicator_at)"
# The double click's Activate, as the extension makes it (a double click from a virtual pointer comes with a click
# count of one).
activate() { wl_shell_eval "$WE_INDICATOR._indicator.open($x, $y, global.get_current_time()); 1" >/dev/null; }
normal=$(we_icon_sum)
activate
dt_wait 5 "the standby picture" eval '[ "$(we_icon_sum)" != "$normal" ]'
activate
dt_wait 5 "the normal picture again" eval '[ "$(we_icon_sum)" = "$normal" ]'

# pick CAPTION [BUTTON]: a right click (or BUTTON's) on the icon, the extension's menu with the seven entries, and one of them clicked.
pick() {
    local before
    before=$(we_shell_windows)
    we_shell_click "$x" "$y" "${2:-3}"
    dt_wait 5 "the menu's seven entries" eval \
        '[ "$(we_indicator_menu | tr "\n" /)" = "Quit/Prefs/WinLoop/Power monitor/Transparency/Lock out/Standby/" ]'
    [ "$(we_shell_windows)" = "$before" ] || dt_fail "a window opened with the menu: $(we_shell_windows)"
    sleep 0.5  # drawn
    we_shell_shot "menu-$1"
    local ix iy
    read -r ix iy <<<"$(we_indicator_item "$1")"
    we_shell_click "$ix" "$iy"
}
pick Prefs
dt_wait 10 "the preferences window" eval 'we_shell_windows | grep -qx Kestrune'
sleep 0.5  # drawn
we_shell_shot prefs
pick Quit 1
dt_wait 10 "kestrune to end" dt_gone "$DT_KES"
we_ini_has "Standby1.Checked=FALSE" || dt_fail "the settings were not saved at Quit"
dt_pass
