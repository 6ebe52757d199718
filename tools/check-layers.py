#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own.

The source folders are layered from the bottom up (the order of LAYERS); a file may include
headers of its own folder and of folders listed before it. Subfolders (scene3d/view,
mainwindow/document, ...) belong to their top folder. tests/ and bench/ are not checked.
Usage: tools/check-layers.py [ROOT]
"""
import pathlib
import re
import sys

LAYERS = ["platform", "scene3d", "shared", "catalogue", "model", "simulation", "widgets",
          "menus", "mainwindow", "controller", "snapshots", "palette", "preferences", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def violations(root):
    for folder in LAYERS:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1).split("/", 1)[0]
                if target in RANK and RANK[target] > RANK[folder]:
                    line = text.count("\n", 0, match.start()) + 1
                    yield f"{path.relative_to(root)}:{line}: includes {match.group(1)} ({target}/ is above {folder}/)"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(violations(root))
    for line in found:
        print(line)
    if found:
        print(f"check-layers: {len(found)} include(s) reach a folder above their own")
        return 1
    print("check-layers: every include points down the folder order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
