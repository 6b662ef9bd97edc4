#!/usr/bin/env bash
# Installs what the game needs, builds it optimised, builds the level archives
# when they are missing, and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
assets=build/release/assets
if [ -x build/release/tools/levelpack/crossword-levelpack ] && [ -d content/levels ] && [ ! -f "$assets/levels0" ]; then
  echo "building level archives into $assets"
  build/release/tools/levelpack/crossword-levelpack build content/levels "$assets"
fi
exec build/release/src/app/crossword-game --assets "$assets" "$@"
