#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game and its data (not the tests) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --play
# A first build leaves the tests out, so it needs no test packages; ./test.sh turns them on.
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" >/dev/null
cmake --build build --target game
exec build/bogrin "$@"
