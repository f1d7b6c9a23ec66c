#!/usr/bin/env bash
# Scenario: WinLoop from the menu makes Shift+Del send Alt+Tab (seen by a keyboard hook); choosing it again stops that.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

WINLOOP=2

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_start_keyobserver

e2e_tray_menu "$DT_ART/menu-1.png"
! e2e_menu_checked "$DT_ART/menu-1.png" "$WINLOOP" || dt_fail "WinLoop is checked at the first start"
e2e_menu_pick "$DT_ART/menu-1.png" "$WINLOOP"

alt_tab='down 12,down 09,up 09,up 12'
e2e_tray_key_observed shift+Delete 2E
e2e_wait_injected 4 10
sleep 1 # room for any further event (a second Alt+Tab, a stray key) that must not come
cp "$E2E_KEYLOG" "$DT_ART/keys-on.log"
[ "$(e2e_keys_injected)" = "$alt_tab" ] ||
    dt_fail "Shift+Del with WinLoop on injected \"$(e2e_keys_injected)\", expected \"$alt_tab\" (see keys-on.log)"

e2e_tray_menu "$DT_ART/menu-2.png"
e2e_menu_checked "$DT_ART/menu-2.png" "$WINLOOP" || dt_fail "WinLoop is not checked after choosing it"
e2e_menu_pick "$DT_ART/menu-2.png" "$WINLOOP"

e2e_tray_key_observed shift+Delete 2E
sleep 2 # the time the Alt+Tab took to show up above is well under this
cp "$E2E_KEYLOG" "$DT_ART/keys-off.log"
[ "$(e2e_keys_injected)" = "$alt_tab" ] ||
    dt_fail "Shift+Del with WinLoop off injected more keys: \"$(e2e_keys_injected)\" (see keys-off.log)"

e2e_tray_menu "$DT_ART/menu-3.png"
! e2e_menu_checked "$DT_ART/menu-3.png" "$WINLOOP" || dt_fail "WinLoop is still checked after choosing it again"
dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"
dt_pass
