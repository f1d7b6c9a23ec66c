#!/usr/bin/env bash
# bad_input.sh - what kestrune does without what it relies on: no X display (a message and exit
# code 2); no notification area (said once, and the hotkey, saver and end still work); no UPower
# on the bus (it starts and runs); no sound device (said once, the alarm's calls go on failing
# quietly, the program keeps running).
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

# No X display: none named, and one that cannot be opened (a screen our private display lacks;
# a display number guessed free may be another run's).
for display in "" "$DISPLAY.9"; do
    if [ -z "$display" ]; then env -u DISPLAY "$DT_PROGRAM"; else DISPLAY=$display "$DT_PROGRAM"; fi >"$DT_ART/nodisplay.log" 2>&1
    rc=$?
    [ "$rc" -eq 2 ] || dt_fail "with DISPLAY='$display' the exit code was $rc"
    grep -q "needs an X11 desktop session" "$DT_ART/nodisplay.log" || dt_fail "no clear message: $(cat "$DT_ART/nodisplay.log")"
done

# No notification area (and no UPower: nothing on the bus answers for it).
# Our own trayer: other runs on the machine have theirs.
kill "$DT_TRAY_PID" 2>/dev/null
dt_wait 5 "trayer to go" dt_gone "$DT_TRAY_PID"
dt_marker_saver
printf '[Form1]\nEdit1.Text=%s\nComboBox2.Text=7C\nPowerMonitor1.Checked=TRUE\nPwrFailDelay1.Text=1\n' "$DT_SAVER" >"$DT_INI"
(cd "$DT_ART/work" && exec "$DT_PROGRAM") >>"$DT_ART/kestrune.log" 2>&1 &
DT_KES=$!
dt_track "$DT_KES"
sleep 2
dt_alive "$DT_KES" || dt_fail "kestrune ended without a notification area"
[ "$(grep -c "no notification area" "$DT_ART/kestrune.log")" -eq 1 ] || dt_fail "the missing tray was not said once"
xdotool key F4
dt_wait 5 "F4 to start the saver" eval '[ "$(dt_saver_runs)" -ge 1 ]'
kill -TERM "$DT_KES"
dt_wait 10 "kestrune to end on SIGTERM" dt_gone "$DT_KES"

# No sound device: the mains go, the alarm cannot play; said once, and the program goes on.
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >>"$DT_ART/trayer.log" 2>&1 &
dt_track $!
le_upower
sox -n -r 22050 -b 16 -c 1 "$DT_ART/work/Alarm.wav" synth 0.3 sine 880 2>/dev/null || dt_fail "sox could not make Alarm.wav"
: >"$DT_ART/kestrune.log"
dt_start PULSE_SERVER=unix:$DT_ART/no-sound-server  # and no server started on demand
le_set_on_battery true
dt_wait 10 "three tries to sound the alarm" eval '[ "$(grep -c "sound .*Alarm.wav" "$DT_ART/kestrune.log")" -ge 3 ]'
grep -q "sound .*Alarm.wav: playing" "$DT_ART/kestrune.log" && dt_fail "a sound played with no sound device"
[ "$(grep -c "cannot play" "$DT_ART/kestrune.log")" -eq 1 ] || dt_fail "the missing sound device was not said once"
le_set_on_battery false
le_quit
dt_pass
