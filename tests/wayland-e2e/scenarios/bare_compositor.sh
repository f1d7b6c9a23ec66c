#!/usr/bin/env bash
# bare_compositor.sh - on a compositor with none of the protocols Kestrune uses (weston), it says once what it cannot
# do there (see input, keep the session awake, switch windows, the tray), goes on running, and saves on SIGTERM.
# Blind to input, it never takes a tick for a still one: no saver starts, however low the threshold.
WE_COMPOSITOR=weston
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
once() { [ "$(grep -c "$1" "$DT_KES_LOG")" -eq 1 ] || dt_fail "said $(grep -c "$1" "$DT_KES_LOG") times: $1"; }
dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=1\nComboBox2.Text=5F\nEdit1.Text=$DT_SAVER\n"
dt_start KESTRUNE_TIME_SCALE=20
# Each is said as its part starts, some after the program has taken the session: each is waited for.
for what in "cannot keep the session awake" "cannot see input" "cannot switch windows" "no notification area"; do
    dt_wait 10 "the word that it $what" grep -q "$what" "$DT_KES_LOG"
    once "$what"
done
# Ticks with the keep-awake key go by without a word more.
sleep 7
dt_alive "$DT_KES" || dt_fail "kestrune ended on a bare compositor"
[ "$(dt_saver_runs)" -eq 0 ] || dt_fail "the saver started without any sign of a still minute"
once "cannot keep the session awake"
we_quit
we_ini_has "ComboBox2.Text=5F" || dt_fail "the settings were lost"
dt_pass
