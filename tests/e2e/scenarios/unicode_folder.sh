#!/usr/bin/env bash
# Scenario: Kestrune.exe in a folder named in Cyrillic, CJK and an emoji saves its settings there at the end of
# the session, with no box, and reads them back; F4 opens a saver named the same way; a file an earlier version
# wrote in the ANSI code page reads back its path.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

# Wine takes the program's path from the command line in the locale's encoding.
export LC_ALL=C.UTF-8
folder='Кестрюн 文件 😀'
E2E_KES_DIR=$E2E_C/$folder
E2E_KES_WIN="C:\\$folder\\Kestrune.exe"
DT_INI=$E2E_KES_DIR/Kestrune.ini
mkdir -p "$E2E_KES_DIR"
e2e_need_tool marker
saver="$E2E_KES_DIR/сон ☾.scr"
cp "$E2E_C/e2e/marker.exe" "$saver"
printf '[Form1]\r\nEdit1.Text=C:\\%s\\сон ☾.scr\r\n; заметка\r\n' "$folder" >"$DT_INI"

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "the saver in the folder to start after F4" test -f "$saver.ran"

# A box at the end would hold the session's end up, and the program would not end.
e2e_wine wineboot -e >"$DT_ART/wineboot-e.log" 2>&1 || dt_fail "wineboot -e failed or hung"
dt_wait 30 "Kestrune.exe to end after the end of the session" dt_gone "$DT_KES"
cp "$DT_INI" "$DT_ART/Kestrune-1.ini"
[ "$(head -c 3 "$DT_INI" | od -An -tx1 | tr -d ' ')" != "efbbbf" ] || dt_fail "the settings file starts with a byte-order mark"
[ "$(e2e_ini_get "$DT_INI" Form1 Edit1.Text)" = "C:\\$folder\\сон ☾.scr" ] ||
    dt_fail "Edit1.Text was saved as \"$(e2e_ini_get "$DT_INI" Form1 Edit1.Text)\""
grep -q '^; заметка' "$DT_INI" || dt_fail "the comment line was not kept"
for section in TransForm1 Form1; do
    [[ $(e2e_ini_get "$DT_INI" "$section" Width) =~ ^[0-9]+$ ]] || dt_fail "[$section] has no saved Width"
done

# The next start reads what this one saved: F4 opens the same saver again.
rm -f "$saver.ran"
dt_start
dt_wait 30 "the tray icon after the second start" e2e_tray_has_icons 1
e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "the saver read back from the saved file to start" test -f "$saver.ran"
e2e_wine wineboot -e >>"$DT_ART/wineboot-e.log" 2>&1 || dt_fail "the second wineboot -e failed or hung"
dt_wait 30 "Kestrune.exe to end the second time" dt_gone "$DT_KES"

# An earlier version wrote the path in code page 1252: "Café" with é as the single byte E9.
mkdir -p "$E2E_C/Café"
cp "$E2E_C/e2e/marker.exe" "$E2E_C/Café/old.scr"
printf '[Form1]\r\nEdit1.Text=C:\\Caf\xe9\\old.scr\r\n' >"$DT_INI"
dt_start
dt_wait 30 "the tray icon with the older file" e2e_tray_has_icons 1
e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "the saver named in the ANSI code page to start" test -f "$E2E_C/Café/old.scr.ran"
e2e_wine wineboot -e >>"$DT_ART/wineboot-e.log" 2>&1 || dt_fail "the third wineboot -e failed or hung"
dt_wait 30 "Kestrune.exe to end the third time" dt_gone "$DT_KES"
[ "$(e2e_ini_get "$DT_INI" Form1 Edit1.Text)" = 'C:\Café\old.scr' ] ||
    dt_fail "the older path was saved back as \"$(e2e_ini_get "$DT_INI" Form1 Edit1.Text)\", not in UTF-8"
dt_pass
