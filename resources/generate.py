#!/usr/bin/env python3
"""Writes every file of the Resources folder: the 3DMF part models and floor plates, the BMP
button and window pictures and the WAV click. Output is byte-for-byte reproducible; the
generated files are committed, so a build never needs Python.

    python3 resources/generate.py [--check]

--check regenerates into memory and fails when a committed file differs.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import models, pictures, sound  # noqa: E402

OUT = os.path.join(HERE, "Resources")


def all_files():
    files = {}
    files.update(models.files())
    files.update(pictures.files())
    files.update(sound.files())
    return files


def main(argv):
    check = "--check" in argv
    files = all_files()
    stale = []
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(files):
        path = os.path.join(OUT, name)
        data = files[name]
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            continue
        if check:
            stale.append(name)
            continue
        with open(path, "wb") as f:
            f.write(data)
    if check and stale:
        print("out of date: " + ", ".join(stale))
        return 1
    print("%d resource files %s" % (len(files), "checked" if check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
