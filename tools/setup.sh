#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, once; quiet when nothing is missing.
# ccache (a compiler cache shared by the build trees) and mold (a fast linker) are installed
# where apt has them; the build works without them.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6opengl6-dev qt6-serialport-dev
  qt6-multimedia-dev libicu-dev libtiff-dev libavformat-dev libavcodec-dev libswscale-dev
  libavutil-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-qpa-plugins xvfb xauth xdotool
  libgl1-mesa-dri python3 openbox)
optional=(ccache mold)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
wanted=()
for p in "${optional[@]}"; do
  installed "$p" || wanted+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#wanted[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if [ ${#missing[@]} -eq 0 ] && [ -n "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -print -quit 2>/dev/null)" ]; then
  # Only optional tools are missing: no update needed when apt's lists say they do not exist.
  available=()
  for p in "${wanted[@]}"; do
    apt-cache show "$p" >/dev/null 2>&1 && available+=("$p")
  done
  [ ${#available[@]} -eq 0 ] && exit 0
fi
echo "Installing: ${missing[*]} ${wanted[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
for p in "${wanted[@]}"; do
  "${sudo[@]}" apt-get install -y -qq "$p" >/dev/null 2>&1 || echo "($p is not available: building without it)"
done
