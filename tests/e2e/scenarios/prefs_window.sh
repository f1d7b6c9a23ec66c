#!/usr/bin/env bash
# Scenario: Prefs opens the preferences window on top with the cursor on Hide; its WinLoop check box switches the
# menu item; a click without moving the mouse hides the window again.
source "$(dirname "$0")/../lib.sh"
e2e_begin prefs_window "$@"

WINLOOP=2
winloop_caption='Move between windows using Shift+Del .'

# A readable keep-awake key text, so opening the window raises no conversion error box.
printf '[Form1]\r\nComboBox2.Text=5F\r\n' >"$E2E_INI"

e2e_boot_desktop
e2e_start_kestrune
e2e_wait_for 30 "the tray icon" e2e_tray_has_icons 1

e2e_open_prefs 1
window=$E2E_PREFS
[ "$(e2e_field "$(head -n1 <<<"$window")" topmost)" = 1 ] || e2e_fail "the preferences window is not topmost"
e2e_shot prefs
mkdir -p "$E2E_BUILD/../e2e-shots" && cp "$E2E_ART/prefs.png" "$E2E_BUILD/../e2e-shots/prefs_window.png"

# The cursor sits 14 px right of the Hide button's centre.
hide=$(grep ' text=Hide$' <<<"$window" | head -n1)
[ -n "$hide" ] || e2e_fail "no Hide button among the window's controls (see window-1.txt)"
read -r hx hy <<<"$(e2e_rect_centre "$(e2e_field "$hide" rect)")"
read -r mx my <<<"$(e2e_xdo getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
[ $((mx - hx)) -ge 12 ] && [ $((mx - hx)) -le 15 ] && [ $((my - hy)) -ge -1 ] && [ $((my - hy)) -le 1 ] ||
    e2e_fail "cursor at $mx,$my; expected 14 px right of the Hide button's centre $hx,$hy"

# The WinLoop check box switches the menu item.
box=$(grep -F " text=$winloop_caption" <<<"$window" | head -n1)
[ -n "$box" ] || e2e_fail "no WinLoop check box (see window-1.txt)"
read -r bx by <<<"$(e2e_rect_centre "$(e2e_field "$box" rect)")"
e2e_click_at "$bx" "$by" 1
e2e_tray_menu "$E2E_ART/menu-2.png"
e2e_menu_checked "$E2E_ART/menu-2.png" "$WINLOOP" || e2e_fail "checking the WinLoop box left the menu item unchecked"
e2e_click_at 1000 740 1 # elsewhere: the menu closes without a choice
e2e_wait_for 10 "the menu to close" e2e_menu_closed

# Back on Hide, a click there hides the window.
e2e_click_at "$mx" "$my" 1
e2e_spy --exe Kestrune.exe --title Kestrune --visible --wait-gone --timeout 10 >/dev/null ||
    e2e_fail "a click on Hide left the window shown"
e2e_alive "$E2E_KES_PID" || e2e_fail "Kestrune.exe ended"
e2e_pass
