#!/usr/bin/env bash
# Starts the real program under a virtual X server in a fresh folder holding only the plain data
# sources, types a line as a user would at several window heights, reads the answer back through
# the clipboard and ends the program from its menu. Arguments: the program, the folder of the fixture data.
set -euo pipefail
program=$1
fixtures=$2

. "$(dirname "$0")/x_driver.sh"
start_xvfb

mkdir "$work/data"
cp "$fixtures/data.txt" "$fixtures/data2.txt" "$work/data/"
cd "$work/data"
"$program" 2>"$work/stderr" &
program_pid=$!

find_main_window
# 1280 x 800 desktop, 794 x 586 window: centred at (243, 107).
[ "$X,$Y" = "243,107" ] || fail "window at $X,$Y, not centred"

[ -f data.dat ] || fail "data.dat was not built"
[ -f data2.dat ] || fail "data2.dat was not built"
[ ! -e data2.txt ] || fail "the plain dictionary source data2.txt is still there"
[ -f data.txt ] || fail "data.txt was removed"

xdotool windowfocus --sync "$window"

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
# Clicking into the output pane gives it the focus; select all and copy until the typed reply is
# complete.
answered() {
  xdotool mousemove $((X + 400)) $((Y + 60)) click 1 key ctrl+a ctrl+c
  [ "$(clipboard)" = "$1" ]
}
sized() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$HEIGHT" -eq "$1" ]
}

# At each height the input box stays at the bottom and takes a click, also where the hidden label
# "Type here and press enter." lies under it (a height of 420 puts the box over the label). The
# typed line is copied back from the box before it is answered.
eval "$(xdotool getwindowgeometry --shell "$window")"
line=("hi" "tell me" "hi" "tell me")
reply=("Hi there!" "A long story." "Hi there!" "A long story.")
turn=0
for height in "$HEIGHT" 420 300 700; do
  xdotool windowsize "$window" "$WIDTH" "$height"
  retry 10 sized "$height" || fail "the window did not take the height $height"
  xdotool mousemove $((X + 400)) $((Y + 60)) click 1
  xdotool mousemove $((X + 60)) $((Y + height - 19)) click 1
  xdotool type --delay 40 "${line[$turn]}"
  xdotool key ctrl+a ctrl+c
  [ "$(clipboard)" = "${line[$turn]}" ] ||
    fail "the input box did not take the typing at height $height: '$(clipboard)'"
  xdotool key Return
  retry 15 answered "${reply[$turn]}" ||
    fail "no answer at height $height: the pane held '$(clipboard)'"
  turn=$((turn + 1))
done

# About, then the last item of its menu, Exit, once the menu is open.
menu_open() { xdotool search --onlyvisible --classname '^olvin$' | grep -qvx "$window"; }
xdotool mousemove $((X + 20)) $((Y + 9)) click 1
retry 15 menu_open || fail "the About menu did not open"
xdotool key Up Return
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
retry 15 ended || fail "Exit did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "smoke test passed"
