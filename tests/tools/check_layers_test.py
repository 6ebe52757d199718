#!/usr/bin/env python3
"""tools/check-layers.py on small trees made here: it passes a tree whose includes all point down
the folder order, and fails, naming file and line, for one that reaches a folder above."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers.py"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, done.stdout


def expect(condition, what):
    if not condition:
        print("FAILED: " + what)
        sys.exit(1)


# Downward and same-folder includes, system headers, and tests/ (not checked) pass.
code, out = run({
    "platform/Timer.h": "#pragma once\n#include <QTimer>\n",
    "model/robo3D.cpp": '#include "model/robo3D.h"\n#include "shared/ZylAction.h"\n#include "platform/Timer.h"\n',
    "mainwindow/view/View.cpp": '#include "mainwindow/definition/ActionWindow.h"\n#include "menus/MenuBar1.h"\n',
    "app/App.cpp": '#include "preferences/PreferWindow.h"\n#include "mainwindow/definition/ActionWindow.h"\n',
    "tests/model/T.cpp": '#include "app/App.h"\n',
})
expect(code == 0, "a clean tree passes: " + out)

# An include of a folder above fails, with the file and the line.
code, out = run({
    "model/robo3D.cpp": '#include "model/robo3D.h"\n\n#include "app/App.h"\n',
})
expect(code == 1, "model/ including app/ fails")
expect("model/robo3D.cpp:3" in out and "app/App.h" in out, "the report names file and line: " + out)

# A subfolder counts as its top folder; "# include" with spaces is an include too.
code, out = run({
    "mainwindow/document/Doc.cpp": '#  include "controller/TransmitWindow.h"\n',
    "shared/ZylAction.h": '#include "catalogue/Pictures.h"\n',
})
expect(code == 1, "subfolder and spaced includes are checked")
expect("mainwindow/document/Doc.cpp:1" in out and "shared/ZylAction.h:1" in out, "both are named: " + out)

print("check-layers: all cases pass")
