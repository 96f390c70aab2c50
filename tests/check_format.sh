#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on a C++ file that clang-format would lay out otherwise, naming each one. The tree
# follows clang-format 14 (Debian 12's); another version lays some lines out differently, so
# there the check is skipped with a line saying so.
#
#   tests/check_format.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format is not installed (setup.sh installs it): the layout is not checked"
  exit 77
fi
version=$("$format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
  echo "$format is version $version; the tree follows version 14: the layout is not checked"
  exit 77
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests tools fuzz bench web -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
fi

status=0
for file in "${files[@]}"; do
  if ! "$format" --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "not laid out: clang-format -i $file"
    status=1
  fi
done
[ $status -eq 0 ] && echo "all ${#files[@]} C++ files are laid out as .clang-format says"
exit $status
