#!/usr/bin/env bash
# winloop.sh - with WinLoop checked, Shift+Del sends Alt+Tab and the window manager switches to
# the other window, however long Shift+Del is held; unchecked, Shift+Del switches nothing.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
for name in first second; do
    xev -name "$name" -geometry 300x200 >/dev/null 2>&1 &
    dt_track $!
    dt_wait 5 "window $name" eval "xdotool search --name '^$name\$' >/dev/null"
done
first=$(xdotool search --name '^first$' | head -1)
second=$(xdotool search --name '^second$' | head -1)
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    dt_wait 5 "focus on $2" active_is "$1"
}

dt_start
le_menu "$DT_WINLOOP"
sleep 0.5
focus "$second" second
focus "$first" first
xdotool key shift+Delete
dt_wait 5 "Alt+Tab to bring the second window forward" active_is "$second"
dt_shot winloop-on
# Held as a person holds it, not for xdotool's few milliseconds: until Delete comes up, the
# hotkey's grab has the keyboard.
xdotool keydown shift+Delete
sleep 0.3
xdotool keyup shift+Delete
dt_wait 5 "Alt+Tab after a held Shift+Del to bring the first window back" active_is "$first"

le_menu "$DT_WINLOOP"
sleep 0.5
focus "$first" first
xdotool key shift+Delete
sleep 1.5
active_is "$first" || dt_fail "Shift+Del switched windows with WinLoop off"
le_quit
dt_pass
