#!/usr/bin/env bash
# The install tree and the Debian package of a build: both executables, the desktop entry that
# names them, the icon it names. Usage: install_layout_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() { echo "install layout: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
for f in bin/bromwich bin/bromwich-cli share/applications/bromwich.desktop \
    share/icons/hicolor/scalable/apps/bromwich.svg; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/bromwich-cli" ] || fail "bromwich-cli is not executable"
"$prefix/bin/bromwich-cli" --version >/dev/null || fail "the installed bromwich-cli does not start"

desktop=$prefix/share/applications/bromwich.desktop
grep -qx 'Exec=bromwich' "$desktop" || fail "the desktop entry does not start bromwich"
grep -qx 'Icon=bromwich' "$desktop" || fail "the desktop entry does not name the icon"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/bromwich.svg" || fail "the icon is not SVG"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack -G DEB failed"
deb=$(ls "$work"/bromwich_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb was made"
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/bromwich usr/bin/bromwich-cli usr/share/applications/bromwich.desktop \
    usr/share/icons/hicolor/scalable/apps/bromwich.svg; do
  grep -q "\./$f\$" <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt's widgets: $depends"
echo "install layout: ok ($deb)"
