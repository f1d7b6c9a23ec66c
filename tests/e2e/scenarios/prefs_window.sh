#!/usr/bin/env bash
# Scenario: Prefs opens the preferences window on top with the cursor on Hide; its WinLoop check box switches the
# menu item; a click without moving the mouse hides the window again.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

WINLOOP=2
winloop_caption='Move between windows using Shift+Del .'

# A readable keep-awake key text, so opening the window raises no conversion error box.
printf '[Form1]\r\nComboBox2.Text=5F\r\n' >"$DT_INI"

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1

e2e_open_prefs 1
window=$E2E_PREFS
[ "$(e2e_field "$(head -n1 <<<"$window")" topmost)" = 1 ] || dt_fail "the preferences window is not topmost"
dt_shot prefs

# The cursor sits 14 px right of the Hide button's centre.
hide=$(grep ' text=Hide$' <<<"$window" | head -n1)
[ -n "$hide" ] || dt_fail "no Hide button among the window's controls (see window-1.txt)"
read -r hx hy <<<"$(e2e_rect_centre "$(e2e_field "$hide" rect)")"
read -r mx my <<<"$(e2e_xdo getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
[ $((mx - hx)) -ge 12 ] && [ $((mx - hx)) -le 15 ] && [ $((my - hy)) -ge -1 ] && [ $((my - hy)) -le 1 ] ||
    dt_fail "cursor at $mx,$my; expected 14 px right of the Hide button's centre $hx,$hy"

# The WinLoop check box switches the menu item.
box=$(grep -F " text=$winloop_caption" <<<"$window" | head -n1)
[ -n "$box" ] || dt_fail "no WinLoop check box (see window-1.txt)"
read -r bx by <<<"$(e2e_rect_centre "$(e2e_field "$box" rect)")"
e2e_click_at "$bx" "$by" 1
e2e_tray_menu "$DT_ART/menu-2.png"
e2e_menu_checked "$DT_ART/menu-2.png" "$WINLOOP" || dt_fail "checking the WinLoop box left the menu item unchecked"
e2e_click_at 1000 740 1 # elsewhere: the menu closes without a choice
dt_wait 10 "the menu to close" e2e_menu_closed

# Back on Hide, a click there hides the window.
e2e_click_at "$mx" "$my" 1
e2e_spy --exe Kestrune.exe --title Kestrune --visible --wait-gone --timeout 10 >/dev/null ||
    dt_fail "a click on Hide left the window shown"
dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"
dt_pass
