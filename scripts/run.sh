#!/usr/bin/env bash
# run.sh - installs what it needs, builds Kestrune.exe and runs it under Wine
# (--linux: builds the native kestrune and runs it on the current X display).
# On a desktop it uses the current display; with no display it says so and, with
# --headless, runs on a private Xvfb display instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${1:-}" = "--linux" ]; then
  cmake --preset linux >/dev/null
  cmake --build build/linux -j"$(nproc 2>/dev/null || echo 2)"
  if [ -z "${DISPLAY:-}" ]; then
    echo "No display (DISPLAY is not set): kestrune is a tray program for an X11 desktop session."
    exit 1
  fi
  echo "kestrune runs; its icon is in the tray. Settings: ~/.config/kestrune/kestrune.ini. Quit from the tray menu."
  exec build/linux/kestrune
fi
cmake --preset win64 >/dev/null
cmake --build build/win64 -j"$(nproc 2>/dev/null || echo 2)"

if [ -z "${DISPLAY:-}" ]; then
  if [ "${1:-}" != "--headless" ]; then
    echo "No display (DISPLAY is not set): Kestrune is a tray program and needs one."
    echo "Run it on a desktop session, or headless on a private X server with:"
    echo "    ./scripts/run.sh --headless"
    exit 1
  fi
  display=:87
  Xvfb "$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  echo "Headless: Kestrune runs on Xvfb $display; see it with: DISPLAY=$display import -window root shot.png"
fi

export WINEPREFIX="${WINEPREFIX:-$HOME/.kestrune-wine}"
export WINEDEBUG=-all
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "Preparing the Wine prefix $WINEPREFIX (once)..."
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  # Wine's own fonts give the windows the metrics they were laid out for.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
mkdir -p "$WINEPREFIX/drive_c/Kestrune"
cp build/win64/Kestrune.exe "$WINEPREFIX/drive_c/Kestrune/"
echo "Kestrune runs; its icon is in the tray (Wine's own tray window if the desktop has none)."
echo "Settings: $WINEPREFIX/drive_c/Kestrune/Kestrune.ini (written when it ends). Quit from the tray menu."
/usr/lib/wine/wine64 'C:\Kestrune\Kestrune.exe'
