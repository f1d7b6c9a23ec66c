printf '[Form1]\nComboBox2.Text=7C\n' >"$LE_INI"
le_start
for i in 1 2 3 4 5 6 7 8; do
le_menu "$LE_PREFS"
le_wait 10 "prefs" eval 'le_windows | grep " 291 335$" >/dev/null'
sleep 0.5
echo "DBG alt-f4 $i" >> $LE_ART/kestrune.log
xdotool key alt+F4
le_wait 5 "hide" eval '! le_windows | grep " 291 335$" >/dev/null'
done
