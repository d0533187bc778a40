"""The patients of floor 1: the doghouse and the teddy bear, in every state of their treatment.

Each state ("default" to "better3") has a small idle motion (three frames) and a wince (three
"owww" frames: the patient shakes and a star flashes). A patient is drawn by one function
whose arguments say the state, the idle step and whether it winces, so every frame of a state
matches the others exactly apart from what moves.
"""

import math

import shapes
from canvas import Sprite
from palette import (BEIGE, BLUE, CHEEK, CREAM, DARKBROWN, DULL, DULLROOF, GREEN, INK, ORANGE,
                     PINK, RED, SKIN, TAN, WHITE, YELLOW, lighten)

DOGHOUSE_SIZE = (260, 220)
TEDDY_SIZE = (220, 260)
# Mended by its tools ("better2": the doghouse painted, the teddy bandaged), a patient is still
# poorly inside until its subgame is won ("better3").
STATES = ("default", "better1", "better2", "better3")
SHAKE = (-5, 5, -2)
STAR_SIZE = (20, 28, 16)
MOODS = {"default": "sad", "better1": "flat", "better2": "flat", "better3": "happy"}


# --- doghouse ----------------------------------------------------------------------------------
def _doghouse(state, step, owww):
    sprite = Sprite(*DOGHOUSE_SIZE)
    dx = SHAKE[step] if owww else 0
    pen = sprite.pen(ox=dx)
    painted, mended = state in ("better2", "better3"), state == "better3"
    wall = RED if painted else DULL
    roof = BLUE if painted else DULLROOF
    if mended:
        for x, colour in ((36, YELLOW), (56, PINK), (186, ORANGE), (208, YELLOW)):
            pen.line([(x, 212), (x, 196)], 3, GREEN, outline=2)
            pen.circle(x, 192, 8, colour, outline=3)
    pen.poly([(44, 98), (120, 40), (196, 98), (196, 206), (44, 206)], wall)
    if not painted:
        for y in (130, 160, 186):
            pen.ink([(52, y), (84, y)], width=2.5, colour=lighten(INK, 0.35))
            pen.ink([(158, y + 8), (188, y + 8)], width=2.5, colour=lighten(INK, 0.35))
    pen.poly([(120, 12), (228, 104), (212, 118), (120, 42), (28, 118), (12, 104)], roof)
    if state == "default":
        pen.poly([(48, 86), (68, 56), (82, 70), (76, 80), (98, 88), (88, 102), (66, 108), (58, 96)],
                 INK, outline=2)
        loose = pen.moved(40, 96, turn_degrees=24)
        loose.poly([(0, -6), (54, -6), (54, 6), (0, 6)], DULLROOF, outline=3)
    elif state == "better1":
        for angle in (-36, 24):
            board = pen.moved(72, 84, turn_degrees=angle)
            board.poly([(-32, -8), (32, -8), (32, 8), (-32, 8)], TAN, outline=3)
            board.circle(-25, 0, 2.5, INK, outline=0)
            board.circle(25, 0, 2.5, INK, outline=0)
    else:
        pen.ink([(120, 30), (214, 108)], width=2.5, colour=WHITE)
    pen.rect((92, 112, 148, 124), CREAM, radius=6, outline=3)
    pen.poly(_arch(90, 132, 150, 206), (70, 44, 54), outline=4)
    _dog(pen.moved(0, -3 if step == 1 and not owww else 0), state, step, owww)
    if state == "better2" and not owww:
        _thermometer(pen, 214, 44)
    if mended and not owww:
        shapes.sparkle(pen, 214, 40 + 6 * step, 15)
        shapes.sparkle(pen, 30, 150 - 4 * step, 11)
    if owww:
        shapes.ouch_star(pen, 34 - dx, 36, STAR_SIZE[step])
    return sprite.finish()


def _thermometer(pen, x, y):
    """The sign that something inside is still poorly."""
    pen.rect((x - 6, y - 30, x + 6, y + 10), WHITE, radius=6, outline=3)
    pen.circle(x, y + 14, 9, RED, outline=3)
    pen.rect((x - 2, y - 14, x + 2, y + 12), RED, outline=0)


def _arch(x1, y1, x2, y2):
    r = (x2 - x1) / 2
    points = [(x1, y2), (x1, y1 + r)]
    for i in range(1, 16):
        a = math.pi + math.pi * i / 16
        points.append((x1 + r + r * math.cos(a), y1 + r + r * math.sin(a)))
    return points + [(x2, y1 + r), (x2, y2)]


