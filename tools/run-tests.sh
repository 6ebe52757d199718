#!/usr/bin/env bash
# Runs the tests of a built tree: the unit and widget tests (offscreen), then the OpenGL tests
# under xvfb-run; prints CTest's summary and exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
tree=$1
export QT_QPA_PLATFORM_PLUGIN_PATH="${QT_QPA_PLATFORM_PLUGIN_PATH:-}"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$tree/test-artifacts"
jobs=$(nproc)
status=0
ctest --test-dir "$tree" -LE gl -j "$jobs" --output-on-failure --timeout 600 || status=1
if ctest --test-dir "$tree" -L gl -N 2>/dev/null | grep -q "Total Tests: [1-9]"; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$tree" -L gl -j 2 --output-on-failure --timeout 600 || status=1
fi
exit $status
