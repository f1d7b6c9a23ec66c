#!/usr/bin/env bash
# shade.sh - with Transparency checked F4 shows the Shade over the whole screen; Adjust uncovers
# its colours, Gray recolours it, Escape hides it. Space and Enter hide it too while the colour
# button just clicked has the focus (a radio button keeps Space for itself). The saved bounds of
# the Shade are the screen it covered. The slider takes the arrow keys the right way round, and
# no key while the strip is covered, nor do the colour buttons, also when one had the focus.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
colour_is() { dt_shot "$1" && [ "$(pixel "$DT_ART/$1.png" 500 400)" = "$2" ]; }
dt_start
le_menu "$DT_TRANSPARENCY"
sleep 0.3
xdotool key F4
dt_wait 10 "the Shade" le_shown 1024 768
dt_wait 5 "a navy Shade" colour_is shade '#000080'
grep -q "priority" "$DT_ART/kestrune.log" || dt_fail "no priority change with the Shade"
# Covered, the colours and the slider are no tab stops: Tab and the arrows reach nothing unseen.
xdotool key Tab Right Tab Right
sleep 0.3
colour_is covered '#000080' || dt_fail "a key changed the colour under the cover"
xdotool mousemove 36 17 click 1
sleep 0.7
dt_shot adjust
xdotool mousemove 140 17 click 1
dt_wait 5 "Gray to recolour the Shade" colour_is gray '#424542'
# adjust X: a click on Adjust, away from the last one so that no two make a double click.
adjust() { xdotool mousemove "$1" 17 click 1; sleep 0.7; }
# Covered while Gray has the focus, the colours take no arrow key; uncovered, a click gives Gray the focus again.
adjust 50
xdotool key Right Down
sleep 0.3
colour_is covered-gray '#424542' || dt_fail "an arrow changed the colour under the cover"
adjust 30
xdotool mousemove 140 17 click 1
sleep 0.3
# Shift+Tab from Gray (the colours are one stop) is the slider: its Right arrow is a step on (10 to 11).
xdotool key shift+Tab Right
# Covered while the slider has the focus, it takes no arrow key (the saved position below stays 11).
adjust 50
xdotool key Right Right
sleep 0.3
adjust 30
xdotool key Escape
dt_wait 10 "the Shade to hide" eval '! le_shown 1024 768'

# colour_then_key X COLOUR KEY: shows the Shade, clicks the colour button at X (the strip stays
# uncovered), then the key must hide the Shade.
colour_then_key() {
    xdotool key F4
    dt_wait 10 "the Shade again" le_shown 1024 768
    xdotool mousemove "$1" 17 click 1
    dt_wait 5 "the colour $2" colour_is "key-$3" "$2"
    xdotool key "$3"
    dt_wait 5 "$3 after a colour click to hide the Shade" eval '! le_shown 1024 768'
}
colour_then_key 195 '#000000' space
colour_then_key 252 '#993300' Return
le_quit
grep -q '^RadioButton4.Checked=TRUE' "$DT_INI" || dt_fail "Red was not saved"
tr -d '\r' <"$DT_INI" | grep -qx 'ScrollBar1.Position=11' || dt_fail "the slider's Right arrow: $(grep ScrollBar1 "$DT_INI")"
bounds=$(sed -n '/^\[TransForm1\]/,/^\[/p' "$DT_INI" | tr -d '\r' | grep -E '^(Left|Top|Width|Height)=' | sort | tr '\n' ' ')
[ "$bounds" = "Height=768 Left=0 Top=0 Width=1024 " ] || dt_fail "the Shade saved $bounds, not the screen it covered"
dt_pass
