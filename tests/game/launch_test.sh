#!/usr/bin/env bash
# The launch as a parent meets it, headless (tovrik --headless SCRIPT --launch) on the laid-out game:
# the very first launch through the age-group dialog into the game; a launch after a killed run through
# the safe mode dialog, with Easy forced on the game while the parent's Hard stays saved; and the
# progress table that matches the start-up's ticks.
# Usage: launch_test.sh TOVRIK GAME_DIR
set -euo pipefail
tovrik=$1
built_game=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"
easy_scripts_in_use() {
  local scripts="$work/game/Info/GlobalReferences/scripts"
  cmp -s "$scripts/doghouseBobblerpatientillnessstate.txt" "$scripts/doghouseBobblerpatientillnessstatesafemode.txt"
}

# The very first launch: the prompt beside the role model; Play Game asks the age group; 3 - 4 years
# old starts the game on Easy.
fresh_game
cat > "$work/first.txt" <<'SCRIPT'
windows start.txt
hover 1
windows hover.txt
press 1
windows ages.txt
choose optEasy
press 1
wait 300
windows started.txt
dump trees.txt
quit
SCRIPT
run first.txt --launch
expect_line "$work/start.txt" '^RoleModel shown enabled' "the role model is not shown"
read -r rx ry rw _ < <(awk '/^RoleModel /{print $4, $5, $6, $7}' "$work/start.txt")
expect_line "$work/start.txt" "^WemblePrompt shown enabled $((rx + rw)) $ry 411 556$" "the prompt is not at the role model's right edge"
expect_line "$work/start.txt" '^  label Label1 "Please Select an Option..."' "the prompt's title"
expect_line "$work/start.txt" '^  label Label2 "Brannock / https://' "the maker's name and address"
expect_line "$work/start.txt" '^frmSafeMode hidden' "the safe mode dialog shows on a first launch"
expect_line "$work/hover.txt" '^  pictures 2 3 5 7 9 11 13$' "hovering Play Game does not light it"
expect_line "$work/ages.txt" '^WemblePrompt hidden' "the prompt stays with the age-group dialog"
expect_line "$work/ages.txt" '^frmDifficultyMenu shown enabled [0-9-]+ [0-9-]+ 411 465$' "no age-group dialog"
expect_line "$work/ages.txt" '^  chosen$' "an age group is chosen at load"
expect_line "$work/started.txt" '^RoleModel hidden disabled' "the role model stays after Play Game"
expect_line "$work/started.txt" '^frmProgressBar hidden disabled [0-9-]+ [0-9-]+ 563 206$' "the progress window stays"
expect_line "$work/started.txt" '^  label lblPercentLoaded "100% loaded"' "the progress window did not reach 100%"
expect_line "$work/trees.txt" '^introscreen' "the game did not start"
[ "$(cat "$work/game/DialogMode.txt")" = $'On\r' ] || fail "DialogMode.txt is not On"
[ "$(cat "$work/game/DifficultyLevel.txt")" = $'Easy\r' ] || fail "the age group was not saved"
[ "$(cat "$work/game/GameRunning.txt")" = $'Off\r' ] || fail "the running marker is not Off after quit"
easy_scripts_in_use || fail "3 - 4 years old did not select the easy patient scripts"

# A run on Hard that is killed; the next launch offers safe mode, which forces Easy on this game
# only: DifficultyLevel.txt keeps Hard.
fresh_game
printf 'On\r\n' > "$work/game/DialogMode.txt"
printf 'Hard\r\n' > "$work/game/DifficultyLevel.txt"
printf 'wait 200\nkill\n' > "$work/killed.txt"
run killed.txt
[ "$(cat "$work/game/GameRunning.txt")" = $'On\r' ] || fail "the killed run left no On marker"
cat > "$work/safe.txt" <<'SCRIPT'
windows offer.txt
screenshot safemode.png
press 1
windows prompt.txt
press 1
wait 300
quit
SCRIPT
run safe.txt --launch
read -r rx ry rw _ < <(awk '/^RoleModel /{print $4, $5, $6, $7}' "$work/offer.txt")
expect_line "$work/offer.txt" "^frmSafeMode shown enabled $((rx + rw)) $ry 452 466$" "no safe mode dialog beside the role model"
expect_line "$work/offer.txt" '^  chosen optSafe$' "Safe Mode is not chosen at load"
expect_line "$work/offer.txt" '^WemblePrompt hidden' "the prompt shows with the safe mode dialog"
expect_line "$work/prompt.txt" '^WemblePrompt shown enabled' "the prompt does not follow the safe mode dialog"
[ "$(head -c 8 "$work/safemode.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG of the dialog"
[ "$(cat "$work/game/GameMode.txt")" = $'Safe\r' ] || fail "GameMode.txt is not Safe"
[ "$(cat "$work/game/DifficultyLevel.txt")" = $'Hard\r' ] || fail "safe mode overwrote the parent's Hard"
easy_scripts_in_use || fail "safe mode did not make the game easy"

# Every start-up tick has its line in the game's progress table: with a table 1, 2, 3, ... the
# window ends on the number of ticks made.
fresh_game
printf 'On\r\n' > "$work/game/DialogMode.txt"
seq 1 99 | sed 's/$/\r/' > "$work/game/Info/TimeToLoad.txt"
printf 'press 1\nwindows ticks.txt\nquit\n' > "$work/ticks.txt"
run ticks.txt --launch
ticks=$(sed -n 's/^  label lblPercentLoaded "\([0-9]*\)% loaded"$/\1/p' "$work/ticks.txt")
lines=$(wc -l < "$built_game/Info/TimeToLoad.txt")
[ "$ticks" = "$lines" ] || fail "the start-up makes $ticks ticks; the game's TimeToLoad.txt has $lines lines"

# Launch commands need a launch window; quitting before Play Game writes nothing.
fresh_game
printf 'windows w.txt\npress 11\nwindows never.txt\n' > "$work/close.txt"
run close.txt --launch
[ ! -e "$work/never.txt" ] || fail "the close button did not end the program"
[ ! -e "$work/game/DifficultyLevel.txt" ] || fail "the close button wrote the settings"

finish "launch"
