#!/usr/bin/env bash
# Builds the Debian package build/olvin_<version>-1_<arch>.deb: the Release build of ./run.sh, the
# data files of scripts/make-data.sh, and CPack's DEB generator over the install rules. Then checks
# the package with lintian, and its desktop files as a software centre reads them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target olvin olvin-data olvin_packaging_files
scripts/make-data.sh build/runtime
rm -f build/olvin_*.deb
(cd build && cpack -G DEB)
deb=$(ls build/olvin_*.deb)
echo "== lintian $deb"
lintian --fail-on error "$deb"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
appstreamcli validate-tree --no-net --pedantic "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
echo "$deb"
