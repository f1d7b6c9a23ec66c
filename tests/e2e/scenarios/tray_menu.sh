#!/usr/bin/env bash
# Scenario: left click on the tray icon toggles standby without a menu; right click opens the seven-item menu without
# toggling; Transparency toggles its check; Quit ends the program through its exit path.
source "$(dirname "$0")/../lib.sh"
e2e_begin tray_menu "$@"
e2e_require_cmd tesseract tesseract-ocr

expected_captions='Quit|Prefs|WinLoop|Power monitor|Transparency|Lock out|Standby|'
TRANSPARENCY=4 QUIT=0

e2e_boot_desktop
e2e_start_kestrune
e2e_wait_for 30 "the tray icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$E2E_ART/icon-normal.png"

icon_is() { # icon_is normal|other: compares the inner part with the normal picture (Wine may leave a stale rim)
    e2e_tray_cell_shot 0 "$E2E_WORK/icon-now.png" || return 1
    if [ "$1" = normal ]; then ! e2e_pictures_differ "$E2E_ART/icon-normal.png" "$E2E_WORK/icon-now.png" 2
    else e2e_pictures_differ "$E2E_ART/icon-normal.png" "$E2E_WORK/icon-now.png" 2; fi
}

# Left click: standby on, then off again; never a menu.
e2e_tray_click 0 1
e2e_wait_for 10 "the standby picture after a left click" icon_is other
e2e_holds 2 "no menu after a left click" e2e_menu_closed
e2e_tray_cell_shot 0 "$E2E_ART/icon-standby.png"
e2e_tray_click 0 1
e2e_wait_for 10 "the normal picture after a second left click" icon_is normal

# Right click: the menu, and standby untouched.
e2e_tray_click 0 3
e2e_menu_capture "$E2E_ART/menu-1.png"
captions=$(e2e_menu_captions "$E2E_ART/menu-1.png" | tr '\n' '|')
[ "$captions" = "$expected_captions" ] || e2e_fail "menu captions read \"$captions\", expected \"$expected_captions\""
for i in 0 1 2 3 4 5 6; do
    ! e2e_menu_checked "$E2E_ART/menu-1.png" "$i" || e2e_fail "menu item $i is checked at start"
done

# Transparency twice: checked, then back where it started; nothing else changes.
e2e_menu_click "$E2E_ART/menu-1.png" "$TRANSPARENCY"
e2e_wait_for 10 "the menu to close after a command" e2e_menu_closed
# Checked only with the menu closed: the open menu covers part of the icon.
icon_is normal || e2e_fail "a right click (or Transparency) changed the tray picture"
e2e_tray_click 0 3
e2e_menu_capture "$E2E_ART/menu-2.png"
e2e_menu_checked "$E2E_ART/menu-2.png" "$TRANSPARENCY" || e2e_fail "Transparency is not checked after one click"
for i in 0 1 2 3 5 6; do
    ! e2e_menu_checked "$E2E_ART/menu-2.png" "$i" || e2e_fail "Transparency also checked item $i"
done
e2e_menu_click "$E2E_ART/menu-2.png" "$TRANSPARENCY"
e2e_wait_for 10 "the menu to close" e2e_menu_closed
icon_is normal || e2e_fail "Transparency changed the tray picture"
e2e_tray_click 0 3
e2e_menu_capture "$E2E_ART/menu-3.png"
! e2e_menu_checked "$E2E_ART/menu-3.png" "$TRANSPARENCY" || e2e_fail "Transparency is still checked after two clicks"

# Quit: at once, no question, state saved on the way out.
e2e_menu_click "$E2E_ART/menu-3.png" "$QUIT"
e2e_wait_for 20 "Kestrune.exe to end after Quit" e2e_gone "$E2E_KES_PID"
[ -f "$E2E_INI" ] || e2e_fail "Quit did not write C:\\kes\\Kestrune.ini"
cp "$E2E_INI" "$E2E_ART/Kestrune.ini"
[ "$(e2e_ini_get "$E2E_INI" Form1 UseTransparency1.Checked)" = FALSE ] ||
    e2e_fail "UseTransparency1.Checked saved as \"$(e2e_ini_get "$E2E_INI" Form1 UseTransparency1.Checked)\", expected FALSE"
e2e_wait_for 10 "the tray icon to go" eval '[ "$(e2e_tray_icon_count)" -eq 0 ]'
e2e_pass
