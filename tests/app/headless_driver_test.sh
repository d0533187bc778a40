#!/usr/bin/env bash
# The headless driver as authors use it: tovrik --game-dir DIR --headless SCRIPT, on a copy of the
# fixture game. Usage: headless_driver_test.sh TOVRIK FIXTURE_DIR
set -euo pipefail
tovrik=$1
fixture=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"
fresh_game() { rm -rf "$work/game"; cp -r "$fixture" "$work/game"; }

# A playthrough: into the hall, the tool room, the hammer into the tool bar, then quit.
fresh_game
cat > "$work/play.txt" <<'SCRIPT'
wait 100           # the intro
click 400 300
click 300 150      # the tool-room door
move 350 350
click 350 350      # the hammer
wait 200
screenshot shot.png
dump trees.txt
memory memory.txt
key escape
quit
SCRIPT
(cd "$work" && "$tovrik" --game-dir "$work/game" --headless play.txt) || fail "playthrough exit status $?"
grep -q '^floor1door3emptyroom hall' "$work/trees.txt" || fail "the tool room is not the current screen"
grep -q '^  hammertool tool default 145 500' "$work/trees.txt" || fail "the hammer is not in the tool bar"
grep -q '^  hammer button default 300 300 100 100 hidden' "$work/trees.txt" || fail "the hammer still lies there"
grep -Eq '^[0-9]+ floor1door3emptyroom [1-9][0-9]+$' "$work/memory.txt" || fail "no memory sample: $(cat "$work/memory.txt")"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG screenshot"
[ "$(cat "$work/game/GameRunning.txt")" = $'Off\r' ] || fail "the running marker is not Off after quit"
grep -q '^floor1hall1' "$work/game/userdata.txt" || fail "the saved game lacks the hall"
[ ! -s "$work/game/general.txt" ] || fail "general.txt is not empty"

# A bad line: reported with its line number, nothing run.
fresh_game
printf 'wait 10\nclick 1\nfly away\n' > "$work/bad.txt"
status=0
"$tovrik" --game-dir "$work/game" --headless "$work/bad.txt" 2> "$work/bad.err" || status=$?
[ "$status" -eq 2 ] || fail "a bad script gives $status, not 2"
grep -q 'bad.txt:2: click takes X Y' "$work/bad.err" || fail "line 2 is not reported: $(cat "$work/bad.err")"
grep -q "bad.txt:3: 'fly' is no command" "$work/bad.err" || fail "line 3 is not reported"
[ ! -e "$work/game/GameRunning.txt" ] || fail "a bad script started the game"

# Standard input: each line runs as it arrives, so the player reads a dump before its next click.
fresh_game
coproc game { "$tovrik" --game-dir "$work/game" --headless - 2> "$work/stdin.err"; }
read_dump() {  # the lines of one dump, up to its "."
  local line
  while IFS= read -r -t 20 line <&"${game[0]}"; do
    [ "$line" = . ] && return 0
    printf '%s\n' "$line"
  done
  return 1
}
echo 'wait 100' >&"${game[1]}"
echo 'dump -' >&"${game[1]}"
read_dump > "$work/intro.txt" || fail "the first dump did not end with ."
grep -q '^introscreen ' "$work/intro.txt" || fail "standard input: the intro is not shown"
printf 'click 400 300\nfly away\ndump -\n' >&"${game[1]}"
read_dump > "$work/hall.txt" || fail "the second dump did not end with ."
grep -q '^floor1hall1 hall' "$work/hall.txt" || fail "standard input: the click did not lead into the hall"
echo quit >&"${game[1]}"
wait "$game_PID" || fail "standard input: exit status $?"
grep -q "^-:4: 'fly' is no command" "$work/stdin.err" || fail "standard input: the bad line: $(cat "$work/stdin.err")"
[ "$(cat "$work/game/GameRunning.txt")" = $'Off\r' ] || fail "standard input: the game did not shut down"

# The reader of standard output gone: a dump to it is reported once, and the game goes on to its quit
# and shuts down as usual (no broken-pipe signal ends it).
fresh_game
/usr/bin/python3 - "$tovrik" "$work/game" > "$work/pipe.out" 2>&1 <<'PY' || fail "reader gone: $(cat "$work/pipe.out")"
import subprocess, sys
game = subprocess.Popen([sys.argv[1], "--game-dir", sys.argv[2], "--headless", "-"], stdin=subprocess.PIPE,
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
game.stdout.close()
_, err = game.communicate(b"wait 100\ndump -\nclick 400 300\ndump -\nquit\n", timeout=60)
print(err.decode())
sys.exit(game.returncode)
PY
[ "$(grep -c 'standard output cannot be written' "$work/pipe.out")" = 1 ] || fail "reader gone: not one report: $(cat "$work/pipe.out")"
[ "$(cat "$work/game/GameRunning.txt")" = $'Off\r' ] || fail "reader gone: the game did not shut down"
grep -q '^floor1hall1' "$work/game/userdata.txt" || fail "reader gone: the game was not saved"

# kill ends at once: the running marker stays On, as after a crash.
fresh_game
printf 'click 400 300\nkill\nquit\n' > "$work/kill.txt"
"$tovrik" --game-dir "$work/game" --headless "$work/kill.txt" || fail "kill exit status $?"
[ "$(cat "$work/game/GameRunning.txt")" = $'On\r' ] || fail "kill ran the shutdown"
[ ! -e "$work/game/userdata.txt" ] || fail "kill saved the game"

finish "headless driver"
