#!/usr/bin/env bash
# Makes the runtime folder given as $1: "data.dat" from data/data.txt and "data2.dat" from the
# WordNet database (or, without WordNet, from the small sample dictionary in data/). Only the two
# enciphered files go into the folder; each is remade only when its source is newer.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
tool=build/olvin-data
mkdir -p "$out"

if [ ! -f "$out/data.dat" ] || [ data/data.txt -nt "$out/data.dat" ] || [ "$tool" -nt "$out/data.dat" ]; then
  "$tool" encode-responses data/data.txt "$out/data.dat"
fi

if [ ! -f "$out/data2.dat" ] || [ "$tool" -nt "$out/data2.dat" ]; then
  plain=$(mktemp -d)
  trap 'rm -rf "$plain"' EXIT
  if [ -f /usr/share/wordnet/data.noun ]; then
    "$tool" wordnet /usr/share/wordnet "$plain/data2.txt"
  else
    echo "WordNet is not installed: using the sample dictionary." >&2
    cp data/sample-dictionary.txt "$plain/data2.txt"
  fi
  "$tool" encode-dictionary "$plain/data2.txt" "$out/data2.dat"
fi
