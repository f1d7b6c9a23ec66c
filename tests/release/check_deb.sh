#!/usr/bin/env bash
# check_deb.sh LINUX_BUILD_DIR - the Debian package on this machine: lintian (every tag, pedantic ones included) and
# appstreamcli find nothing to mend, it depends on xdg-utils (the default saver command), the program carries the
# distribution's hardening, apt-get installs it with what it needs, the installed kestrune prints its version, runs
# on Xvfb from /usr/bin, opens Prefs at a first run with the system's keep-awake key and no error box, sounds its own
# alarm, and apt-get remove and purge leave nothing of it behind. Installing needs root (the test command runs as
# root in CI).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
fail() { echo "FAIL: release.deb: $*" >&2; exit 1; }
[ -d "${1:-}" ] || fail "usage: check_deb.sh LINUX_BUILD_DIR"
build=$(cd "$1" && pwd)
version=$(cat "$build/version.txt")
[ "$(id -u)" -eq 0 ] || fail "installing the package needs root"
dpkg-query -W -f='${Status}' kestrune 2>/dev/null | grep -q 'ok installed' &&
    fail "a kestrune package is installed already; apt-get remove kestrune first"
for t in lintian apt-get dpkg-deb readelf appstreamcli desktop-file-validate tesseract convert; do command -v "$t" >/dev/null || fail "missing $t"; done

work=$(mktemp -d /tmp/kes-deb.XXXXXX)
installed=0
cleanup() {
    local rc=$?
    [ "$installed" = 0 ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y kestrune >/dev/null 2>&1
    if [ "$rc" -eq 0 ]; then rm -rf "$work"; else echo "release.deb: logs and screenshots kept in $work" >&2; fi
}
trap cleanup EXIT

deb=$(bash "$repo/packaging/linux/build_deb.sh" "$build" "$work/dist") || fail "build_deb.sh failed"
# Every tag lintian knows, informational and pedantic ones included. None is left; one that has to stay goes
# here with the reason.
allowed_tags=()
lintian -EI --pedantic --fail-on none "$deb" >"$work/lintian.log" 2>&1 || fail "lintian did not run: $(cat "$work/lintian.log")"
tags=$(while read -r level _ tag _; do
    case $level in [EWIPXO]:) ;; *) continue ;; esac
    [[ " ${allowed_tags[*]:-} " == *" $tag "* ]] || echo "$level $tag"
done <"$work/lintian.log")
[ -z "$tags" ] || fail "lintian: $(grep -E '^[EWIPXO]: ' "$work/lintian.log")"

# What the package holds, before it is installed.
tree=$work/tree
dpkg-deb -x "$deb" "$tree"
exe=$tree/usr/bin/kestrune
# Bound at start and read-only after (relro and bindnow), fortified calls, a stack protector. Read whole before
# grep: under pipefail a grep -q ending the pipe early would count as a miss.
dynamic=$(readelf -d "$exe") segments=$(readelf -lW "$exe") symbols=$(readelf --dyn-syms -W "$exe") sections=$(readelf -SW "$exe")
grep -qE '\(FLAGS\).*BIND_NOW' <<<"$dynamic" || fail "kestrune is not linked with -z now (no BIND_NOW)"
grep -q GNU_RELRO <<<"$segments" || fail "kestrune has no read-only relocations (GNU_RELRO)"
grep -qE ' __[a-z_]+_chk@' <<<"$symbols" || fail "kestrune calls no fortified function (__*_chk)"
grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "kestrune has no stack protector"
! grep -qE ' \.comment | \.note ' <<<"$sections" || fail "kestrune still carries .comment or .note"

# The software centres' entry agrees with the menu entry, the package's licence and the version. --no-net:
# there is no network here, and the validator would try to reach any address the file names.
metainfo=$tree/usr/share/metainfo/org.kestrune.kestrune.metainfo.xml
desktop=$tree/usr/share/applications/kestrune.desktop
[ -f "$metainfo" ] || fail "the package has no AppStream metainfo"
appstreamcli validate --pedantic --no-net --explain "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream.log")"
grep -qE '^✔ Validation was successful\.$' "$work/appstream.log" || fail "appstreamcli: $(cat "$work/appstream.log")"
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && [ ! -s "$work/desktop.log" ] ||
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
xml() { sed -n "s|^ *<$1>\(.*\)</$1>\$|\1|p" "$metainfo" | head -n1; }
entry() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
[ "$(xml name)" = "$(entry Name)" ] || fail "metainfo name '$(xml name)', menu entry '$(entry Name)'"
[ "$(xml summary)" = "$(entry Comment)" ] || fail "metainfo summary '$(xml summary)', menu entry '$(entry Comment)'"
[ "$(xml category | tr '\n' ';')" = "$(entry Categories)" ] || fail "metainfo categories differ from the menu entry's"
[ "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")" = kestrune.desktop ] ||
    fail "the metainfo does not launch kestrune.desktop"
grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" ||
    fail "the metainfo names no release $version with its date"
[ "$(xml project_license)" = MIT ] && grep -qx 'License: Expat' "$tree/usr/share/doc/kestrune/copyright" ||
    fail "the metainfo and the copyright file do not both say MIT (Expat)"
