#!/usr/bin/env bash
# Builds a blind sheet with scripts/eval-sheet.py from a small corpus and made-up answers of the
# three programs, and compares every file it writes: a reply under the wrong letter, a name left
# unmasked, a capital or a space before a mark that gives a program away, a key that disagrees with
# the sheet, or a chunk that shows the intent or loses a line shows as a diff. Then the heading
# form of a corpus, and the errors that must stop it.
# Argument: the source tree.
set -uo pipefail
sheet=$1/scripts/eval-sheet.py
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

tab=$'\t'
# A header row, a note, a blank line, a capital line and a line with a tab of its own.
cat >"$dir/corpus.tsv" <<END
intent${tab}line
# greetings first
greeting${tab}hi olvin

bad news${tab}My dog died.
request${tab}tell me a joke${tab}please
END
cat >"$dir/olvin.txt" <<'END'
hi! i am olvin, the dictionary with a personality.
  [trigger "hi": reply cell 1 of row 3]
i am so sorry. losing a dog is losing family.
(Olvin)
  [dictionary: "my dog died." found at line 12 "my dog died."]
why did the dictionary blush? it had too many entries .
  [trigger "tell me a joke": reply cell 2 of row 40]
END
printf 'Hello, I am Eliza .\nYour dog died ?\nWhy do you say  tell me a joke?\n' >"$dir/eliza.txt"
printf 'I am Aiden Rive.\nPlease go on.\nERR: No Reply Matched\n' >"$dir/rivescript.txt"

# Compares a file the script wrote with what is expected, named for the report.
same() {
  local name=$1 expected=$2
  if [ "$(cat "$dir/out/$name" 2>&1)" != "$expected" ]; then
    echo "$name differs:"
    diff <(echo "$expected") "$dir/out/$name"
    failures=$((failures + 1))
  fi
}

mkdir "$dir/out"
touch "$dir/out/chunk-7.tsv"
python3 "$sheet" sheet "$dir/corpus.tsv" 1 "$dir/olvin.txt" "$dir/eliza.txt" "$dir/rivescript.txt" \
  "$dir/out" >/dev/null || { echo "sheet failed"; failures=$((failures + 1)); }
python3 "$sheet" chunks "$dir/out" 2 >/dev/null || { echo "chunks failed"; failures=$((failures + 1)); }
python3 "$sheet" lines "$dir/corpus.tsv" "$dir/out/input.txt" || { echo "lines failed"; failures=$((failures + 1)); }

same sheet.tsv "id${tab}intent${tab}line${tab}A${tab}B${tab}C
1${tab}greeting${tab}hi olvin${tab}hello, i am (name).${tab}i am (name).${tab}hi! i am (name), the dictionary with a personality.
2${tab}bad news${tab}My dog died.${tab}please go on.${tab}i am so sorry. losing a dog is losing family. / ((name))${tab}your dog died?
3${tab}request${tab}tell me a joke please${tab}why did the dictionary blush? it had too many entries.${tab}err: no reply matched${tab}why do you say tell me a joke?"
same key.tsv "id${tab}A${tab}B${tab}C
1${tab}Eliza${tab}RiveScript${tab}Olvin
2${tab}RiveScript${tab}Olvin${tab}Eliza
3${tab}Olvin${tab}RiveScript${tab}Eliza"
same olvin-explain.txt "id${tab}intent${tab}line${tab}answered by${tab}reply
1${tab}greeting${tab}hi olvin${tab}trigger \"hi\": reply cell 1 of row 3${tab}hi! i am olvin, the dictionary with a personality.
2${tab}bad news${tab}My dog died.${tab}dictionary: \"my dog died.\" found at line 12 \"my dog died.\"${tab}i am so sorry. losing a dog is losing family. / (Olvin)
3${tab}request${tab}tell me a joke please${tab}trigger \"tell me a joke\": reply cell 2 of row 40${tab}why did the dictionary blush? it had too many entries ."
same input.txt "hi olvin
My dog died.
tell me a joke${tab}please"
# The larger chunk first; the stale chunk of an earlier run is gone.
same chunk-1.tsv "id${tab}line${tab}A${tab}B${tab}C
1${tab}hi olvin${tab}hello, i am (name).${tab}i am (name).${tab}hi! i am (name), the dictionary with a personality.
2${tab}My dog died.${tab}please go on.${tab}i am so sorry. losing a dog is losing family. / ((name))${tab}your dog died?"
same chunk-2.tsv "id${tab}line${tab}A${tab}B${tab}C
3${tab}tell me a joke please${tab}why did the dictionary blush? it had too many entries.${tab}err: no reply matched${tab}why do you say tell me a joke?"
[ -e "$dir/out/chunk-7.tsv" ] && { echo "a stale chunk is left"; failures=$((failures + 1)); }

# The heading form: the intent is the heading above the line.
printf '# Lines people type.\n\n# greetings\nhi\nHello\n\n# requests\njoke pls\n' >"$dir/lines.txt"
printf 'hi\n  [default reply: cell 1 of row 0]\nhello\n  [default reply: cell 2 of row 0]\nha\n  [default reply: cell 3 of row 0]\n' >"$dir/olvin3.txt"
python3 "$sheet" sheet "$dir/lines.txt" 1 "$dir/olvin3.txt" "$dir/eliza.txt" "$dir/rivescript.txt" \
  "$dir/out" >/dev/null || { echo "sheet of the heading form failed"; failures=$((failures + 1)); }
actual=$(cut -f 2,3 "$dir/out/sheet.tsv")
[ "$actual" = "intent${tab}line
greetings${tab}hi
greetings${tab}Hello
requests${tab}joke pls" ] || { echo "intents of the heading form: $actual"; failures=$((failures + 1)); }

# corpus | the message expected on stderr
cases=(
  "greeting${tab}hi\nno intent here|bad.tsv:2: expected an intent and a line, separated by a tab"
  "greeting${tab}hi\nfarewell${tab}/quit|bad.tsv:2: \"/quit\" ends the chat and cannot be a line"
  "greeting${tab}hi\ngreeting${tab}hello|2 lines, but 3 answers from Olvin, 3 answers from Eliza, 3 answers from RiveScript"
  "# nothing\n|bad.tsv: no lines"
)
for case in "${cases[@]}"; do
  printf "${case%%|*}\n" >"$dir/bad.tsv"
  message=$(python3 "$sheet" sheet "$dir/bad.tsv" 1 "$dir/olvin.txt" "$dir/eliza.txt" "$dir/rivescript.txt" \
    "$dir/out" 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 1 ] || [[ $message != *"${case#*|}"* ]]; then
    echo "for '${case%%|*}': exit $status, message '$message'; expected exit 1 with '${case#*|}'"
    failures=$((failures + 1))
  fi
done
message=$(python3 "$sheet" chunks "$dir/out" 5 2>&1 >/dev/null)
[[ $message == *"5 chunks of 3 lines: give 1 to 3"* ]] || { echo "too many chunks: '$message'"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
