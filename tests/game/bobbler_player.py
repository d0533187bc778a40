"""Plays a patient's bobbler (the doghouse's, the bicycle's, the kite's) by looking, for
play_by_looking.py's "@bobbler win" and "@bobbler lose".

Each round the player reads the cells from "dump -" and clicks the bad cells still alive (to win)
or the good ones (to lose), each at a point near its middle that no other cell covers; when no such
point is free, it waits a little for the cells to move.
"""
from subgame_player import play_subgame

MAX_ROUNDS = 600
# The points tried around a cell's middle, in turn, for one that no other cell covers.
NUDGES = ((0, 0), (-10, 0), (10, 0), (0, -10), (0, 10), (-12, -12), (12, 12), (-12, 12), (12, -12))


def covers(cell, px, py):
    return cell.x <= px <= cell.x + cell.width and cell.y <= py <= cell.y + cell.height


def clean_point(target, others):
    """A point near the target's middle, on the screen, that no other cell covers."""
    mx, my = target.middle
    for dx, dy in NUDGES:
        px, py = mx + dx, my + dy
        if 0 <= px < 800 and 0 <= py < 600 and not any(covers(o, px, py) for o in others):
            return px, py
    return None


def play_bobbler(game, win):
    def turn(dump):
        field = dump.cells("playareabobbler")
        targets = [c for c in field if c.type == "bad" and c.state == "default"] if win \
            else [c for c in field if c.type == "good"]
        for target in targets:
            point = clean_point(target, [c for c in field if c is not target])
            if point:
                game.send("click {} {}".format(*point))
                return
        game.send("wait 75")

    play_subgame(game, "bobbler", turn, MAX_ROUNDS)
