# shade.sh - with Transparency checked F4 shows the Shade over the whole screen; Adjust uncovers
# its colours, Gray recolours it, Escape hides it.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
colour_is() { le_shot "$1" && [ "$(pixel "$LE_ART/$1.png" 500 400)" = "$2" ]; }
le_start
le_menu "$LE_TRANSPARENCY"
sleep 0.3
xdotool key F4
le_wait 10 "the Shade" le_shown 1024 768
le_wait 5 "a navy Shade" colour_is shade '#000080'
grep -q "priority" "$LE_ART/kestrune.log" || le_fail "no priority change with the Shade"
xdotool mousemove 36 17 click 1
sleep 0.7
le_shot adjust
xdotool mousemove 140 17 click 1
le_wait 5 "Gray to recolour the Shade" colour_is gray '#424542'
xdotool key Escape
le_wait 10 "the Shade to hide" eval '! le_shown 1024 768'
le_quit
grep -q '^RadioButton2.Checked=TRUE' "$LE_INI" || le_fail "Gray was not saved"
