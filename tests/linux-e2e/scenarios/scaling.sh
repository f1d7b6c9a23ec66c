#!/usr/bin/env bash
# scaling.sh - Prefs at twice the size, scaled by QT_SCALE_FACTOR=2 and then by an Xft.dpi of 192:
# the window is twice its size on the screen, its captions are read back whole from a screenshot,
# the cursor the program puts on Hide lands on Hide (a click there hides the window), and the
# saved bounds stay the same from one run to the next.
# xvfb: -screen 0 2048x1536x24
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
LE_SCALE=2
printf '[Form1]\nComboBox2.Text=7C\n' >"$DT_INI"
bounds() { sed -n '/^\[Form1\]/,/^\[/p' "$DT_INI" | tr -d '\r' | grep -E '^(Left|Top|Width|Height)=' | sort | tr '\n' ' '; }

# round NAME [ENV=VALUE...]: one run that opens Prefs and hides it with a click where the cursor is.
round() {
    local name=$1 w x y
    shift
    dt_start "$@"
    le_menu "$DT_PREFS"
    dt_wait 10 "Prefs at twice its size ($name)" le_shown 578 670
    sleep 0.5
    w=$(le_windows | grep " 578 670$" | cut -d' ' -f1)
    import -window "$w" "$DT_ART/$name.png"
    convert "$DT_ART/$name.png" -colorspace gray -threshold 50% "$DT_ART/$name-ocr.png"
    tesseract "$DT_ART/$name-ocr.png" - 2>/dev/null >"$DT_ART/$name.txt"
    # Whole captions, up to their last character: none is cut off at its control's edge.
    for text in "Number of idle mouse minutes to activate Screen Saver:" "Start program in standby mode." \
        "Take program out of standby upon mouse move." "Power failure alarm delay seconds:" Hide; do
        grep -qF "$text" "$DT_ART/$name.txt" || dt_fail "'$text' not read from Prefs ($name): $(cat "$DT_ART/$name.txt")"
    done
    xdotool click 1
    dt_wait 5 "the click where the program put the cursor to hide Prefs ($name)" eval '! le_shown 578 670'
    le_quit
}

for run in 1 2; do
    round "scale-factor-$run" QT_SCALE_FACTOR=2
    now=$(bounds)
    [ "$run" -eq 1 ] && first=$now
    [ "$now" = "$first" ] || dt_fail "with QT_SCALE_FACTOR the saved bounds went from '$first' to '$now'"
done

echo 'Xft.dpi: 192' | xrdb -merge
for run in 1 2; do
    round "xft-dpi-$run"
    now=$(bounds)
    [ "$now" = "$first" ] || dt_fail "with Xft.dpi the saved bounds went from '$first' to '$now'"
done
dt_pass
