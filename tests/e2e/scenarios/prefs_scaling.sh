#!/usr/bin/env bash
# Scenario: Prefs at 96, 144 and 192 DPI (the prefix's LogPixels): its client area, the cursor on Hide and the saved
# bounds follow the scaling; Tab and Shift+Tab walk the tab stops in order and wrap.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"

QUIT=0
# The tab stops of Prefs in tab order, by their design tops (all sit at left 8).
tab_tops=(163 209 62 193 234 106 278 259 18)
scaled() { echo $((($1 * dpi + 48) / 96)); }
near() { [ "$1" -ge $(($2 - 2)) ] && [ "$1" -le $(($2 + 2)) ]; }

# The focused control's top in the client area, read from the program's thread.
focus_top() {
    local window focus ct
    window=$(e2e_spy --exe Kestrune.exe --title Kestrune --visible --focus)
    focus=$(grep '^  focus ' <<<"$window")
    IFS=, read -r _ ct _ _ <<<"$(e2e_field "$(head -n1 <<<"$window")" client)"
    IFS=, read -r _ ft _ _ <<<"$(e2e_field "$focus" rect)"
    echo $((ft - ct))
}
# tab_to KEY INDEX: the key moves the focus to tab stop INDEX.
tab_to() {
    local want got
    want=$(scaled "${tab_tops[$2]}")
    e2e_xdo key "$1"
    dt_wait 5 "$1 to reach the tab stop at top $want" eval 'near "$(focus_top)" "$want"' ||
        dt_fail "after $1 the focus is at top $(focus_top), expected $want (tab stop $2)"
}

printf '[Form1]\r\nComboBox2.Text=5F\r\n' >"$DT_INI"
e2e_boot_desktop
for dpi in 96 144 192; do
    dt_log "at $dpi DPI"
    timeout 60 "$DT_WINESERVER" -k 2>/dev/null || true
    timeout 60 "$DT_WINESERVER" -w 2>/dev/null || true
    e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
        dt_fail "cannot set LogPixels to $dpi"
    timeout 60 "$DT_WINESERVER" -w 2>/dev/null || true
    e2e_boot_desktop
    dt_start
    dt_wait 30 "the tray icon" e2e_tray_has_icons 1
    e2e_open_prefs "$dpi"
    window=$E2E_PREFS
    dt_shot "prefs-$dpi"

    IFS=x read -r cw ch <<<"$(e2e_field "$(head -n1 <<<"$window")" clientsize)"
    near "$cw" "$(scaled 285)" && near "$ch" "$(scaled 335)" ||
        dt_fail "client area ${cw}x$ch at $dpi DPI, expected $(scaled 285)x$(scaled 335)"
    hide=$(grep ' text=Hide$' <<<"$window" | head -n1)
    [ -n "$hide" ] || dt_fail "no Hide button at $dpi DPI (see window-$dpi.txt)"
    read -r hx hy <<<"$(e2e_rect_centre "$(e2e_field "$hide" rect)")"
    read -r mx my <<<"$(e2e_xdo getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
    near $((mx - hx)) "$(scaled 14)" && near "$my" "$hy" ||
        dt_fail "cursor at $mx,$my at $dpi DPI; expected $(scaled 14) px right of Hide's centre $hx,$hy"

    if [ "$dpi" = 96 ]; then
        # The keys go where X gives the focus: to Prefs, under the cursor.
        eval "$(e2e_xdo getmouselocation --shell)"
        e2e_xdo windowfocus --sync "$WINDOW"
        for i in 0 1 2 3 4 5 6 7 8; do tab_to Tab "$i"; done
        tab_to Tab 0
        tab_to shift+Tab 8
        tab_to shift+Tab 7
    fi

    e2e_tray_menu "$DT_ART/menu-$dpi-quit.png"
    e2e_menu_pick "$DT_ART/menu-$dpi-quit.png" "$QUIT"
    dt_wait 20 "Kestrune.exe to end after Quit" dt_gone "$DT_KES"
    # Saved in the designs' pixels: the same figures at every scaling.
    width=$(e2e_ini_get "$DT_INI" Form1 Width) height=$(e2e_ini_get "$DT_INI" Form1 Height)
    [ "$dpi" = 96 ] && { width96=$width height96=$height; }
    near "$width" "$width96" && near "$height" "$height96" ||
        dt_fail "saved Prefs ${width}x$height at $dpi DPI, ${width96}x$height96 at 96"
done
dt_pass
