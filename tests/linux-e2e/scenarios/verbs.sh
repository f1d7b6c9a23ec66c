#!/usr/bin/env bash
# verbs.sh - the command line's requests reach the running kestrune over the session bus and do what their tray
# items or the hotkey do: --standby and --lock-out toggle (the tray picture shows it), --saver-now runs the saver,
# --prefs shows Prefs, --quit ends it with its settings saved. With none running, --prefs starts kestrune and
# opens Prefs, and a second plain start still meets the refusal box.
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"
le_marker_saver
printf '[Form1]\nIdleMouseMinutes.Text=100\nEdit1.Text=%s\nComboBox2.Text=5F\n' "$LE_SAVER" >"$LE_INI"

# ask OPTION: kestrune OPTION from another process; its exit status is the result.
ask() { (cd "$LE_ART/work" && exec "$LE_BIN" "$1") >>"$LE_ART/ask.log" 2>&1; }
# The tray icon's picture, as a checksum of its pixels.
look() { import -window "$LE_TRAY" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }
# looks_like SUM: the icon shows that picture (it is drawn a moment after the change).
looks_like() { WANT=$1 le_poll 5 eval '[ "$(look)" = "$WANT" ]'; }
changed_from() { WANT=$1 le_poll 5 eval '[ "$(look)" != "$WANT" ]'; }

# steady: the picture, once two looks a moment apart agree (the first drawing may come late).
steady() {
    local a b
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        a=$(look) && sleep 0.2 && b=$(look)
        [ "$a" = "$b" ] && echo "$a" && return 0
    done
    return 1
}

le_start
normal=$(steady) || le_fail "the tray icon's picture never settled"
# Beside a running instance, --help and a bad option only answer: no second instance, no box to wait for.
ask --help || le_fail "--help failed beside a running kestrune"
ask --bogus
[ $? -eq 2 ] || le_fail "--bogus did not end with 2"
[ -z "$(le_windows)" ] || le_fail "a window came up for --help or --bogus: $(le_windows)"
ask --standby || le_fail "--standby was not taken"
changed_from "$normal" || le_fail "--standby left the normal picture"
standby=$(steady)
ask --standby || le_fail "the second --standby was not taken"
looks_like "$normal" || le_fail "a second --standby did not leave standby"
ask --lock-out || le_fail "--lock-out was not taken"
changed_from "$normal" || le_fail "--lock-out left the normal picture"
[ "$(look)" != "$standby" ] || le_fail "--lock-out shows the standby picture"
ask --lock-out || le_fail "the second --lock-out was not taken"
looks_like "$normal" || le_fail "a second --lock-out did not end lock-out"

ask --saver-now || le_fail "--saver-now was not taken"
le_wait 5 "the saver after --saver-now" eval '[ "$(le_saver_runs)" -ge 1 ]'
grep -q "open $LE_SAVER: ok" "$LE_ART/kestrune.log" || le_fail "no saver opening was traced"
looks_like "$standby" || le_fail "--saver-now did not put kestrune in standby"

ask --prefs || le_fail "--prefs was not taken"
le_wait 5 "Prefs after --prefs" le_shown 289 335
ask --quit || le_fail "--quit was not taken"
le_wait 10 "kestrune to end after --quit" eval '! le_alive $LE_KES'
# Still in standby from --saver-now: the check went to the file as the program ended.
grep -q '^\[TransForm1\]' "$LE_INI" && grep -q '^Standby1.Checked=TRUE' <(tr -d '\r' <"$LE_INI") ||
    le_fail "the settings were not saved on --quit: $(cat "$LE_INI")"

# None running: --prefs starts kestrune with Prefs open.
ask --standby && le_fail "--standby was taken with no kestrune running"
grep -q "no Kestrune runs to take --standby" "$LE_ART/ask.log" || le_fail "--standby alone said: $(cat "$LE_ART/ask.log")"
(cd "$LE_ART/work" && exec "$LE_BIN" --prefs) >>"$LE_ART/kestrune.log" 2>&1 &
LE_KES=$!
LE_PIDS+=("$LE_KES")
le_wait 15 "tray icon of the kestrune --prefs started" le_tray_icon
le_wait 5 "Prefs from the kestrune --prefs started" le_shown 289 335
le_shot prefs-started

# A second plain start is refused with the box, as ever.
(cd "$LE_ART/work" && exec "$LE_BIN") >"$LE_ART/second.log" 2>&1 &
second=$!
LE_PIDS+=("$second")
le_wait 10 "refusal box" eval '[ -n "$(le_windows | grep -v " 289 335$")" ]'
grep -q "box kestrune: You can only have one instance" "$LE_ART/second.log" || le_fail "the second start said: $(cat "$LE_ART/second.log")"
box=$(le_windows | grep -v " 289 335$" | head -1 | cut -d' ' -f1)
le_shot refusal
xdotool key --window "$box" Return 2>>"$LE_ART/xdotool.log"  # the release finds the box gone
le_wait 10 "the refused instance to end" eval '! le_alive $second'
ask --quit || le_fail "--quit was not taken by the kestrune --prefs started"
le_wait 10 "kestrune to end after --quit" eval '! le_alive $LE_KES'
le_pass
