#!/usr/bin/env bash
# Scenario: a close that comes from the system hides a window the program's own way, so the program can show it
# again: Alt+F4 on the preferences window, then a close request from another program to the Shade window.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

PREFS=1 TRANSPARENCY=4

# A readable keep-awake key text, so activating the window raises no error box.
printf '[Form1]\r\nComboBox2.Text=5F\r\n' >"$DT_INI"

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1

prefs_window() { e2e_spy --exe Kestrune.exe --title Kestrune --class KestruneForm "$@"; }
shade_window() { e2e_spy --exe Kestrune.exe --title Shade --class KestruneForm "$@"; }
open_prefs() {
    e2e_tray_menu "$DT_ART/menu-$1.png"
    e2e_menu_pick "$DT_ART/menu-$1.png" "$PREFS"
    prefs_window --visible --wait --timeout 15 >/dev/null || dt_fail "Prefs did not show the window ($1)"
}

# Alt+F4, with the keyboard focus given to the window as a window manager would (through an empty spot near its
# bottom-left corner).
open_prefs 1
IFS=, read -r l t r b <<<"$(e2e_field "$(prefs_window --visible)" rect)"
e2e_xdo mousemove --sync $((l + 4)) $((b - 6)) || true
eval "$(e2e_xdo getmouselocation --shell)"
# shellcheck disable=SC2153
e2e_xdo windowfocus --sync "$WINDOW" || dt_fail "cannot give the window the keyboard focus"
e2e_xdo key alt+F4
prefs_window --visible --wait-gone --timeout 20 >/dev/null || dt_fail "Alt+F4 left the window shown"
open_prefs 2
dt_shot prefs-again

# The Shade window: Transparency on, F4 shows it; another program's close request hides it; F4 shows it again.
e2e_tray_menu "$DT_ART/menu-3.png"
e2e_menu_pick "$DT_ART/menu-3.png" "$TRANSPARENCY"
e2e_focus_tray
e2e_xdo key F4
shade=$(shade_window --visible --wait --timeout 15) || dt_fail "F4 did not show the Shade window"
# Without a title bar, its client area is the screen's height.
client=$(e2e_field "$shade" clientsize)
[ "${client#*x}" -eq 768 ] || dt_fail "the Shade window's client area is $client, expected 768 high: $shade"
shade_window --visible --close >/dev/null || dt_fail "no Shade window to send WM_CLOSE to"
shade_window --visible --wait-gone --timeout 20 >/dev/null || dt_fail "WM_CLOSE left the Shade window shown"
e2e_focus_tray
e2e_xdo key F4
shade_window --visible --wait --timeout 15 >/dev/null || dt_fail "F4 did not show the Shade window again after WM_CLOSE"
dt_shot shade-again

dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"
dt_pass