def _dog(pen, state, step, owww):
    ear_lift = 6 if step == 1 and not owww else 0
    pen.circle(120, 164, 28, TAN)
    for side in (-1, 1):
        pen.ellipse((120 + side * 28 - 10, 146 - ear_lift, 120 + side * 28 + 10, 184 - ear_lift),
                    DARKBROWN, outline=3)
    pen.ellipse((104, 166, 136, 190), CREAM, outline=3)
    pen.circle(120, 170, 6, INK, outline=0)
    mood = "squeeze" if owww else ("closed" if step == 2 else "open")
    shapes.eyes(pen, (110, 154), (130, 154), 4.5, mood)
    shapes.mouth(pen, 120, 180, 14, "ow" if owww else MOODS[state])
    if state == "default" and not owww:
        pen.ink([(103, 144), (114, 147)], width=2.5)
        pen.ink([(137, 144), (126, 147)], width=2.5)
    for x in (104, 136):
        pen.circle(x, 202, 8, TAN, outline=3)


# --- teddy -------------------------------------------------------------------------------------
def _teddy(state, step, owww):
    sprite = Sprite(*TEDDY_SIZE)
    dx = SHAKE[step] if owww else 0
    pen = sprite.pen(ox=dx)
    fur, light = TAN, BEIGE
    tilt = 3 if step == 1 and not owww else 0
    for x in (80, 140):
        pen.circle(x, 226, 24, fur)
        pen.ellipse((x - 13, 222, x + 13, 244), SKIN, outline=3)
    pen.line([(70, 150), (40, 190)], 30, fur)
    pen.ellipse((60, 118, 160, 236), fur)
    pen.ellipse((82, 148, 138, 220), light, outline=0)
    _teddy_arm(pen, state)
    mended = state == "better3"
    if mended:
        shapes.heart(pen, 110, 186, 30)
    head = pen.moved(tilt, 0)
    for x in (66, 154):
        head.circle(x, 38, 19, fur)
        head.circle(x, 38, 9, light, outline=0)
    head.circle(110, 80, 52, fur)
    head.ellipse((86, 88, 134, 124), CREAM, outline=3)
    head.ellipse((100, 90, 120, 102), INK, outline=0)
    mood = "squeeze" if owww else ("closed" if step == 2 else "open")
    shapes.eyes(head, (90, 70), (130, 70), 6, mood)
    if mended and not owww:
        head.circle(76, 96, 8, CHEEK, outline=0)
        head.circle(144, 96, 8, CHEEK, outline=0)
    shapes.mouth(head, 110, 112, 18, "ow" if owww else MOODS[state])
    if state == "default" and not owww:
        head.circle(142, 84, 3.5, lighten(BLUE, 0.4), outline=1.5)
    if owww:
        shapes.ouch_star(pen, 190 - dx, 34, STAR_SIZE[step])
    elif state == "better2":
        _thermometer(pen, 34, 150)
    elif mended:
        shapes.sparkle(pen, 30 + 2 * step, 60, 14)
        shapes.sparkle(pen, 196, 120 - 4 * step, 11)
    return sprite.finish()


def _teddy_arm(pen, state):
    if state == "default":
        pen.line([(172, 176), (190, 216)], 30, TAN)
        pen.ink([(160, 166), (182, 170)], width=2.5)
        for x, y in ((158, 150), (168, 158), (154, 162), (170, 172)):
            pen.circle(x, y, 7, WHITE, outline=2.5)
        return
    pen.line([(150, 150), (182, 190)], 30, TAN)
    if state == "better1":
        for i in range(4):
            x, y = 146 + 6 * i, 146 + 7 * i
            pen.ink([(x - 5, y + 4), (x + 5, y - 4)], width=2.5, colour=RED)
    else:
        wrap = pen.moved(166, 170, turn_degrees=52)
        wrap.poly([(-12, -17), (12, -17), (12, 17), (-12, 17)], WHITE, outline=3)
        wrap.ink([(-12, -6), (12, 6)], width=2, colour=lighten(INK, 0.45))
        wrap.ink([(-12, 6), (12, -6)], width=2, colour=lighten(INK, 0.45))


# --- sheets ------------------------------------------------------------------------------------
def frames(draw, states=STATES):
    """[(state, "idle" or "owww", step 1..3, frame)] for every state of a patient."""
    result = []
    for state in states:
        for kind, owww in (("idle", False), ("owww", True)):
            for step in range(3):
                result.append((state, kind, step + 1, draw(state, step, owww)))
    return result


def doghouse_frames():
    return frames(_doghouse)


def teddy_frames():
    return frames(_teddy)

