#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# `--env Dev` needs the Dev executable (the Prod one refuses it): ramfold-dev, from the same build.
# The game opens a window; `--headless` runs it without one (scripted runs, screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
headless=no
for arg in "$@"; do
  if [ "$arg" = "--headless" ] || [ "$arg" = "--help" ] || [ "$arg" = "-h" ]; then headless=yes; fi
done
# Told before minutes of building, not after.
if [ "$headless" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window cannot open." >&2
  echo "  Run it without a window:  ./tools/play.sh --headless --screenshot /tmp/ramfold.png" >&2
  echo "  or under a virtual display: xvfb-run -a -s \"-screen 0 1280x2000x24\" ./tools/play.sh" >&2
  exit 2
fi
bash tools/setup.sh
TARGET=ramfold
prev=""
for arg in "$@"; do
  if [ "$prev" = "--env" ] && [ "$arg" = "Dev" ]; then TARGET=ramfold-dev; fi
  prev="$arg"
done
# Only the game is built; the folder's other options (the benchmarks among them) stay as they are.
bash tools/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target "$TARGET"
exec "./build/$TARGET" "$@"
