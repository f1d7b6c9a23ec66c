#!/usr/bin/env bash
# Scenario: the idle watch for real: a minute tick after a mouse movement presses and releases the keep-awake key;
# the next still tick passes a threshold of 1 and starts the screen saver without a key.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

PREFS=1
printf '[Form1]\r\nComboBox2.Text=5F\r\nIdleMouseMinutes.Text=1\r\n' >"$DT_INI"

e2e_install_marker_saver
e2e_boot_desktop
e2e_start_keyobserver
dt_start
started=$SECONDS
dt_wait 30 "the tray icon" e2e_tray_has_icons 1

# Opening the preferences window reads the key text; it also puts the cursor on Hide, a movement
# the first tick will see. A click there, without moving, hides the window again.
e2e_tray_menu "$DT_ART/menu.png"
e2e_menu_pick "$DT_ART/menu.png" "$PREFS"
e2e_spy --exe Kestrune.exe --title Kestrune --visible --wait --timeout 15 >/dev/null || dt_fail "Prefs showed nothing"
read -r mx my <<<"$(e2e_xdo getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
e2e_click_at "$mx" "$my" 1
e2e_spy --exe Kestrune.exe --title Kestrune --visible --wait-gone --timeout 10 >/dev/null || dt_fail "Hide did not hide"
[ -z "$(e2e_keys_injected)" ] || dt_fail "keys were injected before the first tick: $(e2e_keys_injected)"

# First tick, 59 s after start: movement seen, the key pressed and released.
e2e_wait_injected 2 $((started + 75 - SECONDS))
cp "$E2E_KEYLOG" "$DT_ART/keys-tick1.log"
[ "$(e2e_keys_injected)" = "down 5F,up 5F" ] ||
    dt_fail "first tick injected \"$(e2e_keys_injected)\", expected the keep-awake key 5F down and up"
[ $((SECONDS - started)) -ge 50 ] || dt_fail "the first tick came after $((SECONDS - started)) s, before a minute"
[ "$(e2e_saver_runs)" -eq 0 ] || dt_fail "the saver started on a tick that saw the mouse move"

# Second tick, still: the threshold of 1 is passed, the saver starts and no key is pressed.
dt_wait 75 "the screen saver from the second tick" test -f "$E2E_SAVER.ran"
dt_holds 2 "no key on the activating tick" eval '[ "$(e2e_keys_injected)" = "down 5F,up 5F" ]'
dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"
dt_pass
