#!/usr/bin/env bash
# setup_footprint.sh - what each set of scripts/setup.sh brings onto a minimal Debian 12: packages, download and
# installed size, from apt-get in a fresh debootstrap (minbase) chroot, where nothing is really installed.
#
#   tools/setup_footprint.sh [CHROOT]   (as root; needs debootstrap; makes CHROOT, default /tmp/kes-minbase, once)
#
# Prints a Markdown table for the README.
set -euo pipefail
root=${1:-/tmp/kes-minbase}
here=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "setup_footprint.sh: run as root (chroot)" >&2; exit 1; }
mirror=http://deb.debian.org/debian
if [ ! -x "$root/usr/bin/apt-get" ]; then
    command -v debootstrap >/dev/null || { echo "setup_footprint.sh: apt-get install debootstrap first" >&2; exit 1; }
    timeout 1200 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
        { tail -5 "$root.log" >&2; exit 1; }
fi
# The same suites as the machine the commands run on: the point release and its updates.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
chroot "$root" apt-get update -qq >/dev/null

echo "| command | set | packages | download | installed |"
echo "|---|---|---:|---:|---:|"
row() {
    local cmd=$1 out n get size
    shift
    # --assume-no: apt works out and prints the whole transaction, then installs nothing.
    out=$(LC_ALL=C chroot "$root" apt-get install --no-install-recommends --assume-no \
        $(bash "$here/scripts/setup.sh" --list "$@") 2>&1 || true)
    n=$(sed -n 's/^\([0-9]*\) upgraded, \([0-9]*\) newly installed.*/\2/p' <<<"$out")
    get=$(sed -n 's/^Need to get \([^ ]* [kMG]\{0,1\}B\).*/\1/p' <<<"$out")
    size=$(sed -n 's/^After this operation, \([^ ]* [kMG]\{0,1\}B\) .*/\1/p' <<<"$out")
    [ -n "$n" ] || { echo "setup_footprint.sh: apt-get said: $(tail -5 <<<"$out")" >&2; exit 1; }
    echo "| \`$cmd\` | $* | $n | $get | $size |"
}
row "run.sh" run-windows
row "run.sh --headless" run-windows headless
row "run.sh --linux" run-linux
row "run.sh --linux --headless" run-linux headless desktop
row "release.sh" release
row "bench.sh" bench
row "test.sh" test
