#!/usr/bin/env bash
# Scenario: hand-written settings take effect and are saved in place at Quit; a read-only file stays, with one error box.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

QUIT=0 WINLOOP=2 STANDBY=6
my_saver_win='C:\savers\my.scr'

# crlf LINE...: the lines joined with CR LF, as a Windows editor saves them.
crlf() { printf '%s\r\n' "$@"; }
# ini_lines FILE: the non-blank lines without CR, the window bounds' numbers replaced by N (they depend on Wine).
ini_lines() {
    tr -d '\r' <"$1" | sed '/^[[:space:]]*$/d' | sed -E 's/^(Top|Left|Width|Height)=-?[0-9]+$/\1=N/'
}
stray_temp_files() { find "$E2E_KES_DIR" -maxdepth 1 -iname '*.tmp' | grep -c . || true; }

e2e_install_marker_saver
mkdir -p "$E2E_C/savers"
cp "$E2E_C/e2e/marker.exe" "$E2E_C/savers/my.scr"
crlf '; Kestrune settings, edited by hand' \
    '[Form1]' \
    'IdleMouseMinutes.Text=5' \
    '; the saver I use' \
    "Edit1.Text=$my_saver_win" \
    'MyOwnKey=keep me' \
    'CheckBox3.Checked=TRUE' \
    '' \
    '[Notes]' \
    'Who=me' >"$DT_INI"
cp "$DT_INI" "$DT_ART/Kestrune-before.ini"

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_start_keyobserver

# The restored WinLoop check brings Shift+Del into force at start-up.
alt_tab='down 12,down 09,up 09,up 12'
e2e_tray_key_observed shift+Delete 2E
e2e_wait_injected 4 10
sleep 1 # room for any further event that must not come
cp "$E2E_KEYLOG" "$DT_ART/keys.log"
[ "$(e2e_keys_injected)" = "$alt_tab" ] ||
    dt_fail "Shift+Del after restoring CheckBox3.Checked=TRUE injected \"$(e2e_keys_injected)\", expected \"$alt_tab\""

# F4 opens the restored saver path, not the default one.
e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "the saver at $my_saver_win to start after F4" test -f "$E2E_C/savers/my.scr.ran"
dt_holds 2 "one start of the restored saver and none of the default" \
    eval '[ "$(tr -d "\r" <"$E2E_C/savers/my.scr.ran" | grep -c .)" -eq 1 ] && [ ! -e "$E2E_SAVER.ran" ]'

e2e_tray_menu "$DT_ART/menu-1.png"
e2e_menu_checked "$DT_ART/menu-1.png" "$WINLOOP" || dt_fail "WinLoop is not checked after CheckBox3.Checked=TRUE"
e2e_menu_checked "$DT_ART/menu-1.png" "$STANDBY" || dt_fail "Standby is not checked after F4"
e2e_menu_pick "$DT_ART/menu-1.png" "$QUIT"
dt_wait 20 "Kestrune.exe to end after Quit" dt_gone "$DT_KES"
cp "$DT_INI" "$DT_ART/Kestrune-after.ini"

# Keys already there keep their place; new ones follow the section's last key in saving order; the rest of the
# file (comments, the unknown key, another section) stays; the new section comes last.
expected=$(
    cat <<'EOF'
; Kestrune settings, edited by hand
[Form1]
IdleMouseMinutes.Text=5
; the saver I use
Edit1.Text=C:\savers\my.scr
MyOwnKey=keep me
CheckBox3.Checked=TRUE
Top=N
Left=N
Width=N
Height=N
CheckBox1.Checked=FALSE
CheckBox2.Checked=FALSE
PwrFailDelay1.Text=0
CheckBox4.Checked=FALSE
Quit1.Checked=FALSE
Prefs1.Checked=FALSE
WinLoop1.Checked=TRUE
PowerMonitor1.Checked=FALSE
UseTransparency1.Checked=FALSE
Lockon1.Checked=FALSE
Standby1.Checked=TRUE
[Notes]
Who=me
[TransForm1]
Top=N
Left=N
Width=N
Height=N
ScrollBar1.Position=10
RadioButton1.Checked=TRUE
RadioButton2.Checked=FALSE
RadioButton3.Checked=FALSE
RadioButton4.Checked=FALSE
Quit1.Checked=FALSE
Tray1.Checked=FALSE
Trayonformclick1.Checked=FALSE
EOF
)
printf '%s\n' "$expected" >"$DT_ART/expected-lines.txt"
ini_lines "$DT_INI" >"$DT_ART/saved-lines.txt"
diff -u "$DT_ART/expected-lines.txt" "$DT_ART/saved-lines.txt" >"$DT_ART/saved-lines.diff" ||
    dt_fail "the saved Kestrune.ini differs from the expected lines (- expected, + saved; N is any number):
