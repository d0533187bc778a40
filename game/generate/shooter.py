"""The robot of the first floor's hall and its shooter game: the robot in every state of its
treatment, the view inside it, the sparks that loose wires make, the little fixer that puts them
out and the drops and flashes that fly between them.

The robot hovers on a propeller. Dented and sparking it looks sad ("default"); knocked straight
with the hammer it still crackles inside ("better1"); with the sparks put out it glows and smiles
("better2"). Sparks are spiky, bright and grumpy, in three colours (one per enemy data file); a
spark that was hit turns into a grey puff with dizzy eyes. The fixer's nozzle is at its left edge,
where its drops leave (the engine fires a shot from the fixer's left edge).

Inside the train's boiler, grumpy soot clouds drift about; a cloud that was hit turns into a little
white puff of steam. The same fixer puts them out.
"""

import math

import shapes
from canvas import Backdrop, Sprite
from palette import (BLUE, GREEN, LIGHTSTEEL, ORANGE, PINK, RED, SKY, STEEL,
                     WHITE, YELLOW, darken, lighten)

ROBOT_SIZE = (170, 180)
STATES = ("default", "better1", "better2")
MOODS = {"default": "sad", "better1": "flat", "better2": "happy"}
SHAKE = (-5, 5, -2)
STAR_SIZE = (18, 24, 14)

SPARK_SIZE = 64
SPARK_COLOURS = (YELLOW, ORANGE, PINK)
PUFF = (160, 160, 172)
FIXER_SIZE = (80, 64)
SHOT_SIZE = (20, 28)
BOARD = (40, 110, 96)


# --- the robot patient -------------------------------------------------------------------------
def _zigzag(pen, x, y, size, colour):
    """A little spark: a jagged bolt."""
    s = size
    pen.poly([(x, y - s), (x + s * 0.35, y - s * 0.1), (x + s * 0.05, y), (x + s * 0.45, y + s),
              (x - s * 0.25, y + s * 0.05), (x + 0.02 * s, y - s * 0.05)], colour, outline=2.5)


def _robot(state, step, owww):
    sprite = Sprite(*ROBOT_SIZE)
    dx = SHAKE[step] if owww else 0
    bob = (0, -3, -1)[step] if not owww else 0
    pen = sprite.pen(ox=dx, oy=bob)
    cx = 85
    # propeller on a short mast; three idle frames turn it
    pen.rect((cx - 4, 14, cx + 4, 32), STEEL, outline=3)
    half = (44, 30, 14)[step]
    pen.ellipse((cx - half, 6, cx + half, 18), LIGHTSTEEL, outline=3)
    pen.circle(cx, 12, 5, RED, outline=2.5)
    # head
    pen.rect((cx - 46, 30, cx + 46, 98), LIGHTSTEEL, radius=14, outline=4)
    if state == "default":
        pen.poly([(cx + 20, 30), (cx + 46, 30), (cx + 46, 56), (cx + 34, 46)], STEEL, outline=3)
        pen.ink([(cx + 22, 34), (cx + 36, 46)], width=2.5)
    mood = "squeeze" if owww else ("closed" if step == 2 and state == "better2" else "open")
    pen.circle(cx - 20, 60, 13, WHITE, outline=3)
    pen.circle(cx + 20, 60, 13, WHITE, outline=3)
    shapes.eyes(pen, (cx - 20, 60), (cx + 20, 60), 6, mood)
    shapes.mouth(pen, cx, 84, 22, "ow" if owww else MOODS[state])
    # body with a chest light
    for side in (-1, 1):
        arm = 10 if state == "better2" and step == 1 else 0
        pen.line([(cx + side * 40, 116), (cx + side * 66, 132 - arm)], 10, STEEL, outline=3)
        pen.circle(cx + side * 68, 134 - arm, 9, LIGHTSTEEL, outline=3)
    pen.rect((cx - 40, 100, cx + 40, 168), SKY, radius=12, outline=4)
    light = {"default": RED, "better1": ORANGE, "better2": GREEN}[state]
    pen.circle(cx, 134, 15, light, outline=3)
    pen.circle(cx - 5, 129, 4, lighten(light, 0.6), outline=0)
    if state != "better2" and not owww:
        # loose wires spark: many while dented, one still crackling inside once straight
        for i, (x, y, s) in enumerate(((24, 118, 17), (146, 110, 15), (24, 42, 14), (150, 72, 15))):
            if state == "default" or i == 0:
                _zigzag(pen, x + (step - 1) * 2, y, s + 2 * (step % 2), YELLOW)
    if state == "better2" and not owww:
        shapes.sparkle(pen, 20, 40 + 5 * step, 11)
        shapes.sparkle(pen, 152, 120 - 5 * step, 9)
    if owww:
        shapes.ouch_star(pen, 26 - dx, 36, STAR_SIZE[step])
    return sprite.finish()


