#!/usr/bin/env bash
# idle_cost.sh [BUILD_DIR] [SECONDS] [GAME FLAGS...]: the CPU the game's window uses idle on the main menu at
# 540x960 against a bare SDL window that only clears and presents (ramfold_bare_window), both on
# one virtual display at the same time, over SECONDS (default 20). Builds both targets first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-20}"
shift $(($# > 2 ? 2 : $#))
flags="$*"
cmake --build "$build" --target ramfold ramfold_bare_window >/dev/null
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-idle-XXXXXX")
trap 'rm -rf "$folder"' EXIT
# A player past the tutorial, whose first screen is the main menu: a first start makes the player.
printf 'waitfor UICanvasCamera/SafeArea/LoadingView active 10s\nwaitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\nquit\n' \
  >"$folder/seed-start.txt"
"./$build/ramfold" --headless --script "$folder/seed-start.txt" --data-dir "$folder/data" >"$folder/seed.log" 2>&1
echo '{"tutorial": {"step_id": 15}}' >"$folder/seed.json"
python3 tests/scripts/seed.py "$folder/data" "$folder/seed.json"
cat >"$folder/idle.txt" <<SCRIPT
waitfor UICanvasCamera/SafeArea/MainMenuView active 60s
wait 1s
shot $folder/menu.png
wait $((seconds + 5))s
quit
SCRIPT
export build seconds folder flags
xvfb-run -a -s "-screen 0 1200x1000x24" bash -c '
  # CPU seconds (user + system) a process has used so far.
  cpu() { awk -v hz="$(getconf CLK_TCK)" "{printf \"%.2f\", (\$14 + \$15) / hz}" "/proc/$1/stat"; }
  RAMFOLD_STATS=1 "./$build/ramfold" --size 540x960 --script "$folder/idle.txt" --data-dir "$folder/data" $flags \
    >"$folder/game.log" 2>&1 &
  game=$!
  while [ ! -f "$folder/menu.png" ] && kill -0 "$game" 2>/dev/null; do sleep 0.2; done
  "./$build/ramfold_bare_window" 540x960 $((seconds + 2)) >"$folder/bare.log" 2>&1 &
  bare=$!
  sleep 1
  g0=$(cpu "$game"); b0=$(cpu "$bare")
  sleep "$seconds"
  g1=$(cpu "$game"); b1=$(cpu "$bare")
  wait "$bare" || true
  wait "$game" || true
  awk -v g0="$g0" -v g1="$g1" -v b0="$b0" -v b1="$b1" -v s="$seconds" "BEGIN{g = g1 - g0; b = b1 - b0;
    printf \"idle main menu, %d s at 540x960: game %.2f CPU-s, bare window %.2f CPU-s, ratio %.2f\\n\", s, g, b, (b > 0 ? g / b : 0)}"
  grep -h "frames drawn\|bare_window:" "$folder/game.log" "$folder/bare.log" || true
'
