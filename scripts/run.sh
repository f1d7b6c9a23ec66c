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

if [ -z "${DISPLAY:-}" ]; then
  if [ "$headless" != 1 ]; then
    echo "No display (DISPLAY is not set): Kestrune is a tray program and needs one."
    echo "Run it on a desktop session, or headless on a private X server with:"
    echo "    $0 ${1:+$1 }--headless"
    exit 1
  fi
  display=:87
  Xvfb "$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
  pids=($!)
  trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if [ "$linux" = 1 ]; then
    # A window manager and a notification area, as a desktop has them.
    openbox >/dev/null 2>&1 & pids+=($!)
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 & pids+=($!)
    sleep 1
  fi
  echo "Headless: Kestrune runs on Xvfb $display; see it with: DISPLAY=$display import -window root shot.png"
fi

if [ "$linux" = 1 ]; then
  echo "kestrune runs; its icon is in the tray. Settings: ~/.config/kestrune/kestrune.ini. Quit from the tray menu."
  build/linux/kestrune
  exit $?
fi

export WINEPREFIX="${WINEPREFIX:-$HOME/.kestrune-wine}"
export WINEDEBUG=-all
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "Preparing the Wine prefix $WINEPREFIX (once)..."
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  # Wine's own fonts give the windows the metrics they were laid out for; for the designs'
  # "MS Sans Serif", whose narrow Windows metrics Wine lacks, a narrow face keeps the labels whole.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' \
    /t REG_SZ /d 'Nimbus Sans Narrow' /f >/dev/null 2>&1 || true
fi
mkdir -p "$WINEPREFIX/drive_c/Kestrune"
cp build/win64/Kestrune.exe "$WINEPREFIX/drive_c/Kestrune/"
echo "Kestrune runs; its icon is in the tray (Wine's own tray window if the desktop has none)."
echo "Settings: $WINEPREFIX/drive_c/Kestrune/Kestrune.ini (written when it ends). Quit from the tray menu."
/usr/lib/wine/wine64 'C:\Kestrune\Kestrune.exe'
