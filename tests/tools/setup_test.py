#!/usr/bin/env python3
"""tools/setup.sh against stand-ins for dpkg-query, id, sudo, apt-get and apt-cache put first on
PATH: each row sets which packages are missing, who runs it (a user without sudo rights, a user
with password-less sudo, root) and whether apt can install; the script runs twice with the same
home folder. The stand-ins record every call, so a row sees what was asked of sudo and apt."""
import os
import pathlib
import stat
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "setup.sh"

# Every stand-in appends "name args..." to $STUB_LOG.
STUBS = {
    # Reports each package asked for as installed, except those in $STUB_MISSING.
    "dpkg-query": r'''
status=0
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  if [[ " $STUB_MISSING " == *" $a "* ]]; then
    echo "dpkg-query: no packages found matching $a" >&2
    status=1
  else
    echo "$a install ok installed"
  fi
done
exit $status
''',
    "id": r'''
if [ "${1:-}" = "-u" ]; then echo "$STUB_UID"; else echo "uid=$STUB_UID"; fi
''',
    # $STUB_SUDO: "none" (the user may not use sudo) or "nopasswd" (runs the command).
    "sudo": r'''
if [ "$STUB_SUDO" = "nopasswd" ]; then
  [ "${1:-}" = "-n" ] && shift
  exec "$@"
fi
if [ "${1:-}" = "-n" ]; then echo "sudo: a password is required" >&2; else echo "user is not in the sudoers file." >&2; fi
exit 1
''',
    # $STUB_APT: "installs" (knows the packages and installs them), "knows" (knows them, cannot
    # install them: not root) or "lacks" (has no such packages).
    "apt-get": r'''
[ "$STUB_APT" = "installs" ]
''',
    "apt-cache": r'''
[ "$STUB_APT" != "lacks" ]
''',
}


def make_stubs(folder):
    for name, body in STUBS.items():
        path = folder / name
        path.write_text('#!/usr/bin/env bash\necho "%s $*" >>"$STUB_LOG"\n%s' % (name, body))
        path.chmod(path.stat().st_mode | stat.S_IXUSR)


def run_twice(missing, uid, sudo, apt):
    """Runs setup.sh twice in one home folder; returns [(exit code, output lines, calls)] per run."""
    with tempfile.TemporaryDirectory() as root:
        root = pathlib.Path(root)
        (root / "bin").mkdir()
        (root / "home").mkdir()
        make_stubs(root / "bin")
        log = root / "calls"
        env = {k: v for k, v in os.environ.items() if k not in ("XDG_CACHE_HOME", "SUDO_ASKPASS")}
        env.update(PATH=str(root / "bin") + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
                   HOME=str(root / "home"), STUB_LOG=str(log), STUB_MISSING=" ".join(missing),
                   STUB_UID=str(uid), STUB_SUDO=sudo, STUB_APT=apt)
        runs = []
        for _ in range(2):
            log.write_text("")
            done = subprocess.run(["bash", str(SCRIPT)], env=env, stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True, timeout=60)
            calls = [c for c in log.read_text().splitlines()
                     if not c.startswith(("dpkg-query", "id"))]
            runs.append((done.returncode, (done.stdout + done.stderr).splitlines(), calls))
        return runs


failures = []


def expect(condition, what, run):
    if not condition:
        failures.append("%s\n    exit %d, output %r, calls %r" % (what, *run))


def says_without(lines, tools):
    return [line for line in lines if "without" in line and all(t in line for t in tools)]


# A user without sudo rights, every required package there, ccache and mold missing: builds
# without them, says so once, never asks for a password nor updates apt's lists; the second run
# is silent and tries nothing.
first, second = run_twice(["ccache", "mold"], uid=1000, sudo="none", apt="knows")
expect(first[0] == 0, "no sudo rights, optional tools missing: exits 0", first)
expect(len(first[1]) == 1 and says_without(first[1], ["ccache", "mold"]),
       "no sudo rights: one line saying it builds without ccache and mold", first)
expect(all(c.startswith("sudo -n ") for c in first[2] if c.startswith("sudo")),
       "no sudo rights: sudo is asked only with -n (never a password prompt)", first)
expect(not any(c.startswith("apt-get") for c in first[2]), "no sudo rights: apt-get is not run", first)
expect(second == (0, [], []), "no sudo rights, second run: silent, nothing tried", second)

# Password-less sudo, apt has no ccache or mold: tried once through sudo -n, then said once.
first, second = run_twice(["ccache", "mold"], uid=1000, sudo="nopasswd", apt="lacks")
expect(first[0] == 0, "apt cannot install the optional tools: exits 0", first)
expect(any(c.startswith("sudo -n apt-get install") for c in first[2]),
       "password-less sudo: the tools are tried through sudo -n", first)
expect(all(c.startswith("sudo -n ") for c in first[2] if c.startswith("sudo")),
       "password-less sudo: sudo is asked only with -n", first)
expect(len(says_without(first[1], ["ccache", "mold"])) == 1,
       "apt cannot install them: one line saying it builds without them", first)
expect(second == (0, [], []), "apt cannot install them, second run: silent, nothing tried", second)

# Root, apt knows the tools: installed without updating apt's lists; nothing said afterwards.
first, second = run_twice(["mold"], uid=0, sudo="none", apt="installs")
expect(first[0] == 0, "root installs the optional mold: exits 0", first)
expect("apt-get install -y -qq mold" in first[2], "root: mold is installed", first)
expect(not any(c.startswith(("sudo", "apt-get update")) for c in first[2]),
       "root: no sudo, no update when apt already knows the tool", first)
expect(not says_without(first[1], ["mold"]), "root: mold installed, nothing said about building without it", first)
expect(second == (0, [], []), "root, second run: nothing tried again", second)

# A required package missing and no sudo rights: fails, naming the package and the command.
first, second = run_twice(["xdotool", "ccache"], uid=1000, sudo="none", apt="knows")
expect(first[0] != 0, "a required package that cannot be installed: non-zero exit", first)
expect(any("xdotool" in line and "needs" in line for line in first[1]),
       "the message names the missing package", first)
expect(any("apt-get install" in line and "xdotool" in line for line in first[1]),
       "the message gives the command to run", first)
expect(second[0] != 0, "a required package still missing fails again on the next run", second)

if failures:
    print("FAILED:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("setup.sh: all cases pass")
