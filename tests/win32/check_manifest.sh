#!/usr/bin/env bash
# check_manifest.sh - the manifest inside a built Kestrune.exe names the program with a version of four numbers
# (n.n.n.n), the project's version first: Windows' side-by-side loader refuses to start an exe whose manifest has
# three, and Wine starts it all the same, so no scenario would notice.
#
# Usage: tests/win32/check_manifest.sh [build/win64/Kestrune.exe]
set -u
exe=${1:-build/win64/Kestrune.exe}
fail() { echo "FAIL: check_manifest: $*" >&2; exit 1; }
[ -f "$exe" ] || fail "no $exe"
# The manifest resource is stored as plain text.
identity=$(grep -ao '<assemblyIdentity[^>]*name="Kestrune"[^>]*>' "$exe" | head -n1)
[ -n "$identity" ] || fail "no manifest naming Kestrune in $exe"
version=$(sed -n 's/.* version="\([^"]*\)".*/\1/p' <<<"$identity")
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the manifest's version \"$version\" is not n.n.n.n: $identity"
project=$(cat "$(dirname "$exe")/version.txt" 2>/dev/null) || fail "no version.txt beside $exe"
[[ "$version" == "$project".* ]] || fail "the manifest's version $version is not the project's $project"
echo "PASS: check_manifest: $version"
