#!/usr/bin/env bash
# run_scenario.sh SCENARIO [KESTRUNE_BINARY] - runs one Linux end-to-end scenario by name.
exec bash "$(dirname "$0")/scenarios/${1%.sh}.sh" "${@:2}"
