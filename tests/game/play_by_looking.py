#!/usr/bin/python3
"""Plays a headless script in which some lines are played by looking at the game's dumps.

    play_by_looking.py TOVRIK GAME_DIR SCRIPT

GAME_DIR "-" runs the program without --game-dir, in the current directory: an installed program
finds its own data.

The lines of SCRIPT go to the game one by one (the driver reads standard input), but for these:
"@bobbler win|lose", "@shooter win|lose" and "@blinker win|lose" play the subgame shown at that
moment to a win or a loss (bobbler_player.py, shooter_player.py, blinker_player.py);
"@click NAME" clicks the middle of the visible object NAME of the current screen (or the tool bar);
"@tool NAME" picks the tool NAME from the tool bar, scrolling the bar with its arrows until the tool
shows. So scripts need not know where things stand, nor in which order tools were collected.
Exit status: the game's, or 3 when a subgame could not be played or an object was not found.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), os.pardir, "lib"))
from headless_game import HeadlessGame  # noqa: E402
from bobbler_player import play_bobbler  # noqa: E402
from shooter_player import play_shooter  # noqa: E402
from blinker_player import play_blinker  # noqa: E402

MAX_SCROLLS = 12


def click_object(game, name):
    dump = game.dump()
    found = [r for screen in (dump.screen, "tools") for r in dump.tree(screen) if r.name == name and r.visible]
    if not found:
        raise RuntimeError(f"no visible {name} on {dump.screen}")
    game.click(found[0])


def pick_tool(game, name):
    """Clicks the tool in the bar; scrolls toward it first while it is hidden."""
    for _ in range(MAX_SCROLLS):
        bar = game.dump().tree("tools")
        tools = [r for r in bar if r.type == "tool"]
        tool = next((r for r in tools if r.name == name + "tool"), None)
        if tool is None:
            raise RuntimeError(f"the tool bar holds no {name}tool")
        if tool.visible:
            game.click(tool)
            return
        first_shown = next(i for i, r in enumerate(tools) if r.visible)
        arrow = "rightarrow" if tools.index(tool) > first_shown else "leftarrow"
        game.click(next(r for r in bar if r.name == arrow))
    raise RuntimeError(f"scrolling did not bring {name}tool into view")


PLAYERS = {"@bobbler": play_bobbler, "@shooter": play_shooter, "@blinker": play_blinker}


def main():
    tovrik, game_dir, script = (os.path.abspath(arg) if arg != "-" else None for arg in sys.argv[1:4])
    game = HeadlessGame(tovrik, game_dir, cwd=game_dir)
    try:
        with open(script) as lines:
            for line in lines:
                words = line.split("#")[0].split()
                if words[:1] and words[0] in PLAYERS:
                    PLAYERS[words[0]](game, words[1] == "win")
                elif words[:1] == ["@click"]:
                    click_object(game, words[1])
                elif words[:1] == ["@tool"]:
                    pick_tool(game, words[1])
                elif words:
                    game.send(" ".join(words))
        return game.close()
    except (RuntimeError, StopIteration, BrokenPipeError) as problem:
        print(f"FAILED: {problem}", file=sys.stderr)
        game.kill()
        return 3


if __name__ == "__main__":
    sys.exit(main())
