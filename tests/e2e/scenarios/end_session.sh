#!/usr/bin/env bash
# Scenario: the end of the session ends the program through its ordinary exit path, which writes the settings file.
source "$(dirname "$0")/../lib.sh"
e2e_begin end_session "$@"

e2e_boot_desktop
e2e_start_kestrune
e2e_wait_for 30 "the tray icon" e2e_tray_has_icons 1
[ ! -e "$E2E_INI" ] || e2e_fail "Kestrune.ini exists before the program ended"

e2e_wine wineboot -e >"$E2E_ART/wineboot-e.log" 2>&1 || e2e_fail "wineboot -e failed or hung"
e2e_wait_for 30 "Kestrune.exe to end after the end of the session" e2e_gone "$E2E_KES_PID"

[ -f "$E2E_INI" ] || e2e_fail "no C:\\kes\\Kestrune.ini after the end of the session (the exit path did not save)"
cp "$E2E_INI" "$E2E_ART/Kestrune.ini"
sections=$(e2e_ini_sections "$E2E_INI" | tr '\n' ' ')
# A new file gets its sections in the order they are first written: the Shade window is destroyed first.
[ "$sections" = "TransForm1 Form1 " ] || e2e_fail "expected sections [TransForm1] then [Form1], found: $sections"
for section in TransForm1 Form1; do
    for key in Top Left Width Height; do
        value=$(e2e_ini_get "$E2E_INI" "$section" "$key")
        [[ $value =~ ^-?[0-9]+$ ]] || e2e_fail "[$section] $key is \"$value\", not a whole number"
    done
done
e2e_pass