# The text of the last paragraph, the licence's own, is LICENSE's from its permission notice on.
cmp -s <(tac "$tree/usr/share/doc/kestrune/copyright" | sed '/^License: Expat$/q' | tac | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//') \
    <(tail -n +5 "$repo/LICENSE") || fail "the copyright file's licence text is not LICENSE's"
grep -qE '^Copyright: [0-9]{4} The Kestrune developers$' "$tree/usr/share/doc/kestrune/copyright" ||
    fail "the copyright file names no copyright holder"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx ' *xdg-utils' ||
    fail "the package does not depend on xdg-utils (the default saver command): $(dpkg-deb -f "$deb" Depends)"

DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
    fail "apt-get install: $(tail -20 "$work/install.log")"
installed=1
files=$(dpkg -L kestrune)
[ "$(kestrune --version)" = "kestrune $version" ] || fail "kestrune --version says '$(kestrune --version)'"
[ "$(command -v kestrune)" = /usr/bin/kestrune ] || fail "kestrune is not /usr/bin/kestrune"
[ -f /usr/share/kestrune/Alarm.wav ] && [ -f /usr/share/icons/hicolor/32x32/apps/kestrune.png ] &&
    [ -f /usr/share/applications/kestrune.desktop ] && [ -e /etc/xdg/autostart/kestrune.desktop ] ||
    fail "the package lacks the alarm, an icon, the menu entry or the autostart entry"
cmp -s /etc/xdg/kestrune/kestrune.ini "$repo/packaging/linux/kestrune.ini" || fail "no system settings in /etc/xdg/kestrune"

# The desktop harness of the Linux scenarios, with its work files beside a link to the installed program;
# the program itself runs from /usr/bin, with nothing beside it and an empty working folder.
ln -s /usr/bin/kestrune "$work/kestrune"
(
    source "$repo/tests/linux-e2e/lib.sh"
    DT_SCENARIO=installed dt_scenario "$work/kestrune"
    DT_PROGRAM=/usr/bin/kestrune
    pulseaudio -n --load="module-null-sink sink_name=alarm" --load=module-native-protocol-unix \
        --exit-idle-time=-1 --daemonize=no >"$DT_ART/pulse.log" 2>&1 &
    dt_track $!
    dt_wait 10 "the sound server" eval 'pactl info >/dev/null 2>&1'
    le_upower

    # A user's first run: no file of their own, so the system's is read (the XDG rule, /etc/xdg by default).
    [ ! -e "$DT_INI" ] || dt_fail "the first run has a settings file already"
    dt_start XDG_CONFIG_DIRS=
    le_menu "$DT_PREFS"
    dt_wait 10 "the preferences window" le_shown 289 335
    sleep 3
    ! grep "^kestrune: box " "$DT_ART/kestrune.log" || dt_fail "the first opening of Prefs showed a box"
    le_windows | grep -v " 289 335$" && dt_fail "a window besides Prefs is shown"
    dt_shot prefs-first-run
    # The keep-awake key's box (ComboBox2, at 8,106 in the window) read off the screen.
    read -r w _ <<<"$(le_windows | grep " 289 335$")"
    # xwininfo's corner is on the screen; the window manager's frame lies around it.
    x=$(xwininfo -id "$w" | sed -n 's/^ *Absolute upper-left X: *//p') y=$(xwininfo -id "$w" | sed -n 's/^ *Absolute upper-left Y: *//p')
    convert "$DT_ART/prefs-first-run.png" -crop "52x17+$((x + 10))+$((y + 108))" +repage -resize 300% "$DT_ART/key.png"
    key=$(tesseract "$DT_ART/key.png" - --psm 7 -c tessedit_char_whitelist=0123456789ABCDEF 2>/dev/null | tr -d '[:space:]')
    [ "$key" = 88 ] || dt_fail "the keep-awake key's box shows '$key', not 88"
    le_quit
    [ "$(tr -d '\r' <"$DT_INI" | sed -n 's/^ComboBox2.Text=//p')" = 88 ] || dt_fail "Quit wrote no ComboBox2.Text=88 to $DT_INI"
    cmp -s /etc/xdg/kestrune/kestrune.ini "$repo/packaging/linux/kestrune.ini" || dt_fail "the system's settings file changed"

    printf '[Form1]\nPwrFailDelay1.Text=1\nPowerMonitor1.Checked=TRUE\n' >"$DT_INI"
    dt_start
    le_set_on_battery true
    dt_wait 10 "the alarm" eval 'grep -q "sound .*Alarm.wav" "$DT_ART/kestrune.log"'
    grep -qF "sound /usr/bin/../share/kestrune/Alarm.wav: playing" "$DT_ART/kestrune.log" ||
        dt_fail "the installed program did not play its own Alarm.wav: $(grep sound "$DT_ART/kestrune.log")"
    le_set_on_battery false
    le_quit
) >"$work/run.log" 2>&1 || fail "the installed program: $(tail -15 "$work/run.log")"

DEBIAN_FRONTEND=noninteractive apt-get remove -y kestrune >"$work/remove.log" 2>&1 ||
    fail "apt-get remove: $(tail -20 "$work/remove.log")"
# Remove keeps the configuration file, purge takes it.
[ -f /etc/xdg/kestrune/kestrune.ini ] || fail "apt-get remove took the system's settings file"
DEBIAN_FRONTEND=noninteractive apt-get purge -y kestrune >>"$work/remove.log" 2>&1 ||
    fail "apt-get purge: $(tail -20 "$work/remove.log")"
installed=0
status=$(dpkg-query -W -f='${Status}' kestrune 2>/dev/null)
[ -z "$status" ] || [[ $status == *not-installed* ]] || fail "dpkg still lists kestrune as '$status'"
left=$(while read -r f; do
    [ -d "$f" ] && [ ! -L "$f" ] && continue
    [ -e "$f" ] || [ -L "$f" ] && echo "$f"
done <<<"$files")
for d in /usr/share/kestrune /usr/share/doc/kestrune /etc/xdg/kestrune; do [ -e "$d" ] && left+=" $d"; done
[ -z "$left" ] || fail "apt-get remove left: $left"
echo "PASS: release.deb ($deb)"
