#!/usr/bin/env bash
# Scenario: the power-failure alarm for real. With the monitor on and a delay of 2 s, losing mains power gives the
# first "Alarm.wav" 2 s after the power report and one every 2 s after it; mains back stops it; so does unchecking the
# check box (which unchecks the menu item); with the monitor off nothing plays. A report of an unknown kind and a
# missing sound file break nothing. Started from another working folder, it plays the "Alarm.wav" beside it.
#
# Wine reads mains power from /sys/class/power_supply. The scenario runs in a mount namespace of its own, where a
# stand-in folder with a "Mains" supply takes that place; flipping its "online" file is losing and regaining power.
# Wine sends no power broadcast by itself: tools/powerreport sends it and prints Wine's tick. The program's
# PlaySoundA calls are timed from Wine's own trace (+timestamp,+winmm), which uses the same tick.
source "$(dirname "$0")/../lib.sh"

if [ -z "${KES_E2E_IN_NAMESPACE:-}" ]; then
    DT_NAME=e2e.power_alarm
    command -v unshare >/dev/null 2>&1 || dt_fail "missing unshare; install: apt-get install -y util-linux"
    why=$(unshare -m true 2>&1) ||
        dt_fail "cannot make a private mount namespace to stand in for the mains supply (unshare -m: $why); run as root"
    # unshare runs the script in place (no fork), so signals and the exit status stay with it.
    KES_E2E_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

dt_scenario "$@"
PREFS=1 POWER_MONITOR=3
DELAY_MS=2000
CHECK_BOX='Power failure alarm delay seconds:'

POWER=$DT_ART/power_supply
mkdir -p "$POWER/Mains"
echo Mains >"$POWER/Mains/type"
echo 1 >"$POWER/Mains/online"
mount --bind "$POWER" /sys/class/power_supply || dt_fail "cannot bind-mount $POWER over /sys/class/power_supply"

mains() { echo "$1" >"$POWER/Mains/online"; }

# report [KIND]: broadcasts the power report to the program's windows; REPORT_TICK is Wine's tick (ms) at sending.
report() {
    local out
    out=$(e2e_wine "$E2E_TOOLS_WIN\\powerreport.exe" send ${1:+--kind "$1"} 2>&1 | tr -d '\r')
    REPORT_TICK=$(sed -n 's/^sent tick=\([0-9]*\) .*/\1/p' <<<"$out")
    [ -n "$REPORT_TICK" ] || dt_fail "the power report was not sent: $out"
    # The tool runs in the same namespace: what it reads is what the program reads.
    [ "$(sed -n 's/.* acline=\([0-9-]*\)$/\1/p' <<<"$out")" = "$(cat "$POWER/Mains/online")" ] ||
        dt_fail "Wine does not see the stand-in mains supply: $out"
    dt_log "$out"
}

now_tick() { e2e_wine "$E2E_TOOLS_WIN\\powerreport.exe" status | tr -d '\r' | sed -n 's/^tick=\([0-9]*\) .*/\1/p'; }

# The ticks (ms) of the program's PlaySoundA calls of "Alarm.wav" with SND_ASYNC alone, one a line. The GUI thread
# traces each call with its flags ("MULTIMEDIA_PlaySound ... fdwSound=00000001", the time of the call); the worker
# thread it starts names the sound ("proc_PlaySound SoundName=L\"...\\Alarm.wav\"", the file beside the program). The
# trace prints seconds.milliseconds.
sound_ticks() {
    tr -d '\r' <"$DT_ART/kestrune-$DT_STARTS.log" | awk '
        match($0, /^ *[0-9]+\.[0-9][0-9][0-9]:/) { tick = substr($0, RSTART, RLENGTH - 1); sub(/^ */, "", tick); sub(/\./, "", tick) }
        /:MULTIMEDIA_PlaySound / { calls[n++] = (/fdwSound=00000001$/ ? tick + 0 : "flags:" $0) }
        /:proc_PlaySound SoundName=/ { c = calls[m++]; print (/SoundName=L"([^"]*\\)?Alarm\.wav"/ ? c : "name:" $0) }'
}

# Every call so far named "Alarm.wav" with SND_ASYNC alone.
calls_are_alarms() {
    local other
    other=$(sound_ticks | grep -v '^[0-9]*$' | head -n1)
    [ -z "$other" ] || dt_fail "a PlaySoundA call other than \"Alarm.wav\" with SND_ASYNC: $other"
}

# sounds_after TICK: the calls after TICK, as offsets from it in ms.
sounds_after() {
    local t
    sound_ticks | grep '^[0-9]*$' | while read -r t; do [ "$t" -le "$1" ] || echo $((t - $1)); done
}
sounds_after_count() { sounds_after "$1" | grep -c . || true; }

