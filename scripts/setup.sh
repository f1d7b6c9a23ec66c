#!/usr/bin/env bash
# setup.sh - installs what building and testing Kestrune needs on Debian (run as root or with sudo).
set -euo pipefail

packages=(build-essential cmake googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev
          mingw-w64 wine64 fonts-wine xvfb xdotool imagemagick x11-utils tesseract-ocr
          util-linux mount
          pkg-config qt6-base-dev libx11-dev libxtst-dev libxss-dev libcanberra-dev
          qt6-qpa-plugins openbox trayer dbus python3-dbusmock libglib2.0-bin sox xcompmgr
          x11-session-utils x11-xserver-utils fonts-urw-base35
          pulseaudio pulseaudio-utils libcanberra-pulse
          nsis zip dpkg-dev lintian
          sway waybar grim libwayland-dev libxkbcommon-dev wayland-protocols
          plasma-wayland-protocols qt6-wayland weston kwin-wayland mutter)
packages+=(xfce4-panel xfwm4 xfconf gnome-shell gnome-shell-extension-appindicator gjs)  # XFCE and GNOME tray tests

# The Wayland tests run their session as this user: sway refuses root, and the session bus needs a user the
# system knows.
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if ! id kestrune-e2e >/dev/null 2>&1; then
    $SUDO useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin kestrune-e2e
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
