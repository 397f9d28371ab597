#!/usr/bin/env bash
# menu-moves.sh RAMFOLD: the main menu in the game's window on a virtual display, from a
# player with a full flock (menu-flock.seed.json): two frames 2 s apart must differ.
set -uo pipefail
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-moves-XXXXXX")
cd "$folder" || exit 1
printf 'waitfor UICanvasCamera/SafeArea/LoadingView active 10s\nwaitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\nquit\n' >seed-start.txt
if ! "$game" --headless --script seed-start.txt --data-dir "$folder/data" >seed.log 2>&1 ||
   ! python3 "$here/seed.py" "$folder/data" "$here/menu-flock.seed.json"; then
  echo "FAIL: could not seed the player; see $folder" >&2
  exit 1
fi
if ! xvfb-run -n "${RAMFOLD_XVFB_FROM:-99}" -a -s "-screen 0 600x1000x24" \
     "$game" --script "$here/menu-moves.txt" --data-dir "$folder/data" >game.log 2>&1; then
  echo "FAIL: the windowed run failed; see $folder (game.log)" >&2
  exit 1
fi
for shot in menu-moves-a.png menu-moves-b.png; do
  if [ "$(head -c 8 "$shot" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "FAIL: $shot was not written as PNG; see $folder" >&2
    exit 1
  fi
done
if cmp -s menu-moves-a.png menu-moves-b.png; then
  echo "FAIL: the main menu did not move in 2 s; see $folder" >&2
  exit 1
fi
echo "the main menu moved between its frames 2 s apart"
cd / && rm -rf "$folder"
