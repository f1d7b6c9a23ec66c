#!/usr/bin/env bash
# build.sh - builds the host tests, the same tests under AddressSanitizer and UBSan with the
# settings-file fuzzer, both Windows programs and the native Linux one, also under the two sanitizers
# (build/native, build/asan, build/win64, build/win32, build/linux, build/linux-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset win64 >/dev/null
cmake --build build/win64 -j"$jobs"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j"$jobs"
cmake --preset native -DKES_WIN64_DIR="$PWD/build/win64" -DKES_LINUX_DIR="$PWD/build/linux" >/dev/null
cmake --build build/native -j"$jobs"
cmake --preset native-asan -DKES_LINUX_ASAN_DIR="$PWD/build/linux-asan" >/dev/null
cmake --build build/asan -j"$jobs"
cmake --preset linux >/dev/null
cmake --build build/linux -j"$jobs"
cmake --preset linux-asan >/dev/null
cmake --build build/linux-asan -j"$jobs"
