"""The blinker games: the view inside the patient, the bricks of the wall, the ball that flies about,
the paddle the child steers, and the start and replay buttons.

The teddy's wall is stitched patches, its ball a button and its paddle a cushion; the clock's wall is
brass plates each holding a gear, its ball a steel ball bearing and its paddle a brass pendulum bob.

The wall is made of stitched patches in five bright colours (one per cell data file): a square of
cloth with a running stitch round its edge and a big cross-stitch. Knocked loose, a patch goes pale,
its cross comes undone into a curly thread and a sparkle shows it is done. The ball is a red sewing
button (two frames: it spins); the paddle a plump yellow cushion. All of them are solid to their
edges, because the game tests the corners of the ball and of what it meets.
"""

import math

import shapes
from bobbler import play_button
from buttons import _shine, with_highlight
from canvas import Backdrop, Sprite
from palette import (BLUE, CREAM, GREEN, INK, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, YELLOW,
                     darken, lighten)

# Sizes in screen pixels. The wall stands on a 50-pixel grid, so a patch leaves a small gap.
STITCH_SIZE = (46, 40)
BALL_SIZE = 32
PADDLE_SIZE = (120, 24)
BUTTON_SIZE = 180
STITCH_COLOURS = (ORANGE, GREEN, TEAL, BLUE, PURPLE)
BALL_COLOUR = RED
PADDLE_COLOUR = YELLOW

# Where the start and replay buttons stand: below the wall, above the paddle, clear of the ball's
# starting place (300, 300).
BUTTON_PLACE = (310, 360)


def view(patient="teddy"):
    """Inside the patient; for the teddy: soft pink gingham inside a stitched seam, and fluffy stuffing at the bottom
    where a missed ball lands."""
    if patient == "clock":
        return clock_view()
    b = Backdrop(800, 600, lighten(PINK, 0.78))
    pen = b.pen()
    for x in range(0, 800, 40):
        pen.rect((x + 10, 0, x + 30, 600), lighten(PINK, 0.7), outline=0)
    for y in range(0, 600, 40):
        pen.rect((0, y + 10, 800, y + 30), lighten(PINK, 0.7), outline=0)
    for x in range(0, 800, 40):
        for y in range(0, 600, 40):
            pen.rect((x + 10, y + 10, x + 30, y + 30), lighten(PINK, 0.62), outline=0)
    _dashes(pen, [(12, 12), (788, 12), (788, 588), (12, 588), (12, 12)], 14, 9, darken(PINK, 0.1))
    for i, x in enumerate(range(-20, 840, 56)):
        pen.circle(x, 604 - 6 * (i % 2), 34, CREAM, outline=3)
    for i, x in enumerate(range(8, 840, 56)):
        pen.circle(x, 614, 26, lighten(CREAM, 0.5), outline=0)
    return b.finish()


def _dashes(pen, points, dash, gap, colour, width=3.5):
    """A running stitch along a path: short strokes with gaps."""
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        length = math.hypot(x2 - x1, y2 - y1)
        t = 0.0
        while t < length:
            end = min(t + dash, length)
            pen.ink([(x1 + (x2 - x1) * t / length, y1 + (y2 - y1) * t / length),
                     (x1 + (x2 - x1) * end / length, y1 + (y2 - y1) * end / length)], width, colour)
            t += dash + gap


def stitch(colour, loose=False):
    """One patch of the wall; knocked loose it is pale, its cross undone, with a sparkle."""
    w, h = STITCH_SIZE
    sprite = Sprite(w, h)
    pen = sprite.pen()
    cloth = lighten(colour, 0.55) if loose else colour
    pen.rect((3, 3, w - 3, h - 3), cloth, radius=5, outline=3)
    _dashes(pen, [(8, 8), (w - 8, 8), (w - 8, h - 8), (8, h - 8), (8, 8)], 4, 3, WHITE, width=2)
    cx, cy = w / 2, h / 2
    if loose:
        pen.ink([(cx - 8, cy - 8), (cx + 8, cy + 8)], width=3.5, colour=darken(colour, 0.3))
        pen.arc(cx + 3, cy - 4, 6, 5, 200, 520, width=2.5, colour=darken(colour, 0.3))
        shapes.sparkle(pen, w - 11, 11, 8)
    else:
        thread = WHITE if colour in (BLUE, PURPLE, GREEN) else darken(colour, 0.45)
        pen.ink([(cx - 10, cy - 10), (cx + 10, cy + 10)], width=4.5, colour=thread)
        pen.ink([(cx - 10, cy + 10), (cx + 10, cy - 10)], width=4.5, colour=thread)
    return sprite.finish()


