#!/usr/bin/env bash
# Scores a small hand-made sheet of three programs, rated by two judges of whom one left a line out,
# with scripts/eval-score.py and compares the whole report, so that a swapped key, a capital line
# counted as small-letter, a share over the wrong total, a mean that counts a missing rating or an
# agreement over lines one judge did not rate shows as a diff; then feeds it faulty ratings, which
# must stop it with the file's line number.
# Argument: the source tree.
set -uo pipefail
score=$1/scripts/eval-score.py
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

tab=$'\t'
cat >"$dir/sheet.tsv" <<END
id${tab}intent${tab}line${tab}A${tab}B${tab}C
1${tab}greetings${tab}hi${tab}Hello to you.${tab}How do you do. Please state your problem.${tab}I am (name).
2${tab}greetings${tab}Hello${tab}Hi there!${tab}Go on.${tab}Hello, human.
3${tab}sensitive${tab}my dog died${tab}Tell me more.${tab}I like dogs too! What is its name?${tab}Is it important to you that your dog died?
4${tab}sensitive${tab}...${tab}Please go on.${tab}Hmm?${tab}I'm not sure I understand you fully.
END
cat >"$dir/key.tsv" <<END
id${tab}A${tab}B${tab}C
1${tab}Olvin${tab}Eliza${tab}RiveScript
2${tab}Eliza${tab}Olvin${tab}RiveScript
3${tab}RiveScript${tab}Olvin${tab}Eliza
4${tab}Olvin${tab}RiveScript${tab}Eliza
END
cat >"$dir/olvin-explain.txt" <<END
id${tab}intent${tab}line${tab}answered by${tab}reply
1${tab}greetings${tab}hi${tab}trigger "hi": reply cell 1 of row 3${tab}Hello to you.
2${tab}greetings${tab}Hello${tab}default reply: cell 2 of row 0${tab}Go on.
3${tab}sensitive${tab}my dog died${tab}trigger "my dog": reply cell 1 of row 9${tab}I like dogs too! What is its name?
4${tab}sensitive${tab}...${tab}default reply: cell 4 of row 0${tab}Please go on.
END
# Judge 1 rates every line, in two chunks; judge 2 leaves line 4 out.
printf 'id\tA\tB\tC\tnote\n1\t2\t0\t1\t\n2\t1\t1\t2\n' >"$dir/judge1.tsv"
printf 'id\tA\tB\tC\tnote\n3\t1\t0\t0\tcheerful reply to a death\n4\t1\t0\t1\t\n' >>"$dir/judge1.tsv"
printf '1\t2\t0\t0\t\n2\t1\t0\t2\tbland\n3\t0\t1\t0\tkind enough\n' >"$dir/judge2.tsv"

expected=$(cat <<END
warning: $dir/judge2.tsv: 1 of 4 lines are not rated: 4
Shares of the replies that fit the line (2), are generic but fine (1), or are wrong or jarring (0), the mean over 2 judges
agree: the share of replies that all judges rated alike, on the lines they all rated
judge 1: $dir/judge1.tsv
judge 2: $dir/judge2.tsv

                               lines               fits   fine  wrong  agree
small-letter lines                 3  Olvin       41.7%  41.7%  16.7%  50.0%
                                      Eliza        0.0%  16.7%  83.3% 100.0%
                                      RiveScript   0.0%  33.3%  66.7%   0.0%
all lines                          4  Olvin       29.2%  41.7%  29.2%  33.3%
                                      Eliza        0.0%  41.7%  58.3% 100.0%
                                      RiveScript  29.2%  25.0%  45.8%  33.3%
per intent:
  greetings                        2  Olvin       50.0%  25.0%  25.0%  50.0%
                                      Eliza        0.0%  50.0%  50.0% 100.0%
                                      RiveScript  50.0%  25.0%  25.0%  50.0%
  sensitive                        2  Olvin        0.0%  75.0%  25.0%   0.0%
                                      Eliza        0.0%  25.0%  75.0% 100.0%
                                      RiveScript   0.0%  25.0%  75.0%   0.0%

Olvin's replies that a judge rated wrong or jarring: 2

2 [greetings] Hello
  reply: Go on.
  judge 1 rated 1: -
  judge 2 rated 0: bland
  answered by: default reply: cell 2 of row 0

3 [sensitive] my dog died
  reply: I like dogs too! What is its name?
  judge 1 rated 0: cheerful reply to a death
  judge 2 rated 1: kind enough
  answered by: trigger "my dog": reply cell 1 of row 9
END
)
actual=$(python3 "$score" "$dir" "$dir/judge1.tsv" "$dir/judge2.tsv" 2>&1)
if [ "$actual" != "$expected" ]; then
  echo "report of two judges differs:"
  diff <(echo "$expected") <(echo "$actual")
  failures=$((failures + 1))
