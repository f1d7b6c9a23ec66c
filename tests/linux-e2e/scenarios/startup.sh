#!/usr/bin/env bash
# startup.sh - a tray icon and no window; a second instance is refused and the first keeps running.
# A refused instance whose box gets SIGTERM (a logout, a kill) instead of OK ends just the same,
# saving its windows as at any end.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
dt_start
sleep 1
[ -z "$(le_windows)" ] || dt_fail "a window is visible at start-up: $(le_windows)"
dt_shot tray

# second_instance LOG: starts another kestrune; its pid in LE_SECOND once its refusal box is up.
second_instance() {
    (cd "$DT_ART/work" && exec "$DT_PROGRAM") >"$DT_ART/$1" 2>&1 &
    LE_SECOND=$!
    dt_track "$LE_SECOND"
    dt_wait 10 "refusal box" eval '[ -n "$(le_windows)" ]'
}
refused_said() {
    grep -qF "box kestrune: You can only have one instance of [KESTRUNE] running at one time." "$DT_ART/$1" ||
        dt_fail "the refusal said: $(cat "$DT_ART/$1")"
}

[ ! -e "$DT_INI" ] || dt_fail "a settings file before any instance ended"
second_instance second-term.log
kill -TERM "$LE_SECOND"
dt_wait 10 "the refused instance to end on SIGTERM" dt_gone "$LE_SECOND"
refused_said second-term.log
grep -q '^\[TransForm1\]' "$DT_INI" 2>/dev/null || dt_fail "the refused instance saved nothing on SIGTERM"
[ -z "$(le_windows)" ] || dt_fail "a window stayed after the refused instance ended: $(le_windows)"

second_instance second.log
dt_shot refusal
xdotool key --window "$(le_windows | head -1 | cut -d' ' -f1)" Return
dt_wait 10 "second instance to end" dt_gone "$LE_SECOND"
refused_said second.log
dt_alive "$DT_KES" || dt_fail "the first instance ended"
le_quit
dt_pass
