#!/usr/bin/env bash
# Scenario: started, the program shows no window of its own, puts its icon into the tray and keeps running.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

e2e_boot_desktop
[ "$(e2e_tray_icon_count)" -eq 0 ] || dt_fail "the tray holds an icon before the program starts"
dt_shot before

dt_start
dt_wait 30 "an icon in the tray" e2e_tray_has_icons 1
dt_shot started
e2e_tray_cell_shot 0 "$DT_ART/tray-icon.png"

# The windows are built hidden; give a late Show a few seconds to give itself away.
dt_holds 4 "no visible window of Kestrune.exe" e2e_no_kes_window_visible
[ -z "$(e2e_visible_x_windows_of "$DT_KES")" ] || dt_fail "Kestrune.exe maps an X window: $(e2e_visible_x_windows_of "$DT_KES" | tr '\n' ' ')"
e2e_spy --exe Kestrune.exe >"$DT_ART/windows.txt"

dt_holds 3 "Kestrune.exe running with its tray icon" eval 'dt_alive "$DT_KES" && e2e_tray_has_icons 1'
dt_pass
