#!/usr/bin/env bash
# Scenario: with Transparency on, F4 shows the Shade over the whole screen (no caption, topmost, opaque navy, real-time
# priority); Adjust uncovers the colours and the slider, "Black" and the slider act at once; Escape with the slider
# focused, Space, a click on the background, a system close and Enter each hide it with normal priority again; the
# fresh INI begins with the [TransForm1] section, its keys in order.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

QUIT=0 TRANSPARENCY=4
SCREEN_W=1024 SCREEN_H=768
WS_CAPTION=$((0x00C00000))

# pixel FILE X Y: the colour there as #RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '#%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-7; }
shade_line() { e2e_spy --exe Kestrune.exe --title Shade; }
shade_field() { e2e_field "$(shade_line)" "$1"; }
shade_visible() { [ "$(shade_field visible)" = "$1" ]; }
priority_is() { [ "$(shade_field priority)" = "$1" ]; }
child() { e2e_spy --exe Kestrune.exe --title Shade --children | grep "^  child .*$1"; }
# The centre of a child control found by a pattern of its line.
child_centre() { e2e_rect_centre "$(e2e_field "$(child "$1" | head -n1)" rect)"; }

# show_by_f4: F4 with the keyboard at the tray, as the hotkey needs under Wine; then the X focus to the Shade, as a
# window manager gives it to the window under the pointer (with none, Wine leaves it where it was).
show_by_f4() {
    e2e_focus_tray
    e2e_xdo key F4
    dt_wait 15 "F4 to show the Shade" shade_visible 1
    local x
    x=$(e2e_xdo search --onlyvisible --name '^Shade$' | head -n1)
    [ -n "$x" ] || dt_fail "no X window for the Shade"
    e2e_xdo windowraise "$x"
    e2e_xdo mousemove --sync 600 500 2>/dev/null || true
    e2e_xdo windowfocus --sync "$x" || dt_fail "cannot give the X focus to the Shade"
}
# hidden_after WHAT: hidden, and (once Wine's withdrawal wait of about 2 s is over) normal priority again.
hidden_after() {
    dt_wait 10 "the Shade to hide after $1" shade_visible 0
    dt_wait 10 "normal priority after $1" priority_is 0x20
}
# expect_alpha SHOT: the window's alpha is what the slider position gives, (100 - pos) * 255 / 100.
expect_alpha() {
    local pos alpha
    pos=$(e2e_field "$(child 'class=ScrollBar')" pos)
    alpha=$(shade_field alpha)
    dt_log "slider $pos, alpha $alpha ($1)"
    [ "$alpha" = $(((100 - pos) * 255 / 100)) ] || dt_fail "alpha $alpha does not follow the slider at $pos ($1)"
}

e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_tray_menu "$DT_ART/menu.png"
e2e_menu_pick "$DT_ART/menu.png" "$TRANSPARENCY"

show_by_f4
line=$(shade_line)
dt_log "$line"
[ "$(e2e_field "$line" client)" = "0,0,$SCREEN_W,$SCREEN_H" ] || dt_fail "the client area does not cover the screen: $line"
(($(e2e_field "$line" style) & WS_CAPTION)) && dt_fail "the Shade has a title bar: $line"
[ "$(e2e_field "$line" topmost)" = 1 ] || dt_fail "the Shade is not topmost: $line"
[ "$(e2e_field "$line" layered)" = 0 ] || dt_fail "the Shade is see-through before the slider moved: $line"
dt_wait 10 "real-time priority while shown" priority_is 0x100
navy_on_screen() { dt_shot shown && [ "$(pixel "$DT_ART/shown.png" 500 400)" = '#000080' ]; }
dt_wait 10 "navy over the screen" navy_on_screen

# Adjust uncovers the colours and the slider.
e2e_click_at 36 17 1
dt_wait 10 "Adjust to uncover the controls" eval 'child "class=KestrunePanel visible=0" >/dev/null'
for what in 'class=ScrollBar visible=1' 'visible=1 .*text=Navy' 'visible=1 .*text=Black' 'visible=1 .*text=Red'; do
    child "$what" >/dev/null || dt_fail "no $what after Adjust"
