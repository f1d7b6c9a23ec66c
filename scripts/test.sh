#!/usr/bin/env bash
# test.sh - installs what it needs, builds, and runs every test: the unit tests on the
# simulated platform and the end-to-end tests of Kestrune.exe under Wine on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir build/native --output-on-failure --timeout 600
