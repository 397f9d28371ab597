#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# `--env Dev` needs a Dev build (a Prod build refuses it), so it builds one in build-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
BUILD_DIR=build
ENV_FLAG=()
prev=""
for arg in "$@"; do
  if [ "$prev" = "--env" ] && [ "$arg" = "Dev" ]; then
    BUILD_DIR=build-dev
    ENV_FLAG=(-DRAMFOLD_DEFAULT_ENV=Dev)
  fi
  prev="$arg"
done
bash tools/configure.sh "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAMFOLD_BENCH=OFF "${ENV_FLAG[@]}"
cmake --build "$BUILD_DIR" -j "$(nproc)" --target ramfold
exec "./$BUILD_DIR/ramfold" "$@"