# expect_rhythm TICK N: waits for N calls after TICK, then checks the first comes DELAY_MS later, the rest every
# DELAY_MS (Wine's timers and the trace allow a little either way).
expect_rhythm() {
    local tick=$1 n=$2 prev=0 off i=0
    dt_wait $((n * DELAY_MS / 1000 + 6)) "$n alarm sounds" eval '[ "$(sounds_after_count '"$tick"')" -ge '"$n"' ]'
    for off in $(sounds_after "$tick" | head -n "$n"); do
        local gap=$((off - prev))
        [ "$gap" -ge $((DELAY_MS - 150)) ] && [ "$gap" -le $((DELAY_MS + 400)) ] ||
            dt_fail "alarm sound $((i + 1)) came $gap ms after the $([ $i -eq 0 ] && echo report || echo 'sound before'), expected about $DELAY_MS (offsets: $(sounds_after "$tick" | paste -sd ' '))"
        prev=$off i=$((i + 1))
    done
    calls_are_alarms
    dt_log "alarm sounds at +$(sounds_after "$tick" | head -n "$n" | paste -sd " ") ms after the report"
}

# silent_after TICK SECONDS WHAT: SECONDS (more than a period) pass without a call after TICK, the moment of a change
# (a call already due as the program took the change may come just after it).
silent_after() {
    sleep "$2"
    local late
    late=$(sounds_after "$1" | awk '$1 > 150' | paste -sd ' ')
    [ -z "$late" ] || dt_fail "$3: alarm sounds still came $late ms later"
}

monitor_checked_in_menu() {
    e2e_tray_menu "$DT_ART/menu-$1.png"
    local checked=0
    e2e_menu_checked "$DT_ART/menu-$1.png" "$POWER_MONITOR" && checked=1
    e2e_click_at 1000 740 1 # elsewhere: the menu closes without a choice
    dt_wait 10 "the menu to close" e2e_menu_closed
    [ "$checked" = 1 ]
}

printf '[Form1]\r\nComboBox2.Text=5F\r\nCheckBox4.Checked=TRUE\r\nPwrFailDelay1.Text=2\r\n' >"$DT_INI"
e2e_need_tool powerreport
e2e_wine "$E2E_TOOLS_WIN\\powerreport.exe" wav 'C:\kes\Alarm.wav' || dt_fail "cannot write Alarm.wav"
e2e_boot_desktop
# Started from another folder, as a shortcut or the Startup folder may start it: the sound beside the program is
# found all the same.
E2E_KES_CWD=$E2E_C/e2e WINEDEBUG=+timestamp,+winmm dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
monitor_checked_in_menu start || dt_fail "the restored check box did not check Power monitor"

# Mains lost: the first sound after the delay, then one every delay; mains back: silence.
mains 0
report
expect_rhythm "$REPORT_TICK" 3
named=$(tr -d '\r' <"$DT_ART/kestrune-$DT_STARTS.log" | grep -o 'proc_PlaySound SoundName=L"[^"]*"' | sort -u)
[ "$named" = 'proc_PlaySound SoundName=L"C:\\kes\\Alarm.wav"' ] ||
    dt_fail "started from C:\e2e, the program did not play the Alarm.wav beside it: $named"
mains 1
report
silent_after "$REPORT_TICK" 3 "mains came back"

# Lost again, with the preferences window open; the user unchecks the box once it sounds. A tick read after the click
# bounds when it happened; more than a period of silence after that shows the alarm stopped. The menu item follows.
e2e_tray_menu "$DT_ART/menu-prefs.png"
e2e_menu_pick "$DT_ART/menu-prefs.png" "$PREFS"
e2e_spy --exe Kestrune.exe --title Kestrune --visible --wait --timeout 15 >/dev/null || dt_fail "Prefs showed nothing"
box=$(e2e_spy --exe Kestrune.exe --title Kestrune --visible --children | grep -F "text=$CHECK_BOX" | head -n1)
[ -n "$box" ] || dt_fail "no check box \"$CHECK_BOX\" in the window"
IFS=, read -r l t r b <<<"$(e2e_field "$box" rect)"
mains 0
report
expect_rhythm "$REPORT_TICK" 1
e2e_click_at $((l + 7)) $(((t + b) / 2)) 1
clicked=$(now_tick)
[ -n "$clicked" ] || dt_fail "cannot read Wine's tick"
silent_after "$clicked" 3 "the check box was unchecked"
dt_shot unchecked
monitor_checked_in_menu unchecked && dt_fail "unchecking the box left Power monitor checked"

# Monitor off: a report of lost mains plays nothing.
report
silent_after "$clicked" 3 "the monitor was off"

# Bad input: the sound file is gone and the report is of a kind the program does not know. The monitor, switched on
# from the menu, arms on the report all the same; the calls keep their rhythm and mains back still stops them.
rm -f "$E2E_KES_DIR/Alarm.wav"
e2e_tray_menu "$DT_ART/menu-on.png"
e2e_menu_pick "$DT_ART/menu-on.png" "$POWER_MONITOR"
report 0xBEEF
expect_rhythm "$REPORT_TICK" 2
mains 1
report
silent_after "$REPORT_TICK" 3 "mains came back (no sound file)"
dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"
[ -z "$(e2e_spy --exe Kestrune.exe --class '#32770')" ] || dt_fail "Kestrune.exe showed a message box"
dt_pass
