#!/usr/bin/python3
"""Plays a headless script that reaches the patients' bobblers, and the bobblers themselves by looking.

    play_with_bobbler.py TOVRIK GAME_DIR SCRIPT

GAME_DIR "-" runs the program without --game-dir, in the current directory: an installed program
finds its own data.

The lines of SCRIPT go to the game one by one (the driver reads standard input). A line
"@bobbler win" or "@bobbler lose" plays the bobbler shown at that moment: the player reads where the
cells are from "dump -", clicks the start button, then clicks the bad cells (to win) or the good ones
(to lose), each at a point that no other cell covers, until the game leaves the subgame screen. No
virtual time passes between a dump and its click, so the cells are where the dump says.
"@shooter win" or "@shooter lose" plays the robot's shooter the same way (shooter_player.py).
"@click NAME" clicks the middle of the visible object NAME of the current screen; "@tool NAME" picks
the tool NAME from the tool bar, scrolling the bar with its arrows until the tool shows. So scripts
need not know where things stand, nor in which order tools were collected.
"@blinker win" and "@blinker lose" play the teddy's blinker the same way (blinker_player.py).
Exit status: the game's, or 3 when a subgame could not be played or an object was not found.
"""

import os
import subprocess
import sys

from shooter_player import play_shooter
from blinker_player import play_blinker

SUBGAME_ENDING = "bobbler"
MAX_ROUNDS = 600
MAX_SCROLLS = 12


class Game:
    def __init__(self, tovrik, game_dir):
        where = ["--game-dir", game_dir] if game_dir else []
        self.process = subprocess.Popen([tovrik, *where, "--headless", "-"], cwd=game_dir,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def dump(self):
        """[(depth, name, type, state, x, y, w, h, visible)] of the current screen's tree."""
        self.send("dump -")
        rows = []
        for line in self.process.stdout:
            line = line.rstrip("\n")
            if line == ".":
                return rows
            words = line.split()
            depth = (len(line) - len(line.lstrip(" "))) // 2
            rows.append((depth, words[0], words[1], words[2], *map(int, words[3:7]), words[7] == "visible"))
        raise RuntimeError("the game ended in the middle of a dump")


def current_screen(rows):
    return rows[0][1] if rows else ""


def cells(rows):
    """The visible cells of the play area: (name, type, state, x, y, w, h)."""
    result, inside = [], False
    for depth, name, typ, state, x, y, w, h, visible in rows:
        if depth == 1:
            inside = typ == "playareabobbler"
        elif depth == 2 and inside and visible:
            result.append((name, typ, state, x, y, w, h))
        elif depth == 0 and result:
            break
    return result


def covers(cell, px, py):
    _, _, _, x, y, w, h = cell
    return x <= px <= x + w and y <= py <= y + h


def clean_point(target, others):
    """A point near the target's middle, on the screen, that no other cell covers."""
    _, _, _, x, y, w, h = target
    for dx, dy in ((0, 0), (-10, 0), (10, 0), (0, -10), (0, 10), (-12, -12), (12, 12), (-12, 12), (12, -12)):
        px, py = x + w // 2 + dx, y + h // 2 + dy
        if 0 <= px < 800 and 0 <= py < 600 and not any(covers(o, px, py) for o in others):
            return px, py
    return None


def middle(row):
    return row[4] + row[6] // 2, row[5] + row[7] // 2


def screen_rows(rows, screen):
    """The rows of one top-level tree of a dump (the current screen, "tools" or "cursors")."""
    result, inside = [], False
    for row in rows:
        if row[0] == 0:
            inside = row[1] == screen
        if inside:
            result.append(row)
    return result


def click_object(game, name):
    rows = game.dump()
    found = [r for screen in (current_screen(rows), "tools") for r in screen_rows(rows, screen)
             if r[1] == name and r[8]]
    if not found:
        raise RuntimeError(f"no visible {name} on {current_screen(rows)}")
    game.send("click {} {}".format(*middle(found[0])))


def pick_tool(game, name):
    """Clicks the tool in the bar; scrolls toward it first while it is hidden."""
    for _ in range(MAX_SCROLLS):
        bar = screen_rows(game.dump(), "tools")
        names = [r[1] for r in bar if r[2] == "tool"]
        tool = next((r for r in bar if r[1] == name + "tool"), None)
        if tool is None:
            raise RuntimeError(f"the tool bar holds no {name}tool")
        if tool[8]:
            game.send("click {} {}".format(*middle(tool)))
            return
        first_shown = next(i for i, r in enumerate(r for r in bar if r[2] == "tool") if r[8])
        arrow = "rightarrow" if names.index(name + "tool") > first_shown else "leftarrow"
        game.send("click {} {}".format(*middle(next(r for r in bar if r[1] == arrow))))
    raise RuntimeError(f"scrolling did not bring {name}tool into view")


def play_bobbler(game, win):
    rows = game.dump()
    subgame = current_screen(rows)
    if not subgame.endswith(SUBGAME_ENDING):
        raise RuntimeError(f"a bobbler is not shown but {subgame}")
    play1 = next(r for r in rows if r[1] == "Play1")
    game.send(f"click {play1[4] + play1[6] // 2} {play1[5] + play1[7] // 2}")
    for _ in range(MAX_ROUNDS):
        rows = game.dump()
        if current_screen(rows) != subgame:
            return
        field = cells(rows)
        alive_bad = [c for c in field if c[1] == "bad" and c[2] == "default"]
        targets = alive_bad if win else [c for c in field if c[1] == "good"]
        clicked = False
        for target in targets:
            point = clean_point(target, [c for c in field if c is not target])
            if point:
                game.send("click {} {}".format(*point))
                clicked = True
                break
        if not clicked:
            game.send("wait 75")
    raise RuntimeError("the bobbler did not end")


def main():
    tovrik, game_dir, script = (os.path.abspath(arg) if arg != "-" else None for arg in sys.argv[1:4])
    game = Game(tovrik, game_dir)
    try:
        with open(script) as lines:
            for line in lines:
                words = line.split("#")[0].split()
                if words[:1] == ["@bobbler"]:
                    play_bobbler(game, words[1] == "win")
                elif words[:1] == ["@shooter"]:
                    play_shooter(game, words[1] == "win", current_screen)
                elif words[:1] == ["@click"]:
                    click_object(game, words[1])
                elif words[:1] == ["@tool"]:
                    pick_tool(game, words[1])
                elif words[:1] == ["@blinker"]:
                    play_blinker(game, words[1] == "win", current_screen)
                elif words:
                    game.send(" ".join(words))
        game.process.stdin.close()
    except (RuntimeError, StopIteration, BrokenPipeError) as problem:
        print(f"FAILED: {problem}", file=sys.stderr)
        game.process.kill()
        game.process.wait()
        return 3
    return game.process.wait()


if __name__ == "__main__":
    sys.exit(main())
