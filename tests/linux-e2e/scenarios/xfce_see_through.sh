#!/usr/bin/env bash
# xfce_see_through.sh - under xfwm4's own compositor the full-screen Shade, restored as Black at slider 25, is
# see-through over xfce4-panel too: the panel shows through as dark grey; Escape hides it.
LE_DESKTOP=xfce LE_XFWM_COMPOSITOR=on
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)]' info: 2>/dev/null; }
printf '[TransForm1]\nScrollBar1.Position=25\nRadioButton1.Checked=FALSE\nRadioButton3.Checked=TRUE\n\n[Form1]\nUseTransparency1.Checked=TRUE\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start
panel=$(pixel "$DT_ART/panel-before.png" 800 13)
[ "${panel:-0}" -ge 240 ] || dt_fail "no light panel at the top: ${panel:-none}"
xdotool key F4
dt_wait 10 "the Shade" le_shown 1024 768
# Black at alpha 191 over the panel: about a quarter of its light.
blended() { dt_shot shade && v=$(pixel "$DT_ART/shade.png" 800 13) && [ "$v" -ge $((panel / 4 - 6)) ] && [ "$v" -le $((panel / 4 + 6)) ]; }
dt_wait 10 "the panel through the Shade (last: ${v:-none})" blended
xdotool key Escape
dt_wait 10 "the Shade to hide" eval '! le_shown 1024 768'
dt_pass
