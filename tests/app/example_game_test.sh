#!/usr/bin/env bash
# The authoring guide's example game, played headless as the guide tells: into the room, the hammer
# into the tool bar, the hammer in hand, and the doghouse mended with it.
# Usage: example_game_test.sh TOVRIK EXAMPLE_DIR
set -euo pipefail
tovrik=$1
example=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"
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
trees=$work/trees.txt
expect_line "$trees" '^clinicroom hall' "the room is not the current screen"
expect_line "$trees" '^  hammertool tool default 145 500' "the hammer is not in the tool bar"
expect_line "$trees" '^  hammercursor button' "the hammer is not in hand"
expect_line "$trees" '^  doghouse patient mended' "the doghouse is not mended"
expect_line "$trees" '^  doctor doctor happy' "the doctor is not happy"
finish "example game"
