#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, once; quiet when nothing is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6opengl6-dev qt6-serialport-dev
  qt6-multimedia-dev libicu-dev libtiff-dev libavformat-dev libavcodec-dev libswscale-dev
  libavutil-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-qpa-plugins xvfb xauth xdotool
  libgl1-mesa-dri python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
