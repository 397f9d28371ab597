#!/usr/bin/env bash
# mouse-play.sh RAMFOLD: the game in its window on a virtual display, played with a real mouse
# (xdotool): Play on the main menu, Ready on the pre-game screen, then the opponent's tiles.
# mouse-play.txt runs inside the game and fails the run when a click did not lead where it should.
set -uo pipefail
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-mouse-XXXXXX")
cd "$folder" || exit 1
# A player past the tutorial, so that Play leads to the pre-game screen (mouse-play.seed.json).
printf 'waitfor UICanvasCamera/SafeArea/LoadingView active 10s\nwaitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\nquit\n' >seed-start.txt
if ! "$game" --headless --script seed-start.txt --data-dir "$folder/data" >seed.log 2>&1 ||
   ! python3 "$here/seed.py" "$folder/data" "$here/mouse-play.seed.json"; then
  echo "FAIL: could not seed the player; see $folder" >&2
  exit 1
fi
export game here folder
xvfb-run -n "${RAMFOLD_XVFB_FROM:-99}" -a -s "-screen 0 600x1000x24" bash -c '
  "$game" --script "$here/mouse-play.txt" --data-dir "$folder/data" > game.log 2>&1 &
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
  wait_for mouse-menu.png
  # What the display shows of the window, not only what the game drew.
  wid=$(xdotool search --onlyvisible --name "^Ramfold$" 2>/dev/null | head -1)
  [ -n "$wid" ] && xwd -id "$wid" -silent >menu-screen.xwd
  click 0.5 0.895      # Play
  wait_for mouse-pregame.png
  click 0.70 0.865     # Ready
  wait_for mouse-match.png
  for row in 0.35 0.42 0.49 0.56; do
    for col in 0.25 0.375 0.5 0.625 0.75; do
      kill -0 "$pid" 2>/dev/null || break 2
      [ -f mouse-shot.png ] && break 2
      click "$col" "$row"
      sleep 1.5
    done
  done
  wait "$pid"
'
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: the mouse-played run exited with $code; see $folder (game.log)" >&2
  exit 1
fi
if ! python3 "$here/screen_check.py" menu-screen.xwd; then
  echo "FAIL: the display did not show the menu the game drew; see $folder" >&2
  exit 1
fi
for shot in mouse-menu.png mouse-pregame.png mouse-match.png mouse-shot.png; do
  if [ ! -s "$shot" ]; then
    echo "FAIL: no $shot; see $folder" >&2
    exit 1
  fi
  echo "wrote $shot"
done
cd / && rm -rf "$folder"
