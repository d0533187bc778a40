#!/usr/bin/env bash
# Replays a fuzz target over its seeds (made from the game's data and the fixtures) and over every
# input that once crashed it (fuzz/regressions/TARGET). Fails when the target crashes or finds a fault.
# Usage: replay_test.sh REPLAYER TARGET
set -euo pipefail
replayer=$1
target=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/lib/checks.sh"
/usr/bin/python3 -B "$here/make_seeds.py" --out "$work" "$target" >/dev/null
inputs=("$work/$target")
[ -d "$here/regressions/$target" ] && inputs+=("$here/regressions/$target")
"$replayer" "${inputs[@]}" 2>"$work/replayed.txt" || { tail -n 60 "$work/replayed.txt"; exit 1; }
