#!/usr/bin/env bash
# gnome_notice.sh - GNOME Shell 43 without an AppIndicator extension has no tray at all: Kestrune says so once, as a
# desktop notification naming `kestrune --prefs` and the applications menu, with Quit and Prefs as its actions;
# the Prefs action (picked in the shell) opens the preferences window, the notification stays, `kestrune --prefs`
# opens the window again once it is closed (by the window manager), and the Quit action ends Kestrune with its settings saved.
# Started again, it says so once more, and `kestrune --quit` ends it, saving.
WE_COMPOSITOR=gnome-shell WE_EXTENSIONS=()
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
we_settings "[Form1]\nComboBox2.Text=5F\n"
dt_start
# The shell's notifications from Kestrune (JS).
notices="Main.messageTray.getSources().flatMap(s => s.notifications).filter(n => n.title == 'Kestrune runs without a tray icon')"
count() { wl_shell_eval "$notices.length" | tr -d '"'; }
dt_wait 10 "the notification" eval '[ "$(count)" = 1 ]'
grep -q "no notification area on this desktop" "$DT_KES_LOG" || dt_fail "nothing said on stderr"
body=$(wl_shell_eval "$notices[0].bannerBodyText")
[[ "$body" == *"kestrune --prefs"*"applications menu"* ]] || dt_fail "the notification does not name the ways in: $body"
[ "$(wl_shell_eval "$notices[0].actions.map(a => a.label).join('/')")" = '"Quit/Prefs"' ] ||
    dt_fail "the actions are $(wl_shell_eval "$notices[0].actions.map(a => a.label).join('/')")"
# Its banner, once the shell's own notices of this headless start have had theirs.
dt_wait 20 "the notification's banner" eval \
    'wl_shell_eval "Main.messageTray._notification && Main.messageTray._notification.title" | grep -q "Kestrune runs"'
sleep 1
we_shell_shot notice
# action LABEL: the notification's action picked, as its button does.
action() { wl_shell_eval "$notices[0].actions.find(a => a.label == '$1').callback(); 1" >/dev/null || dt_fail "no action $1"; }
prefs_shown() { we_shell_windows | grep -qx Kestrune; }
action Prefs
dt_wait 10 "the preferences window" prefs_shown
sleep 0.5
we_shell_shot prefs
[ "$(count)" = 1 ] || dt_fail "the notification went or came again ($(count))"
we_shell_close Kestrune
dt_wait 5 "the close to hide the preferences window" eval '! prefs_shown'
# ask OPTION: kestrune OPTION from another process of the session.
ask() { (cd "$WL_DIR/work" && exec "${WL_AS[@]}" "$DT_PROGRAM" "$1") >>"$DT_ART/ask.log" 2>&1; }
ask --prefs || dt_fail "--prefs was not taken"
dt_wait 10 "--prefs to open the preferences window" prefs_shown
action Quit
dt_wait 10 "kestrune to end" dt_gone "$DT_KES"
we_ini_has "Standby1.Checked=FALSE" || dt_fail "the settings were not saved at Quit"
[ "$(grep -c "notice posted" "$DT_KES_LOG")" = 1 ] || dt_fail "the notice was posted $(grep -c "notice posted" "$DT_KES_LOG") times"

we_settings "[Form1]\nComboBox2.Text=5F\n"
dt_start
dt_wait 10 "the notification of the second start" eval '[ "$(grep -c "notice posted" "$DT_KES_LOG")" = 2 ] && [ "$(count)" -ge 1 ]'
ask --quit || dt_fail "--quit was not taken"
dt_wait 10 "kestrune to end on --quit" dt_gone "$DT_KES"
we_ini_has "Standby1.Checked=FALSE" || dt_fail "the settings were not saved at --quit"
[ "$(grep -c "notice posted" "$DT_KES_LOG")" = 2 ] || dt_fail "not one notice a start: $(grep -c "notice posted" "$DT_KES_LOG")"
dt_pass
