#!/usr/bin/env bash
# tutorial-mouse.sh RAMFOLD: a new player's first tutorial match in the game's window on a virtual
# display, played with a real mouse (xdotool): a click anywhere to go on, and a click on the tile
# the hand points at, one lesson after the other, to the match's end. tutorial-mouse.txt runs inside
# the game and fails the run when a click did not lead to the next lesson.
set -uo pipefail
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-mouse-XXXXXX")
cd "$folder" || exit 1
export game here folder
xvfb-run -n "${RAMFOLD_XVFB_FROM:-99}" -a -s "-screen 0 600x1000x24" bash -c '
  "$game" --script "$here/tutorial-mouse.txt" --data-dir "$folder/data" > game.log 2>&1 &
  pid=$!
  # A click at a point given as fractions of the window, wherever the window sits.
  click() {
    local wid
    wid=$(xdotool search --onlyvisible --name "^Ramfold$" 2>/dev/null | head -1)
    [ -n "$wid" ] || return 0
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove "$(awk -v x="$X" -v w="$WIDTH" -v f="$1" "BEGIN{printf \"%d\", x + w * f}")" \
                      "$(awk -v y="$Y" -v h="$HEIGHT" -v f="$2" "BEGIN{printf \"%d\", y + h * f}")" click 1
  }
  wait_for() { while [ ! -f "$1" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.2; done; }
  # The first match'"'"'s 4 x 3 board: columns and rows of its tiles as fractions of the window.
  col=(0.352 0.5 0.648)
  row=(0.401 0.484 0.568 0.651)
  wait_for mouse-00.png; click 0.5 0.5                      # go on
  wait_for mouse-01.png
  click "${col[0]}" "${row[0]}"                             # not where the hand points: nothing happens
  sleep 1
  click "${col[1]}" "${row[1]}"                             # (1, 1)
  wait_for mouse-02.png; click 0.5 0.5
  wait_for mouse-03.png; click "${col[0]}" "${row[1]}"      # (1, 0)
  wait_for mouse-04.png; click 0.5 0.5
  wait_for mouse-05.png; click "${col[0]}" "${row[3]}"      # (3, 0), the miss
  wait_for mouse-06.png; click 0.5 0.5
  wait_for mouse-07.png; click "${col[1]}" "${row[3]}"      # (3, 1)
  wait_for mouse-08.png; click "${col[2]}" "${row[3]}"      # (3, 2), the last sheep
  wait "$pid"
'
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: the mouse-played tutorial exited with $code; see $folder (game.log)" >&2
  exit 1
fi
for shot in mouse-00.png mouse-01.png mouse-05.png mouse-08.png mouse-game-over.png; do
  if [ ! -s "$shot" ]; then
    echo "FAIL: no $shot; see $folder" >&2
    exit 1
  fi
  echo "wrote $shot"
done
cd / && rm -rf "$folder"
