#!/usr/bin/env bash
# tab_order.sh - in Prefs, Tab from the first control visits the tab stops in tab order and wraps
# to the first; Shift+Tab visits them backwards. Each stop is typed into (edits, combo boxes) or
# toggled with Space (check boxes), and the saved settings show which control had the focus.
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
printf '[Form1]\nComboBox2.Text=7C\n' >"$DT_INI"

# prefs_at_first: a new run with Prefs open and the focus clicked into IdleMouseMinutes (8, 18).
prefs_at_first() {
    dt_start
    le_menu "$DT_PREFS"
    dt_wait 10 "the preferences window" le_shown 289 335
    local w x y
    w=$(le_windows | grep " 289 335$" | cut -d' ' -f1)
    x=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$w" | sed -n 's/.*Absolute upper-left Y: *//p')
    xdotool mousemove $((x + 30)) $((y + 28)) click 1
    sleep 0.3
}
# stop KEY ACTION: moves with KEY, then types ACTION into the control or, for "space", toggles it.
stop() {
    xdotool key "$1"
    sleep 0.15
    if [ "$2" = space ]; then xdotool key space; else xdotool type "$2"; fi
    sleep 0.15
}
# saved PATTERN...: each whole line is in the Prefs section of the settings.
saved() {
    local p section
    section=$(sed -n '/^\[Form1\]/,/^\[/p' "$DT_INI" | tr -d '\r')
    for p in "$@"; do
        grep -qxE "$p" <<<"$section" || dt_fail "no '$p' in: $(grep -E "^${p%%.*}\." <<<"$section")"
    done
}

prefs_at_first
for s in Q space x space space 1 7 space 4; do stop Tab "$s"; done
le_quit
saved 'IdleMouseMinutes.Text=.*4.*' 'Edit1.Text=.*Q.*' 'CheckBox1.Checked=TRUE' 'ComboBox1.Text=.*x.*' \
    'CheckBox2.Checked=TRUE' 'CheckBox3.Checked=TRUE' 'ComboBox2.Text=.*1.*' 'PwrFailDelay1.Text=.*7.*' \
    'CheckBox4.Checked=TRUE'

prefs_at_first
for s in space 5 2 space space y space R 6; do stop shift+Tab "$s"; done
le_quit
saved 'IdleMouseMinutes.Text=.*6.*' 'Edit1.Text=.*R.*' 'CheckBox1.Checked=FALSE' 'ComboBox1.Text=.*y.*' \
    'CheckBox2.Checked=FALSE' 'CheckBox3.Checked=FALSE' 'ComboBox2.Text=.*2.*' 'PwrFailDelay1.Text=.*5.*' \
    'CheckBox4.Checked=FALSE'
dt_pass
