#!/usr/bin/env bash
# run.sh RAMFOLD SCRIPT [FLAGS...]: plays SCRIPT headless in a fresh folder (its
# own data folder; the shots land there) and checks the exit code and that every
# "shot FILE" of the script was written as PNG. The folder is kept when it fails and
# removed when it passes.
# A SCRIPT.seed.json beside the script is a player to start from: a first start
# makes the player, seed.py merges the file into its saved state, then the run.
# A SCRIPT.next.txt beside it plays next on the same data (see below). With --window first
# among the flags, the runs open the game's window on a virtual display (xvfb-run) instead.
# With --quiet first among the flags (before --window), a run that prints an error line (on the console or in
# logs/ramfold.log) fails: for scripts that play only normal paths.
set -uo pipefail
game="$1"
script="$2"
shift 2
mode=(--headless)
wrap=()
quiet=
if [ "${1:-}" = "--quiet" ]; then
  shift
  quiet=1
fi
if [ "${1:-}" = "--window" ]; then
  shift
  mode=()
  wrap=(xvfb-run -n "${RAMFOLD_XVFB_FROM:-99}" -a -s "-screen 0 600x1000x24")
fi
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-script-XXXXXX")
cd "$folder" || exit 1
seed="${script%.txt}.seed.json"
if [ -f "$seed" ]; then
  # The first start only makes the player: a new player's first screen may be the tutorial.
  printf 'waitfor UICanvasCamera/SafeArea/LoadingView active 10s\nwaitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\nquit\n' >seed-start.txt
  if ! "${wrap[@]}" "$game" "${mode[@]}" --script seed-start.txt --data-dir "$folder/data" "$@" >seed.log 2>&1 ||
     ! python3 "$here/seed.py" "$folder/data" "$seed"; then
    echo "FAIL: could not seed the player from $(basename "$seed"); see $folder" >&2
    exit 1
  fi
  rm -f ./*.png
fi
# play FILE: one run on the folder's data, then its shots checked.
play() {
  "${wrap[@]}" "$game" "${mode[@]}" --script "$1" --data-dir "$folder/data" "${flags[@]}" 2>"$folder/stderr.txt"
  local code=$?
  cat "$folder/stderr.txt" >&2
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $(basename "$1") exited with $code; see $folder" >&2
    exit 1
  fi
  if [ -n "$quiet" ] && grep -qs '^\[E\]' "$folder/stderr.txt" "$folder/data/logs/ramfold.log"; then
    echo "FAIL: $(basename "$1") printed error lines on a normal run; see $folder" >&2
    exit 1
  fi
  for shot in $(sed -n 's/^[[:space:]]*shot[[:space:]]\+\([^[:space:]#]\+\).*/\1/p' "$1"); do
    if [ "$(head -c 8 "$shot" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
      echo "FAIL: $(basename "$1") did not write $shot as PNG; see $folder" >&2
      exit 1
    fi
    echo "wrote $shot"
  done
}
flags=("$@")
play "$script"
# A SCRIPT.next.txt is the next start on the same data; what the first run noted in first.txt
# must be what the next one notes in next.txt.
next="${script%.txt}.next.txt"
if [ -f "$next" ]; then
  play "$next"
  if [ -f first.txt ] || [ -f next.txt ]; then
    if ! diff first.txt next.txt; then
      echo "FAIL: the next start shows other values than the first run ended with; see $folder" >&2
      exit 1
    fi
    echo "the next start shows what the first run ended with: $(tr '\n' ' ' <next.txt)"
  fi
fi
cd / && rm -rf "$folder"
