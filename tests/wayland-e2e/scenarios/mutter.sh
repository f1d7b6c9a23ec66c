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
we_keys_then_still_ticks
we_quit
we_pass
