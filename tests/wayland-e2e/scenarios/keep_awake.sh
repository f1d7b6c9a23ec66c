#!/usr/bin/env bash
# keep_awake.sh - on sway the minute tick's keep-awake key holds the compositor's idle off: an idle watch of a
# longer timeout than the tick never fires while kestrune runs, and fires once it has ended. A desktop portal
# offering Inhibit as well (a stand-in) is left alone: the key comes first, as a portal may have nothing behind it.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
portal=org.freedesktop.portal.Desktop path=/org/freedesktop/portal/desktop
we_mock "$portal" "$path" "$DT_ART/portal.log" org.freedesktop.portal.Inhibit
we_mock_method "$portal" "$path" Inhibit "sua{sv}" o "ret = dbus.ObjectPath('$path/request/kestrune/1')"
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nComboBox2.Text=5F\n"
# A tick every 2.95 s; the watch wants 5 s without input.
dt_start KESTRUNE_TIME_SCALE=20
grep -q "keep awake by a key" "$DT_KES_LOG" || dt_fail "not the virtual keyboard's route: $(grep 'keep awake' "$DT_KES_LOG")"
dt_bg "$DT_ART/idle.log" "${WL_AS[@]}" "$WE_TOOL" idle 5000
dt_wait 5 "the idle watch" grep -q '^watching' "$DT_ART/idle.log"
dt_holds 16 "the session awake" eval '! grep -q "^IDLE" "$DT_ART/idle.log"'
! grep -q ' Inhibit ' "$DT_ART/portal.log" || dt_fail "the portal was asked to inhibit: $(grep Inhibit "$DT_ART/portal.log")"
we_quit
dt_wait 10 "the idle watch to fire once kestrune has ended" grep -q '^IDLE' "$DT_ART/idle.log"
dt_pass
