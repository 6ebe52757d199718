#!/usr/bin/env bash
# Runs a test on an X server of its own: Xvfb picks a free display, says its number, and ends
# with the test. The OpenGL and X11 tests (label gl) each get one, so that they can run side by
# side and beside the other tests, and never share a pointer, keyboard focus or clipboard.
# CTest's discovery (--gtest_list_tests) needs no display and runs the executable directly.
set -u
for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null; }
xvfb=$XVFB_PID
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
number=""
if ! read -r -t 60 number <&"${XVFB[0]}" || [ -z "$number" ]; then
  echo "Xvfb gave no display number" >&2
  exit 1
fi
# The software GL driver is unloaded before a sanitizer tree's leak check runs, so its own small
# leaks show up from an "unknown module" that no suppression can name: leak checking stays on
# for every other test, and off for the GL ones.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
"$@"
