#!/usr/bin/env bash
# Every spelling of Olvin's whole lines must reach an entry as typed: a line that a trigger, a
# dictionary question rule ("define ", "what is " inside it) or a fact command takes first never
# shows its reply. Each headword of the written-out lines becomes a conversation case.
# Arguments: the olvin-data tool and the written-out lines (run from the source tree).
set -euo pipefail
tool=$1
lines=$2
cases=$(mktemp)
trap 'rm -f "$cases"' EXIT
LC_ALL=C awk 'start != 1 { print $0 " => entry"; start = 1; next } $0 == "~~~" { start = 0 }' \
  "$lines" >"$cases"
if ! report=$("$tool" check data/data.txt --cases "$cases" --dictionary data/chat-words.txt \
  --dictionary "$lines" --dictionary data/sample-dictionary.txt); then
  grep -F "expects" <<<"$report" | sed "s|^$cases:[0-9]*: ||" || echo "$report"
  exit 1
fi
echo "$(wc -l <"$cases") whole-line spellings reach an entry"
