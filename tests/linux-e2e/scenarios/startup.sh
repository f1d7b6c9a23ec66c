#!/usr/bin/env bash
# startup.sh - a tray icon and no window; a second instance is refused and the first keeps running.
# A refused instance whose box gets SIGTERM (a logout, a kill) instead of OK ends just the same,
# saving its windows as at any end.
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"
le_start
sleep 1
[ -z "$(le_windows)" ] || le_fail "a window is visible at start-up: $(le_windows)"
le_shot tray

# second_instance LOG: starts another kestrune; its pid in LE_SECOND once its refusal box is up.
second_instance() {
    (cd "$LE_ART/work" && exec "$LE_BIN") >"$LE_ART/$1" 2>&1 &
    LE_SECOND=$!
    LE_PIDS+=("$LE_SECOND")
    le_wait 10 "refusal box" eval '[ -n "$(le_windows)" ]'
}
refused_said() {
    grep -qF "box kestrune: You can only have one instance of [KESTRUNE] running at one time." "$LE_ART/$1" ||
        le_fail "the refusal said: $(cat "$LE_ART/$1")"
}

[ ! -e "$LE_INI" ] || le_fail "a settings file before any instance ended"
second_instance second-term.log
kill -TERM "$LE_SECOND"
le_wait 10 "the refused instance to end on SIGTERM" eval '! le_alive $LE_SECOND'
refused_said second-term.log
grep -q '^\[TransForm1\]' "$LE_INI" 2>/dev/null || le_fail "the refused instance saved nothing on SIGTERM"
[ -z "$(le_windows)" ] || le_fail "a window stayed after the refused instance ended: $(le_windows)"

second_instance second.log
le_shot refusal
xdotool key --window "$(le_windows | head -1 | cut -d' ' -f1)" Return
le_wait 10 "second instance to end" eval '! le_alive $LE_SECOND'
refused_said second.log
le_alive "$LE_KES" || le_fail "the first instance ended"
le_quit
le_pass
