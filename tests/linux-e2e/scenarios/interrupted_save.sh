#!/usr/bin/env bash
# interrupted_save.sh - a save killed between writing and replacing leaves the settings as they
# were and at most one temporary file, which the next save takes over; two instances saving at
# once (a refused second one saves at its end) leave a whole settings file and no temporary.
# A preloaded rename() kills the program or holds it for a second at that moment.
source "$(dirname "$0")/../lib.sh"
le_scenario "$@"
cat >"$LE_ART/save_shim.c" <<'EOC'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
int rename(const char* from, const char* to) {
    int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const char* how = getenv("SAVE_SHIM");
    size_t n = strlen(to);
    if (how && n >= 12 && strcmp(to + n - 12, "kestrune.ini") == 0) {
        if (strcmp(how, "kill") == 0) raise(SIGKILL);
        if (strcmp(how, "slow") == 0) sleep(1);
    }
    return real(from, to);
}
EOC
cc -shared -fPIC -o "$LE_ART/save_shim.so" "$LE_ART/save_shim.c" -ldl || le_fail "cannot build the rename shim"
ini_dir=$(dirname "$LE_INI")
others() { find "$ini_dir" -mindepth 1 ! -name kestrune.ini | sort; }

printf '[Form1]\nWinLoop1.Checked=TRUE\nComboBox2.Text=7C\n' >"$LE_INI"
cp "$LE_INI" "$LE_ART/before.ini"
for round in 1 2 3; do
    le_start LD_PRELOAD="$LE_ART/save_shim.so" SAVE_SHIM=kill
    kill -TERM "$LE_KES"
    le_wait 10 "the save to be killed (round $round)" eval '! le_alive $LE_KES'
    { wait "$LE_KES"; } 2>/dev/null
    cmp -s "$LE_INI" "$LE_ART/before.ini" || le_fail "a killed save changed the settings: $(cat "$LE_INI")"
    [ "$(others | wc -l)" -le 1 ] || le_fail "killed saves left: $(others)"
done
[ -n "$(others)" ] || le_fail "the shim killed no save"
# Longer than the next save writes, as a killed save of a larger file would leave it: no tail may stay.
printf 'stale=%0400d\n' 0 >>"$(others)"

# The next whole save replaces the settings and takes the leftover with it.
le_start
le_menu "$LE_WINLOOP"
sleep 0.5
le_quit
grep -q '^WinLoop1.Checked=FALSE' "$LE_INI" || le_fail "the save after killed ones was lost: $(cat "$LE_INI")"
! grep -q '0\{50\}' "$LE_INI" || le_fail "the leftover's tail stayed in the settings: $(cat "$LE_INI")"
[ -z "$(others)" ] || le_fail "left beside the settings: $(others)"

# Two saves at once: the first instance holds its save for a second while the refused one saves.
# (A save that would write what the file holds already writes nothing: start from less.)
printf '[Form1]\nComboBox2.Text=7C\n' >"$LE_INI"
le_start LD_PRELOAD="$LE_ART/save_shim.so" SAVE_SHIM=slow
first=$LE_KES
(cd "$LE_ART/work" && exec "$LE_BIN") >"$LE_ART/second.log" 2>&1 &
second=$!
LE_PIDS+=("$second")
le_wait 10 "the refusal box" eval '[ -n "$(le_windows)" ]'
kill -TERM "$first"
sleep 0.3
kill -TERM "$second"
le_wait 10 "both instances to end" eval '! le_alive $first && ! le_alive $second'
! grep -q "box .*Unable to write" "$LE_ART/kestrune.log" "$LE_ART/second.log" || le_fail "a save was refused"
[ -z "$(others)" ] || le_fail "left beside the settings: $(others)"
for key in '\[Form1\]' '\[TransForm1\]' 'Trayonformclick1.Checked=FALSE' 'WinLoop1.Checked=FALSE'; do
    grep -q "^$key" "$LE_INI" || le_fail "the settings lack $key after two saves: $(cat "$LE_INI")"
done
le_pass
