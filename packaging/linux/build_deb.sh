#!/usr/bin/env bash
# build_deb.sh - makes the Debian package from a linux build folder: its install tree under /usr, dependencies
# from dpkg-shlibdeps, then dpkg-deb. Times are SOURCE_DATE_EPOCH's, by default the last commit's.
# usage: build_deb.sh LINUX_BUILD_DIR OUTDIR   (prints the package's path)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
outdir=$(cd "$2" && pwd)
version=$(cat "$build/version.txt")
arch=$(dpkg --print-architecture)
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)}
maintainer=${KES_MAINTAINER:-The Kestrune developers <kestrune@users.noreply.github.com>}
for t in dpkg-deb dpkg-shlibdeps; do
    command -v "$t" >/dev/null || { echo "build_deb.sh: $t is missing (apt-get install dpkg-dev)" >&2; exit 1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
umask 022
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
# As Debian's own packages are stripped: the compiler's notes and comments go too.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/kestrune"
# The install rules copy the autostart entry under the prefix. The package links it from /etc instead: a link is
# no configuration file, so apt-get remove takes it away with the program, and a user turns it off with a copy
# in ~/.config/autostart that says Hidden=true.
rm -r "$root/usr/etc"
mkdir -p "$root/etc/xdg/autostart"
ln -s /usr/share/applications/kestrune.desktop "$root/etc/xdg/autostart/kestrune.desktop"
# The system's default settings, read while a user has no settings file of their own: a keep-awake key, so
# that the first opening of Prefs finds one it can read. A configuration file: an upgrade keeps an
# administrator's changes, and purge removes it.
mkdir -p "$root/etc/xdg/kestrune"
cp "$here/kestrune.ini" "$root/etc/xdg/kestrune/kestrune.ini"

doc=$root/usr/share/doc/kestrune
mkdir -p "$doc"
cp "$here/copyright" "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@MAINTAINER@/$maintainer/" \
    -e "s/@DATE@/$(date -u -R -d "@$epoch")/" "$here/changelog.in" | gzip -9n >"$doc/changelog.gz"

mkdir -p "$root/usr/share/man/man1"
sed "s/@VERSION@/$version/" "$here/kestrune.1" | gzip -9n >"$root/usr/share/man/man1/kestrune.1.gz"

# dpkg-shlibdeps wants to run in a source tree: a control file naming the package is enough.
mkdir -p "$stage/debian"
printf 'Source: kestrune\n\nPackage: kestrune\nArchitecture: any\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O -e root/usr/bin/kestrune 2>"$stage/shlibdeps.log" | sed -n 's/^shlibs:Depends=//p') ||
    { cat "$stage/shlibdeps.log" >&2; exit 1; }
[ -n "$depends" ] || { echo "build_deb.sh: dpkg-shlibdeps found no dependencies" >&2; cat "$stage/shlibdeps.log" >&2; exit 1; }
# Beside the libraries: the default saver command (xdg-screensaver) and the opening of a saver file (xdg-open).

mkdir -p "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<CONTROL
Package: kestrune
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends, xdg-utils
Recommends: qt6-wayland
Section: utils
Priority: optional
Description: tray tool that keeps the desktop awake and starts the screen saver
 Kestrune lives in the notification area. About once a minute it presses a
 harmless key so the desktop's own idle timer never fires, and it starts the
 screen saver itself: after a chosen number of minutes without mouse movement,
 or at once on a global hotkey. It can sound an alarm when mains power fails.
 It runs in an X11 or a Wayland session.
CONTROL
echo /etc/xdg/kestrune/kestrune.ini >"$root/DEBIAN/conffiles"
(cd "$root" && find . -type f ! -path './DEBIAN/*' ! -path './etc/*' | sed 's|^\./||' | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/"*
find "$root" -exec touch -h -d "@$epoch" {} +

deb=$outdir/kestrune_${version}_$arch.deb
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