def robot_frames():
    """[(state, kind, step, frame)]: an idle and an "owww" of three frames for every state."""
    return [(state, kind, step + 1, _robot(state, step, kind == "owww"))
            for state in STATES for kind in ("idle", "owww") for step in range(3)]


# --- the shooter -------------------------------------------------------------------------------
def view(patient="robot"):
    """Inside the patient; for the robot a circuit board with gold tracks and chips, darker at the
    top."""
    if patient == "train":
        return train_view()
    b = Backdrop(800, 600, BOARD)
    pen = b.pen()
    for y in range(0, 600, 40):
        pen.rect((0, y, 800, y + 40), lighten(BOARD, 0.02 * (y // 40)), outline=0)
    gold = (226, 186, 84)
    for i in range(9):
        x = 40 + 90 * i
        pen.ink([(x, 0), (x, 220 + 30 * (i % 3)), (x + 40, 260 + 30 * (i % 3)), (x + 40, 600)],
                width=5, colour=darken(gold, 0.25))
        pen.circle(x, 220 + 30 * (i % 3), 7, gold, outline=2)
    for x, y in ((120, 330), (420, 380), (650, 300)):
        pen.rect((x, y, x + 110, y + 60), (60, 64, 80), radius=6, outline=3)
        for k in range(5):
            pen.rect((x + 10 + 20 * k, y - 8, x + 18 + 20 * k, y), LIGHTSTEEL, outline=0)
            pen.rect((x + 10 + 20 * k, y + 60, x + 18 + 20 * k, y + 68), LIGHTSTEEL, outline=0)
    pen.rect((0, 570, 800, 600), darken(BOARD, 0.3), outline=0)
    return b.finish()


def spark(colour, step):
    sprite = Sprite(SPARK_SIZE, SPARK_SIZE)
    pen = sprite.pen()
    c = SPARK_SIZE / 2
    points = []
    for i in range(16):
        a = math.radians(11 * step + 22.5 * i)
        r = 29 if i % 2 == 0 else 17
        points.append((c + r * math.cos(a), c + r * math.sin(a)))
    pen.poly(points, colour, outline=3.5)
    pen.circle(c, c, 15, lighten(colour, 0.45), outline=0)
    shapes.cross_eyes(pen, c, c - 3, 7)
    shapes.mouth(pen, c, c + 7, 12, "sad")
    return sprite.finish()


def puff(step):
    sprite = Sprite(SPARK_SIZE, SPARK_SIZE)
    pen = sprite.pen()
    c = SPARK_SIZE / 2
    for dx, dy, r in ((-12, 4, 14), (12, 4, 14), (0, -8, 16), (0, 10, 14)):
        pen.circle(c + dx, c + dy + 3 * step, r - 2 * step, PUFF, outline=3)
    for side in (-1, 1):
        x = c + side * 8
        pen.ink([(x - 3, c - 3), (x + 3, c + 3)], width=2.5)
        pen.ink([(x - 3, c + 3), (x + 3, c - 3)], width=2.5)
    return sprite.finish()


def fixer(step):
    """The player's fixer: a round blue helper with its nozzle up at its left edge."""
    sprite = Sprite(*FIXER_SIZE)
    pen = sprite.pen()
    pen.rect((4, 10 + step, 15, 40), LIGHTSTEEL, radius=4, outline=3)
    pen.line([(10, 40), (26, 44)], 8, STEEL, outline=3)
    pen.ellipse((18, 16, 76, 60), BLUE, outline=4)
    pen.ellipse((28, 22, 68, 44), lighten(BLUE, 0.5), outline=0)
    shapes.eyes(pen, (40, 34), (58, 34), 4, "open")
    shapes.mouth(pen, 49, 44, 12, "smile")
    pen.circle(9.5, 9 + step, 5, SKY, outline=2.5)
    return sprite.finish()


def drop():
    """The fixer's shot: a cool blue drop flying up."""
    w, h = SHOT_SIZE
    sprite = Sprite(w, h)
    pen = sprite.pen()
    pen.poly([(w / 2, 3)] + [(w / 2 + 7 * math.cos(math.radians(a)), 17 + 7 * math.sin(math.radians(a)))
                             for a in range(0, 181, 20)], SKY, outline=2.5)
    pen.circle(w / 2 - 2.5, 16, 2, WHITE, outline=0)
    return sprite.finish()


def flash():
    """A spark's shot, and any shot that hit: a small hot star."""
    w, h = SHOT_SIZE
    sprite = Sprite(w, h)
    pen = sprite.pen()
    pen.poly(shapes.star_points(w / 2, h / 2, 7.5, inner=0.45, points=5), ORANGE, outline=2.5)
    pen.circle(w / 2, h / 2, 3, YELLOW, outline=0)
    return sprite.finish()


def cell_frames(patient="robot"):
    """[(frame name, frame)] of a patient's shooter; for the robot sparkK1/2 for K = 1..3, puff1/2,
    fixer1/2, drop, flash; for the train cloudK1/2, steam1/2, fixer1/2, drop, flash."""
    if patient == "train":
        return _train_cell_frames()
    frames = []
    for k, colour in enumerate(SPARK_COLOURS, start=1):
        frames += [(f"spark{k}1", spark(colour, 0)), (f"spark{k}2", spark(colour, 1))]
    frames += [("puff1", puff(0)), ("puff2", puff(1)), ("fixer1", fixer(0)), ("fixer2", fixer(1)),
               ("drop", drop()), ("flash", flash())]
    return frames


# --- the train's shooter -----------------------------------------------------------------------
SOOT_COLOURS = ((92, 84, 100), (120, 96, 86), (84, 96, 120))
STEAM = (240, 244, 250)


def train_view():
    """Inside the train's boiler: riveted red-brown plates, pipes along the top and a glowing
    firebox at the bottom."""
    plate = (150, 74, 56)
    b = Backdrop(800, 600, plate)
    pen = b.pen()
    for y in range(0, 600, 100):
        pen.rect((0, y, 800, y + 96), lighten(plate, 0.04 * (y // 100)), outline=0)
        for x in range(20, 800, 60):
            pen.circle(x, y + 8, 4, darken(plate, 0.3), outline=0)
    for y, colour in ((40, (96, 104, 120)), (80, (120, 128, 146))):
        pen.rect((0, y, 800, y + 18), colour, radius=9, outline=3)
    pen.rect((0, 540, 800, 600), (70, 40, 36), outline=0)
    for x in range(30, 800, 70):
        pen.poly([(x, 600), (x + 22, 552 + 8 * (x % 3)), (x + 44, 600)], ORANGE, outline=0)
        pen.poly([(x + 10, 600), (x + 22, 572), (x + 34, 600)], YELLOW, outline=0)
    return b.finish()


def soot_cloud(colour, step):
    """A grumpy soot cloud: lumpy, dark, with frowning eyes; it puffs up and down between frames."""
    sprite = Sprite(SPARK_SIZE, SPARK_SIZE)
    pen = sprite.pen()
    c = SPARK_SIZE / 2
    for dx, dy, r in ((-14, 4, 14), (14, 4, 14), (0, -8, 17), (0, 10, 15)):
        pen.circle(c + dx, c + dy, r + step, colour, outline=3.5)
    for dx, dy, r in ((-14, 4, 10), (14, 4, 10), (0, -8, 13), (0, 8, 11)):
        pen.circle(c + dx, c + dy, r + step, colour, outline=0)
    shapes.cross_eyes(pen, c, c - 2, 8)
    shapes.mouth(pen, c, c + 9, 12, "sad")
    return sprite.finish()


def steam_puff(step):
    """A soot cloud that was hit: a small white puff of steam with a smile, drifting up."""
    sprite = Sprite(SPARK_SIZE, SPARK_SIZE)
    pen = sprite.pen()
    c = SPARK_SIZE / 2
    for dx, dy, r in ((-10, 4, 11), (10, 4, 11), (0, -6, 13)):
        pen.circle(c + dx, c + dy - 4 * step, r - 2 * step, STEAM, outline=3)
    shapes.mouth(pen, c, c + 2 - 4 * step, 10, "smile")
    return sprite.finish()


def _train_cell_frames():
    frames = []
    for k, colour in enumerate(SOOT_COLOURS, start=1):
        frames += [(f"cloud{k}1", soot_cloud(colour, 0)), (f"cloud{k}2", soot_cloud(colour, 1))]
    frames += [("steam1", steam_puff(0)), ("steam2", steam_puff(1)), ("fixer1", fixer(0)), ("fixer2", fixer(1)),
               ("drop", drop()), ("flash", flash())]
    return frames
