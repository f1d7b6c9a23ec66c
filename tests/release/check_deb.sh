#!/usr/bin/env bash
# check_deb.sh LINUX_BUILD_DIR - the Debian package on this machine: lintian finds no error, it depends on xdg-utils
# (the default saver command), apt-get installs it with what it needs, the installed kestrune prints its version,
# runs on Xvfb from /usr/bin and sounds its own alarm, and apt-get remove leaves nothing of it behind. Installing
# needs root (the test command runs as root in CI).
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
for t in lintian apt-get dpkg-deb; do command -v "$t" >/dev/null || fail "missing $t"; done

work=$(mktemp -d /tmp/kes-deb.XXXXXX)
installed=0
cleanup() {
    [ "$installed" = 0 ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y kestrune >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

deb=$(bash "$repo/packaging/linux/build_deb.sh" "$build" "$work/dist") || fail "build_deb.sh failed"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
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

# The desktop harness of the Linux scenarios, with its work files beside a link to the installed program;
# the program itself runs from /usr/bin, with nothing beside it and an empty working folder.
ln -s /usr/bin/kestrune "$work/kestrune"
(
    source "$repo/tests/linux-e2e/lib.sh"
    le_begin installed "$work/kestrune"
    LE_BIN=/usr/bin/kestrune
    pulseaudio -n --load="module-null-sink sink_name=alarm" --load=module-native-protocol-unix \
        --exit-idle-time=-1 --daemonize=no >"$LE_ART/pulse.log" 2>&1 &
    LE_PIDS+=($!)
    le_wait 10 "the sound server" eval 'pactl info >/dev/null 2>&1'
    le_upower
    printf '[Form1]\nPwrFailDelay1.Text=1\nPowerMonitor1.Checked=TRUE\n' >"$LE_INI"
    le_start
    le_set_on_battery true
    le_wait 10 "the alarm" eval 'grep -q "sound .*Alarm.wav" "$LE_ART/kestrune.log"'
    grep -qF "sound /usr/bin/../share/kestrune/Alarm.wav: playing" "$LE_ART/kestrune.log" ||
        le_fail "the installed program did not play its own Alarm.wav: $(grep sound "$LE_ART/kestrune.log")"
    le_set_on_battery false
    le_quit
) >"$work/run.log" 2>&1 || fail "the installed program: $(tail -15 "$work/run.log")"

DEBIAN_FRONTEND=noninteractive apt-get remove -y kestrune >"$work/remove.log" 2>&1 ||
    fail "apt-get remove: $(tail -20 "$work/remove.log")"
installed=0
status=$(dpkg-query -W -f='${Status}' kestrune 2>/dev/null)
[ -z "$status" ] || [[ $status == *not-installed* ]] || fail "dpkg still lists kestrune as '$status'"
left=$(while read -r f; do
    [ -d "$f" ] && [ ! -L "$f" ] && continue
    [ -e "$f" ] || [ -L "$f" ] && echo "$f"
done <<<"$files")
for d in /usr/share/kestrune /usr/share/doc/kestrune; do [ -e "$d" ] && left+=" $d"; done
[ -z "$left" ] || fail "apt-get remove left: $left"
echo "PASS: release.deb ($deb)"
