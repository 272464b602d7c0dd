#!/usr/bin/env python3
"""Splits the blind-written evaluation lines once into a development part and a holdout.

usage: eval-split.py OUT_DIR WRITER.tsv...

Each WRITER.tsv holds `intent<TAB>line` rows from one writer. Lines that repeat one already taken
(ignoring case, blanks and final punctuation) are dropped, the rest shuffled with a fixed seed and
split two thirds to OUT_DIR/dev.tsv and one third to OUT_DIR/holdout.tsv, each sorted by intent so
that a reader of the development part finds an intent's lines together. Content is written against
the development part only; the holdout is run and scored, never read.
"""

import random
import re
import sys

SEED = 20270103


def key(line):
    return re.sub(r'[\s.!?]+$', '', re.sub(r'\s+', ' ', line.strip().lower()))


def main():
    out, paths = sys.argv[1], sys.argv[2:]
    rows, seen = [], set()
    for path in paths:
        with open(path, encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                raw = raw.rstrip('\n')
                if not raw:
                    continue
                intent, sep, line = raw.partition('\t')
                if not sep or not line.strip() or '\t' in line:
                    sys.exit(f'{path}:{number}: not an intent, a tab and a line')
                if key(line) in seen:
                    continue
                seen.add(key(line))
                rows.append((intent, line))
    random.Random(SEED).shuffle(rows)
    cut = len(rows) * 2 // 3
    for name, part in (('dev.tsv', rows[:cut]), ('holdout.tsv', rows[cut:])):
        with open(f'{out}/{name}', 'w', encoding='utf-8', newline='\n') as f:
            for intent, line in sorted(part, key=lambda row: row[0]):
                f.write(f'{intent}\t{line}\n')
        print(f'{name}: {len(part)} lines')


if __name__ == '__main__':
    main()