$(cat "$DT_ART/saved-lines.diff")"
lines=$(grep -c '' "$DT_INI") crlf_lines=$(grep -c $'\r$' "$DT_INI")
[ "$lines" -eq "$crlf_lines" ] || dt_fail "only $crlf_lines of the $lines lines of Kestrune.ini end in CR LF"
[ "$(stray_temp_files)" -eq 0 ] || dt_fail "temporary files left in C:\\kes: $(ls "$E2E_KES_DIR")"

# A read-only settings file: read at the start, refused at the end with one error box, left as it was.
crlf '; read-only settings' '[Form1]' 'IdleMouseMinutes.Text=7' >"$DT_INI"
# Wine keeps the read-only attribute as the file's missing write permissions (root could still rename over it).
e2e_wine cmd /c attrib +r 'C:\kes\Kestrune.ini' >"$DT_ART/attrib.log" 2>&1 || dt_fail "attrib +r failed"
cp "$DT_INI" "$DT_ART/Kestrune-readonly.ini"
dt_start
dt_wait 30 "the tray icon after the second start" e2e_tray_has_icons 1
e2e_tray_menu "$DT_ART/menu-2.png"
e2e_menu_pick "$DT_ART/menu-2.png" "$QUIT"

expected_text='Unable to write to C:\kes\Kestrune.ini.'
box=$(e2e_spy --exe Kestrune.exe --class '#32770' --visible --wait --timeout 20 --children) ||
    dt_fail "no message box after Quit with a read-only Kestrune.ini"
printf '%s\n' "$box" >"$DT_ART/box.txt"
dt_shot error-box
[ "$(grep -c '^hwnd=' <<<"$box")" -eq 1 ] || dt_fail "expected one message box, got: $box"
texts=$(sed -n 's/^  child .*class=Static visible=1 rect=[^ ]* text=//p' <<<"$box")
grep -qxF "$expected_text" <<<"$texts" ||
    dt_fail "the box does not say \"$expected_text\"; its texts: $(tr '\n' '|' <<<"$texts")"
buttons=$(grep '^  child .*class=Button visible=1' <<<"$box")
[ "$(grep -c . <<<"$buttons")" -eq 1 ] && [ "$(e2e_field "$buttons" text)" = OK ] ||
    dt_fail "the box should have a single OK button, has: $buttons"
first_box=$(e2e_field "$(head -n1 <<<"$box")" hwnd)
# shellcheck disable=SC2046
e2e_click_at $(e2e_rect_centre "$(e2e_field "$buttons" rect)") 1

# gone_without_second_box: the process ended; a further box (the second window's save) fails at once.
gone_without_second_box() {
    local other
    other=$(e2e_spy --exe Kestrune.exe --class '#32770' --visible | grep -v "^hwnd=$first_box ")
    [ -z "$other" ] || dt_fail "a second message box followed the first: $other"
    dt_gone "$DT_KES"
}
dt_wait 20 "Kestrune.exe to end after OK" gone_without_second_box
cmp -s "$DT_INI" "$DT_ART/Kestrune-readonly.ini" || dt_fail "the read-only Kestrune.ini was changed"
[ "$(stray_temp_files)" -eq 0 ] || dt_fail "temporary files left in C:\\kes: $(ls "$E2E_KES_DIR")"
dt_pass
