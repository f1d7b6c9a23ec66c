#!/usr/bin/env bash
# opacity.sh - under a compositor the Shade restored as Black at slider 25 is see-through: the
# window manager gets opacity 191/255 and a white window behind shows through as dark grey.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)]' info: 2>/dev/null; }
xcompmgr >"$DT_ART/xcompmgr.log" 2>&1 &
dt_track $!
xev -name backdrop -geometry 1000x700+10+40 >/dev/null 2>&1 &
dt_track $!
dt_wait 5 "the white backdrop" eval 'xdotool search --name "^backdrop$" >/dev/null'
sleep 0.5
dt_shot backdrop
[ "$(pixel "$DT_ART/backdrop.png" 500 400)" -ge 250 ] || dt_fail "the backdrop is not white"

printf '[TransForm1]\nScrollBar1.Position=25\nRadioButton1.Checked=FALSE\nRadioButton3.Checked=TRUE\n\n[Form1]\nUseTransparency1.Checked=TRUE\n' >"$DT_INI"
dt_start
xdotool key F4
dt_wait 10 "the Shade" le_shown 1024 768
shade=$(le_windows | grep " 1024 768$" | cut -d' ' -f1)
opacity=$(xprop -id "$shade" _NET_WM_WINDOW_OPACITY | grep -o '[0-9]*$')
[ -n "$opacity" ] && [ $((opacity * 255 / 4294967295)) -eq 191 ] || dt_fail "opacity property: ${opacity:-none}"
# Black at alpha 191 over white: 255 * (1 - 191/255) = 64.
blended() { dt_shot shade && v=$(pixel "$DT_ART/shade.png" 500 400) && [ "$v" -ge 58 ] && [ "$v" -le 70 ]; }
dt_wait 10 "a blend of black over white (last: ${v:-none})" blended
xdotool key Escape
dt_wait 10 "the Shade to hide" eval '! le_shown 1024 768'
le_quit
dt_pass
