#!/usr/bin/env bash
# gnome_shortcut.sh - GNOME Shell 43 gives programs no global key: Kestrune makes its activation key a custom shortcut
# of GNOME's, "Kestrune: start the saver", running `kestrune --saver-now` (read back with gsettings), and
# gsd-media-keys runs it on that key, which shows the Shade. A key typed into Prefs moves the shortcut; a key another
# custom shortcut has is left to that one (untouched, said once on stderr) and Kestrune's shortcut is then on no key,
# as it is with no key at all.
# Started again, its one entry is back on the stored F4. Without a place that keeps GNOME's settings it says so.
WE_COMPOSITOR=gnome-shell WE_EXTENSIONS=() DT_LSAN_SUPP=lsan-wayland-windows.supp
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
keys=org.gnome.settings-daemon.plugins.media-keys
paths=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings
own=$paths/kestrune/ mine=$paths/custom0/
gs() { "${WL_AS[@]}" gsettings "$@"; }
entry() { gs get "$keys.custom-keybinding:$1" "$2"; }
list() { gs get "$keys" custom-keybindings; }
# The user's own shortcut, on F6.
gs set "$keys.custom-keybinding:$mine" name "'Mine'"
gs set "$keys.custom-keybinding:$mine" command "'true'"
gs set "$keys.custom-keybinding:$mine" binding "'F6'"
gs set "$keys" custom-keybindings "['$mine']"
mine_before=$(entry "$mine" name)/$(entry "$mine" command)/$(entry "$mine" binding)
dt_bg "$(dt_logfile gsd-media-keys.log)" "${WL_AS[@]}" /usr/libexec/gsd-media-keys
we_settings "[Form1]\nUseTransparency1.Checked=TRUE\nIdleMouseMinutes.Text=100\nComboBox2.Text=5F\n"
dt_start
on() { [ "$(entry "$own" binding)" = "'$1'" ]; }
dt_wait 10 "Kestrune's shortcut on F4" on F4
[ "$(list)" = "['$mine', '$own']" ] || dt_fail "the list of custom shortcuts is $(list)"
[ "$(entry "$own" name)" = "'Kestrune: start the saver'" ] || dt_fail "the shortcut is named $(entry "$own" name)"
[ "$(entry "$own" command)" = "'$DT_PROGRAM --saver-now'" ] || dt_fail "the shortcut runs $(entry "$own" command)"

shade_shown() { we_shell_windows | grep -qx Shade; }
# grabbed KEYCODE: the shell holds the plain key for gsd-media-keys (X key codes of the evdev map: F4 70, F5 71, f 41).
grabbed() {
    [ "$(wl_shell_eval "const a = global.display.get_keybinding_action($1, 0);
        a > 0 && Main.shellDBusService._grabbedAccelerators.has(a)")" = true ]
}
# shade_on KEYSYM KEYCODE NAME: once gsd-media-keys has the key (a moment after the shortcut changed), the key shows
# the Shade, and Escape hides it.
shade_on() {
    dt_wait 10 "gsd-media-keys to take $3" grabbed "$2"
    we_shell_key "$1"
    dt_wait 10 "the Shade on $3" shade_shown
    sleep 0.3  # drawn
    we_shell_shot "shade-$3"
    we_shell_key 0xff1b
    dt_wait 5 "Escape to hide the Shade" eval '! shade_shown'
}
shade_on 0xffc1 70 F4

# Prefs, given the keyboard; its fourth tab stop is the activation key's box (empty), typed into.
(cd "$WL_DIR/work" && exec "${WL_AS[@]}" "$DT_PROGRAM" --prefs) >>"$DT_ART/ask.log" 2>&1 || dt_fail "--prefs was not taken"
dt_wait 10 "the preferences window" eval 'we_shell_windows | grep -qx Kestrune'
wl_shell_eval "global.get_window_actors().map(a => a.meta_window).find(w => w.get_title() == 'Kestrune')
    .activate(global.get_current_time()); 1" >/dev/null || dt_fail "the preferences window could not be activated"
sleep 0.3
we_shell_key 0xff09 0xff09 0xff09 0x66 0x35  # Tab Tab Tab f 5
dt_wait 5 "the shortcut to move to F5" on F5
shade_on 0xffc2 71 F5

# The box emptied, no key: the entry stays, on none.
we_shell_key 0xff08 0xff08  # BackSpace BackSpace
dt_wait 5 "Kestrune's shortcut on no key" on ""
[ "$(list)" = "['$mine', '$own']" ] || dt_fail "the list of custom shortcuts is $(list) with no key"
dt_wait 5 "gsd-media-keys to let F5 go" eval '! grabbed 71'
# The box held "f" a moment between the two BackSpaces, and gsd-media-keys takes and lets go of each key it is told
# in turn: the f typed next would fire the shortcut while it still holds f, so f must have been free a whole second.
f_free_since=
f_free_a_second() {
    if grabbed 41; then f_free_since=; return 1; fi
    [ -n "$f_free_since" ] || f_free_since=$(dt_ms)
    [ $(($(dt_ms) - f_free_since)) -ge 1000 ]
}
dt_wait 8 "gsd-media-keys to leave f free" f_free_a_second
# F6 is Mine's: typed twice (f6, back to f, f6 again), refused twice and said once; Mine stays as it was and
# Kestrune's shortcut is on no key.
we_shell_key 0x66 0x36 0xff08 0x36  # f 6 BackSpace 6
dt_wait 5 "F6 refused twice" eval '[ "$(grep -c "hotkey saver not taken" "$DT_KES_LOG")" = 2 ]'
on "" || dt_fail "Kestrune's shortcut is on $(entry "$own" binding) while F6 is Mine's"
[ "$(entry "$mine" name)/$(entry "$mine" command)/$(entry "$mine" binding)" = "$mine_before" ] ||
    dt_fail "Mine was changed: $(entry "$mine" name)/$(entry "$mine" command)/$(entry "$mine" binding)"
[ "$(grep -c 'the activation key F6 is already the shortcut "Mine"' "$DT_KES_LOG")" = 1 ] ||
    dt_fail "not said once that F6 is Mine's: $(grep 'activation key' "$DT_KES_LOG")"
we_quit

dt_start
dt_wait 10 "Kestrune's shortcut back on F4" on F4
[ "$(list)" = "['$mine', '$own']" ] || dt_fail "the list of custom shortcuts is $(list) after the second start"
we_quit

# Where GNOME's settings are not kept, that is said and nothing is written.
we_settings "[Form1]\nComboBox2.Text=5F\n"
dt_start GSETTINGS_BACKEND=memory
# (dt_start's waits were met by the first start's lines: this start's own come later.)
dt_wait 10 "the word that the settings are not kept" grep -q "GNOME's settings are not kept on this machine" "$DT_KES_LOG"
dt_wait 10 "the key noted" eval '[ "$(grep -c "wayland: hotkey saver noted" "$DT_KES_LOG")" = 1 ]'
[ "$(list)" = "['$mine', '$own']" ] && on F4 || dt_fail "the shortcuts changed: $(list), $(entry "$own" binding)"
we_quit
dt_pass
