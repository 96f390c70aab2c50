#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test headless, then again under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

# The browser build, played in headless chromium beside the native game.
if command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
  web/setup
  BOGRIN_WEB_JOBS="$jobs" web/build
  web/test
else
  echo "Browser test skipped: emcc or chromium is missing (web/setup installs them)."
fi

# The sanitizer build makes no data of its own: it links the data folder of build/.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBOGRIN_SANITIZE=ON -DBOGRIN_DATA=OFF \
  -DBOGRIN_DATA_FROM="$PWD/build/data" >/dev/null
cmake --build build-asan -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600

# Each fuzz target for a few seconds, where clang is present (fuzz/run runs them longer).
if command -v clang++ >/dev/null 2>&1; then
  FUZZ_JOBS="$jobs" fuzz/run --parallel "${BOGRIN_FUZZ_SECONDS:-10}"
fi
