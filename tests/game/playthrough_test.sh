#!/usr/bin/env bash
# Plays the first floor of Tovrik headless, as a child would, on Normal and on Easy: into the hall,
# every tool from the tool room, the hall's robot knocked straight and mended through its shooter, both
# room patients mended with one wrong tool on the way (it hurts: the patient says "owww" and falls
# back by the difficulty rule), the doghouse's last step through its bobbler and the teddy's through
# its blinker (each subgame won at once on Normal; on Easy each first lost on purpose, which sends
# the patient one step back), the floor-done cheer, quit; then the saved game and the help flags are
# checked. The subgames are played by looking: play_by_looking.py (with bobbler_player.py,
# shooter_player.py and blinker_player.py) reads the cells, shots, ball and paddle from the game's dumps.
# Usage: playthrough_test.sh TOVRIK GAME_DIR (the laid-out game directory with its generated media)
set -euo pipefail
tovrik=$1
built_game=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"

[ -f "$built_game/Info/doodle.wma" ] && [ -f "$built_game/Info/Floor1/Hall/hall.bmp" ] ||
  { echo "FAILED: the game's pictures and sounds were not generated into $built_game"; exit 1; }

# Screen places (game pixels): the intro's button, the hall's doors, the tool room's shelves, the tool
# bar's slots (hand, book, then tools in the order collected), the patients, the back button.
cat > "$work/start.txt" <<'SCRIPT'
wait 500
click 686 486            # into the hall
wait 7000
click 400 330            # the tool room
wait 7000
click 170 164            # hammer
wait 9000
click 330 164            # paintbrush
click 250 326            # needle
click 410 326            # bandage
wait 300
click 170 164            # the hammer again
wait 3000
dump toolroom.txt
click 66 66              # back to the hall
SCRIPT
cat > "$work/robot-win.txt" <<'SCRIPT'
click 265 535            # the hammer knocks the robot's dent out
click 385 112
wait 1500
dump robotpatched.txt
click 385 112            # still sparking inside: its body view and the shooter
wait 300
@shooter win
wait 300
dump robot.txt
wait 2000
SCRIPT
cat > "$work/robot-lose.txt" <<'SCRIPT'
click 265 535
click 385 112
wait 1500
click 385 112
wait 300
@shooter lose
wait 300
dump robotlost.txt
wait 3000
SCRIPT
cat > "$work/doghouse.txt" <<'SCRIPT'
click 100 330            # the doghouse's room
wait 7000
click 265 535            # the hammer
click 400 376
wait 2000
dump patched.txt
click 435 535            # the needle: the wrong tool
click 400 376
wait 200
dump owww.txt
wait 800                 # the hurt animation has played
dump hurt.txt
wait 4300
dump afterhurt.txt
click 265 535            # the hammer
click 400 376
wait 1500
click 350 535            # the paintbrush
click 400 376
wait 2000
dump painted.txt
click 400 376            # painted, it is poorly inside: its body view and the bobbler
wait 300
dump bobbler.txt
SCRIPT
cat > "$work/win.txt" <<'SCRIPT'
@bobbler win
wait 300
dump doghouse.txt
wait 2000
SCRIPT
cat > "$work/lose.txt" <<'SCRIPT'
@bobbler lose
wait 300
dump lost.txt
wait 3000
click 350 535            # paint it again, and this time win
click 400 376
wait 2000
click 400 376
wait 300
SCRIPT
cat > "$work/teddy.txt" <<'SCRIPT'
click 66 66
click 250 330            # the teddy's room
wait 500
click 435 535            # the needle
click 400 340
wait 1500
click 520 535            # the bandage
click 400 340
wait 2000
dump teddy.txt
click 400 340            # bandaged, it is poorly inside: its body view and the blinker
wait 300
dump blinker.txt
SCRIPT
cat > "$work/blinker-lose.txt" <<'SCRIPT'
@blinker lose
wait 300
dump teddylost.txt
wait 3000
click 520 535            # bandage it again, and this time win
click 400 340
wait 2000
click 400 340
wait 300
SCRIPT
cat > "$work/blinker-win.txt" <<'SCRIPT'
@blinker win
wait 300
dump teddymended.txt
wait 2000
SCRIPT
cat > "$work/finish.txt" <<'SCRIPT'
click 66 66              # back in the hall: the floor is done
wait 300
dump floordone.txt
wait 6000
quit
SCRIPT

