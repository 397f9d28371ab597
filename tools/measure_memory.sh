#!/usr/bin/env bash
# measure_memory.sh [--matches N] [--size WxH] [--game PATH] [--only headless|window]
# Plays N matches by taps (default 10) at WxH (default 540x960) on a fresh player with a flock
# large enough for all of them, once headless (drawing every frame, as the window may) and once
# in the game's window on a virtual display (xvfb-run), and beside the window a bare SDL window of
# the same size that only clears and presents. Prints each one's resident memory (VmRSS) at the
# end of the run and the render caches' bytes the game reports with RAMFOLD_STATS=1. A run that
# ends early (a step that did not come to pass) still reports, with the error that ended it. Needs a built game (cmake --build build --target ramfold), clang++ and SDL2's
# development files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
matches=10
size=540x960
game="$here/build/ramfold"
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --matches) matches="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) echo "usage: $0 [--matches N] [--size WxH] [--game PATH] [--only headless|window]" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "no game at $game (build it: cmake --build build --target ramfold)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT
scripts="$here/tests/scripts"

# The match of match-by-taps.txt without its shots and notes, with shorter waits between taps and
# three passes over the tiles, played N times from the main menu.
python3 - "$scripts/match-by-taps.txt" "$matches" >"$work/matches.txt" <<'EOF'
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
start = next(i for i, l in enumerate(lines) if l.startswith("tap ") and l.endswith("PlayButton"))
taps_at = next(i for i, l in enumerate(lines) if l.startswith('tap "Field Container/'))
over_at = next(i for i, l in enumerate(lines) if l.startswith("waitfor ") and "GameOverView active" in l)
menu_at = next(i for i, l in enumerate(lines) if l.startswith("waitfor ") and "MainMenuView active" in l and i > over_at)
dialog = ("tap UICanvasOverlay/SafeArea/DefaultDialogView/Panel/CloseButton"
          " if UICanvasOverlay/SafeArea/DefaultDialogView active")
keep = lambda part: [l for l in part if l and not l.startswith(("shot ", "note ", "#"))]
taps = [l for l in lines[taps_at:over_at] if l.startswith("tap ")]
print("waitfor UICanvasCamera/SafeArea/LoadingView inactive 60s")
print("waitfor UICanvasCamera/SafeArea/MainMenuView active 10s")
for _ in range(int(sys.argv[2])):
    print("wait 1s")
    # After a win the menu counts the stars in and takes no taps meanwhile; a full level bar
    # opens a level-up popup that waits for Collect, and the notifications question may come
    # up; the game may also open the pre-game screen by itself. Until the pre-game screen is up:
    for _ in range(8):
        for v in ("LevelUpDefaultView", "LevelUpBoosterView", "LevelUpBoosterSlotView", "LevelUpFarmUpgradeView"):
            print(f"tap UICanvasCamera/SafeArea/{v}/Panel/CollectButton if UICanvasCamera/SafeArea/{v} active")
        print(dialog)
        print(lines[start] + " if UICanvasCamera/SafeArea/PreGameView inactive")
        print("wait 2s")
    # The notifications question may come up over the pre-game screen: closed before each tap.
    for l in keep(lines[start + 1:taps_at]):
        if l.startswith("tap "):
            print(dialog)
            print("wait 500ms")
        print(l.replace("PreGameView active 10s", "PreGameView active 20s"))
    for _ in range(3):
        for t in taps:
            print(t)
            print("wait 700ms")
    print("\n".join(keep(lines[over_at:menu_at + 1])))
print("wait 2s")
print("quit")
EOF
# A flock of 60 (a large one a player can have; the menu shows every sheep, up to 200), enough for
# the matches, and the tutorial done: its booster lesson would stop the matches at level 3.
echo '{"flock": {"amount": 60, "max_size": 60}, "tutorial": {"step_id": 15}}' >"$work/seed.json"

# A fresh player (first start headless) with the big flock merged into its saved state.
seeded() {
  local data="$1"
  # Only makes the player: a new player's first screen is the tutorial, not the main menu.
  printf 'waitfor UICanvasCamera/SafeArea/LoadingView active 10s\nwaitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\nquit\n' \
    >"$data.seed-start.txt"
  "$game" --headless --script "$data.seed-start.txt" --data-dir "$data" >"$data.seed.log" 2>&1
  python3 "$scripts/seed.py" "$data" "$work/seed.json"
}

stat_line() { grep -h "$1" "$2" | tail -1 || true; }

report() {  # report NAME LOG
  local rss caches
  rss=$(stat_line '\[stats\] end' "$2" | sed -n 's/.*VmRSS \([0-9]*\) KiB.*/\1/p')
  caches=$(stat_line '\[stats\] render caches end' "$2" | sed 's/.*render caches end: //')
  printf '%-10s VmRSS %6s KiB (%s MiB); caches: %s\n' "$1" "${rss:-?}" \
    "$( [ -n "$rss" ] && echo $((rss / 1024)) || echo ?)" "${caches:-not reported}"
}

play() {  # play NAME LOG COMMAND...: the run, reported; fails only when it reported nothing
  local name="$1" log="$2"
  shift 2
  if ! RAMFOLD_STATS=1 "$@" >"$log" 2>&1; then
    if ! grep -q '\[stats\] end' "$log"; then
      echo "the $name run failed; its log:" >&2
      tail -20 "$log" >&2
      exit 1
    fi
    cp "$log" "${TMPDIR:-/tmp}/ramfold-memory-$name.log"
    echo "the $name run ended early: $(grep -h '^\[E\]' "$log" | tail -1) (log: ${TMPDIR:-/tmp}/ramfold-memory-$name.log)"
  fi
  report "$name" "$log"
}

w=${size%x*}
h=${size#*x}
cd "$work"
echo "$matches matches at $size"
if [ "$only" != window ]; then
  seeded "$work/headless"
  play headless "$work/headless.log" nice "$game" --headless --draw-every-frame --size "$size" --script "$work/matches.txt" --data-dir "$work/headless"
fi
if [ "$only" != headless ]; then
  clang++ -O2 -std=c++20 "$here/tools/bare_window.cpp" $(pkg-config --cflags --libs sdl2) -o "$work/bare_window"
  screen=(-s "-screen 0 $((w + 100))x$((h + 100))x24")
  bare=$(xvfb-run -a "${screen[@]}" "$work/bare_window" "$size" 10 | sed -n 's/VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p')
  printf '%-10s VmRSS %6s KiB (%s MiB)\n' "bare SDL" "${bare:-?}" "$( [ -n "$bare" ] && echo $((bare / 1024)) || echo ?)"
  seeded "$work/window"
  play window "$work/window.log" xvfb-run -a "${screen[@]}" "$game" --size "$size" --script "$work/matches.txt" --data-dir "$work/window"
fi
