#!/usr/bin/env bash
# run.sh - installs what it needs, builds Kestrune.exe and runs it under Wine
# (--linux: builds the native kestrune and runs it on the current X display).
# On a desktop it uses the current display; with no display it says so and, with
# --headless, runs on a private Xvfb display instead (for --linux with openbox and a tray).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
linux=0 headless=0
for arg in "$@"; do
  case "$arg" in
    --linux) linux=1 ;;
    --headless) headless=1 ;;
    *) echo "usage: $0 [--linux] [--headless]"; exit 2 ;;
  esac
done

if [ "$linux" = 1 ]; then
  cmake --preset linux >/dev/null
  cmake --build build/linux -j"$(nproc 2>/dev/null || echo 2)"
else
  cmake --preset win64 >/dev/null
  cmake --build build/win64 -j"$(nproc 2>/dev/null || echo 2)"
fi

source tests/desktop.sh
dt_begin run
if [ -z "${DISPLAY:-}" ]; then
  if [ "$headless" != 1 ]; then
    echo "No display (DISPLAY is not set): Kestrune is a tray program and needs one."
    echo "Run it on a desktop session, or headless on a private X server with:"
    echo "    $0 ${1:+$1 }--headless"
    exit 1
  fi
  dt_start_xvfb
  if [ "$linux" = 1 ]; then
    # A window manager and a notification area, as a desktop has them.
    dt_start_wm
    dt_start_tray
  fi
  echo "Headless: Kestrune runs on Xvfb $DISPLAY; see it with: DISPLAY=$DISPLAY import -window root shot.png"
fi

# The program runs in the foreground; the private display, if any, goes when it ends.
if [ "$linux" = 1 ]; then
  echo "kestrune runs; its icon is in the tray. Settings: ~/.config/kestrune/kestrune.ini. Quit from the tray menu."
  build/linux/kestrune
  exit $?
fi

export WINEPREFIX="${WINEPREFIX:-$HOME/.kestrune-wine}"
dt_wine_env
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "Preparing the Wine prefix $WINEPREFIX (once)..."
  dt_boot_prefix "$WINEPREFIX" >/dev/null || { rm -rf "$WINEPREFIX"; echo "wineboot failed"; exit 1; }
  # Wine's own fonts give the windows the metrics they were laid out for.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
mkdir -p "$WINEPREFIX/drive_c/Kestrune"
cp build/win64/Kestrune.exe "$WINEPREFIX/drive_c/Kestrune/"
echo "Kestrune runs; its icon is in the tray (Wine's own tray window if the desktop has none)."
echo "Settings: $WINEPREFIX/drive_c/Kestrune/Kestrune.ini (written when it ends). Quit from the tray menu."
"$DT_WINE" 'C:\Kestrune\Kestrune.exe'
