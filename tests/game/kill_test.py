#!/usr/bin/python3
"""Kills the game (SIGKILL) at many moments of play and of the exit's save, and checks after every
kill that each file the game writes for the next launch is either the old or the new complete file,
and that the next start works.

Usage: kill_test.py TOVRIK GAME_DIR [KILLS]   (GAME_DIR: the laid-out game directory)

Every run starts from the same files, and a headless run is reproducible, so an uninterrupted run
tells what the new files are. Half the kills fall anywhere in a run, half in its last fifth, where
the exit writes the saved game, the help flags and the running marker.
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), os.pardir, "lib"))
from headless_game import headless_command  # noqa: E402

STATE_FILES = ["userdata.txt", "HelpSys.txt", "GameRunning.txt", "DifficultyLevel.txt",
               "Personalize.txt", "GraphicsMode.txt", "GameMode.txt"]

# The first game: into the hall. The game that is killed: from there into the tool room, a tool
# taken, back into the hall; then the exit saves.
FIRST = """wait 500
click 686 486
wait 3000
quit
"""
PLAY = """wait 500
click 400 330
wait 7000
click 170 164
wait 9000
click 66 66
wait 2000
quit
"""
START_AND_QUIT = "wait 200\nquit\n"


def read_files(game):
    files = {}
    for name in STATE_FILES:
        path = os.path.join(game, name)
        files[name] = open(path, "rb").read() if os.path.exists(path) else None
    return files


def restore(game, files):
    for name, content in files.items():
        path = os.path.join(game, name)
        if content is None:
            if os.path.exists(path):
                os.remove(path)
        else:
            with open(path, "wb") as out:
                out.write(content)


def run(tovrik, game, script, timeout=120):
    return subprocess.run(headless_command(tovrik, game, script), cwd=game,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout).returncode


def check(name, content, old, new):
    """What is wrong with the file after a kill, or None."""
    if content == old or content == new:
        return None
    if name == "GameRunning.txt" and content == b"On\r\n":
        return None  # written whole at start-up: the run was killed while it played
    shown = "missing" if content is None else repr(content[:60])
    return f"{name} is neither the old nor the new file: {shown}"


def main():
    tovrik, built_game = os.path.abspath(sys.argv[1]), sys.argv[2]
    kills = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    random.seed(int(os.environ.get("KILL_TEST_SEED", "1")))
    work = tempfile.mkdtemp(prefix="tovrik-kill-")
    failures = []
    try:
        game = os.path.join(work, "game")
        shutil.copytree(built_game, game, ignore=shutil.ignore_patterns("tovrik"))
        for name in os.listdir(game):
            if name.endswith(".txt"):
                os.remove(os.path.join(game, name))
        first, play, quick = (os.path.join(work, name) for name in ("first.txt", "play.txt", "quick.txt"))
        for path, script in ((first, FIRST), (play, PLAY), (quick, START_AND_QUIT)):
            with open(path, "w") as out:
                out.write(script)

        # The old files: those of a first game; the new ones: those of one more game from there.
        if run(tovrik, game, first) != 0:
            return print("FAILED: the first game did not end cleanly") or 1
        old = read_files(game)
        started = time.monotonic()
        if run(tovrik, game, play) != 0:
            return print("FAILED: the reference game did not end cleanly") or 1
        duration = time.monotonic() - started
        new = read_files(game)
        if old["userdata.txt"] == new["userdata.txt"]:
            return print("FAILED: the second game saves nothing new; the test would prove nothing") or 1

        checked = 0
        killed_running = 0
        for k in range(kills):
            restore(game, old)
            delay = random.uniform(0, duration) if k % 2 == 0 else random.uniform(0.8 * duration, 1.05 * duration)
            process = subprocess.Popen(headless_command(tovrik, game, play), cwd=game,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            if process.poll() is None:
                process.send_signal(signal.SIGKILL)
                killed_running += 1
            else:
                duration *= 0.9  # runs got quicker (warm caches): aim the next kills earlier
            process.wait()
            after = read_files(game)
            for name in STATE_FILES:
                checked += 1
                problem = check(name, after[name], old[name], new[name])
                if problem:
                    failures.append(f"kill {k + 1} after {delay:.3f} s: {problem}")
            status = run(tovrik, game, quick)
            if status != 0:
                failures.append(f"kill {k + 1}: the next start ended with status {status}")
            unreadable = [n for n in os.listdir(game) if ".unreadable" in n]
            if unreadable:
                failures.append(f"kill {k + 1}: the next start found a damaged file: {unreadable}")
                for name in unreadable:
                    os.remove(os.path.join(game, name))
            checked += 1
            if not read_files(game)["userdata.txt"].startswith(b"begin\r\n"):
                failures.append(f"kill {k + 1}: the next start did not save a game")
        for failure in failures:
            print("FAILED:", failure)
        print(f"kill test: {killed_running} kills while the game ran or saved ({kills - killed_running} more runs "
              f"ended before their signal), {checked} files checked, {kills} next starts")
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
