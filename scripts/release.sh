#!/usr/bin/env bash
# release.sh - builds the release files into dist/: the Windows installer (64-bit), a portable zip per Windows
# architecture, the Debian package and SHA256SUMS. File times are SOURCE_DATE_EPOCH's (by default the last
# commit's), so the same sources give the same bytes; see the README for what is not reproducible.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
bash scripts/build.sh win64 win32 linux >/dev/null
version=$(cat build/win64/version.txt)
for preset in win32 linux; do
    [ "$(cat "build/$preset/version.txt")" = "$version" ] || { echo "release.sh: build/$preset is of another version" >&2; exit 1; }
done

rm -rf dist
mkdir -p dist
bash packaging/windows/build_installer.sh build/win64 "dist/Kestrune-$version-win64-setup.exe"

# A zip's entries in a fixed order with fixed times and modes, no extra fields (-X), no folder entries (-D).
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for arch in win64 win32; do
    folder=$stage/$arch/Kestrune
    mkdir -p "$folder"
    cp "build/$arch/Kestrune.exe" src/resources/Alarm.wav "$folder/"
    sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e 's/$/\r/' packaging/windows/ReadMe.txt >"$folder/ReadMe.txt"
    sed -e 's/$/\r/' LICENSE >"$folder/LICENSE.txt"
    chmod 644 "$folder"/*
    touch -d "@$SOURCE_DATE_EPOCH" "$folder"/*
    (cd "$stage/$arch" && TZ=UTC zip -q -X -D "$OLDPWD/dist/Kestrune-$version-$arch-portable.zip" \
        Kestrune/Kestrune.exe Kestrune/Alarm.wav Kestrune/ReadMe.txt Kestrune/LICENSE.txt)
done

bash packaging/linux/build_deb.sh build/linux dist >/dev/null
(cd dist && sha256sum -- * >SHA256SUMS)
echo "dist/ (Kestrune $version):"
(cd dist && ls -l --time-style=+ -- *)
