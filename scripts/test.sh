#!/usr/bin/env bash
# test.sh - installs what it needs, builds, and runs every test: the unit tests on the simulated platform;
# the end-to-end tests of Kestrune.exe under Wine and of the native Linux kestrune, each on its own Xvfb
# display, and of kestrune in headless Wayland sessions (sway, KWin, GNOME Shell, weston); the Windows backend's self-test
# under Wine; then the unit tests again under AddressSanitizer and UBSan, a bounded run of the settings-file
# fuzzer and, side by side, the Linux and Wayland scenarios against kestrune built with both sanitizers. The release files are built too (scripts/release.sh, quick once the programs are built), and the
# native tests check the installer under Wine and the Debian package on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/setup.sh test
bash scripts/build.sh
bash scripts/release.sh
status=0
ctest --test-dir build/native --output-on-failure --timeout 600 || status=1
ctest --test-dir build/asan --output-on-failure --timeout 600 -j"$(kes_jobs)" || status=1
exit $status
