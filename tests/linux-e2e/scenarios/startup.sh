# startup.sh - a tray icon and no window; a second instance is refused and the first keeps running.
le_start
sleep 1
[ -z "$(le_windows)" ] || le_fail "a window is visible at start-up: $(le_windows)"
le_shot tray
(cd "$LE_ART/work" && exec "$LE_BIN") >"$LE_ART/second.log" 2>&1 &
second=$!
LE_PIDS+=("$second")
le_wait 10 "refusal box" eval '[ -n "$(le_windows)" ]'
le_shot refusal
xdotool key --window "$(le_windows | head -1 | cut -d' ' -f1)" Return
le_wait 10 "second instance to end" eval '! le_alive $second'
grep -qF "box kestrune: You can only have one instance of [KESTRUNE] running at one time." "$LE_ART/second.log" ||
    le_fail "the refusal said: $(cat "$LE_ART/second.log")"
le_alive "$LE_KES" || le_fail "the first instance ended"
le_quit