play() {  # DIFFICULTY EXTRA-PARTS... (robot-… parts go before the robot's win, blinker-… before the
           # blinker's, others before the bobbler's)
  local game="$work/$1" robot=() bobbler=() blinker=() part
  cp -r "$built_game" "$game"
  rm -f "$game/tovrik" "$game"/*.txt
  printf '%s\r\n' "$1" > "$game/DifficultyLevel.txt"
  for part in "${@:2}"; do
    case $part in
      robot-*) robot+=("$work/$part.txt") ;;
      blinker-*) blinker+=("$work/$part.txt") ;;
      *) bobbler+=("$work/$part.txt") ;;
    esac
  done
  cat "$work/start.txt" "${robot[@]}" "$work/robot-win.txt" "$work/doghouse.txt" "${bobbler[@]}" \
    "$work/win.txt" "$work/teddy.txt" "${blinker[@]}" "$work/blinker-win.txt" "$work/finish.txt" \
    > "$work/play-$1.txt"
  "$(dirname "$0")/play_by_looking.py" "$tovrik" "$game" "$work/play-$1.txt" || fail "$1: exit status $?"
  [ ! -s "$game/diagnostics.txt" ] || fail "$1: the data was reported: $(cat "$game/diagnostics.txt")"
  expect_line "$game/toolroom.txt" '^  bandagetool tool default 485 500' "$1: the fourth tool is not in the tool bar"
  expect_line "$game/toolroom.txt" '^  hammer button' "$1: the hammer does not lie on its shelf"
  expect_line "$game/robotpatched.txt" '^  robot patient better1 ' "$1: the hammer did not straighten the robot"
  expect_line "$game/robot.txt" '^floor1hall1 hall' "$1: the won shooter did not return to the hall"
  expect_line "$game/robot.txt" '^  robot patient better2 ' "$1: the won shooter did not mend the robot"
  expect_line "$game/robot.txt" '^  doctor doctor won ' "$1: the doctor does not praise the shooter's win"
  expect_line "$game/patched.txt" '^  doghouse patient better1 ' "$1: the hammer did not patch the roof"
  expect_line "$game/owww.txt" '^  doghouse patient better1-owww ' "$1: the wrong tool did not hurt"
  expect_line "$game/painted.txt" '^  doghouse patient better2 ' "$1: the paintbrush did not paint the doghouse"
  expect_line "$game/bobbler.txt" '^doghousebobbler subgame ' "$1: the doghouse's body view is not shown"
  expect_line "$game/bobbler.txt" '^    cell30 bad default ' "$1: the bobbler's cells are not listed"
  expect_line "$game/doghouse.txt" '^floor1door1room hall' "$1: the won bobbler did not return to the room"
  expect_line "$game/doghouse.txt" '^  doghouse patient better3 ' "$1: the won bobbler did not mend the doghouse"
  expect_line "$game/doghouse.txt" '^  doctor doctor won ' "$1: the doctor does not praise the win"
  expect_line "$game/teddy.txt" '^  teddy patient better2 ' "$1: the bandage did not wrap the teddy's arm"
  expect_line "$game/blinker.txt" '^teddyblinker subgame ' "$1: the teddy's body view is not shown"
  expect_line "$game/blinker.txt" '^    cell32 cell1 default ' "$1: the blinker's wall is not listed"
  expect_line "$game/blinker.txt" '^    shot1 shot default 300 300 ' "$1: the blinker's ball is not at its start"
  expect_line "$game/teddymended.txt" '^floor1door2room ' "$1: the won blinker did not return to the room"
  expect_line "$game/teddymended.txt" '^  teddy patient better3 ' "$1: the won blinker did not mend the teddy"
  expect_line "$game/teddymended.txt" '^  doctor doctor won ' "$1: the doctor does not praise the blinker's win"
  expect_line "$game/floordone.txt" '^  doctor doctor floordone ' "$1: the doctor does not cheer the floor"
  expect_line "$game/floordone.txt" '^  floorprogress button better3 ' "$1: the floor's progress is not complete"
  [ "$(tr -d '\r' < "$game/GameRunning.txt")" = Off ] || fail "$1: the game did not end cleanly"
  [ "$(tr -d '\r' < "$game/HelpSys.txt" | tr '\n' ' ')" = "True True True False True " ] ||
    fail "$1: help flags $(tr -d '\r' < "$game/HelpSys.txt" | tr '\n' ' ')"
  for mended in doghouse:better3 teddy:better3 robot:better2; do
    tr -d '\r' < "$game/userdata.txt" | grep -A1 -x "${mended%:*}" | grep -qx "${mended#*:}" ||
      fail "$1: the saved game does not keep the ${mended%:*} mended"
  done
  tr -d '\r' < "$game/userdata.txt" | grep -qx hammertool || fail "$1: the saved game lost the tool bar's tools"
}

play Normal
# A wrong tool hurts on Normal: the patient starts over and the doctor says so.
expect_line "$work/Normal/hurt.txt" '^  doghouse patient default ' "Normal: the hurt patient did not start over"
expect_line "$work/Normal/hurt.txt" '^  doctor doctor startover ' "Normal: the doctor does not say start over"

play Easy robot-lose lose blinker-lose
# A lost shooter sends the robot one step back, to be knocked straight again.
expect_line "$work/Easy/robotlost.txt" '^floor1hall1 hall' "Easy: the lost shooter did not return to the hall"
expect_line "$work/Easy/robotlost.txt" '^  robot patient default ' "Easy: the lost shooter did not send the robot back"
expect_line "$work/Easy/robotlost.txt" '^  doctor doctor lost ' "Easy: the doctor does not encourage after the lost shooter"
# A lost bobbler sends the doghouse one step back, to be painted again, and the doctor encourages.
expect_line "$work/Easy/lost.txt" '^floor1door1room hall' "Easy: the lost bobbler did not return to the room"
expect_line "$work/Easy/lost.txt" '^  doghouse patient better1 ' "Easy: the lost bobbler did not send the doghouse back"
expect_line "$work/Easy/lost.txt" '^  doctor doctor lost ' "Easy: the doctor does not encourage after the loss"
# A lost blinker sends the teddy one step back, to be bandaged again, and the doctor encourages.
expect_line "$work/Easy/teddylost.txt" '^floor1door2room ' "Easy: the lost blinker did not return to the room"
expect_line "$work/Easy/teddylost.txt" '^  teddy patient better1 ' "Easy: the lost blinker did not send the teddy back"
expect_line "$work/Easy/teddylost.txt" '^  doctor doctor lost ' "Easy: the doctor does not encourage after the blinker"
# On Easy a wrong tool hurts too, but the patient goes back only to the step it had.
expect_line "$work/Easy/hurt.txt" '^  doghouse patient better1 ' "Easy: the patient did not return to its step"
expect_line "$work/Easy/hurt.txt" '^  doctor doctor tryagain ' "Easy: the doctor does not say try again"

finish "playthrough"