done
sleep 1
dt_shot uncovered

# "Black" turns the surface black.
read -r bx by <<<"$(child_centre 'text=Black')"
e2e_click_at "$bx" "$by" 1
black_on_screen() { dt_shot black && [ "$(pixel "$DT_ART/black.png" 500 400)" = '#000000' ]; }
dt_wait 10 "the surface to turn black" black_on_screen

# A click in the slider's trough moves it; the alpha follows.
read -r sl st sr sb <<<"$(e2e_field "$(child 'class=ScrollBar')" rect | tr , ' ')"
e2e_click_at $((sr - 30)) $(((st + sb) / 2)) 1
dt_wait 10 "the window to become see-through" eval '[ "$(shade_field layered)" = 1 ]'
expect_alpha "after the slider moved"
alpha_saved=$(shade_field alpha)

# The slider has the focus (the click); the release of Escape still hides the window.
e2e_click_at $((sr - 30)) $(((st + sb) / 2)) 1
dt_wait 10 "the second click to move the slider" eval '[ "$(shade_field alpha)" != "$alpha_saved" ]'
expect_alpha "after the second click"
pos_final=$(e2e_field "$(child 'class=ScrollBar')" pos)
e2e_xdo key Escape
hidden_after "Escape on the slider"

show_by_f4
dt_wait 10 "real-time priority again" priority_is 0x100
e2e_xdo key a
dt_holds 1 "the Shade to stay after the key A" shade_visible 1
e2e_xdo key space
hidden_after "Space"

show_by_f4
e2e_click_at 500 600 1
hidden_after "a click on the background"

show_by_f4
e2e_spy --exe Kestrune.exe --title Shade --close >/dev/null
hidden_after "a system close"
show_by_f4  # the form knew it was hidden: F4 shows it again
covered=$(shade_field rect)
e2e_xdo key Return
hidden_after "Enter"

e2e_tray_menu "$DT_ART/menu-quit.png"
e2e_menu_pick "$DT_ART/menu-quit.png" "$QUIT"
dt_wait 20 "Kestrune.exe to end after Quit" dt_gone "$DT_KES"
cp "$DT_INI" "$DT_ART/Kestrune.ini"

# The Shade window is destroyed first, so its section comes first, its keys in saving order.
[ "$(e2e_ini_sections "$DT_INI" | head -n1)" = TransForm1 ] || dt_fail "the INI does not begin with [TransForm1]"
keys=$(tr -d '\r' <"$DT_INI" | awk '/^\[/ { sec = $0; next } sec == "[TransForm1]" && index($0, "=") { print substr($0, 1, index($0, "=") - 1) }' | paste -sd' ')
want='Top Left Width Height ScrollBar1.Position RadioButton1.Checked RadioButton2.Checked RadioButton3.Checked RadioButton4.Checked Quit1.Checked Tray1.Checked Trayonformclick1.Checked'
[ "$keys" = "$want" ] || dt_fail "[TransForm1] keys: $keys"
[ "$(e2e_ini_get "$DT_INI" TransForm1 RadioButton3.Checked)" = TRUE ] || dt_fail "Black is not saved as checked"
[ "$(e2e_ini_get "$DT_INI" TransForm1 ScrollBar1.Position)" = "$pos_final" ] || dt_fail "the slider is not saved at $pos_final"
# Its bounds are where it was: over the screen, frame outside.
IFS=, read -r cl ct cr cb <<<"$covered"
saved="$(e2e_ini_get "$DT_INI" TransForm1 Left),$(e2e_ini_get "$DT_INI" TransForm1 Top),$(e2e_ini_get "$DT_INI" TransForm1 Width),$(e2e_ini_get "$DT_INI" TransForm1 Height)"
[ "$saved" = "$cl,$ct,$((cr - cl)),$((cb - ct))" ] || dt_fail "[TransForm1] saved at $saved; the shown Shade covered $covered"

dt_pass
