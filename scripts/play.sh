#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in its working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build/assets
exec ../omok "$@"
