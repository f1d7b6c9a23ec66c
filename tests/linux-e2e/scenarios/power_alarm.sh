# power_alarm.sh - mains lost with Power monitor on sounds the alarm; mains back stops it.
le_upower
sox -n -r 22050 -c 1 "$LE_ART/work/Alarm.wav" synth 0.3 sine 880 2>/dev/null || le_fail "sox could not make Alarm.wav"
printf '[Form1]\nPwrFailDelay1.Text=1\nPowerMonitor1.Checked=TRUE\n' >"$LE_INI"
le_start
sleep 0.5
grep -q "sound" "$LE_ART/kestrune.log" && le_fail "a sound before the mains went"
le_set_on_battery true
le_wait 10 "the alarm" eval 'grep -q "sound .*Alarm.wav" "$LE_ART/kestrune.log"'
le_wait 10 "a second alarm" eval '[ "$(grep -c "sound .*Alarm.wav" "$LE_ART/kestrune.log")" -ge 2 ]'
le_set_on_battery false
sleep 1.5
n=$(grep -c "sound .*Alarm.wav" "$LE_ART/kestrune.log")
sleep 2.5
[ "$(grep -c "sound .*Alarm.wav" "$LE_ART/kestrune.log")" -eq "$n" ] || le_fail "the alarm went on after mains came back"
le_quit
