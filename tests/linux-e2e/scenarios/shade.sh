# shade.sh - with Transparency checked F4 shows the Shade over the whole screen; Escape hides it.
le_start
le_menu "$LE_TRANSPARENCY"
sleep 0.3
xdotool key F4
le_wait 10 "the Shade" eval 'le_windows | grep -q " 1024 768$"'
le_shot shade
grep -q "priority" "$LE_ART/kestrune.log" || le_fail "no priority change with the Shade"
xdotool key Escape
le_wait 10 "the Shade to hide" eval '! le_windows | grep -q " 1024 768$"'
le_quit
