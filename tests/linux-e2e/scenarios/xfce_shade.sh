#!/usr/bin/env bash
# xfce_shade.sh - on xfwm4 with xfce4-panel across the top of the first of two monitors, F4 shows the Shade over
# both monitors and over the panel; Adjust and a colour button recolour it, Escape and a click on it hide it, the
# panel shows again, and the saved bounds are the two monitors' rectangle.
# outputs: 2
LE_DESKTOP=xfce
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
# colour_at SHOT COLOUR X,Y...: each point of a new shot is that colour.
colour_at() {
    local shot=$1 colour=$2 p
    shift 2
    dt_shot "$shot" || return 1
    for p in "$@"; do [ "$(pixel "$DT_ART/$shot.png" "${p%,*}" "${p#*,}")" = "$colour" ] || return 1; done
}
# In the panel right of the Adjust strip, the first monitor's far corner, the second's middle and far corner.
points=(800,13 1020,760 1500,400 2040,760)

printf '[Form1]\nUseTransparency1.Checked=TRUE\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start
panel=$(pixel "$DT_ART/panel-before.png" 800 13)
[ -n "$panel" ] && [ "$panel" != '#000080' ] || dt_fail "no panel at the top: $panel"

xdotool key F4
dt_wait 10 "the Shade" le_shown 2048 768
dt_wait 5 "navy over the panel too" colour_at shade '#000080' "${points[@]}"
xdotool mousemove 36 17 click 1
sleep 0.7
xdotool mousemove 140 17 click 1
dt_wait 5 "Gray over the panel too" colour_at gray '#424542' "${points[@]}"
xdotool key Escape
dt_wait 10 "Escape to hide the Shade" eval '! le_shown 2048 768'
dt_wait 5 "the panel back" colour_at hidden "$panel" 800,13

xdotool key F4
dt_wait 10 "the Shade again" le_shown 2048 768
dt_wait 5 "Gray over the panel again" colour_at again '#424542' "${points[@]}"
xdotool mousemove 1500 400 click 1
dt_wait 10 "a click to hide the Shade" eval '! le_shown 2048 768'

le_host_menu menu
le_host_pick Quit
dt_wait 10 "exit after Quit" dt_gone "$DT_KES"
bounds=$(sed -n '/^\[TransForm1\]/,/^\[/p' "$DT_INI" | tr -d '\r' | grep -E '^(Left|Top|Width|Height)=' | sort | tr '\n' ' ')
[ "$bounds" = "Height=768 Left=0 Top=0 Width=2048 " ] || dt_fail "the Shade saved $bounds"
dt_pass
