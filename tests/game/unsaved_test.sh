#!/usr/bin/env bash
# Files the game cannot write, headless on the laid-out game: a first launch whose DialogMode.txt is a
# folder still starts the game after the age group, and a saved game that cannot be written at exit;
# each time the parent is told once, in plain words, where the game tried to write, and the dumps
# carry the notice.
# Usage: unsaved_test.sh TOVRIK GAME_DIR
set -euo pipefail
tovrik=$1
built_game=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"
told_once() {  # WHAT: exactly one message box, saying WHAT and where
  local boxes
  boxes=$(grep -c '^messagebox: ' "$work/err.txt" || true)
  [ "$boxes" = 1 ] || fail "$boxes message boxes instead of one: $(grep '^messagebox: ' "$work/err.txt" || true)"
  expect_line "$work/err.txt" "^messagebox: Tovrik: .*$1 could not be saved" "the parent is not told: $1"
  expect_line "$work/err.txt" "^$work/game\$" "the message box does not say where"
}

# The first launch with a folder where DialogMode.txt goes: each Ok of the age group used to show the
# age group again, and the game never started.
fresh_game
mkdir "$work/game/DialogMode.txt"
cat > "$work/ages.txt" <<'SCRIPT'
press 1
choose optMedium
press 1
press 1
press 1
wait 300
windows windows.txt
dump trees.txt
quit
SCRIPT
run ages.txt --launch
expect_line "$work/windows.txt" '^frmDifficultyMenu hidden disabled' "the age group is asked again"
expect_line "$work/trees.txt" '^introscreen' "the game did not start"
expect_line "$work/trees.txt" "^# not saved: settings \(DialogMode.txt\) in $work/game\$" "no notice in the dump"
expect_line "$work/windows.txt" "^# not saved: settings \(DialogMode.txt\) in $work/game\$" "no notice in the windows"
told_once "settings"
expect_line "$work/err.txt" "not saved: settings \(DialogMode.txt\) in $work/game; the parent is told" "no report"
[ "$(cat "$work/game/DifficultyLevel.txt")" = $'Normal\r' ] || fail "the age group's choice was not kept"

# A saved game and help flags that cannot be written at exit: one box for both, the previous game kept.
fresh_game
mkdir "$work/game/userdata.txt" "$work/game/HelpSys.txt"
printf 'wait 500\nquit\n' > "$work/exit.txt"
run exit.txt
told_once "game"
expect_line "$work/err.txt" "^messagebox: Tovrik: The child's game could not be saved: the file userdata.txt" \
  "the box does not name the saved game"
expect_line "$work/game/diagnostics.txt" "not saved: saved game \(userdata.txt\) in $work/game; the parent is told" \
  "no report in the diagnostics"
[ -d "$work/game/userdata.txt" ] || fail "what stood at userdata.txt was replaced"

finish unsaved_test
