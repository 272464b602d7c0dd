#!/usr/bin/env bash
# Puts every line of data/eval/lines.txt to Olvin (build/olvin-data chat, run in DATA_FOLDER) and to
# a classic reflecting chatbot (Chatbot::Eliza), and writes to OUT_DIR a sheet for a judge who must
# not know which program wrote which reply:
#   sheet.tsv          id, kind, line, reply A, reply B (the order drawn per line)
#   key.tsv            id, which of A and B is Olvin's
#   olvin-explain.txt  id, kind, line, what answered it in Olvin (trigger, dictionary, default), reply
# Each program holds one conversation over all the lines. Both are seeded, and so is the order of
# A and B, so a second run writes the same files. SEED (default 1) changes all three draws.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 DATA_FOLDER OUT_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
seed=${SEED:-1}
lines=$root/data/eval/lines.txt
tool=$root/build/olvin-data
[ -x "$tool" ] || { echo "$tool is missing: build the olvin-data target first" >&2; exit 1; }
perl -MChatbot::Eliza -e1 2>/dev/null ||
  { echo "Chatbot::Eliza is missing: install libchatbot-eliza-perl (scripts/deps.sh --bench)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v -e '^#' -e '^[[:space:]]*$' "$lines" >"$work/input.txt"

(cd "$data" && "$tool" chat --instant --explain --seed "$seed" <"$work/input.txt" >"$work/olvin.txt")

# Perl orders hash keys at random per process, and the bot walks its keyword hash: fixing the hash
# seed as well as rand() makes its replies repeatable. Its memory is off: the judge reads each line
# alone, where a reply that takes up an earlier line ("earlier you said ...") would make no sense.
# One reply per input line, on one line.
PERL_HASH_SEED=0 PERL_PERTURB_KEYS=0 perl -MChatbot::Eliza -e '
  my $bot = Chatbot::Eliza->new;
  $bot->memory_on(0);
  srand($ARGV[0]);
  open(my $in, "<", $ARGV[1]) or die "$ARGV[1]: $!\n";
  while (my $line = <$in>) {
    chomp $line;
    my $reply = $bot->transform($line);
    $reply =~ s/\s+/ /g;
    print "$reply\n";
  }' "$seed" "$work/input.txt" >"$work/eliza.txt"

python3 - "$lines" "$work/olvin.txt" "$work/eliza.txt" "$out" "$seed" <<'EOF'
import random
import re
import sys

lines_path, olvin_path, eliza_path, out, seed = sys.argv[1:]

# One turn of "chat --explain" is the reply's lines followed by its explanation line.
EXPLAIN = re.compile(r'^  \[((?:trigger |dictionary: |fact command: |default reply: |no answer).*)\]$')
# The sheet shows both replies in one style, so that the judge cannot tell the programs apart by a
# name, by capital letters (one writes only small ones) or by a space before punctuation.
NAMES = re.compile(r'\b(olvin|eliza)\b', re.IGNORECASE)
SPACE_BEFORE_MARK = re.compile(r' +([?!.,;:])')
LIMIT = 300

def read_set(path):
    kind, rows = '', []
    with open(path, encoding='utf-8') as f:
        for raw in f:
            text = raw.rstrip('\n')
            if not text.strip():
                continue
            if text.startswith('# '):
                kind = text[2:].strip()
            elif not text.startswith('#'):
                rows.append((kind, text))
    return rows

def read_olvin(path):
    turns, reply = [], []
    with open(path, encoding='utf-8', errors='replace') as f:
        for raw in f:
            text = raw.rstrip('\n')
            match = EXPLAIN.match(text)
            if match:
                turns.append((reply, match.group(1)))
                reply = []
            else:
                reply.append(text)
    return turns

def joined(reply_lines):
    text = ' / '.join(part.strip() for part in reply_lines if part.strip())
    return ' '.join(text.split()) or '(no reply)'

def cut(text):
    if len(text) <= LIMIT:
        return text
    return text[:LIMIT].rsplit(' ', 1)[0] + ' ...'

def neutral(text):
    return SPACE_BEFORE_MARK.sub(r'\1', NAMES.sub('(name)', text)).lower()

def cell(text):
    return text.replace('\t', ' ')

rows = read_set(lines_path)
olvin = read_olvin(olvin_path)
with open(eliza_path, encoding='utf-8') as f:
    eliza = [line.rstrip('\n') for line in f]
if len(olvin) != len(rows) or len(eliza) != len(rows):
    sys.exit(f'{len(rows)} lines, but {len(olvin)} answers from Olvin and {len(eliza)} from the other bot')

draw = random.Random(int(seed))
width = len(str(len(rows)))
with open(f'{out}/sheet.tsv', 'w', encoding='utf-8') as sheet, \
     open(f'{out}/key.tsv', 'w', encoding='utf-8') as key, \
     open(f'{out}/olvin-explain.txt', 'w', encoding='utf-8') as explain:
    sheet.write('id\tkind\tline\tA\tB\n')
    key.write('id\tolvin\n')
    explain.write('id\tkind\tline\tanswered by\treply\n')
    for number, ((kind, line), (reply, how), other) in enumerate(zip(rows, olvin, eliza), 1):
        ident = str(number).zfill(width)
        mine = cut(neutral(joined(reply)))
        theirs = cut(neutral(joined([other])))
        olvin_first = draw.random() < 0.5
        a, b = (mine, theirs) if olvin_first else (theirs, mine)
        sheet.write('\t'.join(map(cell, (ident, kind, line, a, b))) + '\n')
        key.write(f'{ident}\t{"A" if olvin_first else "B"}\n')
        explain.write('\t'.join(map(cell, (ident, kind, line, how, joined(reply)))) + '\n')
print(f'{len(rows)} lines: {out}/sheet.tsv, {out}/key.tsv, {out}/olvin-explain.txt')
EOF
