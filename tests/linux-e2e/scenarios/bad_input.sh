#!/usr/bin/env bash
# bad_input.sh - what kestrune does without what it relies on: no X display (a message and exit
# code 2); no notification area (said once, and the hotkey, saver and end still work); no UPower
# on the bus (it starts and runs); no sound device (said once, the alarm's calls go on failing
# quietly, the program keeps running).
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"

# No X display: none named, and one that cannot be opened (a screen our private display lacks;
# a display number guessed free may be another run's).
for display in "" "$DISPLAY.9"; do
    if [ -z "$display" ]; then env -u DISPLAY "$LE_BIN"; else DISPLAY=$display "$LE_BIN"; fi >"$LE_ART/nodisplay.log" 2>&1
    rc=$?
    [ "$rc" -eq 2 ] || le_fail "with DISPLAY='$display' the exit code was $rc"
    grep -q "needs an X11 desktop session" "$LE_ART/nodisplay.log" || le_fail "no clear message: $(cat "$LE_ART/nodisplay.log")"
done

# No notification area (and no UPower: nothing on the bus answers for it).
# Our own trayer: other runs on the machine have theirs.
kill "$DT_TRAY_PID" 2>/dev/null
le_wait 5 "trayer to go" dt_gone "$DT_TRAY_PID"
le_marker_saver
printf '[Form1]\nEdit1.Text=%s\nComboBox2.Text=7C\nPowerMonitor1.Checked=TRUE\nPwrFailDelay1.Text=1\n' "$LE_SAVER" >"$LE_INI"
(cd "$LE_ART/work" && exec "$LE_BIN") >>"$LE_ART/kestrune.log" 2>&1 &
LE_KES=$!
LE_PIDS+=("$LE_KES")
sleep 2
le_alive "$LE_KES" || le_fail "kestrune ended without a notification area"
[ "$(grep -c "no notification area" "$LE_ART/kestrune.log")" -eq 1 ] || le_fail "the missing tray was not said once"
xdotool key F4
le_wait 5 "F4 to start the saver" eval '[ "$(le_saver_runs)" -ge 1 ]'
kill -TERM "$LE_KES"
le_wait 10 "kestrune to end on SIGTERM" eval '! le_alive $LE_KES'

# No sound device: the mains go, the alarm cannot play; said once, and the program goes on.
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >>"$LE_ART/trayer.log" 2>&1 &
LE_PIDS+=($!)
le_upower
sox -n -r 22050 -b 16 -c 1 "$LE_ART/work/Alarm.wav" synth 0.3 sine 880 2>/dev/null || le_fail "sox could not make Alarm.wav"
: >"$LE_ART/kestrune.log"
le_start PULSE_SERVER=unix:$LE_ART/no-sound-server  # and no server started on demand
le_set_on_battery true
le_wait 10 "three tries to sound the alarm" eval '[ "$(grep -c "sound .*Alarm.wav" "$LE_ART/kestrune.log")" -ge 3 ]'
grep -q "sound .*Alarm.wav: playing" "$LE_ART/kestrune.log" && le_fail "a sound played with no sound device"
[ "$(grep -c "cannot play" "$LE_ART/kestrune.log")" -eq 1 ] || le_fail "the missing sound device was not said once"
le_set_on_battery false
le_quit
le_pass
