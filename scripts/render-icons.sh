#!/usr/bin/env bash
# Renders app/olvin.svg into the PNG sizes that desktops look up in the hicolor theme. The PNGs are
# kept in packaging/icons/, so building the package needs no SVG renderer; run this after changing
# the SVG (needs rsvg-convert, package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" app/olvin.svg --output "packaging/icons/olvin-$size.png"
done
