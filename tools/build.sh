#!/usr/bin/env bash
# Configures (once) and builds a tree incrementally: tools/build.sh TREE [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$1
shift
if [ ! -f "$tree/build.ninja" ]; then
  cmake -S . -B "$tree" -G Ninja "$@" >"$tree.configure.log" 2>&1 || { cat "$tree.configure.log"; exit 1; }
fi
jobs=$(nproc)
# Keep the link steps from running out of memory on small machines.
cmake --build "$tree" -j "$jobs" >"$tree.build.log" 2>&1 || { tail -n 60 "$tree.build.log"; echo "Build failed (full log: $tree.build.log)"; exit 1; }
