#!/usr/bin/env bash
# still_ticks.sh - on sway a tick counts as still when no input arrived during it: while keys come, the saver waits;
# once they stop, it runs after IdleMouseMinutes still ticks. The keep-awake key of every tick, kestrune's own
# input, does not count.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_input "$WE_TOOL"
dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=2\nEdit1.Text=$DT_SAVER\nComboBox2.Text=5F\n"
dt_start KESTRUNE_TIME_SCALE=20
we_keys_then_still_ticks
we_quit
dt_pass
