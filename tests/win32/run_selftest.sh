#!/usr/bin/env bash
# run_selftest.sh - runs the Windows backend's self-test under Wine on a private Xvfb display.
#
# Usage: tests/win32/run_selftest.sh [build/win64/backend_selftest.exe]
# Exit status: the self-test's (0 = every check passed).
set -u

exe=${1:-build/win64/backend_selftest.exe}
source "$(dirname "$0")/../desktop.sh"
[ -f "$exe" ] || { echo "run_selftest: no $exe" >&2; exit 2; }
[ -x "$DT_WINE" ] || { echo "run_selftest: no $DT_WINE" >&2; exit 2; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/kes-selftest.XXXXXX")
remove_prefix() { rm -rf "$prefix"; }
dt_artifacts win32.backend_selftest "$(dirname "$exe")"
dt_begin win32.backend_selftest
export WINEPREFIX=$prefix
dt_end_wine_at_exit
DT_FINAL_HOOKS+=(remove_prefix)
dt_watchdog 360
dt_start_xvfb
dt_wine_env
timeout 180 "$DT_WINE" wineboot -i >/dev/null 2>&1
timeout 300 "$DT_WINE" "$exe"
