#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder and plays the installed game from another
# folder, then checks the desktop files and the package; with --lintian, lintian judges the
# package too where it is installed. Usage: install-test.sh BUILD_DIR [--lintian]
set -euo pipefail
build=$(cd "$1" && pwd)
lint=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C

fail() {
  echo "install test: $*" >&2
  exit 1
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$scratch/root/usr"
exe="$prefix/games/bogrin"
[ -x "$exe" ] || fail "no executable at games/bogrin"
for f in share/games/bogrin/data/klevel/level1.ckl share/applications/org.bogrin.Bogrin.desktop \
         share/metainfo/org.bogrin.Bogrin.metainfo.xml share/mime/packages/org.bogrin.Bogrin.xml \
         share/man/man6/bogrin.6.gz share/doc/bogrin/copyright share/doc/bogrin/changelog.gz \
         share/icons/hicolor/scalable/apps/bogrin.svg; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/bogrin.png"
  [ -f "$icon" ] || fail "no $size x $size icon"
  if command -v identify >/dev/null; then
    [ "$(identify -format %wx%h "$icon")" = "${size}x${size}" ] || fail "the $size x $size icon is another size"
  fi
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
  manual=$(man -l "$prefix/share/man/man6/bogrin.6.gz" 2>/dev/null)
else
  manual=$(gzip -dc "$prefix/share/man/man6/bogrin.6.gz" | sed 's/\\-/-/g')
fi
for section in "EXIT STATUS" ENVIRONMENT FILES SDL_GAMECONTROLLERCONFIG; do
  grep -q "$section" <<<"$manual" || fail "the manual has no $section"
done
for option in $("$exe" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$manual" || fail "the manual does not list $option"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.bogrin.Bogrin.desktop" || fail "desktop file"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.bogrin.Bogrin.metainfo.xml" >"$scratch/as" 2>&1 ||
    fail "metainfo: $(cat "$scratch/as")"
fi

# The desktop matches the game's window to its entry by the window's class.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  wmclass=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/org.bogrin.Bogrin.desktop")
  Xvfb -displayfd 3 -screen 0 800x600x24 3>"$scratch/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$scratch/display")" SDL_VIDEODRIVER=x11 "$exe" --frames 600 >/dev/null 2>&1 &
  game=$!
  class=""
  for _ in $(seq 50); do
    window=$(DISPLAY=":$(cat "$scratch/display")" xdotool search --name '^Bogrin$' 2>/dev/null | head -1) || true
    if [ -n "$window" ]; then
      class=$(DISPLAY=":$(cat "$scratch/display")" xprop -id "$window" WM_CLASS)
      break
    fi
    sleep 0.1
  done
  kill "$game" "$xvfb" 2>/dev/null || true
  wait "$game" "$xvfb" 2>/dev/null || true
  [ "$class" = "WM_CLASS(STRING) = \"$wmclass\", \"$wmclass\"" ] ||
    fail "the window's class is not the entry's StartupWMClass $wmclass: ${class:-no window}"
fi

# A double-clicked level file is a level of the game's.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "the MIME type does not load"
  grep -q 'application/x-bogrin-level:\*\.ckl' "$prefix/share/mime/globs2" || fail "*.ckl is not a level file"
fi
grep -qx 'MimeType=application/x-bogrin-level;' "$prefix/share/applications/org.bogrin.Bogrin.desktop" ||
  fail "the desktop entry does not open level files"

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
  grep -q './usr/games/bogrin$' <<<"$contents" || fail "the package has no usr/games/bogrin"
  if [ "$lint" = --lintian ]; then
    if command -v lintian >/dev/null; then
      # Every tag that is an error or a warning fails the test; the rest are only advice.
      lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$scratch/lintian" 2>&1 ||
        fail "lintian: $(cat "$scratch/lintian")"
    else
      echo "install test: lintian is not installed, so the package is not judged (./setup.sh installs it)"
    fi
  fi
fi
echo "install test: passed"
