#!/usr/bin/env bash
# tray_menu_memory.sh - whether the native kestrune's private memory grows as its tray menu opens and changes.
#
#   bench/tray_menu_memory.sh [KESTRUNE] [TIMES]     (default build/linux/kestrune, 500)
#
# On a private Xvfb with xfwm4 and xfce4-panel's status tray (tests/linux-e2e/lib.sh, LE_DESKTOP=xfce), after 50
# rounds to warm up: TIMES openings of the program's own popup (the item's ContextMenu, as waybar or Plasma call
# it, closed with Escape), then TIMES picks of Transparency in the exported menu (com.canonical.dbusmenu's Event,
# each a change of a check that the mirror and the host take up) each followed by the host's GetLayout. Prints
# the private memory (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) after each phase and the growth
# per round.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
times=${2:-500}
LE_DESKTOP=xfce KES_E2E_LIMIT=$((60 + times))  # the harness's 100 s are too short for a long run
source "$ROOT/tests/linux-e2e/lib.sh"
DT_SCENARIO=tray_menu_memory dt_scenario "${1:-$ROOT/build/linux/kestrune}"
printf '[Form1]\nComboBox2.Text=5F\n' >"$DT_INI"
dt_start
menu_path=$(gdbus call --session -d "$LE_ITEM" -o /StatusNotifierItem -m org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierItem Menu | grep -o "'/[^']*'" | tr -d "'")
private_kb() { awk '/^Private_(Clean|Dirty):/ { kb += $2 } END { print kb }' "/proc/$DT_KES/smaps_rollup"; }

open_and_close() {
    local i
    for ((i = 0; i < $1; i++)); do
        gdbus call --session -d "$LE_ITEM" -o /StatusNotifierItem -m org.kde.StatusNotifierItem.ContextMenu \
            "$LE_TRAY_X" "$LE_TRAY_Y" >/dev/null
        dt_wait 5 "the popup, opening $i" le_menu_up
        xdotool key Escape
        dt_wait 5 "the popup to close, opening $i" eval '! le_menu_up'
    done
}
# The Transparency entry in the exported layout: "ID {PROPERTIES}".
transparency() { le_sni_layout | grep -o "<([0-9]*, {[^{}]*'label': <'Transparency'>[^{}]*}" | tr -d '<('; }
pick_and_read() {
    local i entry
    for ((i = 0; i < $1; i++)); do
        entry=$(transparency)
        gdbus call --session -d "$LE_ITEM" -o "$menu_path" -m com.canonical.dbusmenu.Event -- "${entry%%,*}" clicked \
            '<0>' 0 >/dev/null
        dt_wait 5 "Transparency's check to change, pick $i" eval '[ "$(transparency)" != "$entry" ]'
    done
}

# The pointer on the icon: the popup opens at the cursor, below the panel.
xdotool mousemove "$LE_TRAY_X" "$LE_TRAY_Y"
open_and_close 50
pick_and_read 50
start=$(private_kb)
open_and_close "$times"
opened=$(private_kb)
pick_and_read "$times"
picked=$(private_kb)
kill -0 "$DT_KES" || dt_fail "kestrune ended during the run"
echo "private memory (KB): after warm-up $start, after $times openings $opened, after $times picks $picked"
echo "growth per opening: $(((opened - start) * 1024 / times)) bytes; per pick: $(((picked - opened) * 1024 / times)) bytes"
dt_pass
