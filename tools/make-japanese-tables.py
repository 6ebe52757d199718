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

- shared/KanjiWordTable.inc: the commoner half of the words of two to four kanji in ICU's
  Chinese and Japanese word-break dictionary (dumped by tools/dump-icu-words.cpp, which this
  script builds with the system's ICU) whose EUC-JP bytes Shift-JIS reads as half-width
  katakana; the katakana words (of that dictionary, and of the table half of the catalogues'
  words) whose half-width bytes are such kanji words; and how much likelier a run of such kanji
  that splits wholly into those words is in the messages than in the table half of the
  katakana words, and a run that does not.

- shared/OneLetterWordTable.inc (alone, with --one-letter-words): the letters of the two-byte
  range of UTF-8 (U+00C0..U+07FF) that CP932 does not hold and that stand alone as a word ("é",
  "à", "è") at least once in 10,000 such letters of the message catalogues of every other
  language: the UTF-8 comment of such a letter alone ('é) is that word, where its bytes are two
  half-width katakana that are no word ('ﾃｩ).

The katakana words are split by a hash of each word. Run once from the top of the tree; every output is
committed, so that the build and the tests never depend on what a machine has installed.

    tools/make-japanese-tables.py
    tools/make-japanese-tables.py --one-letter-words
"""
import gettext
import glob
import hashlib
import math
import os
import re
import subprocess
import sys
import tempfile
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


def without_fixture_words(texts):
    """The messages with the kanji words of the real-text fixture taken out."""
    fixture = [line.split("\t")[2] for line in open("tests/shared/data/languages/texts.tsv", encoding="utf-8").read().split("\n")
               if line.count("\t") == 2 and line.split("\t")[1] == "kanji"]
    pattern = re.compile("|".join(sorted(map(re.escape, fixture), key=len, reverse=True)))
    return [pattern.sub(" ", v) for v in texts]


def write_kanji_table(texts):
    counts = {}
    for v in without_fixture_words(texts):
        for c in v:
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


def icu_words():
    """The words of ICU's word-break dictionary, each with its cost (lower is commoner)."""
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "dump-icu-words")
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "icu-uc"], capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["c++", "-O2", "-o", exe, "tools/dump-icu-words.cpp", *flags], check=True)
        out = subprocess.run([exe], capture_output=True, check=True).stdout.decode("utf-8")
    words = {}
    for line in out.splitlines():
        word, cost = line.split("\t")
        words[word] = int(cost)
    return words


def is_half_width_kanji(b, i):
    """True for an EUC-JP kanji at b[i] whose two bytes Shift-JIS reads as half-width katakana."""
    if i + 1 >= len(b) or not (0xB0 <= b[i] <= 0xDF and 0xA1 <= b[i + 1] <= 0xDF):
        return False
    try:
        return len(b[i:i + 2].decode("euc_jp")) == 1
    except UnicodeDecodeError:
        return False


def half_width_kanji_runs(b):
    """The runs of two or more such kanji, as EUC-JP pairs are read from the start of the bytes."""
    runs, start, i = [], None, 0
    while i < len(b):
        if is_half_width_kanji(b, i):
            start = i if start is None else start
            i += 2
            continue
        if start is not None and i - start >= 4:
            runs.append(b[start:i])
        start = None
        i += 2 if 0xA1 <= b[i] <= 0xFE and i + 1 < len(b) else 1
    if start is not None and i - start >= 4:
        runs.append(b[start:i])
    return runs


