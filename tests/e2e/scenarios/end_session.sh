#!/usr/bin/env bash
# Scenario: the end of the session ends the program through its ordinary exit path, which writes the settings file.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
[ ! -e "$DT_INI" ] || dt_fail "Kestrune.ini exists before the program ended"

e2e_wine wineboot -e >"$DT_ART/wineboot-e.log" 2>&1 || dt_fail "wineboot -e failed or hung"
dt_wait 30 "Kestrune.exe to end after the end of the session" dt_gone "$DT_KES"

[ -f "$DT_INI" ] || dt_fail "no C:\\kes\\Kestrune.ini after the end of the session (the exit path did not save)"
cp "$DT_INI" "$DT_ART/Kestrune.ini"
sections=$(e2e_ini_sections "$DT_INI" | tr '\n' ' ')
# A new file gets its sections in the order they are first written: the Shade window is destroyed first.
[ "$sections" = "TransForm1 Form1 " ] || dt_fail "expected sections [TransForm1] then [Form1], found: $sections"
for section in TransForm1 Form1; do
    for key in Top Left Width Height; do
        value=$(e2e_ini_get "$DT_INI" "$section" "$key")
        [[ $value =~ ^-?[0-9]+$ ]] || dt_fail "[$section] $key is \"$value\", not a whole number"
    done
done
dt_pass
