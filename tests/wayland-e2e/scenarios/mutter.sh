#!/usr/bin/env bash
# mutter.sh - on GNOME's compositor (mutter, headless) the still ticks come from org.gnome.Mutter.IdleMonitor: keys
# injected through mutter's RemoteDesktop keep the saver waiting; once they stop, it runs after IdleMouseMinutes
# still ticks.
WE_COMPOSITOR=mutter
source "$(dirname "$0")/../lib.sh"
we_scenario "$@"
wl_install "$WE_HERE/tools/mutter_input.py"
wl_start_input "$WL_DIR/bin/mutter_input.py"
we_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=$WE_SAVER\nComboBox2.Text=5F\n"
we_start KESTRUNE_TIME_SCALE=20
grep -q "still ticks from Mutter IdleMonitor" "$WE_LOG" || dt_fail "not mutter's idle time: $(grep 'still ticks' "$WE_LOG")"
# Five ticks with input (a tick every 2.95 s).
end=$(($(dt_ms) + 15000))
while [ "$(dt_ms)" -lt "$end" ]; do
    wl_key Shift_L
    last=$(dt_ms)
    sleep 0.5
    [ "$(we_saver_runs)" -eq 0 ] || dt_fail "the saver ran while keys came"
done
dt_log "keys stopped"
# The tick after the last key sees it; the second still tick after that one starts the saver (5.9 s at least).
dt_wait 15 "the saver after two still ticks" eval '[ "$(we_saver_runs)" -ge 1 ]'
[ "$(dt_ms)" -gt $((last + 5500)) ] || dt_fail "the saver ran before two still ticks"
we_quit
we_pass
