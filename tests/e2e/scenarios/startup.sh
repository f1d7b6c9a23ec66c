#!/usr/bin/env bash
# Scenario: started, the program shows no window of its own, puts its icon into the tray and keeps running.
source "$(dirname "$0")/../lib.sh"
e2e_begin startup "$@"

e2e_boot_desktop
[ "$(e2e_tray_icon_count)" -eq 0 ] || e2e_fail "the tray holds an icon before the program starts"
e2e_shot before

e2e_start_kestrune
e2e_wait_for 30 "an icon in the tray" e2e_tray_has_icons 1
e2e_shot started
e2e_tray_cell_shot 0 "$E2E_ART/tray-icon.png"

# The windows are built hidden; give a late Show a few seconds to give itself away.
e2e_holds 4 "no visible window of Kestrune.exe" e2e_no_kes_window_visible
[ -z "$(e2e_visible_x_windows_of "$E2E_KES_PID")" ] || e2e_fail "Kestrune.exe maps an X window: $(e2e_visible_x_windows_of "$E2E_KES_PID" | tr '\n' ' ')"
e2e_spy --exe Kestrune.exe >"$E2E_ART/windows.txt"

e2e_holds 3 "Kestrune.exe running with its tray icon" eval 'e2e_alive "$E2E_KES_PID" && e2e_tray_has_icons 1'
e2e_pass
