#!/usr/bin/env bash
# power_alarm.sh - mains lost with Power monitor on sounds the alarm (the Alarm.wav beside the program,
# started from another folder); mains back stops it.
# The sound goes to a PulseAudio null sink, so each call must report that it plays. (Recording
# the sink's monitor caught the tone in only one of three runs here, so the calls are the proof.)
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
pulseaudio -n --load="module-null-sink sink_name=alarm" --load=module-native-protocol-unix \
    --exit-idle-time=-1 --daemonize=no >"$DT_ART/pulse.log" 2>&1 &
dt_track $!
dt_wait 10 "the sound server" eval 'pactl info >/dev/null 2>&1'
pactl set-default-sink alarm
le_upower
# The program in a folder of its own with its sound beside it, started from another (work) folder.
mkdir -p "$DT_ART/bin"
cp "$DT_PROGRAM" "$DT_ART/bin/kestrune"
DT_PROGRAM=$DT_ART/bin/kestrune
sox -n -r 22050 -b 16 -c 1 "$DT_ART/bin/Alarm.wav" synth 0.3 sine 880 2>/dev/null || dt_fail "sox could not make Alarm.wav"
printf '[Form1]\nPwrFailDelay1.Text=1\nPowerMonitor1.Checked=TRUE\n' >"$DT_INI"
dt_start
sleep 0.5
grep -q "sound" "$DT_ART/kestrune.log" && dt_fail "a sound before the mains went"
le_set_on_battery true
dt_wait 10 "the alarm" eval 'grep -q "sound .*Alarm.wav" "$DT_ART/kestrune.log"'
grep -qF "sound $(realpath "$DT_ART")/bin/Alarm.wav: playing" "$DT_ART/kestrune.log" ||
    dt_fail "the alarm beside the program did not play: $(grep sound "$DT_ART/kestrune.log")"
dt_wait 10 "a second alarm" eval '[ "$(grep -c "sound .*Alarm.wav" "$DT_ART/kestrune.log")" -ge 2 ]'
le_set_on_battery false
sleep 1.5
n=$(grep -c "sound .*Alarm.wav" "$DT_ART/kestrune.log")
sleep 2.5
[ "$(grep -c "sound .*Alarm.wav" "$DT_ART/kestrune.log")" -eq "$n" ] || dt_fail "the alarm went on after mains came back"
le_quit
dt_pass