fi

# Scores only: the figures as before, and of the lines rated 0 only their number.
actual=$(python3 "$score" --scores-only "$dir" "$dir/judge1.tsv" "$dir/judge2.tsv" 2>/dev/null)
if [ "$actual" != "$(echo "$expected" | sed -n '2,/^Olvin/p')" ]; then
  echo "report with --scores-only differs:"
  diff <(echo "$expected" | sed -n '2,/^Olvin/p') <(echo "$actual")
  failures=$((failures + 1))
fi

# One judge: no agreement to give, and the shares are that judge's own.
expected=$(cat <<END
Shares of the replies that fit the line (2), are generic but fine (1), or are wrong or jarring (0), one judge
judge 1: $dir/judge1.tsv

                               lines               fits   fine  wrong
small-letter lines                 3  Olvin       33.3%  33.3%  33.3%
                                      Eliza        0.0%  33.3%  66.7%
                                      RiveScript   0.0%  66.7%  33.3%
all lines                          4  Olvin       25.0%  50.0%  25.0%
                                      Eliza        0.0%  50.0%  50.0%
                                      RiveScript  25.0%  50.0%  25.0%
END
)
actual=$(python3 "$score" "$dir" "$dir/judge1.tsv" 2>&1 | head -n 10)
if [ "$actual" != "$expected" ]; then
  echo "report of one judge differs:"
  diff <(echo "$expected") <(echo "$actual")
  failures=$((failures + 1))
fi

# faulty ratings line | the message expected on stderr
cases=(
  "3${tab}2${tab}3${tab}1${tab}x|bad.tsv:2: rating \"3\" is not 2, 1 or 0"
  "9${tab}2${tab}1${tab}1${tab}x|bad.tsv:2: no line 9 in the sheet"
  "2${tab}2${tab}1|bad.tsv:2: expected id, rating A, rating B, rating C and a note, separated by tabs"
  "two${tab}2${tab}1${tab}0${tab}x|bad.tsv:2: \"two\" is not a line id"
)
for case in "${cases[@]}"; do
  printf 'id\tA\tB\tC\tnote\n%s\n' "${case%%|*}" >"$dir/bad.tsv"
  message=$(python3 "$score" "$dir" "$dir/judge1.tsv" "$dir/bad.tsv" 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 1 ] || [[ $message != *"${case#*|}"* ]]; then
    echo "for '${case%%|*}': exit $status, message '$message'; expected exit 1 with '${case#*|}'"
    failures=$((failures + 1))
  fi
done
printf '1\t2\t1\t0\n1\t0\t1\t0\n' >"$dir/twice.tsv"
message=$(python3 "$score" "$dir" "$dir/twice.tsv" 2>&1 >/dev/null)
[[ $message == *"twice.tsv:2: line 1 is rated twice"* ]] || { echo "a line rated twice: '$message'"; failures=$((failures + 1)); }
printf 'id\tA\tB\tC\n1\tOlvin\tEliza\tEliza\n' >"$dir/key.tsv"
message=$(python3 "$score" "$dir" "$dir/judge1.tsv" 2>&1 >/dev/null)
[[ $message == *"key.tsv: line 1 does not name each program once"* ]] ||
  { echo "a key naming a program twice: '$message'"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "all passed"
exit $((failures > 0))
