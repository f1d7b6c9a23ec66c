#!/usr/bin/env bash
# no_tray.sh - a desktop with neither a StatusNotifierWatcher nor an XEmbed tray: with no notification server
# Kestrune says so on stderr only and runs on (kestrune --quit ends it, saving); with a server (python3-dbusmock's
# notification_daemon) it posts one notification naming `kestrune --prefs` and the applications menu, with Quit and
# Prefs as actions where the server offers actions (their ActionInvoked run the menu's handlers), without them
# where it does not; a second start, refused, posts none.
LE_DESKTOP=no-tray
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
printf '[Form1]\nComboBox2.Text=5F\n' >"$DT_INI"
ask() { (cd "$DT_ART/work" && exec "$DT_PROGRAM" "$1") >>"$DT_ART/ask.log" 2>&1; }
prefs_shown() { le_windows | awk '$3 == 335 {f = 1} END {exit !f}'; }
posted() { grep -c "notice posted" "$DT_ART/kestrune.log"; }
quit_saved() {
    rm -f "$DT_INI"
    ask --quit || dt_fail "--quit was not taken"
    dt_wait 10 "kestrune to end" dt_gone "$DT_KES"
    grep -q '^Standby1.Checked=FALSE' "$DT_INI" || dt_fail "the settings were not saved"
}

dt_start
sleep 1
dt_alive "$DT_KES" || dt_fail "kestrune ended with no tray"
[ "$(posted)" = 0 ] || dt_fail "a notice was posted with no server"
quit_saved

# A server without actions: the words only.
server() {
    dt_bg "$DT_ART/notify-$1.log" /usr/bin/python3 -m dbusmock --session -t notification_daemon -p "{\"capabilities\": \"$2\"}"
    NOTIFY_PID=$DT_LAST_PID
    dt_wait 10 "the stand-in notification server" eval \
        'gdbus introspect --session -d org.freedesktop.Notifications -o /org/freedesktop/Notifications >/dev/null 2>&1'
}
server words "body"
dt_start
dt_wait 10 "the notice" eval '[ "$(posted)" = 1 ]'
grep "Notify" "$DT_ART/notify-words.log" | grep -q "kestrune --prefs.*applications menu" ||
    dt_fail "the notice does not name the ways in: $(grep Notify "$DT_ART/notify-words.log")"
grep "Notify" "$DT_ART/notify-words.log" | grep -q '\[\] {' || dt_fail "actions offered to a server without them"
quit_saved
kill "$NOTIFY_PID"
dt_wait 5 "the first server to go" eval '! gdbus introspect --session -d org.freedesktop.Notifications -o /org/freedesktop/Notifications >/dev/null 2>&1'

server actions "body actions"
dt_start
dt_wait 10 "the notice" eval '[ "$(posted)" = 2 ]'
grep "Notify" "$DT_ART/notify-actions.log" | grep -qF '["0", "Quit", "1", "Prefs"]' ||
    dt_fail "not Quit and Prefs as actions: $(grep Notify "$DT_ART/notify-actions.log")"
# A second start meets the refusal box, and ends without a notice of its own.
(cd "$DT_ART/work" && exec "$DT_PROGRAM") >>"$DT_ART/second.log" 2>&1 &
second=$!
dt_track "$second"
dt_wait 10 "the refusal box" grep -q "^kestrune: box .*only have one instance" "$DT_ART/second.log"
sleep 1
xdotool key Return
dt_wait 10 "the second start to end" dt_gone "$second"
[ "$(grep -c Notify "$DT_ART/notify-actions.log")" = 1 ] || dt_fail "the refused start posted a notice too"
# invoked ID KEY: the server says an action was picked.
invoked() {
    gdbus call --session -d org.freedesktop.Notifications -o /org/freedesktop/Notifications \
        -m org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.Notifications ActionInvoked us "[<uint32 $1>, <'$2'>]" \
        >/dev/null
}
invoked 7 1  # another program's notification
sleep 1
prefs_shown && dt_fail "an action of another notification opened Prefs"
invoked 1 1
dt_wait 10 "the Prefs action to open the preferences window" prefs_shown
rm -f "$DT_INI"
invoked 1 0
dt_wait 10 "the Quit action to end kestrune" dt_gone "$DT_KES"
grep -q '^Standby1.Checked=FALSE' "$DT_INI" || dt_fail "the settings were not saved at the Quit action"
dt_pass
