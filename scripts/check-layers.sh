#!/usr/bin/env bash
# Fails when a folder of the program includes a header from a folder above it. Each folder lists
# the folders it may include from; the generated build_settings.h may be included anywhere.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A may_use=(
  [cipher]="cipher"
  [platform]="cipher platform"
  [knowledge]="cipher platform knowledge"
  [startup]="cipher platform knowledge startup"
  [engine]="cipher platform knowledge engine"
  [lexicon]="cipher platform knowledge lexicon"
  [terminal]="cipher platform knowledge startup engine terminal"
  [app]="cipher platform knowledge startup engine app"
  [tools]="cipher platform knowledge startup engine lexicon terminal tools"
)

status=0
for folder in "${!may_use[@]}"; do
  while IFS=: read -r file line include; do
    used=${include%%/*}
    case " ${may_use[$folder]} " in
      *" $used "*) ;;
      *) echo "$file:$line: $folder/ includes $include, from $used/ above it"; status=1 ;;
    esac
  done < <(grep -Hn -o '^#include "[a-z_]*/[^"]*"' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
           sed 's/#include "\(.*\)"/\1/')
done
exit $status
