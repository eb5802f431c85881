#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite: once as built for play, once more
# without the window layer under AddressSanitizer and UndefinedBehaviorSanitizer, and the music
# player under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-sanitize -DOMOK_GUI=OFF -DOMOK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

# The music player's threads, under ThreadSanitizer: a build of its tests alone.
cmake -S . -B build-tsan -DOMOK_GUI=OFF -DOMOK_THREAD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan --target omok_music_thread_tests -j "$(nproc)"
TSAN_OPTIONS=halt_on_error=1 timeout 600 build-tsan/tests/omok_music_thread_tests

# The same rules built for the browser: the runner's scripts under Node, the page in Chromium.
scripts/web.sh test
