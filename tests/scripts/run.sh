#!/usr/bin/env bash
# run.sh RAMFOLD SCRIPT [FLAGS...]: plays SCRIPT headless in a fresh folder (its
# own data folder; the shots land there) and checks the exit code and that every
# "shot FILE" of the script was written as PNG. The folder is kept when it fails.
# A SCRIPT.seed.json beside the script is a player to start from: a first start
# makes the player, seed.py merges the file into its saved state, then the run.
set -uo pipefail
game="$1"
script="$2"
shift 2
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-script-XXXXXX")
cd "$folder" || exit 1
seed="${script%.txt}.seed.json"
if [ -f "$seed" ]; then
  if ! "$game" --headless --script "$here/boot.txt" --data-dir "$folder/data" "$@" >seed.log 2>&1 ||
     ! python3 "$here/seed.py" "$folder/data" "$seed"; then
    echo "FAIL: could not seed the player from $(basename "$seed"); see $folder" >&2
    exit 1
  fi
  rm -f ./*.png
fi
"$game" --headless --script "$script" --data-dir "$folder/data" "$@"
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: $(basename "$script") exited with $code; see $folder" >&2
  exit 1
fi
for shot in $(sed -n 's/^[[:space:]]*shot[[:space:]]\+\([^[:space:]#]\+\).*/\1/p' "$script"); do
  if [ "$(head -c 8 "$shot" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "FAIL: $(basename "$script") did not write $shot as PNG; see $folder" >&2
    exit 1
  fi
  echo "wrote $folder/$shot"
done
rm -rf "$folder/data"
