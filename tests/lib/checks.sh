# What the shell tests share; each sources this after `set -euo pipefail`. A scratch folder
# $work that goes at exit (kept when KEEP is set), the count of failed checks, and the checks' words.
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }' EXIT
failures=0

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Some line of FILE matches the extended PATTERN, else WHAT failed (with $level in front when set)
# and the file's first lines are shown.
expect_line() {  # FILE PATTERN WHAT
  grep -Eq "$2" "$1" && return
  fail "${level:+$level: }$3 (no line matching '$2' in $(basename "$1"))"
  head -n 40 "$1" 2>/dev/null | sed 's/^/    /' || true
}

# For the scripts that set $tovrik and $built_game (the program and the laid-out game): a fresh copy
# of the game in $work/game without the program and the files a run writes, and one headless run on
# it from $work, its standard error kept in $work/err.txt.
fresh_game() {
  rm -rf "$work/game"
  cp -r "$built_game" "$work/game"
  rm -f "$work/game/tovrik" "$work/game"/*.txt
}
run() {  # SCRIPT_NAME [--launch]
  (cd "$work" && "$tovrik" --game-dir "$work/game" --headless "$@") 2> "$work/err.txt" ||
    fail "$1 exit status $?: $(cat "$work/err.txt")"
}

# Ends the test: a line when every check passed, and the count of failures as the exit status.
finish() {  # NAME
  if [ "$failures" -eq 0 ]; then echo "$1: all checks passed"; fi
  exit "$failures"
}
