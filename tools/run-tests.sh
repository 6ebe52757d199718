#!/usr/bin/env bash
# Runs the tests of a built tree: the unit and widget tests (offscreen), then the OpenGL tests
# under xvfb-run; prints CTest's summaries and a total, and exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
tree=$1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$tree/test-artifacts"
jobs=${ZYL_JOBS:-$(nproc)}
# Many tests wait on timers, sockets or a child process rather than the CPU: run twice as many
# unit tests at once as there are cores.
unit_jobs=${ZYL_TEST_JOBS:-$((2 * jobs))}
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
SECONDS=0

ctest --test-dir "$tree" -LE gl -j "$unit_jobs" --output-on-failure --timeout 600 | tee -a "$log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
if ctest --test-dir "$tree" -L gl -N 2>/dev/null | grep -q "Total Tests: [1-9]"; then
  # The software GL driver is unloaded before the leak check runs, so its own small leaks show
  # up from an "unknown module" that no suppression can name: leak checking stays on for every
  # other test, and off for the GL ones.
  # They run one at a time: they share one X server, and with it the pointer that the drag tests
  # move, the keyboard focus and the clipboard that the paste tests empty and fill.
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$tree" -L gl -j 1 --output-on-failure --timeout 600 | tee -a "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
fi

# One total over both runs, from CTest's "N% tests passed, F tests failed out of T" lines.
read -r failed total < <(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log" |
  awk '{f += $1; t += $2} END {print f + 0, t + 0}')
echo
echo "$tree: tests ${SECONDS}s"
echo "$tree: $((total - failed)) passed, $failed failed"
[ "$total" -gt 0 ] || status=1
exit $status
