#!/usr/bin/env bash
# run_scenario.sh SCENARIO KESTRUNE_BINARY - runs one Linux end-to-end scenario (ctest's entry).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
bin=$2
[[ "$bin" = /* ]] || bin=$PWD/$bin  # the program runs from a folder of its own
# A scenario that needs other screens says so in a line "# xvfb: SCREEN ARGUMENTS".
LE_XVFB=$(sed -n 's/^# xvfb: //p' "$here/scenarios/$1.sh")
le_begin "$1" "$bin"
source "$here/scenarios/$1.sh"
le_log "PASS $1"
