#!/usr/bin/env bash
# The authoring guide's example game, played headless as the guide tells: into the room, the hammer
# into the tool bar, the hammer in hand, and the doghouse mended with it.
# Usage: example_game_test.sh TOVRIK EXAMPLE_DIR
set -euo pipefail
tovrik=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$example" "$work/game"
cat > "$work/play.txt" <<'SCRIPT'
wait 100
click 400 300      # the start button
click 120 320      # the hammer
click 165 520      # the hammer in the tool bar
click 400 280      # the doghouse, with the hammer
wait 100
dump trees.txt
quit
SCRIPT
(cd "$work" && "$tovrik" --game-dir "$work/game" --headless play.txt)
failures=0
expect() { grep -q "$1" "$work/trees.txt" || { echo "FAILED: $2"; failures=$((failures + 1)); }; }
expect '^clinicroom hall' "the room is not the current screen"
expect '^  hammertool tool default 145 500' "the hammer is not in the tool bar"
expect '^  hammercursor button' "the hammer is not in hand"
expect '^  doghouse patient mended' "the doghouse is not mended"
expect '^  doctor doctor happy' "the doctor is not happy"
[ "$failures" -eq 0 ] || { cat "$work/trees.txt"; exit 1; }
