"""Plays a patient's blinker (the teddy's, the clock's) by looking, for play_by_looking.py's
"@blinker win" and "@blinker lose".

Each tick the player reads the ball and the paddle from "dump -" and moves the pointer: to win, so
that the paddle meets the falling ball a little left or right of its corner (a different offset
after every catch, so the ball's paths vary and reach every stitch); to lose, to the far side of
the field. When a lost ball shows the "replay" control, the player clicks it. One tick of the game is
50 ms of virtual time; the player waits exactly that between looks.
"""

import random

from subgame_player import play_subgame

TICK_MS = 50
MAX_TICKS = 12000
POINTER_Y = 560
# How far the ball's corner lies right of the paddle's at a catch, in turn: from steep to flat, left
# and right. A fixed seed: the same offsets on every run.
_OFFSET_DRAWS = random.Random(7)
OFFSETS = [_OFFSET_DRAWS.randrange(-20, 70) for _ in range(97)]


def pointer_for_catch(ball, last_ball, paddle, offset):
    """Where the pointer goes so that the paddle's corner is offset left of the ball's next place."""
    step = ball.x - last_ball.x if last_ball else 0
    corner = ball.x + step - offset
    return max(0, min(799, corner + paddle.width // 2))


def pointer_far_away(ball):
    return 760 if ball.x < 400 else 40


def play_blinker(game, win):
    """Plays the blinker shown now to its end."""
    last_ball, catches, falling = None, 0, False

    def turn(dump):
        nonlocal last_ball, catches, falling
        replay = dump.find("replay")
        if replay:
            game.click(replay)
            last_ball = None
        ball, paddle = dump.find("shot1"), dump.find("paddle1")
        if ball and paddle:
            if last_ball and falling and ball.y < last_ball.y:
                catches += 1
            falling = bool(last_ball) and ball.y > last_ball.y
            x = pointer_for_catch(ball, last_ball, paddle, OFFSETS[catches % len(OFFSETS)]) if win \
                else pointer_far_away(ball)
            game.send(f"move {x} {POINTER_Y}")
            last_ball = ball
        game.send(f"wait {TICK_MS}")

    def describe(dump):
        return (f": ball {dump.find('shot1')}, paddle {dump.find('paddle1')}, start control {dump.find('Play1')}, "
                f"replay control {dump.find('replay')}")

    play_subgame(game, "blinker", turn, MAX_TICKS, describe=describe)
