#!/usr/bin/env bash
# Scenario: left click on the tray icon toggles standby without a menu; right click opens the seven-item menu without
# toggling; Transparency toggles its check; Quit ends the program through its exit path.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
e2e_require_cmd tesseract tesseract-ocr

expected_captions='Quit|Prefs|WinLoop|Power monitor|Transparency|Lock out|Standby|'
TRANSPARENCY=4 QUIT=0

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$DT_ART/icon-normal.png"

icon_is() { # icon_is normal|other: compares the inner part with the normal picture (Wine may leave a stale rim)
    e2e_tray_cell_shot 0 "$DT_ART/icon-now.png" || return 1
    if [ "$1" = normal ]; then ! e2e_pictures_differ "$DT_ART/icon-normal.png" "$DT_ART/icon-now.png" 2
    else e2e_pictures_differ "$DT_ART/icon-normal.png" "$DT_ART/icon-now.png" 2; fi
}

# Left click: standby on, then off again; never a menu.
e2e_tray_click 0 1
dt_wait 10 "the standby picture after a left click" icon_is other
dt_holds 2 "no menu after a left click" e2e_menu_closed
e2e_tray_cell_shot 0 "$DT_ART/icon-standby.png"
e2e_tray_click 0 1
dt_wait 10 "the normal picture after a second left click" icon_is normal

# Right click: the menu, and standby untouched.
e2e_tray_click 0 3
e2e_menu_capture "$DT_ART/menu-1.png"
captions=$(e2e_menu_captions "$DT_ART/menu-1.png" | tr '\n' '|')
[ "$captions" = "$expected_captions" ] || dt_fail "menu captions read \"$captions\", expected \"$expected_captions\""
for i in 0 1 2 3 4 5 6; do
    ! e2e_menu_checked "$DT_ART/menu-1.png" "$i" || dt_fail "menu item $i is checked at start"
done

# Transparency twice: checked, then back where it started; nothing else changes.
e2e_menu_click "$DT_ART/menu-1.png" "$TRANSPARENCY"
dt_wait 10 "the menu to close after a command" e2e_menu_closed
# Checked only with the menu closed: the open menu covers part of the icon.
icon_is normal || dt_fail "a right click (or Transparency) changed the tray picture"
e2e_tray_click 0 3
e2e_menu_capture "$DT_ART/menu-2.png"
e2e_menu_checked "$DT_ART/menu-2.png" "$TRANSPARENCY" || dt_fail "Transparency is not checked after one click"
for i in 0 1 2 3 5 6; do
    ! e2e_menu_checked "$DT_ART/menu-2.png" "$i" || dt_fail "Transparency also checked item $i"
done
e2e_menu_click "$DT_ART/menu-2.png" "$TRANSPARENCY"
dt_wait 10 "the menu to close" e2e_menu_closed
icon_is normal || dt_fail "Transparency changed the tray picture"
e2e_tray_click 0 3
e2e_menu_capture "$DT_ART/menu-3.png"
! e2e_menu_checked "$DT_ART/menu-3.png" "$TRANSPARENCY" || dt_fail "Transparency is still checked after two clicks"

# Quit: at once, no question, state saved on the way out.
e2e_menu_click "$DT_ART/menu-3.png" "$QUIT"
dt_wait 20 "Kestrune.exe to end after Quit" dt_gone "$DT_KES"
[ -f "$DT_INI" ] || dt_fail "Quit did not write C:\\kes\\Kestrune.ini"
cp "$DT_INI" "$DT_ART/Kestrune.ini"
[ "$(e2e_ini_get "$DT_INI" Form1 UseTransparency1.Checked)" = FALSE ] ||
    dt_fail "UseTransparency1.Checked saved as \"$(e2e_ini_get "$DT_INI" Form1 UseTransparency1.Checked)\", expected FALSE"
dt_wait 10 "the tray icon to go" eval '[ "$(e2e_tray_icon_count)" -eq 0 ]'
dt_pass
