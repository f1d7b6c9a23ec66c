#!/usr/bin/env bash
# tray.sh - on sway the icon is an item of waybar's tray; a left click (Activate) toggles standby and its picture,
# the right-click menu opens as a floating window and its Transparency entry checks the option, and the settings
# are saved when the session ends the program (SIGTERM).
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_bar
wl_start_input "$WE_TOOL"
dt_start
dt_wait 10 "the icon in waybar's tray" we_item
normal=$(we_icon_sum)
we_sni Activate 1000 10
dt_wait 5 "the standby picture" eval '[ "$(we_icon_sum)" != "$normal" ]'
we_sni Activate 1000 10
dt_wait 5 "the normal picture again" eval '[ "$(we_icon_sum)" = "$normal" ]'

we_menu "$DT_TRANSPARENCY"
dt_wait 5 "the menu to close after the click" eval '! we_menu_frame'
we_quit
we_ini_has "UseTransparency1.Checked=TRUE" || dt_fail "Transparency, checked from the menu, was not saved on SIGTERM"
dt_pass
