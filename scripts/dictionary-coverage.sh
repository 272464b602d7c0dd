#!/usr/bin/env bash
# How much of a word list "define WORD" finds, asked through olvin-data chat on the data that
# ./run.sh builds:
#   scripts/dictionary-coverage.sh [WORDLIST] [DATADIR]
# WORDLIST defaults to /usr/share/dict/american-english, of which the words in lowercase letters
# are asked (possessives such as "cat's" are no headwords and are left out); DATADIR defaults to
# build/runtime. Prints the share found, then the words that WordNet's browser (`wn WORD -over`)
# finds and Olvin does not. `wn` starts slowly, so it is asked only about the words Olvin misses;
# the words WordNet finds are counted as those whose entry is WordNet's plus those misses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list=${1:-/usr/share/dict/american-english}
data=${2:-$root/build/runtime}
tool=$root/build/olvin-data

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/data.dat" "$data/data2.dat" "$work/"
grep -v "[[:upper:]']" "$list" | grep -v '^$' >"$work/words" || true
total=$(wc -l <"$work/words")
[ "$total" -gt 0 ] || { echo "no lowercase words in $list" >&2; exit 1; }

# One "define" turn per word; --explain ends each turn with one line "  [...]" that says what
# answered, and the line before it is the entry's source label.
sed 's/^/define /' "$work/words" | (cd "$work" && "$tool" chat --instant --explain) >"$work/replies"
awk -v words="$work/words" '
  /^  \[/ {
    if ((getline word < words) <= 0) { print "more turns than words" > "/dev/stderr"; exit 2 }
    if ($0 ~ /^  \[dictionary: /) { found++; if (previous == "(WordNet)") wordnet++ }
    else print word > "'"$work/missed"'"
    turns++
  }
  { previous = $0 }
  END {
    printf "%d %d %d\n", turns, found, wordnet > "'"$work/counts"'"
  }' "$work/replies"
touch "$work/missed"
read -r turns found wordnet <"$work/counts"
if [ "$turns" -ne "$total" ]; then
  echo "the chat answered $turns of $total turns" >&2
  exit 1
fi

# wn prints nothing for a word it does not know.
xargs -a "$work/missed" -d '\n' -P 2 -I{} sh -c 'test -n "$(wn "$1" -over 2>/dev/null)" && echo "$1"' _ {} \
  | sort >"$work/wordnet-only" || true
wnMissed=$(wc -l <"$work/wordnet-only")
wnTotal=$((wordnet + wnMissed))

awk -v f="$found" -v t="$total" 'BEGIN { printf "found: %d of %d lowercase words (%.2f%%)\n", f, t, 100 * f / t }'
awk -v m="$wnMissed" -v w="$wnTotal" \
  'BEGIN { printf "WordNet finds and Olvin misses: %d of about %d (%.2f%%)\n", m, w, (w ? 100 * m / w : 0) }'
cat "$work/wordnet-only"

# The hundred most frequent words of written English, each asked on its own.
common=(the be to of and a in that have i it for not on with he as you do at this but his by from
  they we say her she or an will my one all would there their what so up out if about who get which
  go me when make can like time no just him know take people into year your good some could them
  see other than then now look only come its over think also back after use two how our work first
  well way even new want because any these give day most us)
printf 'define %s\n' "${common[@]}" | (cd "$work" && "$tool" chat --instant --explain) \
  | grep '^  \[' >"$work/common-replies"
missedCommon=$(paste -d ' ' <(printf '%s\n' "${common[@]}") "$work/common-replies" \
  | { grep -v ' *\[dictionary: ' || true; } | cut -d ' ' -f 1 | tr '\n' ' ')
echo "of the ${#common[@]} most common words, not found: ${missedCommon:-none}"
