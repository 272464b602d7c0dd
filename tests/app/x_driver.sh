# Drives the real program in a virtual X server, as a user would: sourced by the tests that start
# it. Sourcing it makes $work, a scratch folder removed at the end with the program and the server
# killed, and a fail function that ends the test with a message and the program's last errors; each
# function here fails the test with a message of its own.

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

# Starts Xvfb on a free display, of $screen_size when set (1280x800 else), and exports DISPLAY;
# xvfb_pid names the server.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x800}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  retry 10 file_has_text "$work/display" || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$work/display")
}

# Waits for the main window and sets window, X and Y.
find_main_window() {
  window=$(timeout 20 xdotool search --sync --name '^Olvin 1\.08$' | head -n 1) || fail "no main window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Types a line into the input box, one line high at the bottom of the window, and presses Enter.
type_line() {
  xdotool windowfocus --sync "$window"
  xdotool mousemove $((X + 400)) $((Y + HEIGHT - 10)) click 1
  xdotool type --delay 20 "$1"
  xdotool key Return
}

# The output pane's whole text, copied through the clipboard: a click into the pane gives it the
# focus, then select all and copy.
pane_text() {
  xdotool mousemove $((X + 400)) $((Y + 200)) click 1
  xdotool key ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null || true
}
