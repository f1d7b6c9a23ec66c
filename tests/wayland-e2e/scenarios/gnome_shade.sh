#!/usr/bin/env bash
# gnome_shade.sh - GNOME Shell 43 has no layer shell: `kestrune --saver-now` shows the Shade as a window per monitor
# (two here). The main one, an ordinary window as large as its monitor, is see-through at the saved transparency;
# GNOME puts it on the monitor with the pointer (below the top bar on the first; on the smaller second the picture
# is scaled down). The other, in the full-screen state, which this mutter draws over black, shows the bare colour
# opaque, and stderr says so once. Adjust and a colour clicked where they are drawn colour both; Escape hides both.
WE_COMPOSITOR=gnome-shell WE_EXTENSIONS=() WL_MONITORS="1024x768 800x600" DT_LSAN_SUPP=lsan-wayland-windows.supp
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
# A desktop unlike the Shade: a gradient from green to lavender on each monitor.
for kv in "picture-uri ''" "picture-uri-dark ''" "primary-color '#3c8c28'" "secondary-color '#c8c8f0'" \
    "color-shading-type 'horizontal'"; do
    # shellcheck disable=SC2086  # key and value
    "${WL_AS[@]}" gsettings set org.gnome.desktop.background $kv || dt_fail "cannot set the background's $kv"
done
[ "$(wl_shell_eval "global.display.get_n_monitors()")" = 2 ] || dt_fail "the shell has not two monitors"
# 50 % see-through: alpha (100 - 50) * 255 / 100 = 127.
we_settings "[Form1]\nUseTransparency1.Checked=TRUE\nIdleMouseMinutes.Text=100\nComboBox2.Text=5F\n[TransForm1]\nScrollBar1.Position=50\n"
dt_start
# Without the notice of the missing tray over the desktop.
dt_wait 10 "the notice" grep -q "notice posted" "$DT_KES_LOG"
wl_shell_eval "Main.messageTray.getSources().forEach(s => s.destroy()); 1" >/dev/null
sleep 1
ALPHA=127

pixel() { convert "$DT_ART/$1.png" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info: 2>/dev/null; }
# near SHOT X,Y R G B [ALPHA]: the pixel is colour R G B, at ALPHA over the same pixel of the shot "desktop" (±3).
near() {
    local got base
    got=$(pixel "$1" ${2/,/ }) base=$(pixel desktop ${2/,/ })
    python3 - "$got" "$base" "$3 $4 $5" "${6:-255}" <<'PY'
import sys
got, base, col = ([int(v) for v in a.split()] for a in sys.argv[1:4])
a = int(sys.argv[4]) / 255
want = [round(c * a + b * (1 - a)) for c, b in zip(col, base)]
sys.exit(0 if all(abs(g - w) <= 3 for g, w in zip(got, want)) else 1)
PY
}
FIRST="40,100 300,10 500,400 1000,700" SECOND="1030,5 1400,300 1800,580"  # points of each monitor
# shaded "X,Y..." "X,Y..." R G B: the first points blended with the colour, the second in the colour itself.
shaded() {
    local see=$1 opaque=$2 p
    shift 2
    we_shell_shot shade || return 1
    for p in $see; do near shade "$p" "$@" "$ALPHA" || return 1; done
    for p in $opaque; do near shade "$p" "$@" || return 1; done
}
bare() {
    we_shell_shot now || return 1
    local p
    for p in $FIRST $SECOND; do [ "$(pixel now ${p/,/ })" = "$(pixel desktop ${p/,/ })" ] || return 1; done
}
# Kestrune's windows: "monitor fullscreen" lines.
covers() {
    wl_shell_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_wm_class() == 'kestrune')
        .map(w => w.get_monitor() + ' ' + w.is_fullscreen()).sort().join('|')" | tr -d '"' | tr '|' '\n'
}
# The main window's corner on the screen, "x y".
main_at() {
    wl_shell_eval "const r = global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_wm_class() == 'kestrune' && !w.is_fullscreen()).get_frame_rect(); r.x + ' ' + r.y" | tr -d '"'
}
# pointer_to X,Y: the shell's pointer (made by the first click) there.
pointer_to() {
    wl_shell_eval "global._kesPointer.notify_absolute_motion(imports.gi.GLib.get_monotonic_time(), $1); 1" >/dev/null ||
        dt_fail "the pointer did not go to $1"
}
ask() { (cd "$WL_DIR/work" && exec "${WL_AS[@]}" "$DT_PROGRAM" "$@") >>"$DT_ART/ask.log" 2>&1; }

we_shell_key 0xffe1  # the shell's keyboard made, and a Shift on the desktop
we_shell_shot desktop || dt_fail "no screenshot from the shell"
we_shell_click 1 1000  # below both monitors' pictures: on nothing
NAVY="0 0 128" GRAY="66 69 66"
# Where the pointer is: the points blended, the points opaque (the top bar's among them: the full-screen window
# covers it), the windows' monitors and states.
show_and_hide() {
    pointer_to "$1"
    ask --saver-now || dt_fail "--saver-now was not taken"
    dt_wait 10 "a navy Shade on both monitors, see-through where the pointer is ($1)" shaded "$2" "$3" $NAVY
    [ "$(covers | tr '\n' /)" = "$4" ] || dt_fail "not the windows $4: $(covers | tr '\n' /)"
    cp "$DT_ART/shade.png" "$DT_ART/shade-$1.png"
    we_shell_key 0xff1b  # Escape
    dt_wait 5 "Escape to hide the Shade on both monitors" eval 'bare && [ -z "$(covers)" ]'
}
show_and_hide 500,400 "${FIRST/300,10 /}" "$SECOND" "0 false/1 true/"
show_and_hide 1400,300 "$SECOND" "$FIRST" "0 true/1 false/"

# On the second monitor the picture is 800/1024 of its size: Adjust (36,17 of the picture) and then Gray (143,17)
# clicked where they are drawn. Only keys close the window: this mutter may abort at a click that closes one.
ask --saver-now || dt_fail "--saver-now was not taken the last time"
dt_wait 10 "the Shade again" shaded "$SECOND" "$FIRST" $NAVY
read -r mx my <<<"$(main_at)"
we_shell_click $((mx + 36 * 800 / 1024)) $((my + 17 * 800 / 1024))
we_shell_click $((mx + 143 * 800 / 1024)) $((my + 17 * 800 / 1024))
dt_wait 5 "Gray chosen on the strip to colour both monitors" shaded "$SECOND" "$FIRST" $GRAY
cp "$DT_ART/shade.png" "$DT_ART/grey.png"
we_shell_key 0xff1b
dt_wait 5 "Escape to hide the grey Shade" eval 'bare && [ -z "$(covers)" ]'
[ "$(grep -c "see-through on one screen only" "$DT_KES_LOG")" = 1 ] || dt_fail "stderr did not say once that one monitor is opaque"
we_quit
we_ini_has "RadioButton2.Checked=TRUE" || dt_fail "the colour chosen on the Shade was not saved"
dt_pass
