#!/usr/bin/env bash
# Runs the tests of a built tree in one CTest run: the unit and widget tests on the offscreen
# platform, and the OpenGL and X11 tests (label gl) each on an X server of its own
# (tools/on-own-display.sh), side by side with them; prints CTest's summary and a total, and
# exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
tree=$1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$tree/test-artifacts"
jobs=${ZYL_JOBS:-$(nproc)}
# Many tests wait on timers, sockets, a child process or an X server rather than the CPU: run
# twice as many tests at once as there are cores.
test_jobs=${ZYL_TEST_JOBS:-$((2 * jobs))}
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
SECONDS=0

ctest --test-dir "$tree" -j "$test_jobs" --output-on-failure --timeout 600 | tee -a "$log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1

read -r failed total < <(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log" |
  awk '{f += $1; t += $2} END {print f + 0, t + 0}')
echo
echo "$tree: tests ${SECONDS}s"
echo "$tree: $((total - failed)) passed, $failed failed"
[ "$total" -gt 0 ] || status=1
exit $status
