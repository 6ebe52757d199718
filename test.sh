#!/usr/bin/env bash
# Installs what is missing, builds incrementally and runs every test: widget tests on the
# offscreen platform, OpenGL tests (label gl) under xvfb-run. Exits non-zero on any failure.
#   ./test.sh             the normal tree (build/)
#   ./test.sh --sanitize  a second tree (build-asan/) with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"
tree=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  tree=build-asan
  flags=(-DZYL_SANITIZE=ON -DZYL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
tools/setup.sh
tools/check-layers.py
tools/build.sh "$tree" "${flags[@]}"
tools/run-tests.sh "$tree"
