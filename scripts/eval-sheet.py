#!/usr/bin/env python3
"""Reads an evaluation corpus and turns the three programs' answers into a blind sheet.

usage: eval-sheet.py lines CORPUS OUT_FILE
       eval-sheet.py sheet CORPUS SEED OLVIN ELIZA RIVESCRIPT OUT_DIR
       eval-sheet.py chunks OUT_DIR N

lines   writes the corpus's typed lines to OUT_FILE, one a line, as the programs are given them.
sheet   writes OUT_DIR/sheet.tsv (id, intent, line and the three replies as A, B and C, in an order
        drawn per line from SEED, names masked, all in one style), OUT_DIR/key.tsv (id and the
        program behind A, B and C) and OUT_DIR/olvin-explain.txt (id, intent, line, what answered
        the line in Olvin and its reply as typed). OLVIN is the output of "olvin-data chat
        --explain", ELIZA and RIVESCRIPT one reply a line.
chunks  cuts OUT_DIR/sheet.tsv into N files chunk-K.tsv of near-equal size, in the sheet's order,
        with the intent left out: a judge sees only id, line, A, B and C.

A corpus is either rows of INTENT<TAB>LINE (a first row "intent<TAB>line" is a header) or lines
grouped under "# INTENT" headings. In both, blank lines and lines starting with "#" are skipped.
"""

import glob
import os
import random
import re
import sys

PROGRAMS = ('Olvin', 'Eliza', 'RiveScript')
LETTERS = ('A', 'B', 'C')
# One turn of "chat --explain" is the reply's lines followed by its explanation line.
EXPLAIN = re.compile(r'^  \[((?:trigger |dictionary: |fact command: |default reply: |no answer).*)\]$')
# The sheet shows every reply in one style, so that the judge cannot tell the programs apart by a
# name (the scripted bot's brain calls itself Aiden Rive), by capital letters (Olvin writes only
# small ones) or by a space before punctuation.
NAMES = re.compile(r'\b(olvin|eliza|aiden(?: rive)?|rivescript)\b', re.IGNORECASE)
SPACE_BEFORE_MARK = re.compile(r' +([?!.,;:])')
LIMIT = 300
QUIT = '/quit'


class SheetError(Exception):
    pass


def read_text(path):
    try:
        with open(path, encoding='utf-8', errors='replace') as f:
            return [raw.rstrip('\r\n') for raw in f]
    except OSError as error:
        raise SheetError(f'{path}: {error.strerror}') from error


def skipped(text):
    return not text.strip() or text.startswith('#')


def read_corpus(path):
    """The corpus as (intent, line) pairs, in order."""
    texts = read_text(path)
    tabbed = any('\t' in text for text in texts if not skipped(text))
    rows, intent = [], ''
    for number, text in enumerate(texts, 1):
        if not tabbed and text.startswith('# '):
            intent = text[2:].strip()
        if skipped(text):
            continue
        if tabbed:
            fields = text.split('\t', 1)
            if not rows and [f.strip().lower() for f in fields] == ['intent', 'line']:
                continue
            if len(fields) < 2 or not fields[0].strip() or not fields[1].strip():
                raise SheetError(f'{path}:{number}: expected an intent and a line, separated by a tab')
            row = (fields[0].strip(), fields[1])
        else:
            row = (intent, text)
        # The chat would end at it, and every later answer would be missing.
        if row[1].strip() == QUIT:
            raise SheetError(f'{path}:{number}: "{QUIT}" ends the chat and cannot be a line')
        rows.append(row)
    if not rows:
        raise SheetError(f'{path}: no lines')
    return rows


def read_olvin(path):
    turns, reply = [], []
    for text in read_text(path):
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
    return cut(SPACE_BEFORE_MARK.sub(r'\1', NAMES.sub('(name)', joined(text))).lower())


def cell(text):
    return text.replace('\t', ' ')


def write_row(f, fields):
    f.write('\t'.join(map(cell, fields)) + '\n')


def write_lines(corpus, out_file):
    rows = read_corpus(corpus)
    with open(out_file, 'w', encoding='utf-8') as f:
        for _, line in rows:
            f.write(line + '\n')


def write_sheet(corpus, seed, olvin_path, eliza_path, rivescript_path, out):
    rows = read_corpus(corpus)
    olvin = read_olvin(olvin_path)
    others = [read_text(eliza_path), read_text(rivescript_path)]
    counts = [len(olvin)] + [len(replies) for replies in others]
    if any(count != len(rows) for count in counts):
        raise SheetError(f'{len(rows)} lines, but ' + ', '.join(
            f'{count} answers from {program}' for program, count in zip(PROGRAMS, counts)))

    draw = random.Random(int(seed))
    width = len(str(len(rows)))
    with open(f'{out}/sheet.tsv', 'w', encoding='utf-8') as sheet, \
         open(f'{out}/key.tsv', 'w', encoding='utf-8') as key, \
         open(f'{out}/olvin-explain.txt', 'w', encoding='utf-8') as explain:
        write_row(sheet, ('id', 'intent', 'line') + LETTERS)
        write_row(key, ('id',) + LETTERS)
        write_row(explain, ('id', 'intent', 'line', 'answered by', 'reply'))
        for number, (intent, line) in enumerate(rows, 1):
            ident = str(number).zfill(width)
            reply, how = olvin[number - 1]
            replies = dict(zip(PROGRAMS, [reply] + [[o[number - 1]] for o in others]))
            order = list(PROGRAMS)
            draw.shuffle(order)
            write_row(sheet, [ident, intent, line] + [neutral(replies[p]) for p in order])
            write_row(key, [ident] + order)
            write_row(explain, (ident, intent, line, how, joined(reply)))
    print(f'{len(rows)} lines: {out}/sheet.tsv, {out}/key.tsv, {out}/olvin-explain.txt')


def write_chunks(out, count_text):
    try:
        count = int(count_text)
    except ValueError:
        raise SheetError(f'"{count_text}" is not a number of chunks') from None
    texts = [text for text in read_text(f'{out}/sheet.tsv') if text]
    header, rows = texts[0].split('\t'), [text.split('\t') for text in texts[1:]]
    if header[:3] != ['id', 'intent', 'line']:
        raise SheetError(f'{out}/sheet.tsv: its first line is not the header id, intent, line, ...')
    if not 1 <= count <= len(rows):
        raise SheetError(f'{count} chunks of {len(rows)} lines: give 1 to {len(rows)}')
    # A chunk left from a run with more chunks would be judged as part of this one.
    for stale in glob.glob(f'{out}/chunk-*.tsv'):
        os.remove(stale)
    width = len(str(count))
    start = 0
    for index in range(count):
        size = len(rows) // count + (1 if index < len(rows) % count else 0)
        with open(f'{out}/chunk-{str(index + 1).zfill(width)}.tsv', 'w', encoding='utf-8') as f:
            for fields in [header] + rows[start:start + size]:
                write_row(f, [fields[0]] + fields[2:])
        start += size
    print(f'{len(rows)} lines in {count} chunks: {out}/chunk-{"1".zfill(width)}.tsv ...')


COMMANDS = {'lines': (write_lines, 2), 'sheet': (write_sheet, 6), 'chunks': (write_chunks, 2)}


def main(argv):
    command = COMMANDS.get(argv[1]) if len(argv) > 1 else None
    if command is None or len(argv) != 2 + command[1]:
        print(__doc__.split('\n\n')[1], file=sys.stderr)
        return 2
    command[0](*argv[2:])
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except SheetError as error:
        print(f'eval-sheet.py: {error}', file=sys.stderr)
        sys.exit(1)
