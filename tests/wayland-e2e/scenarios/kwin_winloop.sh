#!/usr/bin/env bash
# kwin_winloop.sh - on KWin, with WinLoop checked, Shift+Del (given to kglobalaccel) sends Alt+Tab and KWin
# switches between two windows, back and forth; with WinLoop unchecked Shift+Del switches nothing.
WE_COMPOSITOR=kwin
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_input "$WE_TOOL"
printf 'var c = workspace.activeClient;\nprint("ACTIVE " + (c ? c.caption : ""));\n' >"$WL_DIR/active.js"
chmod 644 "$WL_DIR/active.js"
# active: the caption of KWin's active window, from a script KWin runs (its print goes to KWin's log); status 1
# when KWin does not say within 3 s.
active() {
    local before end
    before=$(grep -c '^js: ACTIVE' "$DT_ART/kwin.log")
    "${WL_AS[@]}" gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
        "$WL_DIR/active.js" "active$(dt_ms)$RANDOM" >/dev/null &&
        "${WL_AS[@]}" gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start >/dev/null ||
        return 1
    end=$(($(dt_ms) + 3000))
    until [ "$(grep -c '^js: ACTIVE' "$DT_ART/kwin.log")" -gt "$before" ]; do
        [ "$(dt_ms)" -lt "$end" ] || return 1
        sleep 0.1
    done
    grep '^js: ACTIVE' "$DT_ART/kwin.log" | tail -1 | cut -d' ' -f3-
}
active_is() { local now; now=$(active) && [ "$now" = "$1" ]; }
# One after the other: the one shown last is the active one.
dt_bg "$DT_ART/weston-flower.log" "${WL_AS[@]}" weston-flower
dt_wait 10 "the first window to be active" active_is "Flower"
dt_bg "$DT_ART/weston-clickdot.log" "${WL_AS[@]}" weston-clickdot
dt_wait 10 "the second window to be active" active_is "Wayland ClickDot"
shift_del() {
    wl_key down Shift_L
    wl_key Delete
    wl_key up Shift_L
}

we_settings "[Form1]\nIdleMouseMinutes.Text=100\nCheckBox3.Checked=TRUE\nWinLoop1.Checked=TRUE\n"
dt_start
# WinLoop's key is given to kglobalaccel last, as the window's creation ends.
dt_wait 10 "kglobalaccel to have WinLoop's Shift+Del" grep -q "hotkey winloop given to kglobalaccel" "$DT_KES_LOG"
shift_del
dt_wait 5 "Shift+Del to switch to the first window" active_is "Flower"
shift_del
dt_wait 5 "Shift+Del to switch back" active_is "Wayland ClickDot"
we_quit

mv "$DT_KES_LOG" "$DT_ART/kestrune-on.log"
we_settings "[Form1]\nIdleMouseMinutes.Text=100\nCheckBox3.Checked=FALSE\nWinLoop1.Checked=FALSE\n"
dt_start
shift_del
dt_holds 2 "no switch with WinLoop unchecked" active_is "Wayland ClickDot"
we_quit
dt_pass
