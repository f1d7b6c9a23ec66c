#!/usr/bin/env bash
# tray_settings.sh - the tray menu's checks take effect, Quit saves them and the next start restores them.
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"
le_start
le_menu "$LE_WINLOOP"
sleep 0.5
le_menu "$LE_POWER"
sleep 0.5
le_open_menu
sleep 0.3
le_shot tray-menu
xdotool key Escape
sleep 0.3
le_quit
grep -q '^WinLoop1.Checked=TRUE' "$LE_INI" || le_fail "WinLoop not saved: $(cat "$LE_INI")"
grep -q '^PowerMonitor1.Checked=TRUE' "$LE_INI" || le_fail "Power monitor not saved"
le_start
le_menu "$LE_WINLOOP"  # restored as checked: this clears it
sleep 0.5
le_quit
grep -q '^WinLoop1.Checked=FALSE' "$LE_INI" || le_fail "WinLoop was not restored checked"
grep -q '^PowerMonitor1.Checked=TRUE' "$LE_INI" || le_fail "Power monitor lost in the round trip"
le_pass
