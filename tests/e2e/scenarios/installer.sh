#!/usr/bin/env bash
# Scenario: the Windows installer and uninstaller, silent: a fresh install (its settings file lets Prefs open with
# no error box), an upgrade over a running Kestrune, an uninstall with it running, a refusal each for a Kestrune of
# another folder and for a read-only folder, and installs over a settings file that keep it byte for byte.
if [ "${KES_E2E_IN_NAMESPACE:-}" != 1 ]; then
    # A private mount namespace, so the install folder can be made read-only for this scenario alone.
    why=$(unshare -m true 2>&1) || { echo "FAIL: installer: cannot make a private mount namespace (unshare -m: $why); run as root" >&2; exit 1; }
    KES_E2E_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/../lib.sh"
dt_scenario "$@"
e2e_require_cmd makensis nsis
e2e_require_cmd tesseract tesseract-ocr

version=$(cat "$DT_BUILD/version.txt")
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
build_installer() {
    bash "$E2E_HERE/../../packaging/windows/build_installer.sh" "$DT_BUILD" "$E2E_C/e2e/$1" "$2" >"$DT_ART/$1.log" 2>&1 ||
        dt_fail "makensis failed for $1: $(tail -5 "$DT_ART/$1.log")"
}
build_installer setup-old.exe "$version"
build_installer setup-new.exe "$newer"
e2e_boot_desktop

# setup [ARGS...]: runs an installer or uninstaller under Wine; its exit status is kept.
setup() { timeout 90 "$DT_WINE" "$@" >>"$DT_ART/setup.log" 2>&1; }
UNINST_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'
reg_value() { timeout 30 "$DT_WINE" reg query "$UNINST_KEY" /v "$1" 2>/dev/null | tr -d '\r' | awk -v k="$1" '$1 == k { print $3 }'; }
reg_has_entry() { timeout 30 "$DT_WINE" reg query "$UNINST_KEY" >/dev/null 2>&1; }
# Only this prefix's: other runs on the machine have a Kestrune.exe of their own.
kes_pids() {
    pgrep -f 'Kestrune\.exe' | while read -r p; do
        dt_alive "$p" && tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$p"
    done
}
kes_count() { kes_pids | grep -c . || true; }

