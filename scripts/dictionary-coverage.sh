#!/usr/bin/env bash
# How much of a word list "define WORD" finds, asked through olvin-data chat on the data that
# ./run.sh builds:
#   scripts/dictionary-coverage.sh [--min PERCENT] [WORDLIST] [DATADIR]
#   scripts/dictionary-coverage.sh --common-only [DATADIR]
# WORDLIST defaults to /usr/share/dict/american-english, of which the words in lowercase letters
# are asked (possessives such as "cat's" are no headwords and are left out); DATADIR defaults to
# build/runtime. Prints the share found, then the words that WordNet's browser (`wn WORD -over`)
# finds and Olvin does not. `wn` starts slowly, so it is asked only about the words Olvin misses;
# the words WordNet finds are counted as those whose entry is WordNet's plus those misses.
# Then asks every word of data/common-words.txt, the hundred commonest words with their forms.
#
# Fails (exit 1, with a line "FAILED: ...") when one of the common words is not found or when
# less than PERCENT (default 97) of the list is. --common-only asks the common words alone (well
# under a second). OLVIN_DATA_TOOL names the olvin-data to run
# (default build/olvin-data).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commonOnly=0
minimum=97
while [ $# -gt 0 ]; do
  case $1 in
    --common-only) commonOnly=1; shift ;;
    --min) minimum=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $commonOnly -eq 1 ] && set -- "" "$@"
list=${1:-/usr/share/dict/american-english}
data=${2:-$root/build/runtime}
tool=${OLVIN_DATA_TOOL:-$root/build/olvin-data}
failures=()

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/data.dat" "$data/data2.dat" "$work/"

# The share of the word list found, and what WordNet alone would find of the misses.
list_coverage() {
  command -v wn >/dev/null || { echo "FAILED: wn is not installed (Debian package wordnet)" >&2; exit 1; }
  grep -v "[[:upper:]']" "$list" | grep -v '^$' >"$work/words" || true
  total=$(wc -l <"$work/words")
  [ "$total" -gt 0 ] || { echo "FAILED: no lowercase words in $list" >&2; exit 1; }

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
    echo "FAILED: the chat answered $turns of $total turns" >&2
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

  if awk -v f="$found" -v t="$total" -v m="$minimum" 'BEGIN { exit !(100 * f < m * t) }'; then
    failures+=("less than $minimum% of the list found")
  fi
}
[ $commonOnly -eq 1 ] || list_coverage

# The hundred most frequent words of written English with their forms, each asked on its own.
mapfile -t common < <(grep -v '^#' "$root/data/common-words.txt" | tr ' ' '\n' | grep -v '^$')
lemmas=$(grep -vc '^#' "$root/data/common-words.txt")
printf 'define %s\n' "${common[@]}" | (cd "$work" && "$tool" chat --instant --explain) \
  | grep '^  \[' >"$work/common-replies" || true
if [ "$(wc -l <"$work/common-replies")" -ne ${#common[@]} ]; then
  failures+=("the chat answered $(wc -l <"$work/common-replies") of ${#common[@]} common words")
fi
missedCommon=$(paste -d ' ' <(printf '%s\n' "${common[@]}") "$work/common-replies" \
  | { grep -v '^[^ ]* *\[dictionary: ' || true; } | cut -d ' ' -f 1 | tr '\n' ' ')
echo "of the $lemmas most common words and their forms (${#common[@]} words), not found: ${missedCommon:-none}"
[ -z "$missedCommon" ] || failures+=("common words not found: ${missedCommon% }")

for failure in "${failures[@]}"; do echo "FAILED: $failure" >&2; done
[ ${#failures[@]} -eq 0 ]
