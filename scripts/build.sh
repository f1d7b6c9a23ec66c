#!/usr/bin/env bash
# build.sh - builds the host tests, the same tests under AddressSanitizer and UBSan with the settings-file
# fuzzer, and both Windows programs (build/native, build/asan, build/win64, build/win32).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset win64 >/dev/null
cmake --build build/win64 -j"$jobs"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j"$jobs"
cmake --preset native -DKES_WIN64_DIR="$PWD/build/win64" >/dev/null
cmake --build build/native -j"$jobs"
cmake --preset native-asan >/dev/null
cmake --build build/asan -j"$jobs"
