#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet when nothing is missing.
# Required packages are installed as root or through sudo (which may ask for a password); when
# that fails it names them and the command to run, and exits non-zero.
# ccache (a compiler cache) and mold (a fast linker) are optional: the build works without them.
# They are installed only where that needs no question (as root, or through `sudo -n`), and tried
# once per user: the tools tried are listed in ${XDG_CACHE_HOME:-~/.cache}/zylaction/optional-tried,
# so a later run neither asks, nor updates apt's lists, nor says it again.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6opengl6-dev qt6-serialport-dev
  qt6-multimedia-dev libicu-dev libtiff-dev libavformat-dev libavcodec-dev libswscale-dev
  libavutil-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-qpa-plugins xvfb xauth xdotool
  libgl1-mesa-dri python3 openbox libxcb1-dev)
optional=(ccache mold)

# One dpkg-query for every package (each call reads dpkg's whole database).
declare -A installed=()
while read -r name; do
  if [ -n "$name" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" "${optional[@]}" 2>/dev/null |
  awk '/ install ok installed$/ {print $1}' || true)
is_installed() { [ -n "${installed[$1]:-}" ]; }
# "a b c" as "a, b and c".
words() {
  local n=$#
  if [ "$n" -le 1 ]; then
    echo "$*"
  else
    local all=("$@")
    local head="${all[*]:0:n-1}"
    echo "${head// /, } and ${all[n-1]}"
  fi
}
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null; }; then
    echo "ZylAction needs these Debian packages, which could not be installed: $(words "${missing[@]}")." >&2
    echo "Install them as root (or through sudo): apt-get update && apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

cache=${XDG_CACHE_HOME:-${HOME:-}/.cache}/zylaction
declare -A tried=()
while read -r name; do
  if [ -n "$name" ]; then tried[$name]=1; fi
done < <(cat "$cache/optional-tried" 2>/dev/null || true)
wanted=()
for p in "${optional[@]}"; do
  is_installed "$p" || [ -n "${tried[$p]:-}" ] || wanted+=("$p")
done
if [ ${#wanted[@]} -eq 0 ]; then
  exit 0
fi
# Noted first: whatever happens below is not tried again.
{ mkdir -p "$cache" && printf '%s\n' "${wanted[@]}" >>"$cache/optional-tried"; } 2>/dev/null || true

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true >/dev/null 2>&1; then
    echo "Building without $(words "${wanted[@]}") (optional; installing needs root or sudo without a password: sudo apt-get install ${wanted[*]})."
    exit 0
  fi
  as_root=(sudo -n)
fi
echo "Installing the optional $(words "${wanted[@]}")"
# apt's lists are updated only when they do not know a tool yet.
for p in "${wanted[@]}"; do
  if ! apt-cache show "$p" >/dev/null 2>&1; then
    "${as_root[@]}" apt-get update -qq >/dev/null 2>&1 || true
    break
  fi
done
without=()
for p in "${wanted[@]}"; do
  "${as_root[@]}" apt-get install -y -qq "$p" >/dev/null 2>&1 || without+=("$p")
done
if [ ${#without[@]} -gt 0 ]; then
  echo "Building without $(words "${without[@]}") (optional; apt could not install it here)."
fi
exit 0
