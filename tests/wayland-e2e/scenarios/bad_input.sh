#!/usr/bin/env bash
# bad_input.sh - on sway, what the session lacks is said once and the rest goes on: with no session bus kestrune
# says it has no tray and cannot take --saver-now, and still saves on SIGTERM; with a bus, a tray host that goes
# away and comes back costs nothing, the icon returns and the settings are kept.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
once() { [ "$(grep -c "$1" "$DT_KES_LOG")" -eq 1 ] || dt_fail "said $(grep -c "$1" "$DT_KES_LOG") times: $1"; }

# No session bus at all.
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nComboBox2.Text=5F\n"
dt_start DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
dt_wait 10 "word of the missing tray" grep -q "no notification area" "$DT_KES_LOG"
once "no notification area"
once "cannot take .kestrune --saver-now."
sleep 2
dt_alive "$DT_KES" || dt_fail "kestrune ended without a bus"
we_quit
we_ini_has "ComboBox2.Text=5F" || dt_fail "the settings were lost without a bus"

# A tray host that goes away and comes back.
: >"$DT_KES_LOG"
wl_start_bar
dt_start
dt_wait 10 "the icon in waybar's tray" we_item
kill "$WL_BAR_PID"
dt_wait 10 "waybar to end" dt_gone "$WL_BAR_PID"
sleep 2
dt_alive "$DT_KES" || dt_fail "kestrune ended with its tray host"
wl_start_bar
dt_wait 15 "the icon back in the new tray" we_item
we_quit
we_ini_has "ComboBox2.Text=5F" || dt_fail "the settings were lost with the tray host"
dt_pass
