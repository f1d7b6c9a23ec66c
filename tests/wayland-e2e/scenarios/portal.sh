#!/usr/bin/env bash
# portal.sh - a desktop with neither a screen-saver service nor a virtual keyboard, but a desktop portal offering
# Inhibit (a stand-in here, on weston): keep-awake holds the portal's idle inhibition from the first press and lets
# it go (closing its request) once the presses stop in standby.
WE_COMPOSITOR=weston
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
portal=org.freedesktop.portal.Desktop path=/org/freedesktop/portal/desktop
request=$path/request/kestrune/1
we_mock "$portal" "$path" "$DT_ART/portal.log" org.freedesktop.portal.Inhibit
we_mock_method "$portal" "$path" Inhibit "sua{sv}" o "ret = dbus.ObjectPath('$request')"
"${WL_AS[@]}" gdbus call --session -d "$portal" -o "$path" -m org.freedesktop.DBus.Mock.AddObject "$request" \
    org.freedesktop.portal.Request "{}" "[('Close', '', '', '')]" >/dev/null || dt_fail "cannot give the portal a request"

dt_marker_saver
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nEdit1.Text=$DT_SAVER\n"
dt_start KESTRUNE_TIME_SCALE=20
grep -q "keep awake by org.freedesktop.portal.Inhibit" "$DT_KES_LOG" ||
    dt_fail "not the portal's route: $(grep 'still ticks' "$DT_KES_LOG")"
dt_wait 10 "the first keep-awake press to inhibit idleness through the portal" grep -q "Inhibit .* 8 " "$DT_ART/portal.log"
"${WL_AS[@]}" "$DT_PROGRAM" --saver-now || dt_fail "kestrune --saver-now found no instance"
dt_wait 10 "the saver" eval '[ "$(dt_saver_runs)" -ge 1 ]'
# Standby: no presses; the hold (150 s, 7.5 s at this scale) lapses and the request is closed.
dt_wait 15 "the inhibition to be let go in standby" grep -q "Close" "$DT_ART/portal.log"
[ "$(grep -c ' Inhibit ' "$DT_ART/portal.log")" -eq 1 ] || dt_fail "inhibited more than once: $(grep Inhibit "$DT_ART/portal.log")"
we_quit
dt_pass
