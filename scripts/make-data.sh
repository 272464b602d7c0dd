#!/usr/bin/env bash
# Makes the runtime folder given as $1: "data.dat" from data/data.txt and "data2.dat" from the
# installed dictionaries (or, without WordNet, from the small sample dictionary in data/). Only the
# two enciphered files go into the folder; each is remade only when its source is newer.
#
# The dictionary begins with Olvin's own entries for chat words (data/chat-words.txt: "hi", "no",
# "sup"...), which no trigger can hold without swallowing longer words; they replace the other
# sources' entries for exactly those headwords. Olvin's whole lines follow (data/chat-lines.txt:
# "I feel sad", "How are you?"), each in every way it is typed (scripts/line-variants.sh), since a
# line typed with a capital reaches no trigger. WordNet comes next; then the GCIDE adds the
# headwords WordNet lacks that a current word list knows (function words such as "the", "whom",
# "although"), and the Jargon File adds the computing slang that neither has. Each entry comes
# whole from one source and names it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
tool=${OLVIN_DATA_TOOL:-build/olvin-data}
mkdir -p "$out"

if [ ! -f "$out/data.dat" ] || [ data/data.txt -nt "$out/data.dat" ] || [ "$tool" -nt "$out/data.dat" ]; then
  "$tool" encode-responses data/data.txt "$out/data.dat"
fi

dictd=/usr/share/dictd
# Lines before headwords that catch "what is a cat?" and "define cat." (olvin-data merge --aliases;
# words: "cat." and "cat?" above every headword that a word list knows; the README weighs them).
aliases=${OLVIN_ALIASES:-words}
words=()
for list in /usr/share/dict/american-english /usr/share/dict/british-english; do
  [ -f "$list" ] && words+=(--words "$list")
done

if [ ! -f "$out/data2.dat" ] || [ "$tool" -nt "$out/data2.dat" ] ||
  [ data/chat-words.txt -nt "$out/data2.dat" ] || [ data/chat-lines.txt -nt "$out/data2.dat" ] ||
  [ scripts/line-variants.sh -nt "$out/data2.dat" ]; then
  plain=$(mktemp -d)
  trap 'rm -rf "$plain"' EXIT
  scripts/line-variants.sh data/chat-lines.txt "$plain/chat-lines.txt"
  if [ -f /usr/share/wordnet/data.noun ]; then
    "$tool" wordnet "${words[@]}" /usr/share/wordnet "$plain/wordnet.txt" >/dev/null
    sources=("Olvin=data/chat-words.txt" "Olvin=$plain/chat-lines.txt" "WordNet=$plain/wordnet.txt")
    if [ -f "$dictd/gcide.index" ] && [ ${#words[@]} -gt 0 ]; then
      "$tool" dictd "${words[@]}" "$dictd/gcide" "$plain/gcide.txt" >/dev/null
      sources+=("GCIDE=$plain/gcide.txt")
    fi
    if [ -f "$dictd/jargon.index" ]; then
      "$tool" dictd "$dictd/jargon" "$plain/jargon.txt" >/dev/null
      sources+=("Jargon File=$plain/jargon.txt")
    fi
    "$tool" merge --aliases "$aliases" "${words[@]}" "$plain/data2.txt" "${sources[@]}"
  else
    echo "WordNet is not installed: using the sample dictionary." >&2
    "$tool" merge --aliases "$aliases" "$plain/data2.txt" "Olvin=data/chat-words.txt" "Olvin=$plain/chat-lines.txt" \
      "sample dictionary=data/sample-dictionary.txt"
  fi
  "$tool" encode-dictionary "$plain/data2.txt" "$out/data2.dat"
fi
