#!/usr/bin/env bash
# screens.sh - two monitors side by side (one 2048x768 screen split by RandR): the Shade covers
# both with a full-screen window on each, Adjust and Gray recolour both, Escape and a click on the
# second monitor hide it, and the saved bounds of the Shade are the rectangle it covered.
# xvfb: -screen 0 2048x768x24
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
xrandr --setmonitor left 1024/271x768/203+0+0 screen >/dev/null
xrandr --setmonitor right 1024/271x768/203+1024+0 none >/dev/null
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || dt_fail "no two monitors: $(xrandr --listmonitors)"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
# covered SHOT [COLOUR]: both monitors in that colour (navy by default), the tray's corner too.
covered() {
    local c=${2:-#000080}
    dt_shot "$1" && [ "$(pixel "$DT_ART/$1.png" 500 400)" = "$c" ] &&
        [ "$(pixel "$DT_ART/$1.png" 1500 400)" = "$c" ] && [ "$(pixel "$DT_ART/$1.png" 2040 10)" = "$c" ]
}
# Neither monitor navy, and no window of Kestrune's larger than its icon.
uncovered() {
    dt_shot hidden && [ "$(pixel "$DT_ART/hidden.png" 500 400)" != '#000080' ] &&
        [ "$(pixel "$DT_ART/hidden.png" 1500 400)" != '#000080' ] && [ -z "$(le_windows)" ]
}

printf '[Form1]\nUseTransparency1.Checked=TRUE\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start
xdotool key F4
dt_wait 10 "navy on both monitors, over the tray too" covered shade
# openbox cannot stretch one full-screen window over both: a window in that state on each.
[ "$(le_windows | grep -c ' 1024 768$')" = 2 ] || dt_fail "not a window on each monitor: $(le_windows)"
xdotool mousemove 36 17 click 1
sleep 0.7
xdotool mousemove 140 17 click 1
dt_wait 5 "Gray on both monitors" covered gray '#424542'
xdotool key Escape
dt_wait 10 "Escape to hide the Shade" uncovered
xdotool key F4
dt_wait 10 "the Shade again" covered again '#424542'
xdotool mousemove 1500 400 click 1
dt_wait 10 "a click on the second monitor to hide the Shade" uncovered
le_quit
bounds=$(sed -n '/^\[TransForm1\]/,/^\[/p' "$DT_INI" | tr -d '\r' | grep -E '^(Left|Top|Width|Height)=' | sort | tr '\n' ' ')
[ "$bounds" = "Height=768 Left=0 Top=0 Width=2048 " ] || dt_fail "the Shade saved $bounds"
dt_pass
