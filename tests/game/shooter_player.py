"""Plays a patient's shooter (the robot's, the train's) by looking, for play_by_looking.py's
"@shooter win" / "@shooter lose".

The player reads the sparks, the shots and the fixer from "dump -". To win it parks the fixer under
the middle of a spark's sway (the spark's leftmost place seen, plus half its sway) and fires every
five ticks, so the spark flies through the drops on each pass; it steps aside from sparks' shots
falling at it. To lose it never fires and moves the fixer under the falling shots.
"""
from subgame_player import play_subgame

MAX_ROUNDS = 3000
SWAY = 150
SHOT_WIDTH = 20
FIXER_WIDTH = 80
# Below the sparks' band every shot in state "bad" is a spark's shot falling.
DANGER_Y = 260


def field(dump):
    """The sparks and the shots of the shooter's play area (the fixer is cell1)."""
    cells = dump.cells("playareashooter")
    sparks = [c for c in cells if c.type.startswith("cell") and c.type != "cell1"]
    shots = [c for c in cells if c.type == "shot"]
    return sparks, shots


def falling(shots):
    return [s for s in shots if s.state == "bad" and s.y > DANGER_Y]


def in_the_way(shot, x):
    return shot.x + SHOT_WIDTH >= x - 4 and shot.x <= x + FIXER_WIDTH + 4


def safe_place(x, shots):
    for candidate in (x, x - 140, x + 140, 20, 360, 700):
        candidate = min(max(candidate, 0), 800 - FIXER_WIDTH)
        if not any(in_the_way(s, candidate) for s in shots):
            return candidate
    return x


def play_shooter(game, win):
    leftmost = {}

    def turn(dump):
        sparks, shots = field(dump)
        for spark in sparks:
            leftmost[spark.name] = min(spark.x, leftmost.get(spark.name, spark.x))
        danger = falling(shots)
        if not win:
            if danger:
                lowest = max(danger, key=lambda s: s.y)
                game.send(f"move {max(lowest.x - 30, 0)} 540")
            game.send("wait 60")
            return
        alive = sorted((s for s in sparks if s.state == "default"), key=lambda s: s.name)
        if not alive:
            game.send("wait 300")  # the last spark is hidden a while after its hit
            return
        aim = leftmost[alive[0].name] + (SWAY + alive[0].width) // 2 - SHOT_WIDTH // 2
        place = safe_place(aim, danger)
        game.send(f"move {place} 540")
        if place == aim:
            game.send(f"click {aim} 450")
        game.send("wait 300")

    # The sparks take their places at the first tick.
    play_subgame(game, "shooter", turn, MAX_ROUNDS, after_start=["wait 60"])
