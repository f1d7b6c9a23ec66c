#!/usr/bin/env bash
# Scenario: with Transparency on, F4 shows the Shade window; its Adjust button is drawn on the window's own surface
# in its normal, hover and pressed looks, and a click on it uncovers the colour buttons and the slider. Covered again,
# the slider that had the focus takes no arrow key.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

TRANSPARENCY=4
BORDER='#998F82'   # the button's frame in its normal look
OVER='#D8BE0A'     # the fill of the hover and pressed looks
NAVY='#000080'     # the fill of the normal look: the window's colour
LIGHT='#F8F4ED' DARK='#4F4F4F'

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_tray_menu "$DT_ART/menu.png"
e2e_menu_pick "$DT_ART/menu.png" "$TRANSPARENCY"

e2e_focus_tray
e2e_xdo key F4
e2e_spy --exe Kestrune.exe --visible --title Shade --wait --timeout 15 >/dev/null || dt_fail "F4 did not show the Shade window"
# The tray window was raised for the key; put the Shade above it again, as a window manager keeps a topmost window.
shade_x=$(e2e_xdo search --onlyvisible --name '^Shade$' | head -n1)
[ -n "$shade_x" ] && e2e_xdo windowraise "$shade_x"
sleep 1
dt_shot normal

# pixel FILE X Y: the colour there as #RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }

# The button is the one rectangle framed in its border colour.
box=$(convert "$DT_ART/normal.png" -fill black +opaque "$BORDER" -trim -format '%w %h %X %Y' info: 2>/dev/null)
read -r BW BH BX BY <<<"${box//+/}"
[ "$BW" = 44 ] && [ "$BH" = 22 ] || dt_fail "no 44 by 22 button framed in $BORDER on the Shade (found: $box)"
dt_log "Adjust button at $BX,$BY"
[ "$(pixel "$DT_ART/normal.png" $((BX + 2)) $((BY + 2)))" = "$NAVY" ] || dt_fail "the normal look is not filled navy"
# The caption "Adjust" in yellow.
ink=$(convert "$DT_ART/normal.png" -crop "42x20+$((BX + 1))+$((BY + 1))" -fuzz 10% -fill white -opaque '#FFFF00' \
      -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)
[ "${ink:-0}" -gt 30 ] || dt_fail "no yellow caption on the button ($ink pixels)"

# Hover: the mouse over the button, and the loop left idle.
e2e_xdo mousemove --sync $((BX + 5)) $((BY + 5))
e2e_xdo mousemove --sync $((BX + 20)) $((BY + 10))
hover_ok() { # hover_ok SHOT
    dt_shot "$1"
    [ "$(pixel "$DT_ART/$1.png" $((BX + 2)) $((BY + 2)))" = "$OVER" ] &&
        [ "$(pixel "$DT_ART/$1.png" $((BX + 5)) "$BY")" = "$LIGHT" ] &&
        [ "$(pixel "$DT_ART/$1.png" $((BX + 5)) $((BY + 21)))" = "$DARK" ]
}
dt_wait 10 "the hover look" hover_ok hover

# Pressed: sunken edge, same fill.
e2e_xdo mousedown 1
pressed_ok() {
    dt_shot pressed
    [ "$(pixel "$DT_ART/pressed.png" $((BX + 2)) $((BY + 2)))" = "$OVER" ] &&
        [ "$(pixel "$DT_ART/pressed.png" $((BX + 5)) "$BY")" = "$DARK" ] &&
        [ "$(pixel "$DT_ART/pressed.png" $((BX + 5)) $((BY + 21)))" = "$LIGHT" ]
}
dt_wait 10 "the pressed look" pressed_ok
panel_visible() { e2e_spy --exe Kestrune.exe --title Shade --children | grep -q "class=KestrunePanel visible=$1"; }
panel_visible 1 || dt_fail "the cover panel is not shown before Adjust"
e2e_xdo mouseup 1
dt_wait 10 "Adjust to uncover the controls" panel_visible 0
dt_wait 10 "the hover look again after the click" hover_ok uncovered
e2e_spy --exe Kestrune.exe --visible --title Shade >/dev/null || dt_fail "a click on Adjust hid the Shade window"

# Leaving: the normal look again.
e2e_xdo mousemove --sync $((BX + 300)) $((BY + 300))
normal_ok() {
    dt_shot left
    [ "$(pixel "$DT_ART/left.png" $((BX + 2)) $((BY + 2)))" = "$NAVY" ] &&
        [ "$(pixel "$DT_ART/left.png" $((BX + 5)) "$BY")" = "$BORDER" ]
}
dt_wait 10 "the normal look after the mouse left" normal_ok

# Tab gives the slider the focus and its Right arrow moves it (10 to 11).
e2e_xdo windowfocus --sync "$shade_x" || dt_fail "cannot give the X focus to the Shade"
e2e_xdo key Tab Right
slider_at() { e2e_spy --exe Kestrune.exe --title Shade --children | grep -q "pos=$1 class=ScrollBar"; }
dt_wait 5 "the slider to take Tab and Right" slider_at 11

# A second click covers the controls again. Its press lands well away from the first one's, so
# the system cannot take the two for a double click (which toggles once, by design) however
# quickly the checks above ran.
e2e_click_at $((BX + 34)) $((BY + 15)) 1
dt_wait 10 "Adjust to cover the controls again" panel_visible 1
# Covered, the slider has lost the focus: its arrows reach nothing.
e2e_xdo key Right Right
dt_holds 1 "the covered slider to stay at 11" slider_at 11
dt_pass
