#!/usr/bin/env bash
# `olvin-data chat` answering one line on the full data, beside OpenSSL's EVP Blowfish deciphering
# the same "data2.dat" (build/bench/openssl_decipher), with hyperfine; prints the ratio of means.
#   bench/chat_vs_openssl.sh [DATA_DIR]
# DATA_DIR (holding data.dat and data2.dat) defaults to one made by scripts/make-data.sh;
# OLVIN_DATA_TOOL names another olvin-data to measure (an older build, say).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/data_folder.sh
data=$(data_folder "${1:-}")
echo "what is a cat" >"$work/line"
tool=${OLVIN_DATA_TOOL:-$root/build/olvin-data}
hyperfine --warmup 2 --runs 15 --export-json "$work/times.json" \
  --command-name chat "cd '$data' && '$tool' chat --instant < '$work/line'" \
  --command-name openssl "'$root/build/bench/openssl_decipher' '$data/data2.dat'"
python3 - "$work/times.json" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
chat, ssl = runs["chat"]["mean"], runs["openssl"]["mean"]
print(f"chat {chat:.3f} s / OpenSSL {ssl:.3f} s = {chat / ssl:.2f} (target at most 0.35)")
PY
