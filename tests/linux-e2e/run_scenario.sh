#!/usr/bin/env bash
# run_scenario.sh SCENARIO KESTRUNE_BINARY - runs one Linux end-to-end scenario (ctest's entry).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
le_begin "$1" "$2"
source "$here/scenarios/$1.sh"
le_log "PASS $1"
