#!/usr/bin/env bash
# verbs.sh - the command line's requests reach the running kestrune over the session bus and do what their tray
# items or the hotkey do: --standby and --lock-out toggle (the tray picture shows it), --saver-now runs the saver,
# --prefs shows Prefs, --quit ends it with its settings saved. With none running, --prefs starts kestrune and
# opens Prefs, and a second plain start still meets the refusal box.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
dt_marker_saver
printf '[Form1]\nIdleMouseMinutes.Text=100\nEdit1.Text=%s\nComboBox2.Text=5F\n' "$DT_SAVER" >"$DT_INI"

# ask OPTION: kestrune OPTION from another process; its exit status is the result.
ask() { (cd "$DT_ART/work" && exec "$DT_PROGRAM" "$1") >>"$DT_ART/ask.log" 2>&1; }
# The tray icon's picture, as a checksum of its pixels.
look() { import -window "$LE_TRAY" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }
# looks_like SUM: the icon shows that picture (it is drawn a moment after the change).
looks_like() { WANT=$1 dt_poll 5 eval '[ "$(look)" = "$WANT" ]'; }
changed_from() { WANT=$1 dt_poll 5 eval '[ "$(look)" != "$WANT" ]'; }

# steady: the picture, once two looks a moment apart agree (the first drawing may come late).
steady() {
    local a b
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        a=$(look) && sleep 0.2 && b=$(look)
        [ "$a" = "$b" ] && echo "$a" && return 0
    done
    return 1
}

dt_start
normal=$(steady) || dt_fail "the tray icon's picture never settled"
# Beside a running instance, --help and a bad option only answer: no second instance, no box to wait for.
ask --help || dt_fail "--help failed beside a running kestrune"
ask --bogus
[ $? -eq 2 ] || dt_fail "--bogus did not end with 2"
[ -z "$(le_windows)" ] || dt_fail "a window came up for --help or --bogus: $(le_windows)"
ask --standby || dt_fail "--standby was not taken"
changed_from "$normal" || dt_fail "--standby left the normal picture"
standby=$(steady)
ask --standby || dt_fail "the second --standby was not taken"
looks_like "$normal" || dt_fail "a second --standby did not leave standby"
ask --lock-out || dt_fail "--lock-out was not taken"
changed_from "$normal" || dt_fail "--lock-out left the normal picture"
[ "$(look)" != "$standby" ] || dt_fail "--lock-out shows the standby picture"
ask --lock-out || dt_fail "the second --lock-out was not taken"
looks_like "$normal" || dt_fail "a second --lock-out did not end lock-out"

ask --saver-now || dt_fail "--saver-now was not taken"
dt_wait 5 "the saver after --saver-now" eval '[ "$(dt_saver_runs)" -ge 1 ]'
grep -q "open $DT_SAVER: ok" "$DT_ART/kestrune.log" || dt_fail "no saver opening was traced"
looks_like "$standby" || dt_fail "--saver-now did not put kestrune in standby"

ask --prefs || dt_fail "--prefs was not taken"
dt_wait 5 "Prefs after --prefs" le_shown 289 335
ask --quit || dt_fail "--quit was not taken"
dt_wait 10 "kestrune to end after --quit" dt_gone "$DT_KES"
# Still in standby from --saver-now: the check went to the file as the program ended.
grep -q '^\[TransForm1\]' "$DT_INI" && grep -q '^Standby1.Checked=TRUE' <(tr -d '\r' <"$DT_INI") ||
    dt_fail "the settings were not saved on --quit: $(cat "$DT_INI")"

# None running: --prefs starts kestrune with Prefs open.
ask --standby && dt_fail "--standby was taken with no kestrune running"
grep -q "no Kestrune runs to take --standby" "$DT_ART/ask.log" || dt_fail "--standby alone said: $(cat "$DT_ART/ask.log")"
(cd "$DT_ART/work" && exec "$DT_PROGRAM" --prefs) >>"$DT_ART/kestrune.log" 2>&1 &
DT_KES=$!
dt_track "$DT_KES"
dt_wait 15 "tray icon of the kestrune --prefs started" le_tray_icon
dt_wait 5 "Prefs from the kestrune --prefs started" le_shown 289 335
dt_shot prefs-started

# A second plain start is refused with the box, as ever.
(cd "$DT_ART/work" && exec "$DT_PROGRAM") >"$DT_ART/second.log" 2>&1 &
second=$!
dt_track "$second"
dt_wait 10 "refusal box" eval '[ -n "$(le_windows | grep -v " 289 335$")" ]'
grep -q "box kestrune: You can only have one instance" "$DT_ART/second.log" || dt_fail "the second start said: $(cat "$DT_ART/second.log")"
box=$(le_windows | grep -v " 289 335$" | head -1 | cut -d' ' -f1)
dt_shot refusal
xdotool key --window "$box" Return 2>>"$DT_ART/xdotool.log"  # the release finds the box gone
dt_wait 10 "the refused instance to end" dt_gone "$second"
ask --quit || dt_fail "--quit was not taken by the kestrune --prefs started"
dt_wait 10 "kestrune to end after --quit" dt_gone "$DT_KES"
dt_pass
