"""Plays a patient's shooter (the robot's, the train's) by looking, for play_with_bobbler.py's
"@shooter win" / "@shooter lose".

The player reads the sparks, the shots and the fixer from "dump -". To win it parks the fixer under
the middle of a spark's sway (the spark's leftmost place seen, plus half its sway) and fires every
five ticks, so the spark flies through the drops on each pass; it steps aside from sparks' shots
falling at it. To lose it never fires and moves the fixer under the falling shots.
"""

SUBGAME_ENDING = "shooter"
MAX_ROUNDS = 3000
SWAY = 150
SHOT_WIDTH = 20
FIXER_WIDTH = 80
# Below the sparks' band every shot in state "bad" is a spark's shot falling.
DANGER_Y = 260


def field(rows):
    """(sparks, shots, fixer) of the shooter's play area: (name, type, state, x, y, w, h) each."""
    cells, inside = [], False
    for depth, name, typ, state, x, y, w, h, visible in rows:
        if depth == 1:
            inside = typ == "playareashooter"
        elif depth == 2 and inside and visible:
            cells.append((name, typ, state, x, y, w, h))
    sparks = [c for c in cells if c[1].startswith("cell") and c[1] != "cell1"]
    shots = [c for c in cells if c[1] == "shot"]
    fixer = next((c for c in cells if c[1] == "cell1"), None)
    return sparks, shots, fixer


def falling(shots):
    return [s for s in shots if s[2] == "bad" and s[4] > DANGER_Y]


def in_the_way(shot, x):
    return shot[3] + SHOT_WIDTH >= x - 4 and shot[3] <= x + FIXER_WIDTH + 4


def safe_place(x, shots):
    for candidate in (x, x - 140, x + 140, 20, 360, 700):
        candidate = min(max(candidate, 0), 800 - FIXER_WIDTH)
        if not any(in_the_way(s, candidate) for s in shots):
            return candidate
    return x


def play_shooter(game, win, current_screen):
    rows = game.dump()
    subgame = current_screen(rows)
    if not subgame.endswith(SUBGAME_ENDING):
        raise RuntimeError(f"the shooter is not shown but {current_screen(rows)}")
    play1 = next(r for r in rows if r[1] == "Play1")
    game.send(f"click {play1[4] + play1[6] // 2} {play1[5] + play1[7] // 2}")
    game.send("wait 60")  # the sparks take their places at the first tick
    leftmost = {}
    for _ in range(MAX_ROUNDS):
        rows = game.dump()
        if current_screen(rows) != subgame:
            return
        sparks, shots, fixer = field(rows)
        for name, _, _, x, *_ in sparks:
            leftmost[name] = min(x, leftmost.get(name, x))
        danger = falling(shots)
        if not win:
            if danger:
                lowest = max(danger, key=lambda s: s[4])
                game.send(f"move {max(lowest[3] - 30, 0)} 540")
            game.send("wait 60")
            continue
        alive = sorted(s for s in sparks if s[2] == "default")
        if not alive:
            game.send("wait 300")  # the last spark is hidden a while after its hit
            continue
        aim = leftmost[alive[0][0]] + (SWAY + alive[0][5]) // 2 - SHOT_WIDTH // 2
        place = safe_place(aim, danger)
        game.send(f"move {place} 540")
        if place == aim:
            game.send(f"click {aim} 450")
        game.send("wait 300")
    raise RuntimeError("the shooter did not end")
