#!/usr/bin/env bash
# tray_settings.sh - the tray menu's checks take effect, Quit saves them and the next start restores them.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
dt_start
le_menu "$DT_WINLOOP"
sleep 0.5
le_menu "$DT_POWER"
sleep 0.5
le_open_menu
sleep 0.3
dt_shot tray-menu
xdotool key Escape
sleep 0.3
le_quit
grep -q '^WinLoop1.Checked=TRUE' "$DT_INI" || dt_fail "WinLoop not saved: $(cat "$DT_INI")"
grep -q '^PowerMonitor1.Checked=TRUE' "$DT_INI" || dt_fail "Power monitor not saved"
dt_start
le_menu "$DT_WINLOOP"  # restored as checked: this clears it
sleep 0.5
le_quit
grep -q '^WinLoop1.Checked=FALSE' "$DT_INI" || dt_fail "WinLoop was not restored checked"
grep -q '^PowerMonitor1.Checked=TRUE' "$DT_INI" || dt_fail "Power monitor lost in the round trip"
dt_pass
