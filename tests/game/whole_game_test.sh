#!/usr/bin/env bash
# Plays Tovrik headless from the intro to the celebration on Hard, Easy and Normal, as a child would:
# the first floor (floor1_mended.txt, its own block), then the upper floors and the end
# (upper_floors.txt, with each difficulty's own lines below); every subgame is played by looking
# (play_by_looking.py), one of them lost first. On Easy and Normal the game is quit in the middle and
# started again from the saved game. Then checks what the child met on the way, the saved game at the
# end, and that the game reset starts over.
# Usage: whole_game_test.sh TOVRIK GAME_DIR (the laid-out game directory with its generated media)
set -euo pipefail
tovrik=$(readlink -f "$1")
built_game=$2
here=$(dirname "$(readlink -f "$0")")
. "$here/../lib/checks.sh"
saved() {  # OBJECT STATE: the saved game keeps OBJECT in STATE
  tr -d '\r' < "$game/userdata.txt" | grep -A1 -x "$1" | grep -qx "$2" || fail "${level:+$level: }the saved game does not keep $1 $2"
}

[ -f "$built_game/Info/doodle.wma" ] && [ -f "$built_game/Info/Floor3/Hall/hall.bmp" ] ||
  { echo "FAILED: the game's pictures and sounds were not generated into $built_game"; exit 1; }

# Each difficulty plays the first floor and then its own variant of the upper floors, made here:
# - a subgame lost and played again (Hard the clock's blinker, Normal the train's shooter, Easy the
#   kite's bobbler): the patient goes back to its first step, gets its tool again, and wins;
# - on Easy a wrong tool costs no step, so the bicycle is not patched a second time; the bar being
#   full on the third floor, the child rides down to the tool room and puts the hammer away in its
#   toolbox (every floor reached by the lift);
# - on Normal the child quits once the bicycle is mended, on Easy once the kite is, and starts again:
#   the second part comes back through the intro and the lift to the saved floor and plays on.
lost_then_won() {  # SUBGAME PATIENT TOOL "X Y": the subgame lost, the patient's tool again, then won
  cat <<SCRIPT
@$1 lose
wait 300
dump $2lost.txt
wait 5000
@tool $3
click $4
wait 2000
click $4
wait 300
@$1 win
SCRIPT
}
lost_then_won blinker clock oilcan "400 353" > "$work/Hard-lost.txt"
lost_then_won shooter train wrench "400 356" > "$work/Normal-lost.txt"
lost_then_won bobbler kite glue "400 356" > "$work/Easy-lost.txt"
cat > "$work/Easy-toolroom.txt" <<'SCRIPT'
@click liftdoor          # down to the tool room, to put the hammer away in its toolbox
wait 300
@click floor1button
wait 300
dump floor1.txt
@click door3
wait 300
@tool hammer
@click toolbox
wait 300
@click backbutton
@click liftdoor
wait 300
@click floor3button      # a ride taken before: no reminder
wait 300
SCRIPT
upper=$here/upper_floors.txt
{ cat "$here/floor1_mended.txt"
  sed -e "/^@blinker win/{r $work/Hard-lost.txt" -e 'd}' "$upper"; } > "$work/Hard.txt"
{ cat "$here/floor1_mended.txt"
  sed -e "/^@shooter win/{r $work/Normal-lost.txt" -e 'd}' "$upper"; } > "$work/Normal-whole.txt"
{ cat "$here/floor1_mended.txt"
  sed -e '/^dump bicyclehurt.txt/,/^@tool pump/{/^@tool patch/,/^wait 1500/d}' \
      -e "/# the kite/,/^@bobbler win/{/^@bobbler win/{r $work/Easy-lost.txt" -e 'd}}' \
      -e "/^@tool hammer .*put the hammer away/,/^@click toolbox/{/^@click toolbox/r $work/Easy-toolroom.txt" -e 'd}' \
      "$upper"; } > "$work/Easy-whole.txt"