def ball(turn):
    """The red button; its four holes turn by `turn` degrees from frame to frame."""
    sprite = Sprite(BALL_SIZE, BALL_SIZE)
    pen = sprite.pen()
    c = BALL_SIZE / 2
    pen.circle(c, c, c - 3, BALL_COLOUR, outline=3)
    pen.circle(c, c, c - 7, darken(BALL_COLOUR, 0.12), outline=0)
    for i in range(4):
        a = math.radians(turn + 45 + 90 * i)
        pen.circle(c + 5 * math.cos(a), c + 5 * math.sin(a), 2.2, INK, outline=0)
    pen.ellipse((c - 7, c - 8, c - 2, c - 4), lighten(BALL_COLOUR, 0.45), outline=0)
    return sprite.finish()


def paddle():
    """The cushion: a plump yellow bar with an orange seam and a shine."""
    w, h = PADDLE_SIZE
    sprite = Sprite(w, h)
    pen = sprite.pen()
    pen.rect((3, 3, w - 3, h - 3), PADDLE_COLOUR, radius=9, outline=3)
    _dashes(pen, [(12, h / 2), (w - 12, h / 2)], 6, 4, ORANGE, width=2.5)
    pen.rect((10, 5, w / 2, 8), lighten(PADDLE_COLOUR, 0.6), radius=1.5, outline=0)
    return sprite.finish()


def replay_button():
    """An orange round button with a white arrow going round: "once more"."""
    sprite = Sprite(BUTTON_SIZE, BUTTON_SIZE)
    pen = sprite.pen()
    c, r = BUTTON_SIZE / 2, 78
    pen.circle(c, c, r, ORANGE, outline=6)
    pen.circle(c, c, r - 12, lighten(ORANGE, 0.25), outline=0)
    _shine(pen, c, c, r - 6)
    pen.arc(c, c, 38, 38, -60, 220, width=16, colour=INK)
    pen.arc(c, c, 38, 38, -60, 220, width=9, colour=WHITE)
    tip = math.radians(-60)
    tx, ty = c + 38 * math.cos(tip), c + 38 * math.sin(tip)
    pen.poly([(tx - 16, ty - 4), (tx + 14, ty - 12), (tx + 6, ty + 18)], WHITE, outline=4)
    return with_highlight(sprite.finish())


def piece_frames(patient="teddy"):
    """[(frame name, frame)] of a patient's wall, ball and paddle: for the teddy stitch1..5 and
    loose1..5 (one per colour), button1/2, cushion; for the clock gear1..5, loosegear1..5, ball1/2,
    bob."""
    if patient == "clock":
        return _clock_piece_frames()
    frames = [(f"stitch{k}", stitch(colour)) for k, colour in enumerate(STITCH_COLOURS, start=1)]
    frames += [(f"loose{k}", stitch(colour, loose=True)) for k, colour in enumerate(STITCH_COLOURS, start=1)]
    frames += [("button1", ball(0)), ("button2", ball(45)), ("cushion", paddle())]
    return frames


def buttons():
    """{name: (normal, highlighted)} of the start and replay buttons."""
    return {"play": play_button(), "replay": replay_button()}


# --- the clock ---------------------------------------------------------------------------------
GEAR_COLOURS = (RED, ORANGE, GREEN, BLUE, PURPLE)
BRASS = (226, 176, 74)
STEELBALL = (150, 170, 196)


