#!/usr/bin/env bash
# interrupted_save.sh - a save killed between writing and replacing leaves the settings as they
# were and at most one temporary file, which the next save takes over; two instances saving at
# once (a refused second one saves at its end) leave a whole settings file and no temporary.
# A preloaded rename() kills the program or holds it for a second at that moment.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
cat >"$DT_ART/save_shim.c" <<'EOC'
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
cc -shared -fPIC -o "$DT_ART/save_shim.so" "$DT_ART/save_shim.c" -ldl || dt_fail "cannot build the rename shim"
ini_dir=$(dirname "$DT_INI")
others() { find "$ini_dir" -mindepth 1 ! -name kestrune.ini | sort; }

printf '[Form1]\nWinLoop1.Checked=TRUE\nComboBox2.Text=7C\n' >"$DT_INI"
cp "$DT_INI" "$DT_ART/before.ini"
for round in 1 2 3; do
    dt_start LD_PRELOAD="$DT_ART/save_shim.so" SAVE_SHIM=kill
    kill -TERM "$DT_KES"
    dt_wait 10 "the save to be killed (round $round)" dt_gone "$DT_KES"
    { wait "$DT_KES"; } 2>/dev/null
    cmp -s "$DT_INI" "$DT_ART/before.ini" || dt_fail "a killed save changed the settings: $(cat "$DT_INI")"
    [ "$(others | wc -l)" -le 1 ] || dt_fail "killed saves left: $(others)"
done
[ -n "$(others)" ] || dt_fail "the shim killed no save"
# Longer than the next save writes, as a killed save of a larger file would leave it: no tail may stay.
printf 'stale=%0400d\n' 0 >>"$(others)"

# The next whole save replaces the settings and takes the leftover with it.
dt_start
le_menu "$DT_WINLOOP"
sleep 0.5
le_quit
grep -q '^WinLoop1.Checked=FALSE' "$DT_INI" || dt_fail "the save after killed ones was lost: $(cat "$DT_INI")"
! grep -q '0\{50\}' "$DT_INI" || dt_fail "the leftover's tail stayed in the settings: $(cat "$DT_INI")"
[ -z "$(others)" ] || dt_fail "left beside the settings: $(others)"

# Two saves at once: the first instance holds its save for a second while the refused one saves.
# (A save that would write what the file holds already writes nothing: start from less.)
printf '[Form1]\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start LD_PRELOAD="$DT_ART/save_shim.so" SAVE_SHIM=slow
first=$DT_KES
(cd "$DT_ART/work" && exec "$DT_PROGRAM") >"$DT_ART/second.log" 2>&1 &
second=$!
dt_track "$second"
dt_wait 10 "the refusal box" eval '[ -n "$(le_windows)" ]'
kill -TERM "$first"
sleep 0.3
kill -TERM "$second"
dt_wait 10 "both instances to end" eval 'dt_gone $first && dt_gone $second'
! grep -q "box .*Unable to write" "$DT_ART/kestrune.log" "$DT_ART/second.log" || dt_fail "a save was refused"
[ -z "$(others)" ] || dt_fail "left beside the settings: $(others)"
for key in '\[Form1\]' '\[TransForm1\]' 'Trayonformclick1.Checked=FALSE' 'WinLoop1.Checked=FALSE'; do
    grep -q "^$key" "$DT_INI" || dt_fail "the settings lack $key after two saves: $(cat "$DT_INI")"
done
dt_pass
