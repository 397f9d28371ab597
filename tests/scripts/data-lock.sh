#!/usr/bin/env bash
# data-lock.sh RAMFOLD: one copy of the game per data folder. A second copy on a folder in
# use stops at once with a line naming the folder and exit code 1, leaving the first one's
# files alone; once the first copy is killed with SIGKILL, a new copy starts normally.
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-lock-XXXXXX")
data="$folder/data"
cd "$folder" || exit 1
first=
fail() {
  echo "FAIL: $*; see $folder" >&2
  [ -n "$first" ] && kill -9 "$first" 2>/dev/null
  exit 1
}
# The first copy tells through a pipe that its loading screen is up (so it holds the folder),
# then plays on until it is killed.
mkfifo ready
cat >hold.txt <<'STEPS'
waitfor UICanvasCamera/SafeArea/LoadingView active 10s
note ready UICanvasCamera/SafeArea/LoadingView/ProgressSlider/ProgressText
wait 800s
STEPS
"$game" --headless --script hold.txt --data-dir "$data" >first.log 2>&1 &
first=$!
read -r -t 60 line <>ready || fail "the first copy did not show its loading screen"
echo "first copy up ($line)"

"$game" --headless --data-dir "$data" >second.log 2>&1
code=$?
[ "$code" -eq 1 ] || fail "a second copy on the folder in use exited with $code"
grep -q "the data folder $data is in use by another copy of the game (process $first)" second.log ||
  fail "the second copy did not name the folder in use: $(cat second.log)"
echo "second copy refused: $(cat second.log)"

kill -9 "$first"
wait "$first" 2>/dev/null
first=
"$game" --headless --data-dir "$data" >third.log 2>&1
code=$?
[ "$code" -eq 0 ] || fail "a copy started after the first was killed exited with $code: $(cat third.log)"
echo "a copy after kill -9 of the first starts: $(grep '^Ramfold started' third.log)"
cd / && rm -rf "$folder"
