#!/usr/bin/env bash
# setup.sh - installs on Debian the packages a command needs, nothing more (run as root or with sudo).
#
#   setup.sh [SET...]          with no SET: test (everything)
#   setup.sh --list [SET...]   prints the packages instead
#
#   run-windows  cross-build Kestrune.exe (64-bit) and run it under Wine          (scripts/run.sh)
#   run-linux    build the native kestrune and what it runs on                    (scripts/run.sh --linux)
#   headless     a private X server                                               (run.sh --headless)
#   desktop      a window manager and a tray on it, for the native program        (run.sh --linux --headless)
#   release      both Windows builds, the installer, the zips, the Debian package (scripts/release.sh)
#   bench        the Windows builds and what scripts/bench.sh measures with
#   test         all of the above and every test tool; also makes the test user   (scripts/test.sh)
#
# The README says roughly how much each set brings onto a minimal Debian 12 (tools/setup_footprint.sh).
set -euo pipefail

declare -A sets
sets[run-windows]="cmake make g++-mingw-w64-x86-64-posix wine64 fonts-wine fonts-urw-base35"
sets[run-linux]="build-essential cmake pkg-config qt6-base-dev libx11-dev libxtst-dev libxinerama-dev libcanberra-dev
    libwayland-dev libxkbcommon-dev wayland-protocols plasma-wayland-protocols libglib2.0-dev
    qt6-wayland xdg-utils fonts-urw-base35"
sets[headless]="xvfb x11-utils"
sets[desktop]="openbox trayer xdotool"
sets[release]="${sets[run-linux]} cmake make mingw-w64 nsis zip dpkg-dev"
# What the end-to-end harness of Kestrune.exe needs (tests/e2e/lib.sh), which bench.sh runs on.
wine_e2e="wine64 fonts-wine fonts-urw-base35 xvfb xdotool imagemagick x11-utils"
sets[bench]="cmake make mingw-w64 $wine_e2e heaptrack"
sets[test]="${sets[release]} ${sets[headless]} ${sets[desktop]} $wine_e2e heaptrack
    googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev
    tesseract-ocr util-linux mount
    qt6-qpa-plugins dbus python3-dbusmock libglib2.0-bin sox xcompmgr
    x11-session-utils x11-xserver-utils pulseaudio pulseaudio-utils libcanberra-pulse
    lintian appstream desktop-file-utils unzip
    sway waybar grim weston kwin-wayland kwin-x11 mutter xserver-xorg-core xserver-xorg-video-dummy
    xfce4-panel xfwm4 xfconf gnome-shell gnome-shell-extension-appindicator gnome-session-bin gnome-settings-daemon
    gjs libfaketime"
# bench/soak.sh: the X resources each client holds.
sets[bench]+=" xrestop"
sets[test]+=" xrestop"

usage() {
    sed -n '4,14p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
list=0
[ "${1:-}" != --list ] || { list=1; shift; }
[ $# -gt 0 ] || set -- test
wanted=()
for s in "$@"; do
    [ -n "${sets[$s]+x}" ] || { echo "setup.sh: no set named '$s'" >&2; usage; }
    read -r -a names <<<"$(echo ${sets[$s]})"
    wanted+=("${names[@]}")
done

if [ "$list" = 1 ]; then
    printf '%s\n' "${wanted[@]}" | sort -u
    exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Wayland tests run their session as this user: sway refuses root, and the session bus needs a user the
# system knows. Nothing but the tests needs it.
if [[ " $* " == *" test "* ]] && ! id kestrune-e2e >/dev/null 2>&1; then
    $SUDO useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin kestrune-e2e
fi
