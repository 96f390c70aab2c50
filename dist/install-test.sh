#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder and plays the installed game from another
# folder, then checks the desktop files and the package. Usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C

fail() {
  echo "install test: $*" >&2
  exit 1
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$scratch/root/usr"
exe="$prefix/bin/bogrin"
[ -x "$exe" ] || fail "no executable at bin/bogrin"
for f in share/bogrin/data/klevel/level1.ckl share/applications/org.bogrin.Bogrin.desktop \
         share/metainfo/org.bogrin.Bogrin.metainfo.xml share/man/man6/bogrin.6 \
         share/icons/hicolor/256x256/apps/bogrin.png; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done

# From a folder without data, with no settings of the player's own.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
export XDG_CONFIG_HOME="$scratch/config"
"$exe" --headless --no-render --fast --frames 300 >"$scratch/out" 2>"$scratch/err" ||
  fail "the installed game failed: $(cat "$scratch/err")"
# Nothing is missing from the install: it says no more than the game in the build folder.
(cd "$build" && ./bogrin --headless --no-render --fast --frames 300 >/dev/null 2>"$scratch/build-err") ||
  fail "the game in the build folder failed"
if ! diff <(grep '^bogrin:' "$scratch/build-err") <(grep '^bogrin:' "$scratch/err") >"$scratch/diff"; then
  fail "the installed game's notices differ from the build's: $(cat "$scratch/diff")"
fi
if grep -E '^bogrin: (Error Loading File|Could not open|Could not load)' "$scratch/err"; then fail "files are missing"; fi
"$exe" --version | grep -qx "bogrin [0-9.]*" || fail "--version"

# The manual lists every option of --help.
if command -v man >/dev/null; then
  manual=$(man -l "$prefix/share/man/man6/bogrin.6" 2>/dev/null)
else
  manual=$(sed 's/\\-/-/g' "$prefix/share/man/man6/bogrin.6")
fi
for option in $("$exe" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$manual" || fail "the manual does not list $option"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.bogrin.Bogrin.desktop" || fail "desktop file"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.bogrin.Bogrin.metainfo.xml" >"$scratch/as" 2>&1 ||
    fail "metainfo: $(cat "$scratch/as")"
fi

# The Debian package, with its dependencies found from the linked libraries.
if command -v dpkg-shlibdeps >/dev/null; then
  (cd "$scratch" && cpack -G DEB -B "$scratch/pkg" --config "$build/CPackConfig.cmake" >"$scratch/cpack" 2>&1) ||
    fail "cpack: $(cat "$scratch/cpack")"
  deb=$(ls "$scratch"/pkg/*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2-2.0 libsdl2-image libsdl2-mixer; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
  done
  contents=$(dpkg-deb -c "$deb")
  grep -q './usr/bin/bogrin$' <<<"$contents" || fail "the package has no usr/bin/bogrin"
fi
echo "install test: passed"
