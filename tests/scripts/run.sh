#!/usr/bin/env bash
# run.sh RAMFOLD SCRIPT [FLAGS...]: plays SCRIPT headless in a fresh folder (its
# own data folder; the shots land there) and checks the exit code and that every
# "shot FILE" of the script was written as PNG. The folder is kept when it fails.
set -uo pipefail
game="$1"
script="$2"
shift 2
folder=$(mktemp -d "${TMPDIR:-/tmp}/ramfold-script-XXXXXX")
cd "$folder" || exit 1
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
