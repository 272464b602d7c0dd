#!/usr/bin/env python3
"""Scores judges' blind ratings of the sheet that scripts/eval-replies.sh wrote.

usage: eval-score.py [--scores-only] OUT_DIR RATINGS...

Each RATINGS file holds one judge's ratings (a judge's chunks concatenated), one line per sheet
line: id, the ratings of replies A, B and C, a note, separated by tabs; a rating is 2 (fits the
line), 1 (generic but fine) or 0 (wrong or jarring). A header line, blank lines and lines starting
with "#" are skipped. The key in OUT_DIR says which program wrote which reply.

Prints, for each program, the shares of 2, 1 and 0 over the lines whose first letter is not a
capital, over all lines and per intent: each share is the mean over the judges who rated lines of
the group, and with two judges or more "agree" is the share of the replies, on the lines that every
judge rated, that all of them rated alike. Then Olvin's lines that a judge rated 0, with every
judge's rating and note and what answered them; with --scores-only only their number, so that a
holdout can be scored without anyone reading its lines.
"""

import csv
import sys
from collections import Counter, OrderedDict

OLVIN = 'Olvin'
RATINGS = ('2', '1', '0')


class ScoreError(Exception):
    pass


def read_tsv(path, columns):
    """The header's names and the rows of a file with a header line, as dicts keyed by them."""
    try:
        with open(path, encoding='utf-8', newline='') as f:
            reader = csv.DictReader(f, delimiter='\t', quoting=csv.QUOTE_NONE)
            missing = [c for c in columns if c not in (reader.fieldnames or [])]
            if missing:
                raise ScoreError(f'{path}: no column {", ".join(missing)} in its first line')
            return reader.fieldnames, list(reader)
    except OSError as error:
        raise ScoreError(f'{path}: {error.strerror}') from error


def number(ident, where):
    try:
        return int(ident)
    except ValueError:
        raise ScoreError(f'{where}: "{ident}" is not a line id') from None


def read_key(out):
    """The reply letters, the programs (Olvin first) and, per line, the program behind each letter."""
    path = f'{out}/key.tsv'
    header, rows = read_tsv(path, ('id',))
    letters = tuple(name for name in header if name != 'id')
    key = {number(row['id'], path): {letter: row[letter] for letter in letters} for row in rows}
    programs = sorted({p for by_letter in key.values() for p in by_letter.values()},
                      key=lambda p: (p != OLVIN, p))
    for ident, by_letter in key.items():
        if sorted(by_letter.values()) != sorted(programs):
            raise ScoreError(f'{path}: line {ident} does not name each program once')
    return letters, programs, key


def read_ratings(path, known, letters):
    """id -> ({letter: rating}, note), checked against the sheet's ids."""
    ratings = {}
    try:
        with open(path, encoding='utf-8') as f:
            rows = list(enumerate(f, 1))
    except OSError as error:
        raise ScoreError(f'{path}: {error.strerror}') from error
    expected = 'id, ' + ', '.join(f'rating {letter}' for letter in letters) + ' and a note'
    for line_number, raw in rows:
        text = raw.rstrip('\r\n')
        fields = text.split('\t', len(letters) + 1)
        if not text.strip() or text.startswith('#') or fields[0].strip().lower() == 'id':
            continue
        where = f'{path}:{line_number}'
        if len(fields) < len(letters) + 1:
            raise ScoreError(f'{where}: expected {expected}, separated by tabs')
        ident = number(fields[0].strip(), where)
        if ident not in known:
            raise ScoreError(f'{where}: no line {ident} in the sheet')
        if ident in ratings:
            raise ScoreError(f'{where}: line {ident} is rated twice')
        given = [field.strip() for field in fields[1:len(letters) + 1]]
        for rating in given:
            if rating not in RATINGS:
                raise ScoreError(f'{where}: rating "{rating}" is not 2, 1 or 0')
        note = fields[len(letters) + 1].strip() if len(fields) > len(letters) + 1 else ''
        ratings[ident] = (dict(zip(letters, given)), note)
    return ratings


def starts_lowercase(line):
    """True unless the line's first letter is a capital (a line without letters counts as lowercase)."""
    letter = next((c for c in line if c.isalpha()), '')
    return not letter.isupper()


def percent(share):
    return f'{100.0 * share:5.1f}%'


