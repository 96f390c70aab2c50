#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under src/ includes a header of a room (a folder of src/) that stands above
# its own, unless the pair is one of the accepted arrows below. CONTRIBUTING.md's layout section
# says the same in words.
#
#   tests/check_layout.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}

# The rooms from the ground up; rooms on one level may include each other.
declare -A level=(
  [platform]=0 [graphics]=0
  [engine]=1
  [audio]=2 [effects]=2
  [story]=3
  [entities]=4 [cutscenes]=4 [hud]=4
  [world]=5
  [enemies]=6
  [game]=7
)

# Arrows that run up on purpose, each with its reason.
declare -A accepted=(
  # The engine object, the data path rule and the notices are the centre every room reaches,
  # the window and the pictures included.
  [platform engine]=1 [graphics engine]=1
  # The volume keys play the sound of the change.
  [engine audio]=1
  # Effects land on tiles, and a blast tests the robot it came from.
  [effects world]=1 [effects enemies]=1
  # An entity moves through the level's tile map, and the factory makes every kind by name.
  [entities world]=1 [entities enemies]=1
  # A scene script steers the level and the characters in it.
  [cutscenes world]=1 [cutscenes enemies]=1
)

status=0
cd "$root"
while IFS= read -r file; do
  room=${file#src/}
  room=${room%%/*}
  if [ "$file" = src/main.cpp ]; then
    room=main
  elif [ -z "${level[$room]+set}" ]; then
    echo "$file: the room $room/ has no level in tests/check_layout.sh; give it one"
    status=1
    continue
  fi
  while IFS= read -r target; do
    [ "$target" = "$room" ] && continue
    [ -z "${level[$target]+set}" ] && continue  # a system header or a file of the same folder
    [ "$room" = main ] && continue
    if ((level[$target] > level[$room])) && [ -z "${accepted[$room $target]+set}" ]; then
      echo "$file includes $target/, a room above $room/"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([A-Za-z0-9_]*\)\/.*/\1/p' "$file" | sort -u)
done < <(find src -name '*.cpp' -o -name '*.h' | sort)

if [ $status -eq 0 ]; then
  echo "every include runs down, or along an accepted arrow"
fi
exit $status
