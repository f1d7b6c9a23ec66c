#!/usr/bin/env bash
# Scenario: standby and Lock out through the tray icon, the menu and F4: pictures, check marks, the saver start.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

LOCKOUT=5 STANDBY=6

e2e_install_marker_saver
e2e_boot_desktop
dt_start
dt_wait 30 "the tray icon" e2e_tray_has_icons 1
e2e_tray_cell_shot 0 "$DT_ART/icon-normal.png"

# icon_is NAME, icon_is_not NAME: compares the icon's inner part (Wine may leave a stale rim) with icon-NAME.png.
icon_is() {
    e2e_tray_cell_shot 0 "$DT_ART/icon-now.png" || return 1
    e2e_pictures_differ "$DT_ART/icon-$1.png" "$DT_ART/icon-now.png" 2
    [ $? -eq 1 ]
}
icon_is_not() {
    e2e_tray_cell_shot 0 "$DT_ART/icon-now.png" || return 1
    e2e_pictures_differ "$DT_ART/icon-$1.png" "$DT_ART/icon-now.png" 2
}
# settled_shot FILE: the icon once two shots in a row agree, as a reference must not catch a redraw half done.
settled_shot() {
    e2e_tray_cell_shot 0 "$1" || dt_fail "cannot capture the tray icon"
    dt_wait 5 "the icon to settle" shot_matches "$1"
}
shot_matches() {
    e2e_tray_cell_shot 0 "$DT_ART/icon-next.png" || return 1
    e2e_pictures_differ "$1" "$DT_ART/icon-next.png"
    case $? in
    1) return 0 ;;
    0) cp "$DT_ART/icon-next.png" "$1" ;;
    esac
    return 1
}
# colour_pixels FILE FX: pixels for which the fx expression (r, g, b in 0..1) holds.
colour_pixels() { convert "$1" -fx "$2" -colorspace Gray -format '%[fx:round(mean*w*h)]' info:; }
yellow='r>0.7 && g>0.6 && b<0.4'
red='r>0.6 && g<0.35 && b<0.35'

open_menu() { e2e_tray_menu "$DT_ART/menu-$1.png"; }
# checks N: the Lock out and Standby marks of menu-N.png as "lock=0|1 standby=0|1".
checks() {
    local l=0 s=0
    e2e_menu_checked "$DT_ART/menu-$1.png" "$LOCKOUT" && l=1
    e2e_menu_checked "$DT_ART/menu-$1.png" "$STANDBY" && s=1
    echo "lock=$l standby=$s"
}
expect_checks() { # expect_checks N "lock=.. standby=.." WHEN
    local got
    got=$(checks "$1")
    [ "$got" = "$2" ] || dt_fail "$3: the menu shows $got, expected $2 (see menu-$1.png)"
}
pick() { e2e_menu_pick "$DT_ART/menu-$1.png" "$2"; }

# Left click twice: the standby picture (kept as the reference), then the normal one.
e2e_tray_click 0 1
dt_wait 10 "the standby picture after a left click" icon_is_not normal
settled_shot "$DT_ART/icon-standby.png"
[ "$(colour_pixels "$DT_ART/icon-standby.png" "$red")" -ge 10 ] ||
    dt_fail "the standby picture shows no red sign (icon-standby.png)"
sleep 0.6 # a second press within the double-click time would be half of a double click, which counts once
e2e_tray_click 0 1
dt_wait 10 "the normal picture after a second left click" icon_is normal

# The Standby item: the same standby picture and its check, then back.
open_menu 1
expect_checks 1 "lock=0 standby=0" "at start"
pick 1 "$STANDBY"
dt_wait 10 "the standby picture after the Standby item" icon_is standby
open_menu 2
expect_checks 2 "lock=0 standby=1" "after the Standby item"
pick 2 "$STANDBY"
dt_wait 10 "the normal picture after the Standby item again" icon_is normal

# Lock out: its own picture (a yellow padlock, neither of the others) and its check.
open_menu 3
expect_checks 3 "lock=0 standby=0" "after leaving standby by the Standby item"
pick 3 "$LOCKOUT"
dt_wait 10 "a new picture after Lock out" eval 'icon_is_not normal && icon_is_not standby'
settled_shot "$DT_ART/icon-lockout.png"
cp "$DT_ART/tray-full.png" "$DT_ART/tray-lockout.png"
[ "$(colour_pixels "$DT_ART/icon-lockout.png" "$yellow")" -ge 10 ] ||
    dt_fail "the lock-out picture shows no yellow padlock (icon-lockout.png)"
open_menu 4
expect_checks 4 "lock=1 standby=0" "after Lock out"

# The Standby item under Lock out does nothing: the picture stays, and (menu 5) no Standby check appears.
pick 4 "$STANDBY"
dt_holds 2 "the lock-out picture after Standby under Lock out" icon_is lockout

# A left click under Lock out ends it (normal picture) instead of toggling standby.
e2e_tray_click 0 1
dt_wait 10 "the normal picture after a left click under Lock out" icon_is normal
open_menu 5
expect_checks 5 "lock=0 standby=0" "after Standby, then a left click, under Lock out"

# F4 under Lock out: Lock out cleared, standby entered, the saver started once.
pick 5 "$LOCKOUT"
dt_wait 10 "the lock-out picture again" icon_is lockout
[ "$(e2e_saver_runs)" -eq 0 ] || dt_fail "the screen saver ran before F4"
e2e_focus_tray
e2e_xdo key F4
dt_wait 15 "the screen saver to start after F4 under Lock out" test -f "$E2E_SAVER.ran"
dt_wait 10 "the standby picture after F4 under Lock out" icon_is standby
dt_holds 2 "a single screen-saver start" eval '[ "$(e2e_saver_runs)" -eq 1 ]'
open_menu 6
expect_checks 6 "lock=0 standby=1" "after F4 under Lock out"
dt_alive "$DT_KES" || dt_fail "Kestrune.exe ended"

# The pictures for people to look at, kept with the run's artefacts.
for shot in tray-lockout menu-4 menu-6 icon-normal icon-standby icon-lockout; do
    [ -s "$DT_ART/$shot.png" ] || dt_fail "no $shot.png to look at in $DT_ART"
done
dt_pass
