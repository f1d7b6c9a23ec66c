#!/usr/bin/env bash
# run_linux.sh - runs the backend conformance cases on the Linux backend on a private Xvfb display
# with a window manager.
#
# Usage: tests/conformance/run_linux.sh [build/linux/linux_conformance]
# Exit status: the runner's (0 = every case passed or was skipped with its reason).
set -u

exe=${1:-build/linux/linux_conformance}
source "$(dirname "$0")/../desktop.sh"
[ -x "$exe" ] || { echo "run_linux: no $exe (build the linux preset)" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kes-conformance.XXXXXX")
remove_scratch() { rm -rf "$scratch"; }
dt_artifacts linux.conformance "$(dirname "$exe")"
dt_begin linux.conformance
dt_sanitizer_watch "$exe"
DT_FINAL_HOOKS+=(remove_scratch)
dt_watchdog 100
# The instance locks and anything else per session in a folder of this run alone.
mkdir -m 700 "$scratch/run" "$scratch/home"
export XDG_RUNTIME_DIR=$scratch/run HOME=$scratch/home TMPDIR=$scratch
unset DBUS_SESSION_BUS_ADDRESS
dt_start_xvfb
dt_start_wm
timeout 90 "$exe"
