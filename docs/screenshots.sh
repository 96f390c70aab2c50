#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots from headless runs of the game, with the game's own F12
# screenshot: docs/menu.png, docs/level.png, docs/scene.png and docs/options.png. Run it again when the art
# changes. Usage: docs/screenshots.sh [BUILD_DIR] (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shot NAME FRAME KEYS [OPTIONS...]: plays to FRAME with the key lines KEYS, presses F12 there
# and keeps the picture as docs/NAME.png.
shot() {
  local name=$1 frame=$2 keys=$3
  shift 3
  local home="$scratch/$name"
  mkdir -p "$home/.config" "$home/Pictures"
  echo 'XDG_PICTURES_DIR="$HOME/Pictures"' >"$home/.config/user-dirs.dirs"
  printf '%b%s down 123\n%s up 123\n' "$keys" "$frame" "$((frame + 1))" >"$home/keys.txt"
  (cd "$build" && HOME="$home" XDG_CONFIG_HOME="$home/.config" ./bogrin --headless --fast --seed 1 \
    --frames "$((frame + 2))" --input "$home/keys.txt" "$@" 2>/dev/null)
  mv "$home"/Pictures/bogrin-*.png "docs/$name.png"
  echo "docs/$name.png"
}

# The title menu over the first level.
shot menu 30 ''
# The city at night, in the rain, after a short walk and a jump.
shot level 240 '20 down Right\n170 down X\n185 up X\n' --skip-intro data/klevel/Level2.ckl
# The opening story: the menu's first entry, then its lines read one by one.
shot scene 790 '40 down X\n42 up X\n100 down X\n102 up X\n200 down X\n202 up X\n300 down X\n302 up X\n400 down X\n402 up X\n500 down X\n502 up X\n700 down X\n702 up X\n'
# The options, from the pause menu over the first street.
shot options 80 '30 down P\n32 up P\n40 down Down\n42 up Down\n44 down Down\n46 up Down\n50 down Enter\n52 up Enter\n' --skip-intro
