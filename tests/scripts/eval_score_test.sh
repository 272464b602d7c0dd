#!/usr/bin/env bash
# Scores a small hand-made sheet with scripts/eval-score.py and compares the whole report, so that a
# swapped key, a capital line counted as lowercase or a share over the wrong total shows as a diff;
# then feeds it faulty ratings, which must stop it with the file's line number.
# Argument: the source tree.
set -uo pipefail
score=$1/scripts/eval-score.py
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

tab=$'\t'
cat >"$dir/sheet.tsv" <<END
id${tab}kind${tab}line${tab}A${tab}B
1${tab}greetings${tab}hi${tab}Hello to you.${tab}How do you do. Please state your problem.
2${tab}greetings${tab}Hello${tab}Hi there!${tab}Go on.
3${tab}sensitive${tab}my dog died${tab}Is it important to you that your dog died?${tab}I like dogs too! What is its name?
4${tab}sensitive${tab}...${tab}Please go on.${tab}Hmm?
END
printf 'id\tolvin\n1\tA\n2\tB\n3\tB\n4\tA\n' >"$dir/key.tsv"
cat >"$dir/olvin-explain.txt" <<END
id${tab}kind${tab}line${tab}answered by${tab}reply
1${tab}greetings${tab}hi${tab}trigger "hi": reply cell 1 of row 3${tab}Hello to you.
2${tab}greetings${tab}Hello${tab}default reply: cell 2 of row 0${tab}Go on.
3${tab}sensitive${tab}my dog died${tab}trigger "my dog": reply cell 1 of row 9${tab}I like dogs too! What is its name?
4${tab}sensitive${tab}...${tab}default reply: cell 4 of row 0${tab}Please go on.
END
printf 'id\trating_A\trating_B\tnote\n1\t2\t0\t\n2\t1\t1\tboth bland\n3\t2\t0\tcheerful reply to a death\n4\t1\t0\t\n' >"$dir/ratings.tsv"

expected=$(cat <<'END'
Share of replies that fit the line (2), are generic but fine (1), or are wrong or jarring (0)

                                 lines    Olvin fits   fine  wrong    Eliza fits   fine  wrong
all lines                            4         25.0%  50.0%  25.0%         25.0%  25.0%  50.0%
lowercase lines                      3         33.3%  33.3%  33.3%         33.3%   0.0%  66.7%
per kind:
  greetings                          2         50.0%  50.0%   0.0%          0.0%  50.0%  50.0%
  sensitive                          2          0.0%  50.0%  50.0%         50.0%   0.0%  50.0%

Olvin's replies rated wrong or jarring: 1

3 [sensitive] my dog died
  reply: I like dogs too! What is its name?
  judge: cheerful reply to a death
  answered by: trigger "my dog": reply cell 1 of row 9
END
)
actual=$(python3 "$score" "$dir" "$dir/ratings.tsv" 2>&1)
if [ "$actual" != "$expected" ]; then
  echo "report differs:"
  diff <(echo "$expected") <(echo "$actual")
  failures=$((failures + 1))
fi

# faulty ratings line | the message expected on stderr
cases=(
  "3${tab}2${tab}3${tab}x|bad.tsv:2: rating \"3\" is not 2, 1 or 0"
  "9${tab}2${tab}1${tab}x|bad.tsv:2: no line 9 in the sheet"
  "2${tab}2|bad.tsv:2: expected id, rating A, rating B and a note, separated by tabs"
  "two${tab}2${tab}1${tab}x|bad.tsv:2: \"two\" is not a line id"
)
for case in "${cases[@]}"; do
  printf 'id\trating_A\trating_B\tnote\n%s\n' "${case%%|*}" >"$dir/bad.tsv"
  message=$(python3 "$score" "$dir" "$dir/bad.tsv" 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 1 ] || [[ $message != *"${case#*|}"* ]]; then
    echo "for '${case%%|*}': exit $status, message '$message'; expected exit 1 with '${case#*|}'"
    failures=$((failures + 1))
  fi
done
printf '1\t2\t1\n1\t0\t1\n' >"$dir/twice.tsv"
message=$(python3 "$score" "$dir" "$dir/twice.tsv" 2>&1 >/dev/null)
[[ $message == *"twice.tsv:2: line 1 is rated twice"* ]] || { echo "a line rated twice: '$message'"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
