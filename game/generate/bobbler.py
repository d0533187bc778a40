"""The doghouse's body view and its bobbler game: the view inside the doghouse, the cells and the
big start button.

Good cells are round, pale and smiling with pink cheeks; bad cells are spiky, dark and grumpy, in
six colours (one per cell data file). A bad cell that was hit turns grey, flattens and shows dizzy
crosses for eyes, so a child sees at a glance which are still to catch. Each cell has two idle frames
(it bobs) and good cells a wince for a wrong click.
"""

import math

import shapes
from canvas import Backdrop, Sprite
from palette import (BLUE, CHEEK, DARKGREEN, DARKRED, GREEN, INK, ORANGE, PINK, PURPLE,
                     SKY, TAN, TEAL, WHITE, YELLOW, darken, lighten)
from buttons import _shine, with_highlight

CELL_SIZE = 64
PLAY_SIZE = 180
GOOD = lighten(YELLOW, 0.45)
BAD_COLOURS = (PURPLE, DARKGREEN, DARKRED, BLUE, ORANGE, TEAL)
HIT_COLOUR = (150, 146, 160)


def view(patient="doghouse"):
    """The body view of a patient: the field the cells drift over."""
    return VIEWS[patient]()


def _doghouse_view():
    """Inside the doghouse: warm planks, the roof beams overhead and a soft glow to play on."""
    b = Backdrop(800, 600, lighten(TAN, 0.35))
    pen = b.pen()
    for x in range(0, 800, 80):
        pen.rect((x, 0, x + 78, 600), lighten(TAN, 0.25 if (x // 80) % 2 else 0.4), outline=0)
        pen.ink([(x + 78, 0), (x + 78, 600)], width=2, colour=darken(TAN, 0.15))
    for y, sag in ((24, 0), (70, 8)):
        pen.line([(0, y + 30), (400, y - sag), (800, y + 30)], 18, darken(TAN, 0.35), outline=3)
    pen.ellipse((60, 90, 740, 580), lighten(YELLOW, 0.7), outline=0)
    pen.ellipse((130, 150, 670, 540), lighten(YELLOW, 0.8), outline=0)
    return b.finish()


def _bicycle_view():
    """Inside the tyre: dark rubber all round and a pale tube to play on."""
    b = Backdrop(800, 600, darken(INK, 0.1))
    pen = b.pen()
    pen.ellipse((20, 20, 780, 580), lighten(INK, 0.25), outline=0)
    pen.ellipse((60, 60, 740, 540), lighten(PINK, 0.55), outline=6)
    for x in range(120, 700, 110):
        pen.ellipse((x, 80, x + 60, 520), lighten(PINK, 0.65), outline=0)
    return b.finish()


def _kite_view():
    """Inside the kite: bright paper lit by the sky behind it."""
    b = Backdrop(800, 600, lighten(PINK, 0.6))
    pen = b.pen()
    pen.poly([(400, 0), (800, 300), (400, 600), (0, 300)], lighten(PINK, 0.75), outline=0)
    pen.ink([(400, 0), (400, 600)], width=8, colour=lighten(TAN, 0.2))
    pen.ink([(0, 300), (800, 300)], width=8, colour=lighten(TAN, 0.2))
    return b.finish()


VIEWS = {"doghouse": _doghouse_view, "bicycle": _bicycle_view, "kite": _kite_view}

# Each patient's cells: the good ones' colour and the six colours of the bad ones.
CELL_COLOURS = {
    "doghouse": (GOOD, BAD_COLOURS),
    "bicycle": (lighten(SKY, 0.5), (DARKRED, PURPLE, DARKGREEN, ORANGE, TEAL, BLUE)),
    "kite": (lighten(GREEN, 0.6), (PURPLE, DARKRED, BLUE, DARKGREEN, ORANGE, TEAL)),
}


def _blob(pen, c, r, wobble, colour):
    points = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        rr = r * (1 + wobble * math.sin(3 * a))
        points.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    pen.poly(points, colour, outline=3.5)


def good_cell(step, wince=False, colour=GOOD):
    sprite = Sprite(CELL_SIZE, CELL_SIZE)
    pen = sprite.pen()
    c = CELL_SIZE / 2
    _blob(pen, c, 25 if step == 0 else 26, 0.03 if step == 0 else 0.05, colour)
    if wince:
        shapes.eyes(pen, (c - 9, c - 5), (c + 9, c - 5), 4, "squeeze")
        shapes.mouth(pen, c, c + 9, 12, "ow")
    else:
        shapes.eyes(pen, (c - 9, c - 5), (c + 9, c - 5), 4, "open" if step == 0 else "closed")
        shapes.mouth(pen, c, c + 7, 16, "smile")
    pen.circle(c - 16, c + 5, 4, CHEEK, outline=0)
    pen.circle(c + 16, c + 5, 4, CHEEK, outline=0)
    return sprite.finish()


def _spikes(pen, c, r, colour, turn):
    points = []
    for i in range(20):
        a = math.radians(turn + 18 * i)
        rr = r if i % 2 == 0 else r * 0.72
        points.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    pen.poly(points, colour, outline=3.5)


def bad_cell(colour, step):
    sprite = Sprite(CELL_SIZE, CELL_SIZE)
    pen = sprite.pen()
    c = CELL_SIZE / 2
    _spikes(pen, c, 27, colour, 9 * step)
    pen.circle(c, c, 17, lighten(colour, 0.2), outline=0)
    for side in (-1, 1):
        x = c + side * 8
        pen.circle(x, c - 3, 5, WHITE, outline=2)
        pen.circle(x + side * -1, c - 2, 2.5, INK, outline=0)
        pen.ink([(x - side * 7, c - 12), (x + side * 5, c - 8)], width=3)
    shapes.mouth(pen, c, c + 9, 14, "sad")
    return sprite.finish()


def hit_cell():
    sprite = Sprite(CELL_SIZE, CELL_SIZE)
    pen = sprite.pen()
    c = CELL_SIZE / 2
    pen.ellipse((c - 28, c - 14, c + 28, c + 20), HIT_COLOUR, outline=3.5)
    for side in (-1, 1):
        x = c + side * 10
        pen.ink([(x - 4, c - 4), (x + 4, c + 4)], width=3)
        pen.ink([(x - 4, c + 4), (x + 4, c - 4)], width=3)
    pen.ink([(c - 6, c + 11), (c + 6, c + 11)], width=3)
    shapes.sparkle(pen, c + 20, c - 20, 9)
    return sprite.finish()


def play_button():
    sprite = Sprite(PLAY_SIZE, PLAY_SIZE)
    pen = sprite.pen()
    c, r = PLAY_SIZE / 2, 78
    pen.circle(c, c, r, GREEN, outline=6)
    pen.circle(c, c, r - 12, lighten(GREEN, 0.25), outline=0)
    _shine(pen, c, c, r - 6)
    pen.poly([(c - 24, c - 36), (c + 40, c), (c - 24, c + 36)], WHITE, outline=5)
    return with_highlight(sprite.finish())


def cell_frames(patient="doghouse"):
    """[(frame name, frame)]: goodcell1/2, goodcellouch, badcellK1/2 for K = 1..6, hitcell."""
    good, bad = CELL_COLOURS[patient]
    frames = [("goodcell1", good_cell(0, colour=good)), ("goodcell2", good_cell(1, colour=good)),
              ("goodcellouch", good_cell(0, True, good))]
    for k, colour in enumerate(bad, start=1):
        frames += [(f"badcell{k}1", bad_cell(colour, 0)), (f"badcell{k}2", bad_cell(colour, 1))]
    frames.append(("hitcell", hit_cell()))
    return frames
