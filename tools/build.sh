#!/usr/bin/env bash
# Configures (once) and builds a tree incrementally: tools/build.sh TREE [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
shift
launcher=()
# ccache, where the machine has it, shares compiled files between trees and worktrees.
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD"
fi
if [ ! -f "$tree/build.ninja" ]; then
  cmake -S . -B "$tree" -G Ninja "${launcher[@]}" "$@" >"$tree.configure.log" 2>&1 || { cat "$tree.configure.log"; exit 1; }
fi
jobs=${ZYL_JOBS:-$(nproc)}
# Keep the link steps from running out of memory on small machines.
cmake --build "$tree" -j "$jobs" >"$tree.build.log" 2>&1 || { tail -n 60 "$tree.build.log"; echo "Build failed (full log: $tree.build.log)"; exit 1; }
