#!/bin/sh
# Installs the build in BUILD into a fresh prefix and checks what the
# desktop needs: both programs, the desktop entry and the icons.
# Usage: install-check.sh BUILD
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for f in bin/lumarint bin/lumarint-fonts share/applications/lumarint.desktop \
         share/icons/hicolor/32x32/apps/lumarint.png share/icons/hicolor/16x16/apps/lumarint.png; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop="$prefix/share/applications/lumarint.desktop"
grep -qx 'Exec=lumarint %f' "$desktop"
grep -qx 'Icon=lumarint' "$desktop"
grep -qx 'Type=Application' "$desktop"
version=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/lumarint" --version)
[ "$version" = "Lumarint 1.0.0.1" ] || { echo "installed program says: $version"; exit 1; }
echo "installed and runs"
