#!/usr/bin/env bash
# olvin-data chat in a real terminal (tmux) of 40, 80 and 132 columns: the screen after each reply
# must hold exactly the expected rows, whatever the frames drew on the way; then line editing,
# history, Ctrl+C and Ctrl+D, and a start where no data can be loaded. Arguments: the olvin-data
# binary, the tools fixtures folder.
# Exit code 77 (tmux missing) is a skip.
set -euo pipefail
tool=$1
fixtures=$2
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="olvin-terminal-test-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/data" "$work/home" "$work/empty"
"$tool" encode-responses "$fixtures/terminal/data.txt" "$work/data/data.dat" >/dev/null
"$tool" encode-dictionary "$fixtures/dictionary/small.txt" "$work/data/data2.dat" >/dev/null

# The screen as rows; "$(screen)" drops the empty rows below the last one written.
screen() { tmux -L "$socket" capture-pane -p -t "$session"; }

# Waits until the screen reads exactly the expected rows; fails with both after 20 seconds.
expect_screen() {
  local name=$1 expected=$2
  for _ in $(seq 200); do
    [ "$(screen)" = "$expected" ] && { echo "ok: $name"; return 0; }
    sleep 0.1
  done
  echo "FAIL: $name" >&2
  diff <(echo "$expected") <(screen) >&2 || true
  exit 1
}

keys() { tmux -L "$socket" send-keys -t "$session" "$@"; }

