#!/usr/bin/env python3
"""Writes the real-text fixture of the encoding guess: words and short messages of the message
catalogues a Debian system installs (/usr/share/locale/*/LC_MESSAGES/*.mo), a fixed sample per
language, one text a line as "language<TAB>kind<TAB>text" (kind: word, message, kanji for the
Japanese words of kanji alone). Run once; its output is committed, so that the tests never depend
on what a machine has installed.

    tests/shared/data/languages/make-fixture.py > tests/shared/data/languages/texts.tsv
"""
import gettext
import glob
import hashlib
import os
import re
import sys

LANGUAGES = ("af ar ast be bg bs ca cs da de el eo es et eu fa fi fr ga gl he hi hr hu id it ja ka ko "
             "lt lv mr ms nb nl nn oc pa pl pt pt_BR ro ru sk sl sq sr sv th tr uk vi zh_CN zh_HK zh_TW").split()
PER_KIND = 120
KANJI = 300


def key(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def sample(texts, n):
    return sorted(sorted(texts, key=key)[:n])


def is_kanji(c):
    return 0x4E00 <= ord(c) <= 0x9FFF


def texts_of(language):
    messages = set()
    for path in sorted(glob.glob(f"/usr/share/locale/{language}/LC_MESSAGES/*.mo")):
        try:
            with open(path, "rb") as f:
                catalog = gettext.GNUTranslations(f)._catalog
        except Exception:
            continue
        for k, v in catalog.items():
            if k == "" or not isinstance(v, str):
                continue
            for line in v.splitlines():
                line = line.strip()
                if line and "\t" not in line and all(c.isprintable() for c in line):
                    messages.add(line)
    return messages


def main():
    out = sys.stdout
    for language in LANGUAGES:
        messages = texts_of(language)
        words = set()
        for m in messages:
            for w in re.split(r"[\s、。「」『』（）：，；！？・\"'()\[\]{}<>,.;:!?/\\|=*&%$#@`~^+-]+", m):
                if 2 <= len(w) <= 24 and any(ord(c) >= 0x80 for c in w):
                    words.add(w)
        short = {m for m in messages if len(m) <= 40 and any(ord(c) >= 0x80 for c in m)}
        for kind, texts, n in (("word", words, PER_KIND), ("message", short, PER_KIND)):
            for t in sample(texts, n):
                out.write(f"{language}\t{kind}\t{t}\n")
        if language == "ja":
            kanji = {w for m in messages for w in re.findall(r"[\u4e00-\u9fff]{2,6}", m)}
            for t in sample(kanji, KANJI):
                out.write(f"{language}\tkanji\t{t}\n")


if __name__ == "__main__":
    main()
