#!/usr/bin/env python3
"""Scores a judge's blind ratings of the sheet that scripts/eval-replies.sh wrote.

usage: eval-score.py OUT_DIR RATINGS

RATINGS holds one line per sheet line: id, rating of reply A, rating of reply B, a note, separated
by tabs; a rating is 2 (fits the line), 1 (generic but fine) or 0 (wrong or jarring). A header line,
blank lines and lines starting with "#" are skipped. The key in OUT_DIR says which reply is Olvin's.
Prints, for each program, the shares of 2, 1 and 0 over all rated lines, over the lines whose first
letter is not a capital and per kind; then Olvin's lines rated 0 with the note and what answered them.
"""

import csv
import sys
from collections import Counter, OrderedDict

PROGRAMS = ('Olvin', 'Eliza')
RATINGS = ('2', '1', '0')


class ScoreError(Exception):
    pass


def read_tsv(path, columns):
    """Rows of a file with a header line, as dicts keyed by the header's names."""
    try:
        with open(path, encoding='utf-8', newline='') as f:
            reader = csv.DictReader(f, delimiter='\t', quoting=csv.QUOTE_NONE)
            missing = [c for c in columns if c not in (reader.fieldnames or [])]
            if missing:
                raise ScoreError(f'{path}: no column {", ".join(missing)} in its first line')
            return list(reader)
    except OSError as error:
        raise ScoreError(f'{path}: {error.strerror}') from error


def number(ident, where):
    try:
        return int(ident)
    except ValueError:
        raise ScoreError(f'{where}: "{ident}" is not a line id') from None


def read_ratings(path, known):
    """id -> (rating of A, rating of B, note), checked against the sheet's ids."""
    ratings = {}
    try:
        with open(path, encoding='utf-8') as f:
            rows = list(enumerate(f, 1))
    except OSError as error:
        raise ScoreError(f'{path}: {error.strerror}') from error
    for line_number, raw in rows:
        text = raw.rstrip('\r\n')
        fields = text.split('\t', 3)
        if not text.strip() or text.startswith('#') or fields[0].strip().lower() == 'id':
            continue
        where = f'{path}:{line_number}'
        if len(fields) < 3:
            raise ScoreError(f'{where}: expected id, rating A, rating B and a note, separated by tabs')
        ident = number(fields[0].strip(), where)
        if ident not in known:
            raise ScoreError(f'{where}: no line {ident} in the sheet')
        if ident in ratings:
            raise ScoreError(f'{where}: line {ident} is rated twice')
        a, b = fields[1].strip(), fields[2].strip()
        for rating in (a, b):
            if rating not in RATINGS:
                raise ScoreError(f'{where}: rating "{rating}" is not 2, 1 or 0')
        ratings[ident] = (a, b, fields[3].strip() if len(fields) > 3 else '')
    return ratings


def starts_lowercase(line):
    """True unless the line's first letter is a capital (a line without letters counts as lowercase)."""
    letter = next((c for c in line if c.isalpha()), '')
    return not letter.isupper()


def shares(counts):
    total = sum(counts.values())
    return [f'{100.0 * counts[r] / total:5.1f}%' for r in RATINGS]


def print_table(groups):
    header = f'{"":32} {"lines":>5}'
    for program in PROGRAMS:
        header += f'   {program + " fits":>11} {"fine":>6} {"wrong":>6}'
    print(header)
    for name, counts in groups.items():
        if counts is None:
            print(name)
            continue
        total = sum(counts[PROGRAMS[0]].values())
        row = f'{name[:32]:32} {total:5}'
        for program in PROGRAMS:
            fits, fine, wrong = shares(counts[program])
            row += f'   {fits:>11} {fine:>6} {wrong:>6}'
        print(row)


def main(argv):
    if len(argv) != 3:
        print('usage: eval-score.py OUT_DIR RATINGS', file=sys.stderr)
        return 2
    out, ratings_path = argv[1], argv[2]
    sheet = read_tsv(f'{out}/sheet.tsv', ('id', 'kind', 'line'))
    key = {number(row['id'], f'{out}/key.tsv'): row['olvin']
           for row in read_tsv(f'{out}/key.tsv', ('id', 'olvin'))}
    explain = {number(row['id'], f'{out}/olvin-explain.txt'): row['answered by']
               for row in read_tsv(f'{out}/olvin-explain.txt', ('id', 'answered by'))}
    lines = OrderedDict((number(row['id'], f'{out}/sheet.tsv'), row) for row in sheet)
    for ident in lines:
        if key.get(ident) not in ('A', 'B'):
            raise ScoreError(f'{out}/key.tsv: no A or B for line {ident}')
    ratings = read_ratings(ratings_path, lines)

    unrated = [ident for ident in lines if ident not in ratings]
    if unrated:
        print(f'warning: {len(unrated)} of {len(lines)} lines are not rated: '
              + ' '.join(map(str, unrated[:20])) + (' ...' if len(unrated) > 20 else ''),
              file=sys.stderr)
    if not ratings:
        raise ScoreError(f'{ratings_path}: no ratings')

    def empty():
        return {program: Counter() for program in PROGRAMS}

    groups = OrderedDict([('all lines', empty()), ('lowercase lines', empty())])
    kinds = OrderedDict()
    jarring = []
    for ident, row in lines.items():
        if ident not in ratings:
            continue
        a, b, note = ratings[ident]
        mine, theirs = (a, b) if key[ident] == 'A' else (b, a)
        targets = [groups['all lines'], kinds.setdefault('  ' + row['kind'], empty())]
        if starts_lowercase(row['line']):
            targets.append(groups['lowercase lines'])
        for counts in targets:
            counts['Olvin'][mine] += 1
            counts['Eliza'][theirs] += 1
        if mine == '0':
            reply = row['A'] if key[ident] == 'A' else row['B']
            jarring.append((ident, row['kind'], row['line'], reply, note, explain.get(ident, '?')))

    print('Share of replies that fit the line (2), are generic but fine (1), or are wrong or jarring (0)\n')
    print_table(OrderedDict(list(groups.items()) + [('per kind:', None)] + list(kinds.items())))
    print(f'\nOlvin\'s replies rated wrong or jarring: {len(jarring)}')
    for ident, kind, line, reply, note, how in jarring:
        print(f'\n{ident} [{kind}] {line}\n  reply: {reply}\n  judge: {note or "-"}\n  answered by: {how}')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except ScoreError as error:
        print(f'eval-score.py: {error}', file=sys.stderr)
        sys.exit(1)
