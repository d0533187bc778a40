#!/usr/bin/env bash
# Installs the game into a temporary prefix, makes its data read-only, and plays the first floor
# headless from the installed program, as two users of one computer: the first plays it through (its
# subgames too, by looking: play_by_looking.py), the second starts afresh. Each user's files must
# land in that user's data directory and nowhere else; a user whose data directory cannot be made is
# told so.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(dirname "$(readlink -f "$0")")
. "$here/../lib/checks.sh"
lines() { tr -d '\r' < "$1" | tr '\n' ' '; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/tovrik share/tovrik/Info/screens.txt share/tovrik/Info/doodle.wma \
            share/applications/org.tovrik.Tovrik.desktop share/metainfo/org.tovrik.Tovrik.metainfo.xml \
            share/icons/hicolor/48x48/apps/org.tovrik.Tovrik.png; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
data=$prefix/share/tovrik
chmod -R a-w "$data"
before=$(cd "$data" && find . -printf '%p %s %T@\n' | sort)

play() {  # USER_DIR SCRIPT, run from a directory of its own with a home of its own
  mkdir -p "$work/run" "$work/home"
  (cd "$work/run" && env -u XDG_DATA_HOME HOME="$work/home" ${1:+XDG_DATA_HOME="$1"} \
     "$here/play_by_looking.py" "$prefix/bin/tovrik" - "$2") || fail "$2: exit status $?"
}

# The first child plays the floor through.
first=$work/first/tovrik
play "$work/first" "$here/first_floor.txt"
[ ! -s "$first/diagnostics.txt" ] || fail "the data was reported: $(cat "$first/diagnostics.txt")"
[ -f "$first/general.txt" ] || fail "no event log in the user's directory"
[ "$(lines "$first/GameRunning.txt")" = "Off " ] || fail "the game did not end cleanly"
[ "$(lines "$first/HelpSys.txt")" = "True True True False True " ] || fail "help flags $(lines "$first/HelpSys.txt")"
mended="robot:better2 doghouse:better3 teddy:better3"
keeps_mended() {  # WHEN
  for patient in $mended; do
    tr -d '\r' < "$first/userdata.txt" | grep -A1 -x "${patient%:*}" | grep -qx "${patient#*:}" ||
      fail "the saved game does not keep the ${patient%:*} mended$1"
  done
}
keeps_mended ""
grep -q '^  teddy patient better2 ' "$work/run/bandaged.txt" || fail "the teddy was not bandaged"
grep -q '^  teddy patient better3 ' "$work/run/teddy.txt" || fail "the won blinker did not mend the teddy"
grep -q '^  floorprogress button better3 ' "$work/run/floordone.txt" || fail "the floor is not done"

# The second child, with no XDG_DATA_HOME, starts a game of their own in ~/.local/share/tovrik.
printf 'wait 500\nclick 686 486\nwait 3000\nquit\n' > "$work/peek.txt"
play "" "$work/peek.txt"
second=$work/home/.local/share/tovrik
[ -f "$second/userdata.txt" ] || fail "the second user's game was not saved in ~/.local/share/tovrik"
if tr -d '\r' < "$second/userdata.txt" | grep -qx 'better[23]'; then fail "the second user got the first one's game"; fi
[ "$(lines "$first/HelpSys.txt")" = "True True True False True " ] || fail "the second user changed the first one's files"

# The first child comes back to the floor as they left it.
play "$work/first" "$work/peek.txt"
keeps_mended " on the next run"

# A data directory that cannot be made (a file stands in its way), named by XDG_DATA_HOME or by HOME:
# the game plays, and the parent is told once of the settings and once of the saved game, with where.
: > "$work/blocked"
printf 'wait 500\ndump notices.txt\nquit\n' > "$work/blocked.txt"
for where in "XDG_DATA_HOME=$work/blocked:$work/blocked/tovrik" "HOME=$work/blocked:$work/blocked/.local/share/tovrik"; do
  setting=${where%%:*} folder=${where#*:}
  (cd "$work/run" && env -u XDG_DATA_HOME HOME="$work/home" "$setting" "$prefix/bin/tovrik" --headless "$work/blocked.txt") \
    2> "$work/blocked.err" || fail "$setting: exit status $?"
  boxes=$(grep -c '^messagebox: ' "$work/blocked.err" || true)
  [ "$boxes" = 2 ] || fail "$setting: $boxes message boxes instead of one for each"
  expect_line "$work/blocked.err" "^messagebox: Tovrik: The game's settings could not be saved" "$setting: settings untold"
  expect_line "$work/blocked.err" "^messagebox: Tovrik: The child's game could not be saved" "$setting: saved game untold"
  expect_line "$work/blocked.err" "^$folder\$" "$setting: the parent is not told where"
  expect_line "$work/run/notices.txt" "^# not saved: settings \(.*\) in $folder\$" "$setting: no notice in the dump"
done

after=$(cd "$data" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the installed data changed: $(diff <(echo "$before") <(echo "$after") | head -5)"

finish "install"
