#!/usr/bin/env bash
# The program as a screen reader reads it: on a private session bus, under a virtual X server, with
# the toolkit's accessibility bridge on, tests/app/screen_reader_check.py reads both windows through
# AT-SPI and types a line. Arguments: the program, the folder of the fixture data.
# Exit code 77 (no dbus-run-session, AT-SPI or its Python binding) is a skip.
set -euo pipefail
program=$(realpath "$1")
fixtures=$(realpath "$2")
python=/usr/bin/python3
here=$(dirname "$(realpath "$0")")
if [ -z "${OLVIN_PRIVATE_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] &&
    "$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "skipped: needs dbus-run-session, at-spi2-core and python3-pyatspi"; exit 77; }
  OLVIN_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$program" "$fixtures"
fi

. "$here/x_driver.sh"
start_xvfb

mkdir "$work/data"
cp "$fixtures/data.txt" "$fixtures/data2.txt" "$work/data/"
cd "$work/data"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$work/stderr" &
program_pid=$!
find_main_window
"$python" "$here/screen_reader_check.py" "$window" || fail "the screen reader checks"
echo "screen reader test passed"
