#!/usr/bin/env bash
# build.sh [PRESET...] - configures and builds the given presets; by default every one the test command needs:
# both Windows programs, the host tests with the end-to-end tests registered, the same under AddressSanitizer
# and UBSan with the settings-file fuzzer, and the native Linux program, also under the two sanitizers
# (build/win64, build/win32, build/native, build/asan, build/linux, build/linux-asan). KES_JOBS=N caps the
# parallel jobs (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
jobs=$(kes_jobs)
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(win64 win32 native-e2e native-asan-e2e linux linux-asan)
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
done
