#!/usr/bin/env bash
# Scenario: Kestrune.exe killed (kill -9) at random moments while it saves at the end of the session, 50 times:
# Kestrune.ini is always the old or the new whole file, never cut short or mixed, and the next start reads it. The
# temporary file a kill leaves stays for the next save to take over, longer than what that save writes.
source "$(dirname "$0")/../lib.sh"
# Fifty starts of a Wine program: about 160 s here, more on a busy machine; ctest allows 300.
KES_E2E_LIMIT=${KES_E2E_LIMIT:-290}
dt_scenario "$@"

kills=${KES_E2E_KILLS:-50}
seed=${KES_E2E_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
dt_log "seed $seed (KES_E2E_SEED=$seed repeats the kill moments)"

# Milliseconds, without starting a process (the loops below poll every few milliseconds).
now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
stray_temps() { find "$E2E_KES_DIR" -maxdepth 1 -iname 'kes*.tmp' | grep -c . || true; }

# The old file: hand-written settings the run changes (Lock out is cleared at every start, the missing keys are
# added), foreign lines that must survive, and some megabytes of padding so that writing takes a while.
old=$DT_ART/old.ini
{
    printf '%s\r\n' '; Kestrune settings, killed while saving' '[Form1]' 'IdleMouseMinutes.Text=7' \
        'Edit1.Text=C:\savers\mine.scr' 'Lockon1.Checked=TRUE' 'MyOwnKey=keep me' '' '[Padding]'
    awk 'BEGIN { for (i = 0; i < 10000; i++) printf "pad%06d=%0100d\r\n", i, i }'
    printf '%s\r\n' '[TransForm1]' 'ScrollBar1.Position=33' 'RadioButton2.Checked=TRUE'
} >"$old"
dt_log "old file: $(stat -c %s "$old") bytes"

e2e_boot_desktop

# The session ender stays running: a request file makes it end the session for Kestrune.exe (it waits for the
# program's windows first) and say so in the sent file, so no Wine program starts between start and kill.
e2e_need_tool sessionender
request=$E2E_C/e2e/end.req sent=$E2E_C/e2e/end.sent
rm -f "$request" "$sent"
dt_bg "$DT_ART/sessionender.log" "$DT_WINE" "$E2E_TOOLS_WIN\\sessionender.exe" Kestrune.exe 'C:\e2e\end.req' 'C:\e2e\end.sent'
dt_wait 30 "the session ender" grep -qs ready "$sent"

# ended_early: the program went before its session ended; its exit status and what the ender had seen tell why.
ended_early() {
    local status=0
    wait "$DT_KES" 2>/dev/null || status=$?
    grep -qs sent "$sent" && return 0  # the end was sent meanwhile
    dt_fail "Kestrune.exe #$DT_STARTS ended before its session did (exit status $status; ender: $(cat "$sent" 2>/dev/null), request $([ -e "$request" ] && echo pending || echo taken))"
}

# start_and_end: starts the program and has its session ended as soon as its windows are there; returns when the
# end has been sent (Kestrune saves inside its handler of it). ALPHA: the Shade window's alpha before the end, which
# comes from ScrollBar1.Position in the file.
start_and_end() {
    rm -f "$sent"
    dt_start
    : >"$request"
    local end=$((SECONDS + 60))
    until grep -qs sent "$sent"; do
        [ "$SECONDS" -lt "$end" ] || dt_fail "the end of the session was not sent to Kestrune.exe #$DT_STARTS within 60s"
        dt_alive "$DT_KES" || ended_early
        sleep 0.005
    done
    ALPHA=$(tr -d '\r' <"$sent" | sed -n 's/^sent alpha=//p')
}

# clean_run: one whole run from the file as it is. Sets, in ms after the end of the session was sent: TEMP_MS when
# the temporary file of the save appeared, NEW_MS when the file was replaced, RUN_MS when the process was gone.
clean_run() {
    local mark=$DT_ART/mark t0 t end=$((SECONDS + 30))
    touch "$mark"
    start_and_end
    t0=$(now_ms)
    TEMP_MS='' NEW_MS=''
    while dt_alive "$DT_KES"; do
        [ "$SECONDS" -lt "$end" ] || dt_fail "Kestrune.exe did not end within 30s of the end of the session"
        t=$(($(now_ms) - t0))
        [ -n "$TEMP_MS" ] || ! compgen -G "$E2E_KES_DIR/kes*.tmp" >/dev/null || TEMP_MS=$t
        [ -n "$NEW_MS" ] || [ ! "$DT_INI" -nt "$mark" ] || NEW_MS=$t
        sleep 0.002
    done
    RUN_MS=$(($(now_ms) - t0))
    [ "$(stray_temps)" -eq 0 ] || dt_fail "a whole save left temporary files: $(ls "$E2E_KES_DIR")"
}

# The new file: what a whole save makes of the old one.
cp "$old" "$DT_INI"
clean_run
new=$DT_ART/new.ini
cp "$DT_INI" "$new"
read_alpha=$ALPHA
cmp -s "$old" "$new" && dt_fail "the save changed nothing; the test needs a run that writes"
dt_log "a whole run: file replaced ${NEW_MS:-?} ms, process gone $RUN_MS ms after the end of the session; Shade alpha $read_alpha"
[ -n "$read_alpha" ] && [ "$read_alpha" != - ] || dt_fail "the Shade window is not translucent: ScrollBar1.Position=33 was not read"
for check in 'MyOwnKey=keep me' 'pad009999=' 'Lockon1.Checked=FALSE' 'ScrollBar1.Position=33' 'Edit1.Text=C:\savers\mine.scr'; do
    grep -qF "$check" "$new" || dt_fail "the whole save lost or missed \"$check\""
done
# A run from the new file writes nothing: every setting read back as it was saved.
clean_run
cmp -s "$DT_INI" "$new" || dt_fail "a run from the saved file changed it"
# The first run of a fresh prefix is slow; where the save falls is measured on another.
cp "$old" "$DT_INI"
clean_run
cmp -s "$DT_INI" "$new" || dt_fail "a second run from the old file did not make the new one"
dt_log "again: file replaced ${NEW_MS:-?} ms, process gone $RUN_MS ms after the end of the session"

# Kill moments: random, around an estimate of when the replace happens, which follows what the kills find (a
# kill after the replace moves it earlier, one before moves it later), so they keep falling on both sides of it
# however the machine's speed changes.
estimate=${NEW_MS:-$RUN_MS}
before=0 during=0 after=0 from_new=0
cp "$old" "$DT_INI"
start_file=old
for i in $(seq 1 "$kills"); do
    delay=$((RANDOM % (2 * estimate + 10)))
    start_and_end
    # The next start reads what the last kill left: it shows the file's translucency.
    [ "$ALPHA" = "$read_alpha" ] || dt_fail "start $i from the $start_file file: Shade alpha $ALPHA, expected $read_alpha (the file was not read)"
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    kill -9 "$DT_KES" 2>/dev/null
    dt_wait 20 "Kestrune.exe to go after kill -9" dt_gone "$DT_KES"
    temps=$(stray_temps)
    if cmp -s "$DT_INI" "$old" && [ "$start_file" = old ]; then
        if [ "$temps" -gt 0 ]; then during=$((during + 1)); else before=$((before + 1)); fi
        state=old
    elif cmp -s "$DT_INI" "$new"; then
        if [ "$start_file" = old ]; then after=$((after + 1)); else from_new=$((from_new + 1)); fi
        state=new
    else
        cp "$DT_INI" "$DT_ART/kill-$i.ini"
        dt_fail "kill $i (${delay} ms after the end of the session, run from the $start_file file): Kestrune.ini is neither the old nor the new file ($(stat -c %s "$DT_INI") bytes, kept as kill-$i.ini)"
    fi
    if [ "$start_file" = old ]; then
        if [ "$state" = new ]; then estimate=$((estimate * 2 / 3)); else estimate=$((estimate * 3 / 2 + 1)); fi
    fi
    # A kill inside the write leaves the temporary behind, for the next save to take over. Made longer here than
    # any whole save, as a save of a larger file would have left it: none of it may reach the settings.
    [ "$temps" -le 1 ] || dt_fail "kill $i left $temps temporary files: $(ls "$E2E_KES_DIR")"
    [ "$temps" -eq 0 ] || cat "$new" "$new" >"$DT_INI.tmp"
    # After a new file the next start reads it (and has nothing to change); after that, the old file again.
    if [ "$state" = new ] && [ "$start_file" = new ]; then
        cp "$old" "$DT_INI"
        start_file=old
    else
        start_file=$state
    fi
done
dt_log "$kills kills: from the old file $before before the write, $during inside it, $after after the replace; $from_new from the new file"
# Whatever the last kill left, a save (from the old file: a run from the new one writes nothing) takes over a
# temporary longer than what it writes.
cp "$old" "$DT_INI"
cat "$new" "$new" >"$DT_INI.tmp"
clean_run
cmp -s "$DT_INI" "$new" || dt_fail "after the last kill a whole run did not end with the new file ($(stat -c %s "$DT_INI") bytes)"
[ $((before + during)) -gt 0 ] && [ "$after" -gt 0 ] || dt_fail "the kills did not fall on both sides of the replace (seed $seed)"
dt_pass
