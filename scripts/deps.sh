#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the data need, and only those that are
# missing, so a second run installs nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libcli11-dev libedit-dev zlib1g-dev
  libgtest-dev libbenchmark-dev libssl-dev
  wordnet-base dict-gcide dict-jargon wamerican wbritish
)
# --bench: what the bench and evaluation scripts need besides the test tools.
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--bench" ]; then
  packages+=(tmux xvfb xdotool xclip x11-utils python3 python3-pycryptodome clang libclang-rt-14-dev)
  # The window read as a screen reader reads it: AT-SPI on a private session bus.
  packages+=(at-spi2-core dbus-daemon python3-pyatspi)
  # The Debian package (scripts/make-deb.sh) and its checks.
  packages+=(dpkg-dev file help2man lintian desktop-file-utils appstream man-db bash-completion)
fi
[ "${1:-}" = "--bench" ] && packages+=(hyperfine bc libchatbot-eliza-perl librivescript-perl wordnet)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
