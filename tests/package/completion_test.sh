#!/usr/bin/env bash
# Completes olvin-data command lines through the bash completion script, as bash does on Tab.
# Arguments: the completion script, the olvin-data binary.
set -uo pipefail
script=$1
tool=$2
[ -f /usr/share/bash-completion/bash_completion ] || { echo "skipped: bash-completion is not installed"; exit 77; }
source /usr/share/bash-completion/bash_completion
source "$script"
cd "$(mktemp -d)" && touch data.txt

# command line (the last word is the one being completed) | the completions, in order
cases=(
  "olvin-data |wordnet dictd merge encode-responses decode-responses encode-dictionary decode-dictionary check chat"
  "olvin-data enc|encode-responses encode-dictionary"
  "olvin-data --v|--version"
  "olvin-data chat --|--help --instant --seed --explain --pause-step"
  "olvin-data chat --seed |"
  "olvin-data check --d|--dictionary"
  "olvin-data check --dictionary da|data.txt"
  "olvin-data encode-responses d|data.txt"
)
failures=0
for case in "${cases[@]}"; do
  line=${case%%|*}
  expected=${case#*|}
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$tool
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=${COMP_WORDS[*]}
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _olvin_data
  if [ "${COMPREPLY[*]}" != "$expected" ]; then
    echo "FAIL: '$line' completed to '${COMPREPLY[*]}', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] && echo "${#cases[@]} completions as expected"
exit $((failures > 0))
