#!/usr/bin/env bash
# gnome_bus.sh - a desktop whose compositor offers none of the protocols but whose session bus has GNOME's services
# (stand-ins here, on weston): the still ticks come from Mutter's IdleMonitor and keep-awake holds
# org.freedesktop.ScreenSaver.Inhibit. While the idle time stays short the saver waits; once it grows the saver
# runs after IdleMouseMinutes still ticks, and in standby, with no more presses, the inhibition is let go.
WE_COMPOSITOR=weston
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
saver=org.freedesktop.ScreenSaver saver_path=/org/freedesktop/ScreenSaver
idle=org.gnome.Mutter.IdleMonitor idle_path=/org/gnome/Mutter/IdleMonitor/Core
we_mock "$saver" "$saver_path"
we_mock_method "$saver" "$saver_path" Inhibit ss u "ret = 7"
we_mock_method "$saver" "$saver_path" UnInhibit u "" ""
# The idle time (ms) the stand-in reports is what this file holds.
echo 200 >"$WL_DIR/idletime"
chmod 644 "$WL_DIR/idletime"
we_mock "$idle" "$idle_path"
we_mock_method "$idle" "$idle_path" GetIdletime "" t "ret = int(open('$WL_DIR/idletime').read())"

dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=$DT_SAVER\nComboBox2.Text=5F\n"
dt_start KESTRUNE_TIME_SCALE=20
grep -q "still ticks from Mutter IdleMonitor; keep awake by org.freedesktop.ScreenSaver" "$DT_KES_LOG" ||
    dt_fail "not GNOME's routes: $(grep 'still ticks' "$DT_KES_LOG")"
# Input a moment ago at every look: four ticks (a tick every 2.95 s) and no saver, the inhibition held.
dt_wait 5 "the first keep-awake press to inhibit" grep -q "Inhibit" "$DT_ART/$saver.log"
dt_holds 10 "no saver while input comes" eval '[ "$(dt_saver_runs)" -eq 0 ]'
grep -q "UnInhibit" "$DT_ART/$saver.log" && dt_fail "the inhibition was let go while the ticks went on"
echo 600000 >"$WL_DIR/idletime"
dt_wait 15 "the saver after two still ticks" eval '[ "$(dt_saver_runs)" -ge 1 ]'
# Standby: no presses; the hold (150 s, 7.5 s at this scale) lapses.
dt_wait 15 "the inhibition to be let go in standby" grep -q "UnInhibit" "$DT_ART/$saver.log"
[ "$(grep -c ' Inhibit' "$DT_ART/$saver.log")" -eq 1 ] || dt_fail "inhibited more than once: $(grep Inhibit "$DT_ART/$saver.log")"
we_quit
dt_pass
