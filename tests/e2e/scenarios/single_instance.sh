#!/usr/bin/env bash
# Scenario: a second start is refused with the one-instance message box; OK ends it and the first goes on.
source "$(dirname "$0")/../lib.sh"
e2e_begin single_instance "$@"

expected_text='You can only have one instance of [KESTRUNE] running at one time.'

e2e_boot_desktop
e2e_start_kestrune
first=$E2E_KES_PID
e2e_wait_for 30 "the first instance's tray icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$E2E_ART/first-icon.png"

e2e_start_kestrune
second=$E2E_KES_PID
box=$(e2e_spy --exe Kestrune.exe --class '#32770' --title Kestrune --visible --wait --timeout 30 --children) ||
    e2e_fail "no message box titled \"Kestrune\" appeared after the second start"
printf '%s\n' "$box" >"$E2E_ART/box.txt"
e2e_shot box

[ "$(printf '%s\n' "$box" | grep -c '^hwnd=')" -eq 1 ] || e2e_fail "expected one message box, got: $box"
texts=$(printf '%s\n' "$box" | sed -n 's/^  child .*class=Static visible=1 rect=[^ ]* text=//p')
printf '%s\n' "$texts" | grep -qxF "$expected_text" ||
    e2e_fail "the box does not say exactly \"$expected_text\"; its texts: $(printf '%s\n' "$texts" | tr '\n' '|')"
buttons=$(printf '%s\n' "$box" | grep '^  child .*class=Button visible=1')
[ "$(printf '%s\n' "$buttons" | grep -c .)" -eq 1 ] && [ "$(e2e_field "$buttons" text)" = OK ] ||
    e2e_fail "the box should have a single OK button, has: $buttons"

# The box belongs to the second process, and it is the only window either instance shows.
[ -n "$(e2e_visible_x_windows_of "$second")" ] || e2e_fail "the message box is not the second process's window"
[ -z "$(e2e_visible_x_windows_of "$first")" ] || e2e_fail "the first instance shows a window"
[ "$(e2e_kes_visible_windows | grep -c .)" -eq 1 ] || e2e_fail "besides the box Kestrune.exe shows: $(e2e_kes_visible_windows)"

# Press OK as a user does: a click on the button.
# shellcheck disable=SC2046
e2e_click_at $(e2e_rect_centre "$(e2e_field "$buttons" rect)") 1
e2e_wait_for 30 "the refused instance to end after OK" e2e_gone "$second"
e2e_shot after-ok

e2e_alive "$first" || e2e_fail "the first instance ended too"
e2e_wait_for 15 "the tray to hold only the first instance's icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$E2E_ART/first-icon-after.png"
e2e_pictures_differ "$E2E_ART/first-icon.png" "$E2E_ART/first-icon-after.png" 3 &&
    e2e_fail "the first instance's tray icon changed"
e2e_no_kes_window_visible || e2e_fail "a Kestrune.exe window is still visible: $(e2e_kes_visible_windows)"
e2e_holds 2 "the first instance running" e2e_alive "$first"
e2e_pass
