#!/usr/bin/env bash
# Scenario: F4 pressed anywhere starts the screen saver at the default path at once, and the icon shows standby.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

e2e_install_marker_saver
e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$DT_ART/icon-before.png"
[ "$(e2e_saver_runs)" -eq 0 ] || dt_fail "the screen saver ran before F4 was pressed"

e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "the screen saver to start after F4" test -f "$E2E_SAVER.ran"
dt_shot after-f4

ran=$(tr -d '\r' <"$E2E_SAVER.ran")
grep -qi 'scrnsave\.scr' <<<"$ran" || dt_fail "the saver was started as: $ran"
# One press is one activation (a handler on both key down and up, or a repeated hotkey, would start two).
dt_holds 2 "a single screen-saver start" eval '[ "$(e2e_saver_runs)" -eq 1 ]'

# Activation enters standby, whose picture replaces the normal one.
e2e_tray_cell_shot 0 "$DT_ART/icon-after.png"
e2e_pictures_differ "$DT_ART/icon-before.png" "$DT_ART/icon-after.png" 2 ||
    dt_fail "the tray icon did not change to the standby picture"
dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended after F4"
dt_pass