user_dir=$(ls -d "$E2E_C"/users/*/AppData/Local 2>/dev/null | grep -v /Public/ | head -n1)
[ -n "$user_dir" ] || dt_fail "the prefix has no user profile"
profile=${user_dir%/AppData/Local}
dir=$user_dir/Programs/Kestrune
dir_win="C:\\users\\$(basename "$profile")\\AppData\\Local\\Programs\\Kestrune"
menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
startup="$menu/StartUp"  # Wine's spelling of the Startup folder

dt_log "fresh install"
setup 'C:\e2e\setup-old.exe' /S || dt_fail "the silent install failed (exit $?)"
for f in Kestrune.exe Alarm.wav Uninstall.exe; do [ -f "$dir/$f" ] || dt_fail "no $f in $dir after the install"; done
cmp -s "$dir/Kestrune.exe" "$DT_BUILD/Kestrune.exe" || dt_fail "the installed Kestrune.exe is not the build's"
[ -f "$menu/Kestrune.lnk" ] || dt_fail "no Start-menu shortcut"
[ -f "$startup/Kestrune.lnk" ] || dt_fail "no sign-in entry (Startup shortcut)"
[ "$(reg_value DisplayVersion)" = "$version" ] || dt_fail "the uninstall entry says version '$(reg_value DisplayVersion)', not $version"
[ "$(reg_value UninstallString)" = "\"$dir_win\\Uninstall.exe\"" ] || dt_fail "uninstall command: $(reg_value UninstallString)"
[ -n "$(reg_value Publisher)" ] && [ "$(($(reg_value EstimatedSize)))" -gt 0 ] || dt_fail "no publisher or size in the uninstall entry"
cmp -s "$dir/LICENSE.txt" <(sed 's/$/\r/' "$E2E_HERE/../../LICENSE") || dt_fail "the installed LICENSE.txt is not the licence"

dt_log "the first run of the installed program: Prefs shows the keep-awake key 88 and no error box"
printf '[Form1]\r\nComboBox2.Text=88\r\n' >"$DT_ART/default.ini"
cmp -s "$dir/Kestrune.ini" "$DT_ART/default.ini" || dt_fail "the fresh install wrote no settings file with the key 88"
# True only when the spy ran and found no box (its status 1); a spy that failed to run proves nothing.
no_error_box() {
    e2e_spy --exe Kestrune.exe --class '#32770' --visible >/dev/null
    [ $? -eq 1 ]
}
E2E_KES_DIR=$dir E2E_KES_WIN="$dir_win\\Kestrune.exe"
dt_start
dt_wait 30 "the installed Kestrune's tray icon" e2e_tray_has_icons 1
e2e_tray_menu "$DT_ART/menu-prefs.png"
e2e_menu_pick "$DT_ART/menu-prefs.png" 1
prefs=$(e2e_spy --exe Kestrune.exe --class KestruneForm --title Kestrune --visible --wait --timeout 20 --children) ||
    dt_fail "Prefs did not show the preferences window"
printf '%s\n' "$prefs" >"$DT_ART/prefs-first-run.txt"
dt_holds 3 "no error box at the first opening of Prefs" no_error_box
dt_shot prefs-first-run
# The spy cannot read another program's edit texts: the key's box is read off the screen. It is the edit of
# the lower of the two combo boxes.
edit=$(awk '/class=ComboBox /{ c = 1; next } c && /class=Edit /{ split($0, f, "rect="); split(f[2], r, "[, ]"); print r[2], r[1], r[3], r[4]; c = 0 }' \
    <<<"$prefs" | sort -n | tail -n1)
read -r top left right bottom <<<"$edit"
[ -n "$bottom" ] || dt_fail "no combo boxes among the window's controls"
convert "$DT_ART/prefs-first-run.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -resize 300% "$DT_ART/key.png"
key=$(tesseract "$DT_ART/key.png" - --psm 7 -c tessedit_char_whitelist=0123456789ABCDEF 2>/dev/null | tr -d '[:space:]')
[ "$key" = 88 ] || dt_fail "the keep-awake key's box shows '$key', not 88"
e2e_tray_menu "$DT_ART/menu-quit.png"
e2e_menu_pick "$DT_ART/menu-quit.png" 0
dt_wait 20 "the installed Kestrune to quit" dt_gone "$DT_KES"
[ "$(e2e_ini_get "$dir/Kestrune.ini" Form1 ComboBox2.Text)" = 88 ] || dt_fail "Quit did not keep the key 88"
dt_wait 20 "the tray to empty" e2e_tray_cell_empty 0

dt_log "the installed program runs; an upgrade ends it with its settings saved"
# A section the program does not own: kept byte for byte through its save, and by the upgrade.
printf '[Kept]\r\nmarker=1\r\n' >"$dir/Kestrune.ini"
dt_start
old_pid=$DT_KES
dt_wait 30 "the installed Kestrune's tray icon" e2e_tray_has_icons 1
setup 'C:\e2e\setup-new.exe' /S || dt_fail "the silent upgrade failed (exit $?)"
dt_gone "$old_pid" || dt_fail "the running Kestrune still runs after the upgrade"
[ "$(reg_value DisplayVersion)" = "$newer" ] || dt_fail "the upgrade left version '$(reg_value DisplayVersion)'"
grep -q '^marker=1' "$dir/Kestrune.ini" || dt_fail "the upgrade lost what Kestrune.ini held"
[ -n "$(e2e_ini_get "$dir/Kestrune.ini" Form1 Top)" ] || dt_fail "the ended Kestrune did not save its settings beside it"
cp "$dir/Kestrune.ini" "$DT_ART/after-upgrade.ini"
# The upgrade starts the Kestrune it ended again, once: one process, one tray icon, no refusal box.
dt_wait 30 "Kestrune to come back after the upgrade" e2e_tray_has_icons 1
dt_holds 4 "one Kestrune after the upgrade" eval '[ "$(kes_count)" -eq 1 ] && [ -z "$(e2e_spy --class "#32770" --visible)" ]'

dt_log "uninstall while it runs"
running=$(kes_pids)
setup "$dir_win\\Uninstall.exe" /S || dt_fail "the silent uninstall failed (exit $?)"
# The uninstaller runs on from a copy of itself in the temporary folder.
dt_wait 60 "the uninstaller to finish" eval '[ ! -e "$dir/Uninstall.exe" ] && ! pgrep -f "Un_A\.exe" >/dev/null'
for p in $running; do dt_gone "$p" || dt_fail "Kestrune still runs after the uninstall"; done
[ "$(cd "$dir" && ls -A)" = Kestrune.ini ] || dt_fail "the uninstall left: $(cd "$dir" && ls -A | tr '\n' ' ')"
grep -q '^marker=1' "$dir/Kestrune.ini" || dt_fail "the uninstall lost what Kestrune.ini held"
[ ! -e "$menu/Kestrune.lnk" ] && [ ! -e "$startup/Kestrune.lnk" ] || dt_fail "the uninstall left a shortcut"
! reg_has_entry || dt_fail "the uninstall left its entry in the list of installed programs"

dt_log "a Kestrune of another folder runs: Setup refuses and changes nothing"
dt_wait 20 "the tray to empty" e2e_tray_cell_empty 0
E2E_KES_DIR=$E2E_C/kes E2E_KES_WIN='C:\kes\Kestrune.exe'
dt_start
dt_wait 30 "the other Kestrune's tray icon" e2e_tray_has_icons 1
setup 'C:\e2e\setup-new.exe' /S
rc=$?
[ "$rc" -eq 3 ] || dt_fail "Setup exited with $rc, not 3 (another Kestrune runs), while a Kestrune of another folder ran"
dt_alive "$DT_KES" || dt_fail "Setup ended the Kestrune of another folder"
[ ! -e "$dir/Kestrune.exe" ] && ! reg_has_entry || dt_fail "the refused install left files or an entry behind"
kill "$DT_KES"
dt_wait 20 "the other Kestrune to end" dt_gone "$DT_KES"

dt_log "a read-only install folder: Setup refuses and changes nothing"
cp "$dir/Kestrune.ini" "$DT_ART/ini-before"
mount --bind "$dir" "$dir" && mount -o remount,bind,ro "$dir" || dt_fail "cannot make $dir read-only"
setup 'C:\e2e\setup-new.exe' /S
rc=$?
umount "$dir"
[ "$rc" -eq 5 ] || dt_fail "Setup exited with $rc, not 5 (cannot write), into a read-only folder"
[ ! -e "$dir/Kestrune.exe" ] && ! reg_has_entry && [ ! -e "$menu/Kestrune.lnk" ] ||
    dt_fail "the refused install left files, a shortcut or an entry behind"
cmp -s "$dir/Kestrune.ini" "$DT_ART/ini-before" || dt_fail "the refused install changed Kestrune.ini"

dt_log "installs into a folder holding a settings file, then over the installed program, keep the file as it is"
for step in "into the folder" "over the installed program"; do
    setup 'C:\e2e\setup-new.exe' /S || dt_fail "the silent install $step failed (exit $?)"
    [ -f "$dir/Kestrune.exe" ] || dt_fail "the install $step put no Kestrune.exe"
    cmp -s "$dir/Kestrune.ini" "$DT_ART/ini-before" || dt_fail "the install $step changed Kestrune.ini"
done
[ "$(kes_count)" -eq 0 ] || dt_fail "a silent install started Kestrune, which was not running"
dt_pass
