#!/usr/bin/env bash
# Configures (once) and builds a tree incrementally, and prints how long each phase took:
#   tools/build.sh TREE [cmake options...] [--target TARGET...]
# Without --target it builds everything (libraries, app, tests, benchmarks); ./run.sh asks for
# the app alone (--target ZylAction, which brings its Resources folder).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
shift
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then
    targets+=(--target "$2")
    shift 2
  else
    options+=("$1")
    shift
  fi
done
launcher=()
# ccache, where the machine has it, lets a tree compile a file it compiled before from the cache
# (not across trees: each tree's precompiled header and debug information hold its own paths).
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD"
fi
if [ ! -f "$tree/build.ninja" ]; then
  SECONDS=0
  cmake -S . -B "$tree" -G Ninja "${launcher[@]}" "${options[@]}" >"$tree.configure.log" 2>&1 || { cat "$tree.configure.log"; exit 1; }
  echo "$tree: configure ${SECONDS}s"
fi
jobs=${ZYL_JOBS:-$(nproc)}
SECONDS=0
cmake --build "$tree" -j "$jobs" "${targets[@]}" >"$tree.build.log" 2>&1 || { tail -n 60 "$tree.build.log"; echo "Build failed (full log: $tree.build.log)"; exit 1; }
echo "$tree: build ${SECONDS}s"
