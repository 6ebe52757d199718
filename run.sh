#!/usr/bin/env bash
# Installs what is missing, builds the app incrementally (the executable and its Resources folder,
# no tests or benchmarks) and starts ZylAction with the given files.
# Without a display it runs inside xvfb-run and says so.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh build --target ZylAction
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running ZylAction on a virtual display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/ZylAction "$@"
fi
exec build/bin/ZylAction "$@"
