#!/usr/bin/env bash
# The coverage script's check of the hundred commonest words and their forms.
#   common_words_test.sh SOURCE_TREE OLVIN_DATA small
#     on a small made dictionary: with every word it passes; without "theirs" it must fail and
#     name the word
#   common_words_test.sh SOURCE_TREE OLVIN_DATA full
#     on the full data that scripts/make-data.sh builds from the installed dictionaries (skipped,
#     exit 77, where WordNet or the GCIDE is not installed)
set -uo pipefail
root=$1
export OLVIN_DATA_TOOL=$2
mode=$3
check=$root/scripts/dictionary-coverage.sh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if [ "$mode" = full ]; then
  if [ ! -f /usr/share/wordnet/data.noun ] || [ ! -f /usr/share/dictd/gcide.index ]; then
    echo "WordNet or the GCIDE is not installed: no full data to check"
    exit 77
  fi
  "$root/scripts/make-data.sh" "$dir/data" >/dev/null || { echo "make-data.sh failed"; exit 1; }
  "$check" --common-only "$dir/data"
  exit
fi

failures=0
"$OLVIN_DATA_TOOL" encode-responses "$root/data/data.txt" "$dir/data.dat" >/dev/null || exit 1
# One entry per word, in the word list's order; "skip" leaves one word out.
make_dictionary() {
  grep -v '^#' "$root/data/common-words.txt" | tr ' ' '\n' | grep -v '^$' | grep -vx "${1:-}" |
    awk '{ printf "%s\r\na word the test defines\r\n~~~\r\n", $0 }' >"$dir/data2.txt"
  "$OLVIN_DATA_TOOL" encode-dictionary "$dir/data2.txt" "$dir/data2.dat" >/dev/null
}

make_dictionary
if ! output=$("$check" --common-only "$dir" 2>&1); then
  echo "every word in the dictionary, yet the check failed:"
  echo "$output"
  failures=$((failures + 1))
fi
echo "$output" | grep -q 'not found: none$' || { echo "no 'none' in: $output"; failures=$((failures + 1)); }

make_dictionary theirs
if output=$("$check" --common-only "$dir" 2>&1); then
  echo "\"theirs\" missing, yet the check passed:"
  echo "$output"
  failures=$((failures + 1))
fi
echo "$output" | grep -q '^FAILED: common words not found: theirs$' ||
  { echo "the failure does not name theirs alone: $output"; failures=$((failures + 1)); }

echo "$((2 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
