#!/usr/bin/env bash
# Starts the real program under a virtual X server in a fresh folder holding only the plain data
# sources, types a line as a user would, reads the answer back through the clipboard and ends the
# program from its menu. Arguments: the program, the folder of the fixture data.
set -euo pipefail
program=$1
fixtures=$2

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/stderr" ] && tail -n 20 "$work/stderr" >&2
  exit 1
}
# Runs a command until it succeeds, ten times a second, for at most $1 seconds.
retry() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
file_has_text() { [ -s "$1" ]; }

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
retry 10 file_has_text "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

mkdir "$work/data"
cp "$fixtures/data.txt" "$fixtures/data2.txt" "$work/data/"
cd "$work/data"
"$program" 2>"$work/stderr" &
program_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Olvin 1\.08$' | head -n 1) || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# 1280 x 800 desktop, 794 x 586 window: centred at (243, 107).
[ "$X,$Y" = "243,107" ] || fail "window at $X,$Y, not centred"

[ -f data.dat ] || fail "data.dat was not built"
[ -f data2.dat ] || fail "data2.dat was not built"
[ ! -e data2.txt ] || fail "the plain dictionary source data2.txt is still there"
[ -f data.txt ] || fail "data.txt was removed"

xdotool windowfocus --sync "$window"
xdotool type --delay 40 'hi'
xdotool key Return

# Clicking into the output pane gives it the focus; select all and copy until the typed reply is
# complete.
xdotool mousemove $((X + 400)) $((Y + 200)) click 1
answered() {
  xdotool key ctrl+a ctrl+c
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "Hi there!" ]
}
retry 15 answered || fail "no answer: the pane held '$(xclip -o -selection clipboard 2>/dev/null)'"

# About, then the last item of its menu, Exit.
xdotool mousemove $((X + 20)) $((Y + 9)) click 1
sleep 0.3
xdotool key Up Return
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
retry 15 ended || fail "Exit did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "smoke test passed"
