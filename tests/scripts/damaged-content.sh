#!/usr/bin/env bash
# The game on a damaged copy of its content: every settings asset and canvas template
# missing or cut short, and each configuration folder missing. A file the game cannot do
# without stops the start at once with exit code 1 and a line naming it; one it does
# without is named and the game starts. Never an abort, never a wait.
# Usage: damaged-content.sh RAMFOLD_BINARY
set -uo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
shipped=${RAMFOLD_SHIPPED_CONTENT:-$here/../../content}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$shipped" "$work/content"

# Files the game does without: the live records answer for them, or nothing reads them yet.
standins=" SheepConfigSettings NewPlayerDataSettings EndGameButtonsColorSettings LocalPushNotificationSettings LevelSettings RewardLevelUpIconDatabase "

# One case: a content folder of links to the copy, with the damaged top folder copied.
run_case() {
    local target=$1 how=$2 expect=$3
    local name; name=$(echo "$target-$how" | tr '/' '_')
    local dir="$work/$name"
    mkdir -p "$dir/content"
    for entry in "$work/content"/*; do ln -s "$entry" "$dir/content/"; done
    local top=${target%%/*}
    rm "$dir/content/$top"
    cp -r "$work/content/$top" "$dir/content/$top"
    local file="$dir/content/$target"
    case $how in
        missing) rm -rf "$file" ;;
        cut) head -c $(( $(stat -c %s "$file") / 2 )) "$work/content/$target" > "$file" ;;
        shape) echo '{"name": "Canvas", "children": []}' > "$file" ;;
    esac
    mkdir -p "$dir/data"
    RAMFOLD_CONTENT_DIR="$dir/content" timeout 60 "$game" --headless --frames 1 --data-dir "$dir/data" \
        > "$dir/out.txt" 2>&1
    local code=$?
    local problem=""
    if [ "$code" -ne "$expect" ]; then problem="exit code $code, expected $expect"; fi
    if ! grep -q "\[ContentCheck\].*$file" "$dir/out.txt"; then problem="$problem; no line names $file"; fi
    if [ -n "$problem" ]; then
        echo "FAIL $target ($how): $problem"
        sed 's/^/    /' "$dir/out.txt" | head -20
        return 1
    fi
    echo "ok   $target ($how): exit code $code"
}
export -f run_case
export work game

cases=()
for file in "$work/content"/config/local/*.json; do
    key=$(basename "$file" .json)
    expect=1
    [[ $standins == *" $key "* ]] && expect=0
    cases+=("config/local/$key.json missing $expect" "config/local/$key.json cut $expect")
done
for canvas in UICanvasCamera UICanvasOverlay; do
    for how in missing cut shape; do cases+=("resources/UI/$canvas.json $how 1"); done
done
cases+=("config/live missing 1" "config/local missing 1")

printf '%s\n' "${cases[@]}" | xargs -P "${JOBS:-4}" -L 1 bash -c 'run_case "$0" "$1" "$2"' > "$work/results.txt"
status=$?
sort "$work/results.txt"
exit $status
