#!/usr/bin/env bash
# run.sh - installs what it needs, builds Kestrune.exe and runs it under Wine
# (--linux: builds the native kestrune and runs it on the current X display).
# On a desktop it uses the current display; with no display it says so and, with
# --headless, runs on a private Xvfb display instead (for --linux with openbox and a tray).
# It ends quietly when Kestrune is quit or the run is stopped (Ctrl+C, SIGTERM), and says FAIL only when
# something failed.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=0 headless=0
for arg in "$@"; do
  case "$arg" in
    --linux) linux=1 ;;
    --headless) headless=1 ;;
    *) echo "usage: $0 [--linux] [--headless]"; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ] && [ "$headless" != 1 ]; then
  echo "No display (DISPLAY is not set): Kestrune is a tray program and needs one."
  echo "Run it on a desktop session, or headless on a private X server with:"
  echo "    $0 ${1:+$1 }--headless"
  exit 1
fi
need=(run-windows)
[ "$linux" = 1 ] && need=(run-linux)
if [ "$headless" = 1 ]; then
  need+=(headless)
  [ "$linux" = 1 ] && need+=(desktop)
fi
bash scripts/setup.sh "${need[@]}"

if [ "$linux" = 1 ]; then
  bash scripts/build.sh linux
else
  bash scripts/build.sh win64
fi

source tests/desktop.sh
dt_begin run
# A stop by the user is no failure.
trap 'exit 0' INT TERM
if [ -z "${DISPLAY:-}" ]; then
  dt_start_xvfb
  if [ "$linux" = 1 ]; then
    # A window manager and a notification area, as a desktop has them.
    dt_start_wm
    dt_start_tray
  fi
  echo "Headless: Kestrune runs on Xvfb $DISPLAY; see it with: DISPLAY=$DISPLAY import -window root shot.png"
fi

# run_program COMMAND...: runs Kestrune until it is quit or the run is stopped; the private display, if any,
# goes when it ends. It runs in the background so that a stop reaches this script at once: the script then
# asks Kestrune to end (SIGTERM, on which the native program saves its settings) and waits for it.
run_program() {
  "$@" &
  program=$!
  stopped=0
  trap 'stopped=1; kill -TERM "$program" 2>/dev/null' INT TERM
  local rc=0
  while :; do
    wait "$program" && rc=0 || rc=$?
    dt_alive "$program" || break
  done
  trap - INT TERM
  [ "$stopped" = 0 ] || exit 0
  [ "$rc" = 0 ] || dt_fail "Kestrune ended with status $rc"
  exit 0
}

if [ "$linux" = 1 ]; then
  echo "kestrune runs; its icon is in the tray. Settings: ~/.config/kestrune/kestrune.ini. Quit from the tray menu."
  run_program build/linux/kestrune
fi

export WINEPREFIX="${WINEPREFIX:-$HOME/.kestrune-wine}"
dt_wine_env
# On a private display, Wine's own programs end before it does.
[ "$headless" != 1 ] || dt_end_wine_at_exit
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "Preparing the Wine prefix $WINEPREFIX (once)..."
  dt_boot_prefix "$WINEPREFIX" >/dev/null || { rm -rf "$WINEPREFIX"; dt_fail "wineboot failed"; }
  # Wine's own fonts give the windows the metrics they were laid out for.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
mkdir -p "$WINEPREFIX/drive_c/Kestrune"
cp build/win64/Kestrune.exe "$WINEPREFIX/drive_c/Kestrune/"
echo "Kestrune runs; its icon is in the tray (Wine's own tray window if the desktop has none)."
echo "Settings: $WINEPREFIX/drive_c/Kestrune/Kestrune.ini (written when it ends). Quit from the tray menu."
run_program "$DT_WINE" 'C:\Kestrune\Kestrune.exe'
