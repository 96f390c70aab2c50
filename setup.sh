#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing: with --play only what building and playing
# the game needs (./run.sh), otherwise those and what the tests need as well (./test.sh).
set -euo pipefail

play=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libgl-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libvorbis-dev libogg-dev libpng-dev zlib1g-dev libpugixml-dev
)
tests=(
  libgtest-dev
  desktop-file-utils appstream dpkg-dev lintian
  clang libclang-rt-14-dev clang-format
  emscripten chromium python3
)
case "${1:-}" in
  --play) packages=("${play[@]}") ;;
  "") packages=("${play[@]}" "${tests[@]}") ;;
  *)
    echo "usage: setup.sh [--play]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
