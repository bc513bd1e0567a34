#!/usr/bin/env bash
# package_test.sh SOURCE_DIR COMMIT
# Copies the source tree, builds its Debian package there with the test libraries hidden (as on a
# player's machine), unpacks the package into a temporary root, deletes the copy and its build, and
# then plays the unpacked game: a headless bot fight, --version, a screenshot under Xvfb. The
# desktop entry and metainfo are validated; scripts/package has run lintian (an error fails).
set -euo pipefail
source_dir="$1"
commit="${2:-}"
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in dpkg-deb lintian desktop-file-validate appstreamcli cpack; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/setup-deps package)"; exit 77; }
done
if [ -z "${DISPLAY:-}" ] && ! command -v xvfb-run >/dev/null; then
  echo "skipped: no display and no xvfb-run (scripts/setup-deps package)"; exit 77
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/volleyra-install.XXXXXX")"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
tree="$work/source"
build="$work/build"
mkdir -p "$tree"
# The tree as a packager gets it: no build folders, no git history (the commit is passed in).
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . | tar -C "$tree" -xf -

launcher=()
if [ -n "${VOLLEYRA_COMPILER_LAUNCHER:-}" ]; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$VOLLEYRA_COMPILER_LAUNCHER" -DCMAKE_C_COMPILER_LAUNCHER="$VOLLEYRA_COMPILER_LAUNCHER")
  # The same paths relative to the folder in every run, so a compiler cache serves the next run.
  export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1 DEB_BUILD_MAINT_OPTIONS=reproducible=-fixfilepath
fi
# Tests on in the configure, their libraries hidden: the default build must go on without them.
# No debug information: the same code, quicker to compile.
if ! VOLLEYRA_PACKAGE_BUILD="$build" VOLLEYRA_JOBS="${VOLLEYRA_JOBS:-2}" \
     DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g \
     "$tree/scripts/package" -DVOLLEYRA_BUILD_TESTS=ON -DVOLLEYRA_BUILD_BENCH=ON \
       -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_httplib=ON \
       -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DVOLLEYRA_COMMIT="$commit" "${launcher[@]}" \
     >"$work/package.log" 2>&1; then
  cat "$work/package.log" >&2
  fail "scripts/package failed"
fi
echo "--- lintian"
sed -n '/^[EWIXP]: /p' "$work/package.log"
grep -q "tests are not built" "$build/configure.log" || fail "the configure did not leave the tests out"
deb="$(ls "$build"/volleyra_*.deb)"
echo "--- $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Depends Recommends

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libc6 libstdc++6 libbox2d2 libglfw3 libopenal1 libcurl4 libegl1 fonts-dejavu-core; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed"
done
[[ "$(dpkg-deb -f "$deb" Version)" == *"$commit"* ]] || fail "the package's version does not name the commit"

root="$work/root"
dpkg -x "$deb" "$root"
# Out of reach: whatever path the build compiled in no longer exists.
rm -rf "$tree" "$build"

game="$root/usr/games/volleyra"
[ -x "$game" ] || fail "no program at /usr/games/volleyra"
for f in usr/share/applications/com.corvane.Volleyra.desktop usr/share/metainfo/com.corvane.Volleyra.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/com.corvane.Volleyra.svg usr/share/man/man6/volleyra.6.gz \
         usr/share/doc/volleyra/copyright usr/share/doc/volleyra/changelog.gz usr/share/games/volleyra/config/board.json; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/com.corvane.Volleyra.png"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon"
done
desktop-file-validate "$root/usr/share/applications/com.corvane.Volleyra.desktop"
grep -qx "Exec=volleyra" "$root/usr/share/applications/com.corvane.Volleyra.desktop" || fail "the menu entry starts something else"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/com.corvane.Volleyra.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }

# Played from elsewhere, saving where a player's saves go.
home="$work/home"
mkdir -p "$home"
cd "$home"
export HOME="$home" XDG_DATA_HOME="$home/.local/share"
version="$("$game" --version)"
echo "--- $version"
expected="volleyra *"
[ -z "$commit" ] || expected="volleyra * (commit $commit)"
[[ "$version" == $expected ]] || fail "--version says '$version'"
fight="$("$game" --headless --bot --level 1 --seed 7 2>&1)" || { echo "$fight" >&2; fail "the bot fight failed"; }
echo "$fight" | tail -1
echo "$fight" | grep -Eq "^volleyra: level 1 (won|lost) after [1-9][0-9]* turns" || fail "no fight was played"
[ -s "$XDG_DATA_HOME/volleyra/prefs.json" ] || fail "nothing saved in the XDG data folder"
head -1 "$XDG_DATA_HOME/volleyra/volleyra.log" | grep -q "$version" || fail "the log's first line does not name the version"

# The program alone, away from its files: a clear refusal, not a crash or a read elsewhere.
if [ ! -e /usr/share/games/volleyra ]; then
  mkdir -p "$work/lone"
  cp "$game" "$work/lone/"
  if lone="$("$work/lone/volleyra" --headless --bot --level 1 2>&1)"; then fail "the program ran without its files"; fi
  [[ "$lone" == *"the game's files are missing"* ]] || fail "without its files the program says: $lone"
fi

shot="$work/board.png"
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-screen 0 720x1280x24")
"${run[@]}" "$game" --seed 3 --bot --level 6 --stage board --frames 2 --screenshot "$shot" >"$work/shot.log" 2>&1 ||
  { cat "$work/shot.log" >&2; fail "no screenshot"; }
file "$shot" | grep -q "PNG image data, 720 x 1280" || fail "the screenshot is not a 720 x 1280 picture"
# A drawn board compresses far worse than an empty frame.
[ "$(stat -c %s "$shot")" -gt 50000 ] || fail "the screenshot looks empty"
if [ -n "${VOLLEYRA_INSTALL_KEEP:-}" ]; then cp "$shot" "$VOLLEYRA_INSTALL_KEEP"; fi
