#!/usr/bin/env bash
# hotkey_taken.sh - another program (here the window manager) holds F4: kestrune starts without
# it, no error, and the rest works: F4 stays the other program's, the idle tick still starts
# the saver and the tray menu still opens Prefs.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
mkdir -p "$XDG_CONFIG_HOME/openbox"
sed "s|<keyboard>|<keyboard><keybind key=\"F4\"><action name=\"Execute\"><command>touch $DT_ART/wm-f4</command></action></keybind>|" \
    /etc/xdg/openbox/rc.xml >"$XDG_CONFIG_HOME/openbox/rc.xml"
openbox --reconfigure
sleep 0.5
xdotool key F4
dt_wait 5 "the window manager to own F4" test -e "$DT_ART/wm-f4"
rm -f "$DT_ART/wm-f4"

dt_marker_saver
printf '[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=%s\nComboBox2.Text=7C\n' "$DT_SAVER" >"$DT_INI"
xdotool mousemove 500 500
dt_start KESTRUNE_TIME_SCALE=20
xdotool key F4
dt_wait 5 "F4 to reach the window manager" test -e "$DT_ART/wm-f4"
sleep 0.5
dt_alive "$DT_KES" || dt_fail "kestrune ended when its hotkey was taken"
[ "$(dt_saver_runs)" -eq 0 ] || dt_fail "F4 started the saver although another program holds it"
dt_wait 30 "the saver after still ticks" eval '[ "$(dt_saver_runs)" -ge 1 ]'
le_menu "$DT_PREFS"
dt_wait 10 "the preferences window" le_shown 289 335
! grep -q "^kestrune: box" "$DT_ART/kestrune.log" || dt_fail "a box came up: $(grep '^kestrune: box' "$DT_ART/kestrune.log")"
le_quit
dt_pass
