#!/usr/bin/env bash
# Scenario: a first run with no settings file. Prefs reports the unreadable keep-awake key once; after OK the window
# is usable and no second box follows. The window is framed as designed (no system menu, client 335 high, 291 wide),
# Label2 shows its hint, and a close request from another program hides it so that Prefs opens it again.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

PREFS=1
expected_error="'\$' is not a valid integer value."

[ ! -e "$DT_INI" ] || rm -f "$DT_INI"
e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1

# True only when the spy ran and found no box (its status 1); a spy that failed to run proves nothing.
no_error_box() {
    local rc
    e2e_spy --exe Kestrune.exe --class '#32770' --visible >/dev/null
    rc=$?
    [ "$rc" -eq 1 ]
}

# answer_error_box NAME: waits for the error box, checks its text, clicks its OK as a user does.
answer_error_box() {
    local box texts ok
    box=$(e2e_spy --exe Kestrune.exe --class '#32770' --visible --wait --timeout 20 --children) ||
        dt_fail "$1: no error box appeared"
    printf '%s\n' "$box" >"$DT_ART/box-$1.txt"
    [ "$(printf '%s\n' "$box" | grep -c '^hwnd=')" -eq 1 ] || dt_fail "$1: more than one box: $box"
    texts=$(printf '%s\n' "$box" | sed -n 's/^  child .*class=Static visible=1 rect=[^ ]* text=//p')
    printf '%s\n' "$texts" | grep -qxF "$expected_error" ||
        dt_fail "$1: the box does not say \"$expected_error\"; its texts: $(printf '%s\n' "$texts" | tr '\n' '|')"
    dt_shot "box-$1"
    ok=$(printf '%s\n' "$box" | grep '^  child .*class=Button visible=1' | head -n1)
    # shellcheck disable=SC2046
    e2e_click_at $(e2e_rect_centre "$(e2e_field "$ok" rect)") 1
    dt_wait 10 "$1: the box to close" no_error_box
}

prefs_window() { e2e_spy --exe Kestrune.exe --title Kestrune --class KestruneForm "$@"; }

open_prefs() {
    e2e_tray_menu "$DT_ART/menu-$1.png"
    e2e_menu_pick "$DT_ART/menu-$1.png" "$PREFS"
}

# 1. The first opening: one box, and after OK none again.
open_prefs 1
answer_error_box first
dt_holds 4 "no second error box after OK" no_error_box
window=$(prefs_window --visible --wait --timeout 20) || dt_fail "the preferences window is not shown after OK"
dt_shot prefs

# 2. The frame: no system menu (so no close box), the client 335 high, the window 291 wide.
printf '%s\n' "$window" >"$DT_ART/window.txt"
[ "$(e2e_field "$window" sysmenu)" = 0 ] || dt_fail "the window has a system menu: $window"
[ "$(e2e_field "$window" caption)" = 1 ] || dt_fail "the window has no title bar: $window"
IFS=, read -r l t r b <<<"$(e2e_field "$window" rect)"
[ $((r - l)) -eq 291 ] || dt_fail "the window is $((r - l)) wide, expected 291"
client=$(e2e_field "$window" clientsize)
[ "${client#*x}" -eq 335 ] || dt_fail "the client area is $client, expected 335 high"

# 3. Label2's hint pops up while the mouse rests on it.
label=$(prefs_window --visible --children | grep -F 'text=Number of idle mouse minutes to activate Screen Saver:' | head -n1)
[ -n "$label" ] || dt_fail "no Label2 among the window's controls"
read -r lx ly <<<"$(e2e_rect_centre "$(e2e_field "$label" rect)")"
e2e_xdo mousemove --sync "$lx" "$ly" || true
dt_wait 10 "Label2's tooltip" eval '[ -n "$(e2e_spy --exe Kestrune.exe --class tooltips_class32 --visible)" ]'
dt_shot tooltip

# 4. A close request from another program hides the window; Prefs opens it again (and reads the key again).
prefs_window --visible --close >/dev/null || dt_fail "no window to send WM_CLOSE to"
prefs_window --visible --wait-gone --timeout 20 >/dev/null || dt_fail "WM_CLOSE left the window shown"
open_prefs 2
answer_error_box second
dt_holds 4 "no further error box after OK" no_error_box
prefs_window --visible --wait --timeout 20 >/dev/null || dt_fail "Prefs did not show the window again after WM_CLOSE"

dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"
dt_pass