def clock_view():
    """Inside the clock: a dark wooden case with big brass wheels turning behind, and a pendulum
    shelf at the bottom where a missed ball rolls away."""
    wood = (112, 70, 46)
    b = Backdrop(800, 600, wood)
    pen = b.pen()
    for x in range(0, 800, 50):
        pen.rect((x, 0, x + 25, 600), lighten(wood, 0.05), outline=0)
    for cx, cy, r in ((120, 150, 110), (680, 130, 120), (400, 470, 140), (60, 480, 80), (740, 470, 90)):
        _gear(pen, cx, cy, r, darken(BRASS, 0.45), teeth=max(10, r // 9), outline=0)
        pen.circle(cx, cy, r * 0.3, darken(BRASS, 0.55), outline=0)
    pen.rect((0, 572, 800, 600), darken(wood, 0.35), outline=0)
    _dashes(pen, [(12, 12), (788, 12), (788, 588), (12, 588), (12, 12)], 30, 14, darken(BRASS, 0.2), width=5)
    return b.finish()


def _gear(pen, cx, cy, r, colour, teeth=10, outline=2.5):
    """A cog wheel: a disc with square teeth round its rim."""
    points = []
    for i in range(teeth * 4):
        a = math.radians(360 * i / (teeth * 4))
        rim = r if (i % 4) in (1, 2) else r * 0.78
        points.append((cx + rim * math.cos(a), cy + rim * math.sin(a)))
    pen.poly(points, colour, outline=outline)


def gear_brick(colour, loose=False):
    """One brick of the clock's wall: a brass plate holding a coloured gear; knocked loose, the plate
    is pale and the gear hangs tilted with a sparkle."""
    w, h = STITCH_SIZE
    sprite = Sprite(w, h)
    pen = sprite.pen()
    plate = lighten(BRASS, 0.55) if loose else BRASS
    pen.rect((3, 3, w - 3, h - 3), plate, radius=4, outline=3)
    for x, y in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        pen.circle(x, y, 2, darken(BRASS, 0.4), outline=0)
    cx, cy = w / 2, h / 2
    if loose:
        _gear(pen.moved(cx + 4, cy + 3, turn_degrees=20), 0, 0, 12, lighten(colour, 0.5))
        shapes.sparkle(pen, w - 11, 11, 8)
    else:
        _gear(pen, cx, cy, 15, colour)
        pen.circle(cx, cy, 4.5, WHITE, outline=2)
    return sprite.finish()


def ball_bearing(turn):
    """The clock's ball: a shiny steel ball bearing whose glint moves by `turn` degrees."""
    sprite = Sprite(BALL_SIZE, BALL_SIZE)
    pen = sprite.pen()
    c = BALL_SIZE / 2
    pen.circle(c, c, c - 3, STEELBALL, outline=3)
    a = math.radians(turn + 220)
    pen.circle(c + 6 * math.cos(a), c + 6 * math.sin(a), 4, WHITE, outline=0)
    pen.circle(c - 6 * math.cos(a), c - 6 * math.sin(a), 3, darken(STEELBALL, 0.25), outline=0)
    return sprite.finish()


def pendulum_bob():
    """The clock's paddle: a brass pendulum bob, a flat bar with a ring and a shine."""
    w, h = PADDLE_SIZE
    sprite = Sprite(w, h)
    pen = sprite.pen()
    pen.rect((3, 3, w - 3, h - 3), BRASS, radius=11, outline=3)
    pen.circle(w / 2, h / 2, 7, lighten(BRASS, 0.35), outline=2.5)
    pen.rect((12, 6, w / 2 - 14, 9), lighten(BRASS, 0.6), radius=1.5, outline=0)
    return sprite.finish()


def _clock_piece_frames():
    frames = [(f"gear{k}", gear_brick(colour)) for k, colour in enumerate(GEAR_COLOURS, start=1)]
    frames += [(f"loosegear{k}", gear_brick(colour, loose=True)) for k, colour in enumerate(GEAR_COLOURS, start=1)]
    frames += [("ball1", ball_bearing(0)), ("ball2", ball_bearing(45)), ("bob", pendulum_bob())]
    return frames
