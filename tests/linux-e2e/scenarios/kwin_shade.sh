#!/usr/bin/env bash
# kwin_shade.sh - on KWin (X11) with two monitors side by side, F4 shows the Shade over both, Escape hides it, and
# the saved bounds are the two monitors' rectangle.
# outputs: 2
LE_DESKTOP=kwin
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
covered() {
    dt_shot shade && [ "$(pixel "$DT_ART/shade.png" 500 400)" = '#000080' ] &&
        [ "$(pixel "$DT_ART/shade.png" 1500 400)" = '#000080' ] && [ "$(pixel "$DT_ART/shade.png" 2040 10)" = '#000080' ]
}

printf '[Form1]\nUseTransparency1.Checked=TRUE\nComboBox2.Text=7C\n' >"$DT_INI"
dt_start
xdotool key F4
dt_wait 10 "the Shade over both monitors" le_shown 2048 768
dt_wait 5 "navy on both monitors" covered
xdotool key Escape
dt_wait 10 "the Shade to hide" eval '! le_shown 2048 768'
le_quit
bounds=$(sed -n '/^\[TransForm1\]/,/^\[/p' "$DT_INI" | tr -d '\r' | grep -E '^(Left|Top|Width|Height)=' | sort | tr '\n' ' ')
[ "$bounds" = "Height=768 Left=0 Top=0 Width=2048 " ] || dt_fail "the Shade saved $bounds"
dt_pass
