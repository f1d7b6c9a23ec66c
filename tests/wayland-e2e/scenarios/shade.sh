#!/usr/bin/env bash
# shade.sh - on sway, with Transparency checked, the key bound to `kestrune --saver-now` shows the Shade over every
# output (a second one, at 200 %, plugged in while kestrune runs), over the bar too, blended with the desktop at its saved
# transparency; its Adjust strip works on the first output (a colour chosen there covers both and is saved);
# its keys reach the strip's controls, and none once Adjust covers them again; Escape, Space, Enter and a click on either output each hide it. Without a layer shell (forced here) the Shade is a
# window on each output, an ordinary one and a full-screen one, all hidden by Escape.
DT_LSAN_SUPP=lsan-wayland-windows.supp  # its last part shows the Shade as a window per output
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
wl_start_bar
wl_start_input "$WE_TOOL"
dt_marker_saver
# 40 % see-through: alpha (100 - 40) * 255 / 100 = 153.
we_settings "[Form1]\nUseTransparency1.Checked=TRUE\nIdleMouseMinutes.Text=100\nEdit1.Text=$DT_SAVER\n[TransForm1]\nScrollBar1.Position=40\n"
dt_start
# The second output at 200 %: 1600x1200 device pixels, 800x600 of the layout.
swaymsg create_output >/dev/null && swaymsg output HEADLESS-2 mode 1600x1200 scale 2 position 1024 0 >/dev/null ||
    dt_fail "sway could not add a second output"
dt_wait 10 "the second output" eval 'swaymsg -t get_outputs | grep -q HEADLESS-2'
LAYOUT="1824 768"
ALPHA=153

shot() { "${WL_AS[@]}" grim -s 1 - >"$DT_ART/$1.png" 2>/dev/null; }
pixel() { convert "$DT_ART/$1.png" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info: 2>/dev/null; }
# blended SHOT X Y R G B: the pixel is colour R G B at ALPHA over the same pixel of the shot "desktop" (±3).
blended() {
    local got base
    got=$(pixel "$1" "$2" "$3") base=$(pixel desktop "$2" "$3")
    python3 - "$got" "$base" "$4 $5 $6" "$ALPHA" <<'EOF'
import sys
got, base, col = ([int(v) for v in a.split()] for a in sys.argv[1:4])
a = int(sys.argv[4]) / 255
want = [round(c * a + b * (1 - a)) for c, b in zip(col, base)]
sys.exit(0 if all(abs(g - w) <= 3 for g, w in zip(got, want)) else 1)
EOF
}
# The points looked at: the middle of each output and the bar on the first.
POINTS=("500 400" "1400 300" "300 10")
covered() { # covered R G B: every point is that colour blended
    shot shade || return 1
    local p
    for p in "${POINTS[@]}"; do blended shade $p "$@" || return 1; done
}
bare() { # every point as on the desktop
    shot now || return 1
    local p
    for p in "${POINTS[@]}"; do [ "$(pixel now $p)" = "$(pixel desktop $p)" ] || return 1; done
}

shot desktop || dt_fail "grim took no picture"
NAVY="0 0 128"
show_then() { # show_then HOW...: F4 shows the Shade; HOW hides it.
    wl_key F4
    dt_wait 10 "a navy Shade over both outputs, blended" covered $NAVY
    "$@"
    dt_wait 5 "$* to hide the Shade" bare
}
show_then wl_key Escape
show_then wl_key space
show_then wl_key Return
show_then wl_click 700 600 $LAYOUT
show_then wl_click 1500 450 $LAYOUT
# Where Adjust and Gray lie on the first output, but on the second, which has no strip: a click there hides it.
show_then wl_click $((1024 + 36)) 17 $LAYOUT
show_then wl_click $((1024 + 143)) 17 $LAYOUT
# Adjust uncovers the strip; Gray there makes the whole Shade grey, on both outputs.
wl_key F4
dt_wait 10 "the Shade" covered $NAVY
wl_click 36 17 $LAYOUT
wl_click 143 17 $LAYOUT
GRAY="66 69 66"
dt_wait 5 "Gray chosen on the strip to colour both outputs" eval 'shot grey && blended grey 1400 300 $GRAY && blended grey 500 400 $GRAY'
# Keys reach the strip's controls: Shift+Tab from Gray (the colours are one stop) is the slider, whose Right arrow
# makes it 41.
wl_key down Shift_L
wl_key Tab
wl_key up Shift_L
wl_key Right
# Adjust covers the strip again: the slider, which had the focus, takes no more arrows.
wl_click 36 17 $LAYOUT
wl_key Right
wl_key Right
wl_key Escape
dt_wait 5 "Escape to hide the Shade" bare
[ "$(dt_saver_runs)" -eq 0 ] || dt_fail "the saver ran although the Shade stands in for it"
we_quit
we_ini_has "RadioButton2.Checked=TRUE" || dt_fail "the colour chosen on the Shade was not saved"
we_ini_has "ScrollBar1.Position=41" || dt_fail "the slider did not take the Right arrow: $(grep ScrollBar1 "$DT_INI")"

mv "$DT_KES_LOG" "$DT_ART/kestrune-overlay.log"
dt_start KESTRUNE_OVERLAY=none
# Kestrune's windows: their outputs' corners and full-screen states.
covers() { we_frames | awk '{ print ($1 < 1024 ? "first" : "second"), $5 }' | sort | tr '\n' /; }
wl_key F4
dt_wait 10 "the Shade as a window on each output" eval '[ "$(covers)" = "first 0/second 1/" ] || [ "$(covers)" = "first 1/second 0/" ]'
wl_key Escape
dt_wait 5 "Escape to hide the Shade's windows" eval '[ -z "$(covers)" ]'
we_quit
dt_pass
