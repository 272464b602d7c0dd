#!/usr/bin/env bash
# Writes Olvin's whole-line entries (IN, as data/chat-lines.txt holds them) to OUT as a plain
# dictionary with one entry for each way such a line is typed. The dictionary ignores case but not
# punctuation, so "I feel sad." would miss an entry "I feel sad".
#
# An entry of IN is a headword line, its text and a line "~~~", as in any plain dictionary, except
# that the headword line may list several whole lines separated by " | ", all with the same text.
# Each line listed gets the text under the endings people give it most: a statement bare and with
# "." and "!"; a question (written with its "?") with "?" and without it. Each of these also
# comes without its apostrophes ("Im sad") and without its commas ("Hi how are you?"). A single
# word is never written bare ("Stressed" gives "Stressed." and "Stressed!"), so that the word keeps
# its own entry for "define stressed".
# The first entry to make a spelling keeps it (ignoring case), so "Hello?" listed after "Hello"
# adds only its question forms; a line listed twice is an error.
#
# Usage: line-variants.sh IN OUT
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 IN OUT" >&2
  exit 2
fi
in=$1
out=$2

LC_ALL=C awk -v file="$in" '
function fail(message) {
  printf "%s:%d: %s\n", file, NR, message > "/dev/stderr"
  failed = 1
  exit 1
}
function trim(s) {
  sub(/^[ \t]+/, "", s)
  sub(/[ \t]+$/, "", s)
  return s
}
# Adds every spelling of one listed line to the entry being written.
function add_line(line,    question, base, forms, nforms, i, j, k, e, ends, nends, spelled, key) {
  if (line == "") fail("empty line in a headword list")
  question = line ~ /\?$/
  base = line
  sub(/[.!?]+$/, "", base)
  if (base == "") fail("\"" line "\" is only punctuation")
  if (tolower(line) in listed) fail("\"" line "\" is listed twice")
  listed[tolower(line)] = 1
  nforms = 0
  forms[++nforms] = base
  spelled = base; gsub(/\047/, "", spelled); forms[++nforms] = spelled
  spelled = base; gsub(/,/, "", spelled); forms[++nforms] = spelled
  spelled = base; gsub(/[\047,]/, "", spelled); forms[++nforms] = spelled
  if (question) { nends = split("?|", ends, "|") } else { nends = split("|.|!", ends, "|") }
  for (i = 1; i <= nforms; i++) {
    for (j = 1; j <= nends; j++) {
      # A word alone belongs to the dictionary and the chat words: "Nervous." is a line, "nervous"
      # a word to define.
      if (ends[j] == "" && forms[i] !~ / /) continue
      k = forms[i] ends[j]
      key = tolower(k)
      if (key in made) continue
      made[key] = 1
      headwords[++nheadwords] = k
    }
  }
}
{ sub(/\r$/, "") }
state == 0 {
  if (trim($0) == "" || $0 == "~~~") fail("expected a headword line")
  nheadwords = 0
  body = ""
  n = split($0, parts, /[ \t]*\|[ \t]*/)
  for (p = 1; p <= n; p++) add_line(trim(parts[p]))
  state = 1
  next
}
$0 == "~~~" {
  if (body == "") fail("entry without text")
  for (h = 1; h <= nheadwords; h++) printf "%s\n%s~~~\n", headwords[h], body
  state = 0
  next
}
{ body = body $0 "\n" }
END {
  if (failed) exit 1
  if (state != 0) { printf "%s: the last entry has no \"~~~\" line\n", file > "/dev/stderr"; exit 1 }
}
' "$in" >"$out.tmp" || {
  rm -f "$out.tmp"
  exit 1
}
mv "$out.tmp" "$out"
