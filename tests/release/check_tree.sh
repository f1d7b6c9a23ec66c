#!/usr/bin/env bash
# check_tree.sh LINUX_BUILD_DIR - what a fresh clone must hold: every picture the README shows is in the
# repository, the README names the build's version, and cmake --install works into a scratch prefix with every installed file (the program aside) a
# copy of a file in the repository, so nothing the install takes is ignored or left uncommitted.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
fail() { echo "FAIL: release.tree: $*" >&2; exit 1; }
[ -d "${1:-}" ] || fail "usage: check_tree.sh LINUX_BUILD_DIR"
build=$(cd "$1" && pwd)
cd "$repo"
git rev-parse --git-dir >/dev/null 2>&1 || fail "not a git checkout: $repo"

problems=()
pictures=$(grep -oE '!\[[^]]*\]\([^)]+\)|<img [^>]*src="[^"]+"' README.md | sed -E 's/.*\(([^)]+)\)$/\1/; s/.*src="([^"]+)"/\1/')
[ -n "$pictures" ] || fail "found no pictures in README.md (has its syntax changed?)"
for p in $pictures; do
    case "$p" in http://* | https://*) continue ;; esac
    if [ ! -f "$p" ]; then
        problems+=("README.md shows $p, which does not exist")
    elif ! git ls-files --error-unmatch -- "$p" >/dev/null 2>&1; then
        problems+=("README.md shows $p, which is not in the repository (ignored or not added)")
    fi
done

# The README names the version it describes, and the release files of that version.
version=$(cat "$build/version.txt")
stale=$(grep -oE '([Kk]estrune[ _-])[0-9]+\.[0-9]+\.[0-9]+' README.md | grep -vE "[ _-]$version\$" | sort -u | tr '\n' ' ')
[ -z "$stale" ] || problems+=("README.md names another version than $version: $stale")
grep -qE "describes Kestrune $version([^0-9.]|\$)" README.md || problems+=("README.md does not say it describes Kestrune $version")

prefix=$(mktemp -d /tmp/kes-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"
tracked=$(git ls-files -z | xargs -0 sha256sum 2>/dev/null | cut -d' ' -f1 | sort -u)
while IFS= read -r f; do
    [ "${f#"$prefix"/}" = bin/kestrune ] && continue
    sum=$(sha256sum <"$f" | cut -d' ' -f1)
    grep -qx "$sum" <<<"$tracked" || problems+=("cmake --install put ${f#"$prefix"/} from a file that is not in the repository")
done < <(find "$prefix" -type f)
[ -x "$prefix/bin/kestrune" ] || problems+=("cmake --install put no bin/kestrune")

if [ ${#problems[@]} -gt 0 ]; then
    printf 'FAIL: release.tree: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "PASS: release.tree"
