#!/usr/bin/env python3
"""Writes what the encoding guess knows of Japanese words, and the half-width words its tests
write, from the Japanese message catalogues a Debian system installs
(/usr/share/locale/ja/LC_MESSAGES/*.mo, all but the iso_* lists of place and language names):

- shared/KatakanaBigramTable.inc: for each half-width katakana byte (A1..DF, or the start of a
  word) and the byte after it (or the end of the word), how much less or more likely it is in a
  word than in a string of random half-width letters, in half-bits, from half of the words;
- tests/shared/data/halfwidth-words.txt: the other half, in half-width form, one a line, so that
  the tests never write a word the table was made from.

- shared/KanjiFrequencyTable.inc: for each kanji of JIS X 0208 (rows 16..84), how seldom it is
  in the messages, in half-bits above the most common; the kanji words of the real-text fixture
  (tests/shared/data/languages/texts.tsv) are taken out of the messages first, so that the
  table knows nothing of the words the tests write.

The katakana words are split by a hash of each word. Run once from the top of the tree; both outputs are
committed, so that the build and the tests never depend on what a machine has installed.

    tools/make-japanese-tables.py
"""
import gettext
import glob
import hashlib
import math
import re
import unicodedata

START, END = 0, 1
LETTERS = list(range(0xA1, 0xE0))
SMOOTHING = 0.1
LIMIT = 40  # half-bits, either way


def half_width_forms():
    """Full-width katakana (and the long-vowel mark) to their half-width Shift-JIS bytes."""
    forms = {}
    for b in LETTERS:
        forms[unicodedata.normalize("NFKC", bytes([b]).decode("cp932"))] = bytes([b])
    for cp in range(0x30A1, 0x30FD):
        c = chr(cp)
        if c in forms:
            continue
        parts = unicodedata.normalize("NFD", c)
        if len(parts) == 2 and parts[0] in forms:
            forms[c] = forms[parts[0]] + (b"\xde" if parts[1] == "\u3099" else b"\xdf")
    return forms


def messages(lists=False):
    """The messages of the catalogues; with `lists`, those of the iso_* lists alone."""
    out = []
    for path in sorted(glob.glob("/usr/share/locale/ja/LC_MESSAGES/*.mo")):
        if ("/iso" in path) != lists:
            continue
        try:
            with open(path, "rb") as f:
                catalog = gettext.GNUTranslations(f)._catalog
        except Exception:
            continue
        out.extend(v for v in catalog.values() if isinstance(v, str))
    return out


def katakana_words(texts):
    return {w for v in texts for w in re.findall(r"[\u30A1-\u30FA\u30FC]{2,}", v)}


def write_kanji_table(texts):
    fixture = [line.split("\t")[2] for line in open("tests/shared/data/languages/texts.tsv", encoding="utf-8").read().split("\n")
               if line.count("\t") == 2 and line.split("\t")[1] == "kanji"]
    pattern = re.compile("|".join(sorted(map(re.escape, fixture), key=len, reverse=True)))
    counts = {}
    for v in texts:
        for c in pattern.sub(" ", v):
            counts[c] = counts.get(c, 0) + 1
    kanji = []
    for row in range(16, 85):
        for cell in range(1, 95):
            try:
                kanji.append(bytes([row + 0xA0, cell + 0xA0]).decode("euc_jp"))
            except UnicodeDecodeError:
                kanji.append(None)
    total = sum(counts.get(k, 0) for k in kanji if k)
    known = sum(1 for k in kanji if k)
    bits = {k: -math.log2((counts.get(k, 0) + SMOOTHING) / (total + SMOOTHING * known)) for k in kanji if k}
    least = min(bits.values())
    with open("shared/KanjiFrequencyTable.inc", "w") as out:
        out.write("// Made by tools/make-japanese-tables.py from %d kanji of messages; do not edit.\n" % total)
        out.write("// Rows 16..84 of JIS X 0208, cells 1..94; 0 where the row holds no kanji.\n")
        for row in range(69):
            out.write(" ".join("%d," % (round(2 * (bits[k] - least)) + 1 if k else 0) for k in kanji[row * 94:(row + 1) * 94]) + "\n")


def main():
    texts = messages()
    write_kanji_table(texts)
    forms = half_width_forms()
    table_words, test_words = [], []
    for w in sorted(katakana_words(texts)):
        if not all(c in forms for c in w):
            continue
        half = b"".join(forms[c] for c in w)
        (table_words if int(hashlib.sha1(w.encode()).hexdigest()[0], 16) % 2 == 0 else test_words).append(half)

    counts = {}
    totals = {}
    for half in table_words:
        seq = [START] + list(half) + [END]
        for a, c in zip(seq, seq[1:]):
            counts[(a, c)] = counts.get((a, c), 0) + 1
            totals[a] = totals.get(a, 0) + 1
    befores = [START] + LETTERS
    afters = LETTERS + [END]
    uniform = math.log2(len(afters))
    with open("shared/KatakanaBigramTable.inc", "w") as out:
        out.write("// Made by tools/make-japanese-tables.py from %d katakana words; do not edit.\n" % len(table_words))
        out.write("// Rows: the start of a word, then A1..DF; columns: A1..DF, then the end of the word.\n")
        for a in befores:
            row = []
            for c in afters:
                p = (counts.get((a, c), 0) + SMOOTHING) / (totals.get(a, 0) + SMOOTHING * len(afters))
                row.append(max(-LIMIT, min(LIMIT, round(2 * (-math.log2(p) - uniform)))))
            out.write(" ".join("%d," % v for v in row) + "\n")
    with open("tests/shared/data/halfwidth-words.txt", "w", encoding="utf-8") as out:
        for half in test_words:
            out.write(half.decode("cp932") + "\n")


if __name__ == "__main__":
    main()
