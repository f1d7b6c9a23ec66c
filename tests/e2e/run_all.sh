#!/usr/bin/env bash
# Runs every end-to-end scenario (or those named) against a win64 build; the last line is "N passed, N failed".
# usage: run_all.sh [BUILD_DIR] [SCENARIO...]     BUILD_DIR defaults to $KES_WIN64_DIR, then build/win64
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
E2E_NAME=run_all

build=${KES_WIN64_DIR:-$here/../../build/win64}
if [ $# -gt 0 ] && [ -d "$1" ]; then build=$1; shift; fi
if [ $# -gt 0 ]; then
    scenarios=()
    for name in "$@"; do scenarios+=("$here/scenarios/${name%.sh}.sh"); done
else
    scenarios=("$here"/scenarios/*.sh)
fi
e2e_check_tools

# One booted prefix for the whole run; every scenario copies it.
template=$(mktemp -d "${TMPDIR:-/tmp}/kes-e2e-template.XXXXXX")
trap 'bash "$here/template.sh" remove "$template"; rm -rf "$template"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
bash "$here/template.sh" create "$template" || { echo "0 passed, ${#scenarios[@]} failed"; exit 1; }
export KES_E2E_TEMPLATE=$template

passed=0 failed=0 failures=()
for script in "${scenarios[@]}"; do
    name=$(basename "$script" .sh)
    if [ ! -f "$script" ]; then
        echo "FAIL: $name: no such scenario" >&2
        failed=$((failed + 1)) failures+=("$name")
        continue
    fi
    # The time-out's TERM lets the scenario's own trap clean up; KILL follows only if that hangs.
    if timeout -k 30 300 bash "$script" "$build"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1)) failures+=("$name")
    fi
done
[ "$failed" -eq 0 ] || echo "failed: ${failures[*]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
