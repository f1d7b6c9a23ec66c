#!/usr/bin/env bash
# Scenario: a second start is refused with the one-instance message box; OK ends it and the first goes on.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

expected_text='You can only have one instance of [KESTRUNE] running at one time.'

e2e_boot_desktop
dt_start
first=$DT_KES
dt_wait 30 "the first instance's tray icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$DT_ART/first-icon.png"

dt_start
second=$DT_KES
box=$(e2e_spy --exe Kestrune.exe --class '#32770' --title Kestrune --visible --wait --timeout 30 --children) ||
    dt_fail "no message box titled \"Kestrune\" appeared after the second start"
printf '%s\n' "$box" >"$DT_ART/box.txt"
dt_shot box

[ "$(printf '%s\n' "$box" | grep -c '^hwnd=')" -eq 1 ] || dt_fail "expected one message box, got: $box"
texts=$(printf '%s\n' "$box" | sed -n 's/^  child .*class=Static visible=1 rect=[^ ]* text=//p')
printf '%s\n' "$texts" | grep -qxF "$expected_text" ||
    dt_fail "the box does not say exactly \"$expected_text\"; its texts: $(printf '%s\n' "$texts" | tr '\n' '|')"
buttons=$(printf '%s\n' "$box" | grep '^  child .*class=Button visible=1')
[ "$(printf '%s\n' "$buttons" | grep -c .)" -eq 1 ] && [ "$(e2e_field "$buttons" text)" = OK ] ||
    dt_fail "the box should have a single OK button, has: $buttons"

# The box belongs to the second process, and it is the only window either instance shows.
[ -n "$(e2e_visible_x_windows_of "$second")" ] || dt_fail "the message box is not the second process's window"
[ -z "$(e2e_visible_x_windows_of "$first")" ] || dt_fail "the first instance shows a window"
[ "$(e2e_kes_visible_windows | grep -c .)" -eq 1 ] || dt_fail "besides the box Kestrune.exe shows: $(e2e_kes_visible_windows)"

# Press OK as a user does: a click on the button.
# shellcheck disable=SC2046
e2e_click_at $(e2e_rect_centre "$(e2e_field "$buttons" rect)") 1
dt_wait 30 "the refused instance to end after OK" dt_gone "$second"
dt_shot after-ok

dt_alive "$first" || dt_fail "the first instance ended too"
dt_wait 15 "the tray to hold only the first instance's icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$DT_ART/first-icon-after.png"
e2e_pictures_differ "$DT_ART/first-icon.png" "$DT_ART/first-icon-after.png" 3 &&
    dt_fail "the first instance's tray icon changed"
e2e_no_kes_window_visible || dt_fail "a Kestrune.exe window is still visible: $(e2e_kes_visible_windows)"
dt_holds 2 "the first instance running" dt_alive "$first"
dt_pass
