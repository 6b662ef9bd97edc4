#!/usr/bin/env bash
# Builds the Debian package of a build folder, unpacks it into a fresh root
# folder as dpkg would install it, checks what it holds (the dependencies from
# the linked libraries, the desktop entry, the AppStream metadata, the icons,
# the assets) and starts the unpacked game headless by script. The game must
# find its assets under the unpacked root, not in the build tree.
#
#   deb-install.sh BUILD_DIR SCRIPT WORK_DIR
set -euo pipefail

build=$1 script=$2 work=$3
app_id=io.lookword.Lookword
fail() { echo "deb-install: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $work/package, found: ${debs[*]}"
deb=${debs[0]}

# The dependencies come from the libraries the programs link, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libzip4 libcurl4 libicu libc6; do
  grep -q "$library" <<<"$depends" || fail "Depends has no $library: $depends"
done
grep -Eq 'libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "Depends carries no versions: $depends"

root="$work/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
for file in bin/crossword-game bin/crossword-save bin/crossword-levelpack \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/48x48/apps/$app_id.png share/icons/hicolor/256x256/apps/$app_id.png \
            share/icons/hicolor/512x512/apps/$app_id.png share/icons/hicolor/scalable/apps/$app_id.svg \
            share/lookword/assets/fonts/NotoSans-Regular.ttf share/lookword/assets/content/gamedata.json \
            share/lookword/assets/levels0 share/lookword/assets/levels14; do
  [ -f "$usr/$file" ] || fail "the package has no /usr/$file"
done
# Nothing in the package points back into the build tree.
links=$(find "$root" -type l)
[ -z "$links" ] || fail "the package holds links: $links"

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log" >&2; fail "appstreamcli refused the metadata"; }
grep -q "^Exec=crossword-game" "$usr/share/applications/$app_id.desktop" || fail "the desktop entry does not start crossword-game"

# The unpacked game, started headless by script with no --assets: it takes
# the assets beside its own bin/.
data="$work/data"
if ! "$usr/bin/crossword-game" --headless --data-dir "$data" --now 2026-12-22T10:00:00 --seed 7 \
     --script "$script" >"$work/game.out" 2>&1; then
  cat "$work/game.out" >&2
  fail "the installed game's scripted run failed"
fi
log="$data/crossword-game.log"
grep -qF "Assets folder: $usr/share/lookword/assets" "$log" \
  || fail "the installed game did not take its own assets: $(grep 'Assets folder' "$log" || echo 'no line')"
echo "deb-install: $(basename "$deb") installs and plays ($(du -h "$deb" | cut -f1)); Depends: $depends"