# tmux resizes the pane's terminal a moment after the window: wait until the chat can see it.
resize() {
  tmux -L "$socket" resize-window -t "$session" -x "$1"
  local tty
  tty=$(tmux -L "$socket" display -p -t "$session" '#{pane_tty}')
  for _ in $(seq 100); do
    [ "$(stty -F "$tty" size)" = "60 $1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: the terminal was not resized to $1 columns" >&2
  exit 1
}

# Seed 50 puts the first reply's typo on the space that ends its first row at 40 columns: the
# wrong "h" fills the row's last column and is taken back there. A pause step of 0.001 draws the
# frames of a long reply in a few milliseconds.
# Each chat gets a session of its own: killing the only session would stop the tmux server, and
# a new session started while it stops can fail with "server exited unexpectedly".
# The chat runs in the data folder, or in the folder given third. Its shell outlives a Ctrl+C, as
# a person's shell does, and the chat still meets Ctrl+C as the default (a trap is not inherited).
chats=0
start_chat() {
  chats=$((chats + 1))
  session="chat$chats"
  tmux -L "$socket" -f /dev/null new-session -d -s "$session" -x "$1" -y 60 \
    "trap : INT; cd '${3:-$work/data}' && HOME='$work/home' '$tool' chat --seed 50 --pause-step $2; echo \"[ended \$?]\"; sleep 60"
}
start_chat 40 0.001

greeting='Olvin, the dictionary with a
personality: chat as you would with a
person, or ask what a word means.
Try "tell me a joke" or "what is a cat".
Leave with /quit or Ctrl+D.
'
expect_screen "greeting and prompt at 40 columns" "$greeting
>"

keys edge Enter
at40="$greeting
> edge
Oh, a typo may sit at the end of a row,
and it is taken back there, in its row.
>"
expect_screen "a typo taken back at the end of a row" "$at40"

# A word that would end in the last column moves down with it: its space needs that cell.
keys long Enter
at40="$at40 long
Olvin types a reply like a person
would, one character at a time, with a
pause after each and now and then a
wrong character taken back; a reply
this long wraps at forty, at eighty and
at a hundred and thirty-two columns
alike.
>"
expect_screen "a reply longer than 40 columns" "$at40"

resize 80
keys long Enter
at80="$at40 long
Olvin types a reply like a person would, one character at a time, with a pause
after each and now and then a wrong character taken back; a reply this long
wraps at forty, at eighty and at a hundred and thirty-two columns alike.
>"
expect_screen "resized to 80 columns between turns" "$at80"

resize 132
keys long Enter
at132="$at80 long
Olvin types a reply like a person would, one character at a time, with a pause after each and now and then a wrong character taken
back; a reply this long wraps at forty, at eighty and at a hundred and thirty-two columns alike.
>"
expect_screen "resized to 132 columns between turns" "$at132"

# Up recalls the last line; the arrows move in it and typing inserts; Ctrl+A and Ctrl+K empty
# it. Ctrl+C drops the line being edited, wherever the cursor is in it, and a fresh prompt
# follows; on an empty line it says how to leave, and a key typed after that ends the warning.
# Ctrl+D on the empty line ends the chat.
keys Up Left Left x
expect_screen "history and line editing" "$at132 loxng"
keys C-a C-k
expect_screen "the line emptied" "$at132"
keys half Left Left C-c
at132="$at132 half^C
>"
expect_screen "Ctrl+C drops the line being edited" "$at132"
hint="(To leave, press Ctrl+C again or Ctrl+D, or type /quit.)"
keys C-c
at132="$at132 ^C
$hint
>"
expect_screen "Ctrl+C on an empty line says how to leave" "$at132"
keys x C-c C-c
at132="$at132 x^C
> ^C
$hint
>"
expect_screen "a line typed after the warning ends it" "$at132"
keys edge Enter
at132="$at132 edge
Oh, a typo may sit at the end of a row, and it is taken back there, in its row.
>"
expect_screen "the chat goes on after Ctrl+C" "$at132"
keys C-d
expect_screen "Ctrl+D ends the chat" "$at132 ^D
[ended 0]"

# Ctrl+C twice on an empty line ends the chat, on a row of its own.
start_chat 80 0.001
greeting80="Olvin, the dictionary with a personality: chat as you would with a person, or
ask what a word means.
Try \"tell me a joke\" or \"what is a cat\".
Leave with /quit or Ctrl+D.
"
expect_screen "greeting at 80 columns" "$greeting80
>"
keys C-c C-c
expect_screen "Ctrl+C twice ends the chat" "$greeting80
> ^C
$hint
> ^C
[ended 0]"

# Where neither data file can be loaded, the error names the file and the chat does not start.
start_chat 80 0.001 "$work/empty"
expect_screen "no data: the error names the file, exit code 2" "olvin-data: data.dat: File not found
[ended 2]"

# Keys typed while a reply is being typed (here it takes about two seconds) are not echoed into
# it: they wait for the next prompt.
start_chat 80 0.05
expect_screen "greeting at 80 columns" "$greeting80
>"
keys long Enter
sleep 0.3
keys edge
expect_screen "keys typed during a reply wait for the prompt" "Olvin, the dictionary with a personality: chat as you would with a person, or
ask what a word means.
Try \"tell me a joke\" or \"what is a cat\".
Leave with /quit or Ctrl+D.

> long
Olvin types a reply like a person would, one character at a time, with a pause
after each and now and then a wrong character taken back; a reply this long
wraps at forty, at eighty and at a hundred and thirty-two columns alike.
> edge"

# Ctrl+C while a reply is being typed ends the chat there: the reply's row is ended, so the next
# output starts on a row of its own, and the terminal echoes keys again.
keys C-a C-k long Enter
sleep 0.3
keys C-c
for _ in $(seq 100); do
  screen | grep -qx '\[ended 130\]' && break
  sleep 0.1
done
screen | grep -qx '\[ended 130\]' || { echo "FAIL: Ctrl+C during a reply" >&2; screen >&2; exit 1; }
stty -F "$(tmux -L "$socket" display -p -t "$session" '#{pane_tty}')" -a | grep -qw echo ||
  { echo "FAIL: the terminal does not echo after Ctrl+C during a reply" >&2; exit 1; }
echo "ok: Ctrl+C during a reply ends the chat on a row of its own"

# The history was the session's only: no file was written.
leftovers=$(cd "$work" && find home data -mindepth 1 | sort | tr '\n' ' ')
[ "$leftovers" = "data/data.dat data/data2.dat " ] || { echo "FAIL: files written: $leftovers" >&2; exit 1; }
echo "ok: no file written"
