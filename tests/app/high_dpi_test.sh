#!/usr/bin/env bash
# The real program at 200% on a 1920 x 1080 screen (a virtual X server, QT_SCALE_FACTOR=2): the
# whole main window must be on the screen, and the input box at its bottom must take a line that
# gets its answer. Arguments: the program, the folder of the fixture data; a third, a file name,
# keeps a screenshot of the screen there.
set -euo pipefail
program=$(realpath "$1")
fixtures=$(realpath "$2")
screenshot=${3:-}

. "$(dirname "$(realpath "$0")")/x_driver.sh"
screen_size=1920x1080
start_xvfb

mkdir "$work/data"
cp "$fixtures/data.txt" "$fixtures/data2.txt" "$work/data/"
cd "$work/data"
QT_SCALE_FACTOR=2 "$program" 2>"$work/stderr" &
program_pid=$!
find_main_window
# Its size settles once shown; read it again a moment later.
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y, $WIDTH x $HEIGHT on $screen_size"
[ "$WIDTH" -le 1920 ] && [ "$HEIGHT" -le 1080 ] || fail "the window is larger than the screen"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] ||
  fail "the window reaches past the screen's edge"

type_line "hi"
answered() { [ "$(pane_text)" = "Hi there!" ]; }
retry 15 answered || fail "no answer to a line typed at the bottom: the pane held '$(pane_text)'"
[ -z "$screenshot" ] || import -window root "$screenshot"
echo "high DPI test passed"
