#!/bin/sh
# Installs the build in BUILD into a fresh prefix and checks what the
# desktop and a packager need: both programs, which run without a display
# for --version; the desktop entry and the catalogue data, as their
# validators see them; the icons; the manual pages, as man formats them;
# and a Debian package made by cpack that holds exactly what was installed,
# with dependencies read from the linked libraries, that lintian reports
# no error in (its warnings are printed). The print module must
# be where the program looks for it, MODULE from the program's folder, and
# the program must not link Qt's print support itself.
# Usage: install-check.sh BUILD MODULE
set -eu
build=$1
module=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "$*"; exit 1; }
id=org.lumarint.lumarint
for f in bin/lumarint bin/lumarint-fonts \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/lumarint.svg \
         share/man/man1/lumarint.1.gz share/man/man1/lumarint-fonts.1.gz \
         share/doc/lumarint/copyright share/doc/lumarint/changelog.gz \
         share/bash-completion/completions/lumarint share/bash-completion/completions/lumarint-fonts \
         share/zsh/site-functions/_lumarint share/zsh/site-functions/_lumarint-fonts \
         share/lumarint/fonts/HersheyStrokes.csv share/lumarint/fonts/TranslationChart.CSV \
         share/lumarint/fonts/HersheyNotice.txt; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/lumarint.png"
  [ -f "$icon" ] || fail "not installed: the ${size}-pixel icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "the ${size}-pixel icon is not $size pixels"
done

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
grep -qx 'Exec=lumarint %f' "$desktop" || fail "the desktop entry does not start lumarint"
grep -qx 'Icon=lumarint' "$desktop" || fail "the desktop entry does not name the icon"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream" 2>&1 \
  || { cat "$work/appstream"; fail "appstreamcli rejects the metainfo"; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not launch $id.desktop"

for page in lumarint lumarint-fonts; do
  MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/$page.warnings"
  [ ! -s "$work/$page.warnings" ] || { cat "$work/$page.warnings"; fail "man warns about $page.1"; }
  grep -q "^NAME" "$work/$page.txt" || fail "$page.1 has no NAME section"
done

# The copyright file holds the project's licence and the notice that must go
# with the Hershey data; the changelog's latest entry is this version.
copyright="$prefix/share/doc/lumarint/copyright"
grep -q '^License: Expat$' "$copyright" || fail "the copyright file does not give the project's licence"
grep -q 'Permission is hereby granted' "$copyright" || fail "the copyright file lacks the licence's text"
grep -q 'originally created by Dr\.' "$copyright" || fail "the copyright file lacks the Hershey notice"
latest=$(gzip -dc "$prefix/share/doc/lumarint/changelog.gz" | head -n 1)
echo "$latest" | grep -q '^lumarint (1\.0\.0\.1) ' || fail "the changelog's latest entry is not this version: $latest"

[ -f "$prefix/bin/$module" ] || fail "the print module is not at bin/$module, where the program looks for it"
if ldd "$prefix/bin/$module" | grep -q 'not found'; then
  ldd "$prefix/bin/$module"; fail "the print module's libraries are not all found"
fi
! readelf -d "$prefix/bin/lumarint" | grep -q 'NEEDED.*libQt6PrintSupport' \
  || fail "bin/lumarint links Qt's print support, which only its print module should"
! readelf -d "$prefix/bin/lumarint" | grep -Eq 'NEEDED.*(libxcb-xkb|libX11)' \
  || fail "bin/lumarint links an X library, which every later symbol lookup would pass; it opens libxcb-xkb when it reads the lock keys"

# As from a text console: no display of any kind.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/lumarint" --version)
[ "$version" = "Lumarint 1.0.0.1" ] || fail "installed program says: $version"

# The package holds what cmake --install puts in place under /usr (where
# zsh's functions go to Debian's vendor-completions, not site-functions).
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/root/usr" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
grep -qx 'share/zsh/vendor-completions/_lumarint-fonts' "$work/installed" \
  || fail "under /usr, zsh's completion is not in share/zsh/vendor-completions"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/package/*.deb)
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/packaged"
diff "$work/installed" "$work/packaged" >"$work/difference" \
  || { cat "$work/difference"; fail "the package does not hold what cmake --install puts in place"; }
depends=$(dpkg-deb --field "$deb" Depends)
# libpng and zlib (PNG and PDF), libxcb-xkb (the lock keys) and fontconfig
# are opened, not linked, so they are named, not read.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libpng16-16 zlib1g \
  libxcb-xkb1 libfontconfig1; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "the package does not depend on $library: $depends"
done
# What the package says of itself names what the tool writes.
description=$(dpkg-deb --field "$deb" Description)
for word in HP-GL G-code SVG PDF PNG text "catalogue sheets"; do
  echo "$description" | grep -q "$word" || fail "the package's description does not mention $word"
done
echo "$(dpkg-deb --field "$deb" Maintainer)" | grep -q '<[^ @]*@[^ @]*>$' || fail "the maintainer has no address"

# As a distribution sees the package: lintian, errors fail; warnings shown.
lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 \
  || { cat "$work/lintian"; fail "lintian reports errors in the package"; }
grep '^W:' "$work/lintian" || true
echo "installed, validated and packaged: $(basename "$deb")"
