"""Plays a patient's blinker (the teddy's, the clock's) by looking, for play_with_bobbler.py's
"@blinker win" and "@blinker lose".

Each tick the player reads the ball and the paddle from "dump -" and moves the pointer: to win, so
that the paddle meets the falling ball a little left or right of its corner (a different offset
after every catch, so the ball's paths vary and reach every stitch); to lose, to the far side of
the field. When a lost ball shows the "replay" control, the player clicks it. One tick of the game is
50 ms of virtual time; the player waits exactly that between looks.
"""

import random

SUBGAME_ENDING = "blinker"
TICK_MS = 50
MAX_TICKS = 12000
POINTER_Y = 560
# How far the ball's corner lies right of the paddle's at a catch, in turn: from steep to flat, left
# and right. A fixed seed: the same offsets on every run.
_OFFSET_DRAWS = random.Random(7)
OFFSETS = [_OFFSET_DRAWS.randrange(-20, 70) for _ in range(97)]


def find(rows, name):
    """The visible object of that name: (x, y, w, h), or None."""
    for _, row_name, _, _, x, y, w, h, visible in rows:
        if row_name == name and visible:
            return x, y, w, h
    return None


def centre(box):
    x, y, w, h = box
    return x + w // 2, y + h // 2


def pointer_for_catch(ball, last_ball, paddle, offset):
    """Where the pointer goes so that the paddle's corner is offset left of the ball's next place."""
    step = ball[0] - last_ball[0] if last_ball else 0
    corner = ball[0] + step - offset
    return max(0, min(799, corner + paddle[2] // 2))


def pointer_far_away(ball):
    return 760 if ball[0] < 400 else 40


def play_blinker(game, win, screen_of):
    """Plays the blinker shown now to its end; screen_of(rows) names the screen of a dump."""
    rows = game.dump()
    subgame = screen_of(rows)
    if not subgame.endswith(SUBGAME_ENDING):
        raise RuntimeError(f"the blinker is not shown but {screen_of(rows)}")
    game.send("click {} {}".format(*centre(find(rows, "Play1"))))
    last_ball, catches, falling = None, 0, False
    for _ in range(MAX_TICKS):
        rows = game.dump()
        if screen_of(rows) != subgame:
            return
        replay = find(rows, "replay")
        if replay:
            game.send("click {} {}".format(*centre(replay)))
            last_ball = None
        ball, paddle = find(rows, "shot1"), find(rows, "paddle1")
        if ball and paddle:
            if last_ball and falling and ball[1] < last_ball[1]:
                catches += 1
            falling = bool(last_ball) and ball[1] > last_ball[1]
            x = pointer_for_catch(ball, last_ball, paddle, OFFSETS[catches % len(OFFSETS)]) if win \
                else pointer_far_away(ball)
            game.send(f"move {x} {POINTER_Y}")
            last_ball = ball
        game.send(f"wait {TICK_MS}")
    raise RuntimeError(f"the blinker did not end: ball {find(rows, 'shot1')}, paddle {find(rows, 'paddle1')}, "
                       f"start control {find(rows, 'Play1')}, replay control {find(rows, 'replay')}")
