#!/usr/bin/env bash
# make_linux_icons.sh - writes the Linux program's theme icons (src/resources/linux/icons) from the 16 px
# picture in src/resources/Kestrune.ico, each pixel a square block so the picture stays sharp (needs ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."
ico=src/resources/Kestrune.ico
index=$(identify -format '%p %wx%h\n' "$ico" | awk '$2 == "16x16" { print $1; exit }')
[ -n "$index" ] || { echo "make_linux_icons.sh: $ico has no 16 x 16 picture" >&2; exit 1; }
mkdir -p src/resources/linux/icons
for size in 16 32 48 64 128 256; do
    convert "$ico[$index]" -filter point -resize "${size}x${size}" -strip \
        -define png:exclude-chunks=date,time "src/resources/linux/icons/kestrune-$size.png"
done
