#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build and the tests need, when any is missing.
# dpkg-dev and file make the Debian package (cpack -G DEB reads the libraries the program needs
# with dpkg-shlibdeps); appstream and desktop-file-utils check its metainfo and menu entry;
# libqt6opengl6-dev completes qt6-charts-dev, whose CMake package asks for it;
# poppler-utils (pdftotext) lets the tests read back the PDF documents the program writes.
# Runs as root, or through sudo for an ordinary account.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev
  libsqlite3-dev
  fonts-dejavu-core
  dpkg-dev file appstream desktop-file-utils
  poppler-utils
)
if [ "${1:-}" = "--dev" ]; then
  # Sanitizer and fuzzing runs use clang's runtime; the sources' check uses clang-format.
  packages+=(clang libclang-rt-14-dev clang-format)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
