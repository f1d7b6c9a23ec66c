#!/usr/bin/env bash
# command_line.sh - with no display at all (neither DISPLAY nor WAYLAND_DISPLAY): --help prints the options and
# ends with 0, --version likewise, a bad option or a second one ends with 2 and the usage on stderr, and each
# request ends with 1 saying that no Kestrune runs (on a bus without one, and with no bus at all). --prefs instead
# starts kestrune, which then meets the missing display.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

# run STATUS ARGUMENTS...: kestrune without a display ends with STATUS; its output in out.log and err.log.
run() {
    local want=$1 got
    shift
    (cd "$DT_ART/work" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$DT_PROGRAM" "$@") >"$DT_ART/out.log" 2>"$DT_ART/err.log"
    got=$?
    [ "$got" -eq "$want" ] || dt_fail "kestrune $* ended with $got, not $want: $(cat "$DT_ART/out.log" "$DT_ART/err.log")"
}
says() { grep -q -- "$2" "$DT_ART/$1" || dt_fail "$1 lacks \"$2\": $(cat "$DT_ART/$1")"; }
silent() { [ ! -s "$DT_ART/$1" ] || dt_fail "$1 is not empty: $(cat "$DT_ART/$1")"; }

run 0 --help
for option in --prefs --standby --lock-out --saver-now --quit --help --version; do says out.log "$option"; done
silent err.log
run 0 --version
says out.log "^kestrune [0-9]"
silent err.log
for bad in --bogus -x "--standby --quit" prefs; do
    # shellcheck disable=SC2086  # the words are the arguments
    run 2 $bad
    says err.log "^Usage: kestrune"
    silent out.log
done

for bus in "$DBUS_SESSION_BUS_ADDRESS" unix:path=/nonexistent; do
    for request in --standby --lock-out --saver-now --quit; do
        DBUS_SESSION_BUS_ADDRESS=$bus run 1 "$request"
        says err.log "no Kestrune runs to take $request"
    done
done
[ ! -e "$DT_INI" ] || dt_fail "a request with no instance wrote the settings"

# --prefs has no instance to ask, so it starts one; without a display that one cannot run.
run 2 --prefs
says err.log "needs an X11 desktop session"
grep -q "no Kestrune runs" "$DT_ART/err.log" && dt_fail "--prefs gave up instead of starting kestrune"
dt_pass
