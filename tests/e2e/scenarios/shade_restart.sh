#!/usr/bin/env bash
# Scenario: a start with Black and the slider at 25 saved shows the Shade black and see-through (alpha 191) from its
# first showing; Escape hides it with normal priority again.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
shade_field() { e2e_field "$(e2e_spy --exe Kestrune.exe --title Shade)" "$1"; }
shade_visible() { [ "$(shade_field visible)" = "$1" ]; }
priority_is() { [ "$(shade_field priority)" = "$1" ]; }

# As the previous run saved them (Transparency on, Black, slider at 25).
printf '%s\r\n' '[TransForm1]' 'ScrollBar1.Position=25' 'RadioButton1.Checked=FALSE' 'RadioButton3.Checked=TRUE' \
    '' '[Form1]' 'UseTransparency1.Checked=TRUE' >"$DT_INI"

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "F4 to show the Shade" shade_visible 1
line=$(e2e_spy --exe Kestrune.exe --title Shade)
dt_log "$line"
[ "$(e2e_field "$line" layered)" = 1 ] && [ "$(e2e_field "$line" alpha)" = 191 ] ||
    dt_fail "not see-through with alpha 191 at the first showing: $line"
x=$(e2e_xdo search --onlyvisible --name '^Shade$' | head -n1)
e2e_xdo windowraise "$x"
black() { dt_shot shown && [ "$(pixel "$DT_ART/shown.png" 500 400)" = '#000000' ]; }
dt_wait 10 "the restored black" black
e2e_xdo mousemove --sync 600 500 2>/dev/null || true
e2e_xdo windowfocus --sync "$x" || dt_fail "cannot give the X focus to the Shade"
e2e_xdo key Escape
dt_wait 10 "Escape to hide the Shade" shade_visible 0
dt_wait 10 "normal priority after hiding" priority_is 0x20
dt_pass
