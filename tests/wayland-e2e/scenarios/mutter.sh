#!/usr/bin/env bash
# mutter.sh - on GNOME's compositor (mutter, headless) the still ticks come from org.gnome.Mutter.IdleMonitor: keys
# injected through mutter's RemoteDesktop keep the saver waiting; once they stop, it runs after IdleMouseMinutes
# still ticks.
WE_COMPOSITOR=mutter
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_install "$WE_HERE/tools/mutter_input.py"
wl_start_input "$WL_DIR/bin/mutter_input.py"
dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=$DT_SAVER\nComboBox2.Text=5F\n"
dt_start KESTRUNE_TIME_SCALE=20
grep -q "still ticks from Mutter IdleMonitor" "$DT_KES_LOG" || dt_fail "not mutter's idle time: $(grep 'still ticks' "$DT_KES_LOG")"
we_keys_then_still_ticks
we_quit
dt_pass
