# prefs.sh - Prefs from the tray menu shows the preferences window; the program keeps running.
le_start
le_menu "$LE_PREFS"
le_wait 10 "preferences window" eval '[ -n "$(le_windows)" ]'
sleep 0.5
le_shot prefs
le_alive "$LE_KES" || le_fail "kestrune ended on Prefs"
le_quit
