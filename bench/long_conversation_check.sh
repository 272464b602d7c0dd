#!/usr/bin/env bash
# A short long_conversation over the shipped conversation table and sample dictionary, with its
# check that resident memory does not grow once the first 1,000 turns are past: ctest runs it, so
# that a turn that leaves something behind fails the suite. The full run of 100,000 turns on the
# full data stays a bench (README).
#   long_conversation_check.sh LONG_CONVERSATION SOURCE_FOLDER [TURNS]
set -euo pipefail
program=$1
source=$2
turns=${3:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's own start-up builds "data.dat" and "data2.dat" from these.
cp "$source/data/data.txt" "$work/data.txt"
cp "$source/data/sample-dictionary.txt" "$work/data2.txt"
"$program" "$work" "$turns" 1