split_for_restart() {  # LEVEL PATTERN FLOOR: quit before the line PATTERN; start again on FLOOR
  sed -e "/$2/,\$d" "$work/$1-whole.txt" > "$work/$1.txt"
  echo quit >> "$work/$1.txt"
  { cat <<SCRIPT
wait 500
@click enterbutton
wait 7000
@click liftdoor
wait 4000
dump restartlift.txt
@click floor$3button      # no reminder on a ride taken before
wait 300
dump restarthall.txt
@click door1
wait 300
dump restartroom.txt
@click backbutton
wait 300
SCRIPT
    sed -n -e "/$2/,\$p" "$work/$1-whole.txt"; } > "$work/$1-restarted.txt"
}
split_for_restart Normal '^@click door2 .*# the clock' 2
split_for_restart Easy '^@click door2 .*# the train' 3

play_whole_game() {  # LEVEL
  local level=$1
  game=$work/$level
  cp -r "$built_game" "$game"
  rm -f "$game/tovrik" "$game"/*.txt
  printf '%s\r\n' "$level" > "$game/DifficultyLevel.txt"
  "$here/play_by_looking.py" "$tovrik" "$game" "$work/$level.txt" || fail "$level: exit status $?"
  if [ -f "$work/$level-restarted.txt" ]; then
    "$here/play_by_looking.py" "$tovrik" "$game" "$work/$level-restarted.txt" ||
      fail "$level: after the restart: exit status $?"
    # The saved game brought back the open lift, the tools and the mended patient.
    local floor kept mended
    case $level in
      Normal) floor=2 kept="hammertool oilcantool" mended="bicycle patient better3" ;;
      Easy) floor=3 kept="gluetool wrenchtool" mended="kite patient better2" ;;
    esac
    expect_line "$game/restartlift.txt" "^  floor${floor}button button visited " "the restart closed floor $floor"
    expect_line "$game/restarthall.txt" "^floor${floor}hall1 hall " "the restarted lift did not go to floor $floor"
    expect_line "$game/restarthall.txt" '^  floorprogress button better1 ' "the restart lost the floor's progress"
    for tool in $kept; do
      expect_line "$game/restarthall.txt" "^  $tool tool " "the restart lost the $tool"
    done
    expect_line "$game/restartroom.txt" "^  $mended " "the restart lost the mended ${mended%% *}"
  fi
  [ ! -s "$game/diagnostics.txt" ] || fail "$level: the data was reported: $(cat "$game/diagnostics.txt")"

  # The elevator: a floor opens when the one below is done; its first ride shows a reminder.
  expect_line "$game/locked.txt" '^  floor3button button default ' "the third floor's button is not locked"
  expect_line "$game/locked.txt" '^  doctor doctor notyetfloor3 ' "the doctor does not say where to go"
  expect_line "$game/reminder2.txt" '^reminderscreen[123] hall ' "no reminder screen on the way to floor 2"
  expect_line "$game/reminder2.txt" '^  doctor doctor remind[123] ' "the doctor does not speak the reminder"
  expect_line "$game/floor2.txt" '^floor2hall1 hall ' "a click on the reminder did not go on to floor 2"
  expect_line "$game/reminder3.txt" '^reminderscreen[123] hall ' "no reminder screen on the way to floor 3"
  # The tool bar scrolls once it holds more than six tools.
  expect_line "$game/shelf2.txt" '^  leftarrow button default 15 500 .* visible' "the scroll buttons do not show"
  expect_line "$game/shelf2.txt" '^  oilcantool tool default 485 500 .* visible' "the newest tool is not in view"
  expect_line "$game/scrolled.txt" '^  oilcantool tool default 400 500 .* visible' "the right arrow did not scroll"
  expect_line "$game/scrolled.txt" '^  paintbrushtool tool default .* hidden' "the right arrow did not scroll"
  expect_line "$game/scrolledback.txt" '^  oilcantool tool default 485 500 .* visible' "the left arrow did not scroll back"
  expect_line "$game/book.txt" '^  doctor doctor aboutpatch ' "the medical book does not explain the patch"
  # A full bar: the doctor says so, and a tool put in the toolbox makes room.
  expect_line "$game/full.txt" '^  doctor doctor toomany ' "the doctor does not say the bar is full"
  expect_line "$game/shelf3.txt" '^  wrenchtool tool ' "the wrench is not in the tool bar"
  if grep -q '^  hammertool ' "$game/shelf3.txt"; then fail "$level: the toolbox did not take the hammer"; fi
  # Patients: a wrong tool starts the treatment over, but on Easy only hurts; the hand on a patient
  # brings the doctor's help on Easy only; a won bobbler mends.
  if [ "$level" = Easy ]; then
    expect_line "$game/floor1.txt" '^floor1hall1 hall ' "the lift did not go down to the first floor"
    expect_line "$game/clockhand.txt" '^  doctor doctor helppatientroom ' "the hand on the clock brings no help"
    expect_line "$game/bicyclehurt.txt" '^  bicycle patient better1 ' "the wrong tool cost the bicycle a step"
    expect_line "$game/bicyclehurt.txt" '^  doctor doctor tryagain ' "the doctor does not say try again"
  else
    if grep -q '^  doctor doctor helppatientroom ' "$game/clockhand.txt"; then
      fail "$level: the hand on the clock brings the help meant for Easy"
    fi
    expect_line "$game/bicyclehurt.txt" '^  bicycle patient default ' "the wrong tool did not start the bicycle over"
    expect_line "$game/bicyclehurt.txt" '^  doctor doctor startover ' "the doctor does not say start over"
  fi
  expect_line "$game/bicycle.txt" '^floor2door1room hall' "the bicycle's bobbler did not return to its room"
  expect_line "$game/bicycle.txt" '^  bicycle patient better3 ' "the won bobbler did not mend the bicycle"
  expect_line "$game/bicycle.txt" '^  doctor doctor won ' "the doctor does not praise the win"
  # A lost subgame sends its patient back to the first step, in its room.
  local lost room
  case $level in
    Hard) lost=clock room=floor2door2room ;;
    Normal) lost=train room=floor3door2room ;;
    Easy) lost=kite room=floor3door1room ;;
  esac
  expect_line "$game/${lost}lost.txt" "^$room hall" "the lost subgame did not return to the $lost's room"
  expect_line "$game/${lost}lost.txt" "^  $lost patient default " "the lost subgame did not send the $lost back"
  expect_line "$game/${lost}lost.txt" '^  doctor doctor lost ' "the doctor does not encourage after the lost subgame"
  expect_line "$game/floor2done.txt" '^  doctor doctor floordone ' "the doctor does not cheer the second floor"
  # The end: the cup, the celebration, back to the intro.
  expect_line "$game/floor3done.txt" '^  trophy button .* visible' "the cup does not show when the last floor is done"
  expect_line "$game/floor3done.txt" '^  doctor doctor floordone ' "the doctor does not cheer the third floor"
  expect_line "$game/celebration.txt" '^celebration hall ' "the cup does not lead to the celebration"
  expect_line "$game/celebration.txt" '^  doctor doctor alldone ' "the doctor does not say you did it"
  expect_line "$game/intro.txt" '^introscreen hall ' "the celebration does not lead back to the intro"

  # The saved game keeps the finished game.
  for mended in doghouse:better3 teddy:better3 bicycle:better3 clock:better2 kite:better2 train:better2 \
                floor2button:visited floor3button:visited; do
    saved "${mended%:*}" "${mended#*:}"
  done
  tr -d '\r' < "$game/userdata.txt" | grep -A4 -x trophy | grep -qx True || fail "the saved game lost the cup"
}

play_whole_game Hard
play_whole_game Easy
play_whole_game Normal  # the game the reset below starts over

# The game reset starts over: no saved game, and the lift's upper floors are locked again.
printf 'wait 300\nsend resetgame\nquit\n' > "$work/reset.txt"
"$tovrik" --game-dir "$game" --headless "$work/reset.txt" || fail "reset: exit status $?"
[ ! -f "$game/userdata.txt" ] || fail "the reset kept the saved game"
printf 'wait 300\nsend cs_elevator\nwait 300\ndump elevator.txt\nquit\n' > "$work/again.txt"
(cd "$game" && "$tovrik" --game-dir "$game" --headless "$work/again.txt") || fail "again: exit status $?"
expect_line "$game/elevator.txt" '^  floor2button button default ' "after the reset the second floor is still open"

finish "whole game"
