#!/usr/bin/env bash
# e2e_rounds.sh - runs every end-to-end suite (Kestrune.exe under Wine, the native program on X11 and in Wayland
# sessions: label e2e; then the X11 and Wayland ones again under the sanitizers, side by side as the test command
# runs them: label asan) N times in a row on a built tree and stops at the first failure: a scenario that fails
# one run in N shows up here, not in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs=$(kes_jobs)
rounds=${1:-5}
for i in $(seq 1 "$rounds"); do
    echo "== round $i of $rounds ($(date -u +%H:%M:%S))"
    ctest --test-dir build/native -L e2e --output-on-failure --timeout 600
    ctest --test-dir build/asan -L asan --output-on-failure --timeout 600 -j"$jobs"
done
echo "== $rounds rounds, no failure"
