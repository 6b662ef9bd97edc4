#!/usr/bin/env bash
# Installs what the game needs, builds it optimised, builds the shipped level
# archives (sets 0-14) from content/, and starts the game in a window. Extra
# arguments go to the game (for example --window 1080x1920 or --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cmake --build --preset release --target levels >/dev/null
exec build/release/src/app/crossword-game --assets build/release/assets "$@"
