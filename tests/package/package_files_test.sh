#!/usr/bin/env bash
# Checks the files that the package installs for the desktop: the desktop entry, the AppStream
# metainfo, the manual pages, the icons and the version they carry. Arguments: the source tree,
# the build's packaging folder, olvin-data.
set -euo pipefail
source=$1
built=$2
tool=$3
for validator in desktop-file-validate appstreamcli man file; do
  command -v "$validator" >/dev/null || { echo "skipped: $validator is not installed"; exit 77; }
done
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Hints count too: a clean entry has none.
out=$(desktop-file-validate "$source/app/olvin.desktop" 2>&1) && [ -z "$out" ] || fail "desktop entry: $out"
out=$(appstreamcli validate --no-net --pedantic "$source/packaging/com.example.olvin.metainfo.xml" 2>&1) ||
  fail "metainfo: $out"
grep -q "pedantic\|warnings\|infos" <<<"$out" && fail "metainfo: $out"

# Olvin has no web address of its own yet, so the metainfo names none: no placeholder stands in.
grep -n 'https\?://' "$source/packaging/com.example.olvin.metainfo.xml" | grep -v 'xmlns' &&
  fail "the metainfo points at a web address"
grep -q '<project_license>MIT</project_license>' "$source/packaging/com.example.olvin.metainfo.xml" &&
  head -n 1 "$source/LICENSE" | grep -qx 'MIT License' || fail "the metainfo and LICENSE name different licences"

for page in "$built/olvin.1.gz" "$built/olvin-data.1.gz"; do
  [ -f "$page" ] || { fail "no manual page $page"; continue; }
  out=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || true
  [ -z "$out" ] || fail "$page: $out"
done
# help2man writes a hyphen as \-.
[ "$(zcat "$built/olvin-data.1.gz" | grep -c 'encode\\\?-dictionary')" -gt 0 ] || fail "olvin-data(1) lists no subcommands"

for png in "$source"/packaging/icons/olvin-*.png; do
  size=${png##*-}
  size=${size%.png}
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size: $(file -b "$png")"
done

# One version, from the project line of CMakeLists.txt, in the tool and the release list.
version=$(sed -n 's/^project(olvin VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$("$tool" --version)" = "olvin-data $version" ] || fail "olvin-data --version said '$("$tool" --version)'"
grep -q "<release version=\"$version\"" "$source/packaging/com.example.olvin.metainfo.xml" ||
  fail "the metainfo lists no release $version"
head -n 1 "$source/packaging/changelog" | grep -q "^olvin ($version-" || fail "packaging/changelog is not at $version"

[ $failures -eq 0 ] && echo "package files are clean"
exit $((failures > 0))
