#!/usr/bin/env bash
# One user plays two games whose folders they cannot write, in turn: the installed Tovrik (its four
# tools collected from the tool room) and a read-only copy of the example game (its hammer
# collected). Both have a screen named "tools", so the example game must keep its files in a folder
# of its own: afterwards Tovrik's saved game is what it was and Tovrik still has its four tools,
# while its files stay in $XDG_DATA_HOME/tovrik itself; no run reports anything. Run as root, the
# games run as user "nobody", for whom the read-only folders are read-only.
# Usage: two_games_test.sh BUILD_DIR EXAMPLE_DIR
set -euo pipefail
build=$1
example=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
cp -r "$example" "$work/tinyclinic"
mkdir -p "$work/home" "$work/run"
chmod -R a-w "$prefix/share/tovrik" "$work/tinyclinic"
player=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown nobody "$work/home" "$work/run"
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
data=$work/home/.local/share/tovrik

play() {  # NAME SCRIPT [--game-dir DIR]: one run of the game with its own script, as the one user,
           # which reports nothing (a copy of the read-only data that a later run cannot replace would)
  printf '%s\n' "$2" > "$work/run/$1.txt"
  (cd "$work/run" && env -u XDG_DATA_HOME -u XDG_RUNTIME_DIR HOME="$work/home" \
     "${player[@]}" "$prefix/bin/tovrik" "${@:3}" --headless "$1.txt" 2> "$work/$1.err") || fail "$1: exit status $?"
  [ ! -s "$work/$1.err" ] || fail "$1 reported: $(head -n 3 "$work/$1.err")"
}
tovrik_tools() {  # DUMP: Tovrik's four tools are in its tool bar
  for tool in hammertool paintbrushtool needletool bandagetool; do
    expect_line "$1" "^  $tool tool default " "Tovrik's $tool is not in the tool bar"
  done
}

play tovrik 'wait 500
click 686 486
wait 7000
click 400 330
wait 7000
click 170 164
wait 9000
click 330 164
click 250 326
click 410 326
wait 300
dump tovrik-tools.txt
quit'
tovrik_tools "$work/run/tovrik-tools.txt"
[ -f "$data/userdata.txt" ] || fail "Tovrik's saved game is not in \$XDG_DATA_HOME/tovrik"
cp "$data/userdata.txt" "$work/tovrik-saved.txt"

play tinyclinic 'wait 100
click 400 300
click 120 320
wait 100
dump tinyclinic-tools.txt
quit' --game-dir "$work/tinyclinic"
expect_line "$work/run/tinyclinic-tools.txt" '^  hammertool tool default 145 500' "the example's hammer is not in its tool bar"
saves=("$data"/games/tinyclinic-*/userdata.txt)
[ "${#saves[@]}" -eq 1 ] && [ -f "${saves[0]}" ] ||
  fail "the example game's saved game is not in a folder of its own: $(cd "$data" && find . -name userdata.txt)"
cmp -s "$data/userdata.txt" "$work/tovrik-saved.txt" || fail "the example game changed Tovrik's saved game"

play tovrik-again 'wait 500
click 686 486
wait 7000
dump tovrik-back.txt
quit'
tovrik_tools "$work/run/tovrik-back.txt"

finish "two read-only games"
