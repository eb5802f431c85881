#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12; the packaging tools build and check the
# Debian package), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libfluidsynth-dev libasound2-dev fluidsynth
  timgm6mb-soundfont fonts-nanum fonts-nanum-extra libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev xvfb xauth xdotool x11-utils openbox libx11-dev libxdamage-dev imagemagick desktop-file-utils appstream weston qt6-wayland
  clang libclang-rt-14-dev qt6-translations-l10n
  dpkg-dev debhelper devscripts lintian man-db autopkgtest
  libpulse-dev pulseaudio pulseaudio-utils sox python3-fonttools)
# shellcheck source=packages.sh
. scripts/packages.sh
install_missing "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE="${OMOK_BUILD_TYPE:-RelWithDebInfo}" ${OMOK_CMAKE_ARGS:-} >/dev/null
cmake --build build -j "$(nproc)"
