#!/usr/bin/env bash
# Puts every line of an evaluation corpus (default data/eval/lines.txt) to Olvin (build/olvin-data
# chat, run in DATA_FOLDER), to a classic reflecting chatbot (Chatbot::Eliza) and to a rule-scripted
# one (RiveScript with the demo brain its Debian package ships), and writes to OUT_DIR a sheet for
# a judge who must not know which program wrote which reply:
#   sheet.tsv          id, intent, line, replies A, B and C (the order drawn per line)
#   key.tsv            id, the program behind A, B and C
#   olvin-explain.txt  id, intent, line, what answered it in Olvin (trigger, dictionary, default), reply
#   chunk-K.tsv        with --chunks N: the sheet cut into N parts without the intent, for judges
# The corpus holds rows of INTENT<TAB>LINE, or lines under "# INTENT" headings (scripts/eval-sheet.py
# says more). Each program holds one conversation over all the lines. All are seeded, and so is the
# order of A, B and C, so a second run writes the same files. SEED (default 1) changes every draw.
set -euo pipefail
usage="usage: $0 [--chunks N] DATA_FOLDER OUT_DIR [CORPUS]"
chunks=
if [ "${1:-}" = "--chunks" ]; then
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  chunks=$2
  shift 2
fi
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "$usage" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
corpus=$(realpath "${3:-$root/data/eval/lines.txt}")
seed=${SEED:-1}
sheet=$root/scripts/eval-sheet.py
tool=$root/build/olvin-data
demo=${RIVESCRIPT_DEMO:-/usr/share/doc/librivescript-perl/examples/demo}
[ -x "$tool" ] || { echo "$tool is missing: build the olvin-data target first" >&2; exit 1; }
perl -MChatbot::Eliza -e1 2>/dev/null ||
  { echo "Chatbot::Eliza is missing: install libchatbot-eliza-perl (scripts/deps.sh --bench)" >&2; exit 1; }
perl -MRiveScript -e1 2>/dev/null ||
  { echo "RiveScript is missing: install librivescript-perl (scripts/deps.sh --bench)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$sheet" lines "$corpus" "$work/input.txt"

# The demo brain's files, as shipped or compressed.
mkdir "$work/brain"
for part in begin clients eliza myself; do
  if [ -f "$demo/$part.rive" ]; then
    cp "$demo/$part.rive" "$work/brain/"
  elif [ -f "$demo/$part.rive.gz" ]; then
    gunzip -c "$demo/$part.rive.gz" >"$work/brain/$part.rive"
  else
    echo "$demo/$part.rive is missing: install librivescript-perl, or set RIVESCRIPT_DEMO" >&2
    exit 1
  fi
done

(cd "$data" && "$tool" chat --instant --explain --seed "$seed" <"$work/input.txt" >"$work/olvin.txt")

# Perl orders hash keys at random per process, and both bots walk hashes: fixing the hash seed as
# well as rand() makes their replies repeatable. The reflecting bot's memory is off: the judge reads
# each line alone, where a reply that takes up an earlier line ("earlier you said ...") would make
# no sense. One reply per input line, on one line.
export PERL_HASH_SEED=0 PERL_PERTURB_KEYS=0
# The bot's debug trace passes the line to sprintf, which warns at a "%" in it; the reply is whole.
perl -MChatbot::Eliza -e '
  $SIG{__WARN__} = sub { warn @_ unless $_[0] =~ /^Missing argument in sprintf at .*Eliza\.pm/ };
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

perl -MRiveScript -e '
  my ($seed, $input, @brain) = @ARGV;
  my $bot = RiveScript->new;
  for my $file (@brain) { $bot->loadFile($file) or die "$file: cannot be loaded\n"; }
  $bot->sortReplies;
  srand($seed);
  open(my $in, "<", $input) or die "$input: $!\n";
  while (my $line = <$in>) {
    chomp $line;
    my $reply = $bot->reply("user", $line);
    $reply =~ s/\s+/ /g;
    $reply =~ s/^ | $//g;
    print "$reply\n";
  }' "$seed" "$work/input.txt" "$work"/brain/{begin,clients,eliza,myself}.rive >"$work/rivescript.txt"

python3 "$sheet" sheet "$corpus" "$seed" "$work/olvin.txt" "$work/eliza.txt" "$work/rivescript.txt" "$out"
if [ -n "$chunks" ]; then
  python3 "$sheet" chunks "$out" "$chunks"
fi
