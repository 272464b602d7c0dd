#!/usr/bin/env bash
# Sets up what is missing, builds Olvin in Release, makes its data files and starts it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target olvin olvin-data
scripts/make-data.sh build/runtime
cd build/runtime
exec ../olvin "$@"
