#!/usr/bin/env bash
# prefs.sh - a first run with no settings file: Prefs reports the unreadable keep-awake key in one
# box above the window; after OK no second box follows, the cursor waits on Hide and Hide hides
# the window. A close from the window manager hides it too, and Prefs opens it again.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
[ ! -e "$DT_INI" ] || dt_fail "the scenario needs a first run"
dt_start
boxes() { grep -c "^kestrune: box " "$DT_ART/kestrune.log"; }
prefs_shown() { le_shown 289 335; }
box_shown() { le_windows | grep -v " 289 335$" >/dev/null; }

# answer_box N: the Nth box says what the failed read was, is on screen over Prefs, and OK closes it.
answer_box() {
    LE_N=$1
    dt_wait 10 "box $1" eval '[ "$(boxes)" -ge "$LE_N" ] && box_shown'
    sleep 0.3
    grep "^kestrune: box " "$DT_ART/kestrune.log" | sed -n "$1p" | grep -qF "'\$' is not a valid integer value." ||
        dt_fail "box $1 says: $(grep '^kestrune: box ' "$DT_ART/kestrune.log" | sed -n "$1p")"
    dt_shot "box-$1"
    xdotool key Return
    dt_wait 5 "box $1 to close" eval '! box_shown'
    sleep 2
    [ "$(boxes)" -eq "$1" ] && ! box_shown || dt_fail "another box followed OK"
}

le_menu "$DT_PREFS"
dt_wait 10 "the preferences window" prefs_shown
answer_box 1
prefs_shown || dt_fail "Prefs went away with the box"
dt_shot prefs
# The program put the cursor on Hide: a click there, as the user makes it, hides the window.
xdotool click 1
dt_wait 5 "Hide to hide the window" eval '! prefs_shown'

# Again, then closed by the window manager (Alt+F4 to the focused window).
le_menu "$DT_PREFS"
dt_wait 10 "the preferences window again" prefs_shown
answer_box 2
xdotool key alt+F4
dt_wait 5 "the window manager's close to hide the window" eval '! prefs_shown'
dt_alive "$DT_KES" || dt_fail "kestrune ended on a close of Prefs"
le_menu "$DT_PREFS"
dt_wait 10 "Prefs to open after a close" prefs_shown
answer_box 3
le_quit
dt_pass