class Scores:
    """Each judge's ratings of one program, per line, for the shares and the agreement of a group."""

    def __init__(self, judges, programs):
        self.judges, self.programs = judges, programs

    def row(self, idents, program):
        counts = []
        for judge in self.judges:
            rated = Counter(judge[i][program] for i in idents if i in judge)
            if rated:
                counts.append(rated)
        if not counts:
            return ['     -'] * (3 + (len(self.judges) > 1))
        cells = [percent(sum(c[r] / sum(c.values()) for c in counts) / len(counts)) for r in RATINGS]
        if len(self.judges) > 1:
            both = [i for i in idents if all(i in judge for judge in self.judges)]
            alike = sum(len({judge[i][program] for judge in self.judges}) == 1 for i in both)
            cells.append(percent(alike / len(both)) if both else '     -')
        return cells


def print_table(groups, scores):
    columns = ['fits', 'fine', 'wrong'] + (['agree'] if len(scores.judges) > 1 else [])
    width = max(len(p) for p in scores.programs)
    print(f'{"":30} {"lines":>5}  {"":{width}}' + ''.join(f' {c:>6}' for c in columns))
    for name, idents in groups:
        if idents is None:
            print(name)
            continue
        for index, program in enumerate(scores.programs):
            label = f'{name[:30]:30} {len(idents):5}' if index == 0 else ' ' * 36
            print(f'{label}  {program:{width}}' + ''.join(f' {c}' for c in scores.row(idents, program)))


def main(argv):
    scores_only = len(argv) > 1 and argv[1] == '--scores-only'
    if scores_only:
        argv = argv[:1] + argv[2:]
    if len(argv) < 3:
        print('usage: eval-score.py [--scores-only] OUT_DIR RATINGS...', file=sys.stderr)
        return 2
    out, paths = argv[1], argv[2:]
    letters, programs, key = read_key(out)
    _, sheet = read_tsv(f'{out}/sheet.tsv', ('id', 'intent', 'line') + letters)
    _, explained = read_tsv(f'{out}/olvin-explain.txt', ('id', 'answered by'))
    explain = {number(row['id'], f'{out}/olvin-explain.txt'): row['answered by'] for row in explained}
    lines = OrderedDict((number(row['id'], f'{out}/sheet.tsv'), row) for row in sheet)
    for ident in lines:
        if ident not in key:
            raise ScoreError(f'{out}/key.tsv: no programs for line {ident}')

    # Each judge's ratings by program: judge -> id -> program -> rating, and the notes.
    judges, notes = [], []
    for path in paths:
        ratings = read_ratings(path, lines, letters)
        if not ratings:
            raise ScoreError(f'{path}: no ratings')
        unrated = [ident for ident in lines if ident not in ratings]
        if unrated:
            print(f'warning: {path}: {len(unrated)} of {len(lines)} lines are not rated: '
                  + ' '.join(map(str, unrated[:20])) + (' ...' if len(unrated) > 20 else ''),
                  file=sys.stderr)
        judges.append({ident: {key[ident][letter]: rating for letter, rating in given.items()}
                       for ident, (given, _) in ratings.items()})
        notes.append({ident: note for ident, (_, note) in ratings.items()})

    rated = [ident for ident in lines if any(ident in judge for judge in judges)]
    intents = OrderedDict()
    for ident in rated:
        intents.setdefault(lines[ident]['intent'], []).append(ident)
    groups = [('small-letter lines', [i for i in rated if starts_lowercase(lines[i]['line'])]),
              ('all lines', rated), ('per intent:', None)]
    groups += [(f'  {intent}', intents[intent]) for intent in sorted(intents)]

    judged_by = 'one judge' if len(judges) == 1 else f'the mean over {len(judges)} judges'
    print('Shares of the replies that fit the line (2), are generic but fine (1), or are wrong or '
          f'jarring (0), {judged_by}')
    if len(judges) > 1:
        print('agree: the share of replies that all judges rated alike, on the lines they all rated')
    for number_, path in enumerate(paths, 1):
        print(f'judge {number_}: {path}')
    print()
    print_table(groups, Scores(judges, programs))

    jarring = [i for i in rated if any(judge.get(i, {}).get(OLVIN) == '0' for judge in judges)]
    print(f'\nOlvin\'s replies that a judge rated wrong or jarring: {len(jarring)}')
    if scores_only:
        return 0
    for ident in jarring:
        row = lines[ident]
        letter = next(letter for letter in letters if key[ident][letter] == OLVIN)
        print(f'\n{ident} [{row["intent"]}] {row["line"]}\n  reply: {row[letter]}')
        for number_, (judge, note) in enumerate(zip(judges, notes), 1):
            if ident in judge:
                print(f'  judge {number_} rated {judge[ident][OLVIN]}: {note.get(ident) or "-"}')
        print(f'  answered by: {explain.get(ident, "?")}')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except ScoreError as error:
        print(f'eval-score.py: {error}', file=sys.stderr)
        sys.exit(1)
