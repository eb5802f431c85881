#!/usr/bin/env bash
# The game in the browser (Debian 12).
#   scripts/web.sh         installs what is missing, builds the page into build-web/site
#   scripts/web.sh serve   builds, then serves the page on this machine and prints its address
#   scripts/web.sh test    builds, then runs the web tests: every runner script under Node, and
#                          the page played in headless Chromium
#   scripts/web.sh bench   builds, then measures the page's first paint and what it loads for it
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web

packages=(build-essential cmake pkg-config emscripten node-acorn nodejs chromium fonts-nanum
  fonts-nanum-extra timgm6mb-soundfont python3-fonttools python3-brotli imagemagick libfluidsynth-dev
  fluidsynth)
# Debian's npm; a Node from elsewhere brings its own, which Debian's would conflict with.
command -v npm >/dev/null || packages+=(npm)
# shellcheck source=packages.sh
. scripts/packages.sh
install_missing "${packages[@]}"

# Debian's Emscripten links only with its acorn on Node's path, and keeps its system libraries
# in a cache that must be writable: the first build compiles them there (about a minute).
export NODE_PATH=/usr/share/nodejs EM_CACHE=$out/em-cache EM_FROZEN_CACHE=
jobs=${OMOK_JOBS:-$(nproc)}

# The pictures and music, drawn on this machine by the asset generators.
cmake -S assets -B "$out/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" -j "$jobs" --target omok_assets >/dev/null
# The soundfont cutter, which reuses the desktop's preset choice, built the same way.
cmake -S tools/soundfont_cut -B "$out/tools" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/tools" -j "$jobs" >/dev/null

# The synthesiser and the test driver from npm (the installed Chromium, no browser download).
if [ ! -d src/web/node_modules ] || [ src/web/package-lock.json -nt src/web/node_modules ]; then
  (cd src/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DOMOK_HOST_ASSETS="$out/host/assets" \
  -DOMOK_SOUNDFONT_CUT="$out/tools/omok-soundfont-cut" >/dev/null
cmake --build "$out" -j "$jobs"

case "${1:-}" in
  "") ;;
  serve) exec node src/web/tools/serve.js "$out/site" "${OMOK_WEB_PORT:-8023}" ;;
  test) ctest --test-dir "$out" -L web --output-on-failure -j "$jobs" ;;
  # The music's level beside the desktop's needs the native build's bench/music_render.
  bench) node bench/web_budget.js "$out/site" "${OMOK_BENCH_RUNS:-5}" "$out/host/assets" \
    "${OMOK_MUSIC_RENDER:-$root/build/music_render}" ;;
  *) echo "usage: scripts/web.sh [serve|test|bench]" >&2; exit 2 ;;
esac