def splits_into_words(run, words):
    reach = [True] + [False] * (len(run) // 2)
    for i in range(len(run) // 2):
        if reach[i]:
            for n in range(2, 5):
                if i + n <= len(run) // 2 and run[2 * i:2 * (i + n)] in words:
                    reach[i + n] = True
    return reach[-1]


def shifted(b):
    """Half-width bytes A1..DF as the characters 0x30..0x6E, which a raw string literal holds."""
    return "".join(chr(x - 0x71) for x in b)


def write_word_table(texts, dictionary, table_words):
    found = {}
    for word, cost in dictionary.items():
        if not 2 <= len(word) <= 4:
            continue
        try:
            b = word.encode("euc_jp")
        except UnicodeEncodeError:
            continue
        if len(b) == 2 * len(word) and all(is_half_width_kanji(b, i) for i in range(0, len(b), 2)):
            found[b] = cost
    costs = sorted(found.values())
    cut = costs[len(costs) // 2]
    words = {b for b, cost in found.items() if cost <= cut}

    # How often a run splits into the words, in the messages (without the fixture's words) and
    # among the katakana words the bigram table is made from.
    kanji_runs = [r for v in without_fixture_words(texts) for k in re.findall("[\u4e00-\u9fff]+", v)
                  for r in half_width_kanji_runs(k.encode("euc_jp", errors="replace"))]
    letter_runs = [r for half in table_words for r in half_width_kanji_runs(half)]
    in_kanji = (sum(splits_into_words(r, words) for r in kanji_runs) + 1) / (len(kanji_runs) + 2)
    in_letters = (sum(splits_into_words(r, words) for r in letter_runs) + 1) / (len(letter_runs) + 2)
    words_half_bits = round(2 * math.log2(in_kanji / in_letters))
    no_words_half_bits = round(2 * math.log2((1 - in_kanji) / (1 - in_letters)))

    forms = half_width_forms()
    katakana = set(table_words)
    for word in dictionary:
        if len(word) >= 2 and all("\u30A1" <= c <= "\u30FC" and c in forms for c in word):
            katakana.add(b"".join(forms[c] for c in word))
    known = sorted(half for half in katakana
                   if any(splits_into_words(r, words) for start in (0, 1) for r in half_width_kanji_runs(half[start:])))

    with open("shared/KanjiWordTable.inc", "w") as out:
        out.write("// Made by tools/make-japanese-tables.py from ICU's word-break dictionary (the commoner half,\n")
        out.write("// cost <= %d: %d words) and %d kanji runs and %d katakana runs of messages; do not edit.\n"
                  % (cut, len(words), len(kanji_runs), len(letter_runs)))
        out.write("// The words are ICU's data (Unicode, Inc. and others; ICU's MIT licence, in Debian's\n")
        out.write("// /usr/share/doc/libicu*/copyright). Half-width bytes A1..DF are written as 0x30..0x6E.\n\n")
        out.write("// A run of kanji that splits wholly into the words: %.3f of the messages' runs, %.4f of the\n" % (in_kanji, in_letters))
        out.write("// katakana words' runs; in half-bits, how much likelier the kanji are, and when it does not.\n")
        out.write("constexpr long kKanjiWordsHalfBits = %d;\n" % words_half_bits)
        out.write("constexpr long kNoKanjiWordsHalfBits = %d;\n\n" % no_words_half_bits)
        out.write("// The words of two, three and four kanji: their EUC-JP bytes, sorted.\n")
        out.write("constexpr std::string_view kKanjiWords[3] = {\n")
        for n in (2, 3, 4):
            text = "".join(shifted(b) for b in sorted(w for w in words if len(w) == 2 * n))
            width = 96
            lines = ['R"~(%s)~"' % text[i:i + width] for i in range(0, len(text), width)] or ['""']
            out.write("    " + "\n    ".join(lines) + ",\n")
        out.write("};\n\n")
        out.write("// Katakana words whose half-width bytes are such kanji, between spaces.\n")
        text = " " + " ".join(shifted(b) for b in known) + " "
        lines = ['R"~(%s)~"' % text[i:i + 96] for i in range(0, len(text), 96)]
        out.write("constexpr std::string_view kKnownKatakanaWords =\n    " + "\n    ".join(lines) + ";\n")
        out.write("constexpr int kLongestKnownKatakanaWord = %d;\n" % max(len(b) for b in known))


ONE_LETTER_WORD_SHARE = 1e-4


def write_one_letter_words():
    held = set()
    for cp in range(0xC0, 0x800):
        try:
            chr(cp).encode("cp932")
            held.add(cp)
        except UnicodeEncodeError:
            pass
    alone, letters = {}, 0
    for path in sorted(glob.glob("/usr/share/locale/*/LC_MESSAGES/*.mo")):
        if "/iso" in path or "/ja/" in path:
            continue
        try:
            with open(path, "rb") as f:
                catalog = gettext.GNUTranslations(f)._catalog
        except Exception:
            continue
        for v in catalog.values():
            if not isinstance(v, str):
                continue
            letters += sum(1 for c in v if 0xC0 <= ord(c) < 0x800 and c.isalpha())
            for m in re.finditer(r"(?<!\w)(\w)(?!\w)", v):
                c = m.group(1)
                if 0xC0 <= ord(c) < 0x800 and c.isalpha() and ord(c) not in held:
                    alone[c] = alone.get(c, 0) + 1
    words = sorted(c for c, n in alone.items() if n >= ONE_LETTER_WORD_SHARE * letters)
    with open("shared/OneLetterWordTable.inc", "w") as out:
        out.write("// Made by tools/make-japanese-tables.py --one-letter-words from %d letters of the message\n" % letters)
        out.write("// catalogues of every language but Japanese; do not edit. The letters of U+00C0..U+07FF\n")
        out.write("// that CP932 does not hold and that stand alone as a word at least once in %d.\n" % round(1 / ONE_LETTER_WORD_SHARE))
        out.write("constexpr char16_t kOneLetterWords[] = {%s};\n" % ", ".join("0x%04X" % ord(c) for c in words))


def main():
    if sys.argv[1:] == ["--one-letter-words"]:
        write_one_letter_words()
        return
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
    write_word_table(texts, icu_words(), table_words)


if __name__ == "__main__":
    main()
