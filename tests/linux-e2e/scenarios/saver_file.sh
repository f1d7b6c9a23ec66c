#!/usr/bin/env bash
# saver_file.sh - a saver entry that is a file opens through the desktop's handler (xdg-open)
# without waiting for it: while a slow handler runs, F4 opens it again and the tray menu opens
# Prefs; the handler is reaped when it ends. Without xdg-open the opening fails, and says so once on stderr; so
# does the default command without xdg-screensaver.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
mkdir -p "$DT_ART/bin" "$DT_ART/nobin"
cat >"$DT_ART/bin/xdg-open" <<EOS
#!/bin/sh
echo "\$1" >>"$DT_ART/handler.ran"
sleep 8
echo done >>"$DT_ART/handler.done"
EOS
chmod +x "$DT_ART/bin/xdg-open"
echo picture >"$DT_ART/work/saver.scr"
printf '[Form1]\nEdit1.Text=%s\nComboBox2.Text=7C\n' "$DT_ART/work/saver.scr" >"$DT_INI"
runs() { [ -f "$DT_ART/$1" ] && wc -l <"$DT_ART/$1" || echo 0; }

dt_start PATH="$DT_ART/bin:$PATH"
xdotool key F4
dt_wait 5 "the handler to start" eval '[ "$(runs handler.ran)" -ge 1 ]'
grep -q "^$DT_ART/work/saver.scr\$" "$DT_ART/handler.ran" || dt_fail "the handler got: $(cat "$DT_ART/handler.ran")"
xdotool key F4
dt_wait 2 "F4 to open the saver again while the handler runs" eval '[ "$(runs handler.ran)" -ge 2 ]'
le_menu "$DT_PREFS"
dt_wait 3 "Prefs while the handler runs" le_shown 289 335
[ "$(runs handler.done)" -eq 0 ] || dt_fail "the handler ended before the checks; they prove nothing"
dt_wait 15 "both handlers to end" eval '[ "$(runs handler.done)" -ge 2 ]'
sleep 0.5
zombies=$(ps -o stat= --ppid "$DT_KES" | grep -c Z)
[ "$zombies" -eq 0 ] || dt_fail "$zombies ended handlers were not reaped"
grep -q "open .*saver.scr: ok" "$DT_ART/kestrune.log" || dt_fail "the opening was not reported as started"
le_quit

# said_once TEXT: kestrune's output has exactly one line holding TEXT.
said_once() {
    local n
    n=$(grep -cF -- "$1" "$DT_ART/kestrune.log")
    [ "$n" -eq 1 ] || dt_fail "said $n times, not once: $1"
}

# No xdg-open to start: the opening fails, and says so once however often F4 is pressed.
: >"$DT_ART/kestrune.log"
dt_start PATH="$DT_ART/nobin"
xdotool key F4
dt_wait 5 "the failed opening" eval 'grep -q "open .*saver.scr: failed" "$DT_ART/kestrune.log"'
xdotool key F4
dt_wait 5 "the second failed opening" eval '[ "$(grep -c "open .*saver.scr: failed" "$DT_ART/kestrune.log")" -ge 2 ]'
said_once "kestrune: cannot start the screen saver \"$DT_ART/work/saver.scr\": xdg-open: no such program"
dt_alive "$DT_KES" || dt_fail "kestrune ended on a failed opening"
le_quit

# The default entry, with no xdg-screensaver to run (xdg-utils missing): said once, naming the package.
: >"$DT_ART/kestrune.log"
printf '[Form1]\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start PATH="$DT_ART/nobin"
xdotool key F4
xdotool key F4
dt_wait 5 "both failed openings" eval '[ "$(grep -c "open xdg-screensaver activate: failed" "$DT_ART/kestrune.log")" -ge 2 ]'
said_once 'cannot start the screen saver "xdg-screensaver activate": xdg-screensaver: no such program (it comes with xdg-utils)'
said_once "cannot start the screen saver"
le_quit
dt_pass
