#!/usr/bin/env bash
# Plays the first floor of Tovrik headless, as a child would, on Normal and on Easy: into the hall,
# every tool from the tool room, both patients mended with one wrong tool on the way (it hurts: the
# patient says "owww" and falls back by the difficulty rule), the floor-done cheer, quit; then the
# saved game and the help flags are checked.
# Usage: playthrough_test.sh TOVRIK GAME_DIR (the laid-out game directory with its generated media)
set -euo pipefail
tovrik=$1
built_game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
expect_line() {  # FILE PATTERN WHAT
  grep -Eq "$2" "$1" || fail "$3 (no line matching '$2' in $(basename "$1"))"
}

[ -f "$built_game/Info/doodle.wma" ] && [ -f "$built_game/Info/Floor1/Hall/hall.bmp" ] ||
  { echo "FAILED: the game's pictures and sounds were not generated into $built_game"; exit 1; }

play() {  # DIFFICULTY
  local game="$work/$1"
  cp -r "$built_game" "$game"
  rm -f "$game/tovrik" "$game"/*.txt
  printf '%s\r\n' "$1" > "$game/DifficultyLevel.txt"
  (cd "$game" && "$tovrik" --game-dir "$game" --headless "$(dirname "$0")/first_floor.txt") || fail "$1: exit status $?"
  [ ! -s "$game/diagnostics.txt" ] || fail "$1: the data was reported: $(cat "$game/diagnostics.txt")"
  expect_line "$game/toolroom.txt" '^  bandagetool tool default 485 500' "$1: the fourth tool is not in the tool bar"
  expect_line "$game/toolroom.txt" '^  hammer button' "$1: the hammer does not lie on its shelf"
  expect_line "$game/patched.txt" '^  doghouse patient better1 ' "$1: the hammer did not patch the roof"
  expect_line "$game/owww.txt" '^  doghouse patient better1-owww ' "$1: the wrong tool did not hurt"
  expect_line "$game/doghouse.txt" '^  doghouse patient better2 ' "$1: the doghouse is not mended"
  expect_line "$game/teddy.txt" '^  teddy patient better2 ' "$1: the teddy is not mended"
  expect_line "$game/floordone.txt" '^  doctor doctor floordone ' "$1: the doctor does not cheer the floor"
  expect_line "$game/floordone.txt" '^  floorprogress button better2 ' "$1: the floor's progress is not complete"
  [ "$(tr -d '\r' < "$game/GameRunning.txt")" = Off ] || fail "$1: the game did not end cleanly"
  [ "$(tr -d '\r' < "$game/HelpSys.txt" | tr '\n' ' ')" = "True True True False True " ] ||
    fail "$1: help flags $(tr -d '\r' < "$game/HelpSys.txt" | tr '\n' ' ')"
  for patient in doghouse teddy; do
    tr -d '\r' < "$game/userdata.txt" | grep -A1 -x "$patient" | grep -qx better2 ||
      fail "$1: the saved game does not keep the $patient mended"
  done
  tr -d '\r' < "$game/userdata.txt" | grep -qx hammertool || fail "$1: the saved game lost the tool bar's tools"
}

play Normal
# A wrong tool hurts on Normal: the patient starts over and the doctor says so.
expect_line "$work/Normal/hurt.txt" '^  doghouse patient default ' "Normal: the hurt patient did not start over"
expect_line "$work/Normal/hurt.txt" '^  doctor doctor startover ' "Normal: the doctor does not say start over"

play Easy
# On Easy a wrong tool hurts too, but the patient goes back only to the step it had.
expect_line "$work/Easy/hurt.txt" '^  doghouse patient better1 ' "Easy: the patient did not return to its step"
expect_line "$work/Easy/hurt.txt" '^  doctor doctor tryagain ' "Easy: the doctor does not say try again"

if [ "$failures" -eq 0 ]; then echo "playthrough: all checks passed"; fi
exit "$failures"
