"""Floors 2 and 3, the reminder screens and the celebration: backdrops, doors, patients and buttons.

Floor 2 treats a bicycle with a flat tyre and a clock that stopped; floor 3 a kite with a broken
frame and a toy train off its tracks. Each hall has a shelf of tools (their lying pictures come
from tools.py) and a toolbox that takes back a tool the child does not need. Patients follow the
first floor's pattern (patients.frames): a state per step of the treatment, three idle frames and
three wince frames each, a thermometer while the body view's game is still to play and sparkles
once mended.
"""

import math

import shapes
import symbols
from buttons import _door, _shine, with_highlight
from canvas import Backdrop, Sprite
from palette import (BLUE, BROWN, CHEEK, CREAM, DARKBROWN, DULL, GREEN, INK,
                     LIGHTSTEEL, ORANGE, PINK, PURPLE, RED, SKY, STEEL, TAN, TEAL, WHITE, YELLOW,
                     darken, lighten)
from patients import SHAKE, STAR_SIZE, _thermometer, frames
from scenes import (SCREEN, _door_frame, _dots_wallpaper, _planks, _poster, _shelf,
                    _star_sign, _tiles, _window)

PATIENT_SIZE = (260, 220)
PATIENT_PLACE = (270, 236)
HALL_DOORS = {"room1": (40, 230), "room2": (190, 230), "elevator": (660, 230)}
SHELF_PLACES = [(40, 108), (160, 108), (280, 108)]
TOOLBOX_PLACE = (340, 320)
TROPHY_PLACE = (274, 50)
HOME_PLACE = (600, 400)
CELEBRATION_DOCTOR_PLACE = (120, 200)
REMINDER_DOCTOR_PLACE = (80, 220)
# Tools on each upper floor's shelf, in shelf order.
SHELF_TOOLS = {2: ["patch", "pump", "oilcan"], 3: ["glue", "wrench"]}
PATIENTS = {2: ["bicycle", "clock"], 3: ["kite", "train"]}
# The states of each patient: one per tool step, one for its body view's game, one mended.
PATIENT_STATES = {"bicycle": 4, "clock": 3, "kite": 3, "train": 3}


# --- backdrops ---------------------------------------------------------------------------------
def _hall(wall, dots, band, floor_tiles, number):
    b = Backdrop(*SCREEN, wall)
    pen = b.pen()
    _dots_wallpaper(pen, dots, bottom=360)
    pen.rect((0, 360, 800, 432), band, outline=0)
    pen.ink([(0, 360), (800, 360)], width=4)
    _tiles(pen, 430, floor_tiles)
    for target, (x, y) in HALL_DOORS.items():
        if target == "elevator":
            pen.rect((x - 12, y - 60, x + 132, y + 202), STEEL, radius=12)
            pen.rect((x + 30, y - 50, x + 90, y - 16), INK, radius=8, outline=3)
            for i in range(number):
                pen.circle(x + 48 + 12 * i - 6 * (number - 1), y - 33, 5, YELLOW, outline=0)
            pen.rect((x - 2, y - 4, x + 122, y + 200), (70, 44, 54), radius=8, outline=0)
        else:
            _door_frame(pen, x, y)
    _shelf(pen, 30, 390, 196)
    _poster(pen, (500, 40, 620, 150), lighten(YELLOW, 0.3), _star_sign)
    # the floor's number as big dots over the shelf
    for i in range(number):
        pen.circle(200 + 40 * i - 20 * (number - 1), 50, 14, ORANGE, outline=4)
    return b.finish()


def hall2():
    return _hall(lighten(GREEN, 0.62), lighten(TEAL, 0.45), lighten(YELLOW, 0.35),
                 [lighten(GREEN, 0.4), CREAM], 2)


def hall3():
    return _hall(lighten(PURPLE, 0.62), lighten(PINK, 0.4), lighten(SKY, 0.2),
                 [lighten(PURPLE, 0.4), CREAM], 3)


def _room(wall, dots, floor, rug):
    b = Backdrop(*SCREEN, wall)
    pen = b.pen()
    _dots_wallpaper(pen, dots)
    _planks(pen, 420, floor)
    _window(pen, (300, 40, 500, 200))
    pen.ellipse((220, 410, 580, 480), rug, outline=5)
    pen.ellipse((260, 424, 540, 466), lighten(rug, 0.3), outline=0)
    return b, pen


def room(patient):
    look = {"bicycle": (lighten(SKY, 0.5), lighten(BLUE, 0.5), TAN, lighten(ORANGE, 0.3)),
            "clock": (lighten(YELLOW, 0.6), lighten(ORANGE, 0.45), lighten(BROWN, 0.3),
                      lighten(GREEN, 0.3)),
            "kite": (lighten(TEAL, 0.6), lighten(TEAL, 0.35), TAN, lighten(PINK, 0.3)),
            "train": (lighten(ORANGE, 0.62), lighten(RED, 0.5), lighten(BROWN, 0.3),
                      lighten(BLUE, 0.35))}[patient]
    b, pen = _room(*look)
    _poster(pen, (620, 40, 740, 150), lighten(PURPLE, 0.5), lambda p: SIGNS[patient](p))
    return b.finish()


def reminder(number):
    """A short friendly picture between floors: wash hands, eat fruit, sleep well."""
    colours = {1: lighten(SKY, 0.3), 2: lighten(GREEN, 0.55), 3: lighten(PURPLE, 0.55)}
    b = Backdrop(*SCREEN, colours[number])
    pen = b.pen()
    for i in range(0, 800, 50):
        pen.circle(i + 25, 25, 10, WHITE, outline=0)
        pen.circle(i + 25, 575, 10, WHITE, outline=0)
    pen.rect((320, 90, 740, 510), WHITE, radius=40, outline=6)
    sign = pen.moved(530, 300, scale=2.6, outline=4)
    {1: _soap_sign, 2: _fruit_sign, 3: _moon_sign}[number](sign)
    return b.finish()


def celebration():
    """The end: confetti, balloons and the cup; the doctor stands at CELEBRATION_DOCTOR_PLACE."""
    b = Backdrop(*SCREEN, lighten(YELLOW, 0.5))
    pen = b.pen()
    colours = [RED, ORANGE, GREEN, BLUE, PURPLE, PINK]
    for i in range(60):
        x, y = (i * 137) % 790 + 5, (i * 89) % 380 + 10
        pen.rect((x, y, x + 14, y + 8), colours[i % len(colours)], radius=2, outline=2)
    for x, colour in ((80, RED), (720, BLUE), (520, GREEN)):
        pen.ellipse((x - 34, 40, x + 34, 120), colour, outline=4)
        pen.ink([(x, 120), (x + 6, 200)], width=3)
    pen.rect((0, 500, 800, 600), lighten(GREEN, 0.2), outline=4)
    cup = pen.moved(440, 300, scale=1.6, outline=5)
    _cup(cup)
    return b.finish()


# --- signs -------------------------------------------------------------------------------------
def _bicycle_sign(pen):
    for x in (-26, 26):
        pen.circle(x, 14, 20, WHITE, outline=5)
    pen.ink([(-26, 14), (-4, -14), (20, -14), (26, 14)], width=5, colour=RED)
    pen.ink([(-4, -14), (4, 14), (-26, 14)], width=5, colour=RED)


def _clock_sign(pen):
    pen.circle(0, 0, 40, YELLOW)
    pen.circle(0, 0, 30, CREAM, outline=3)
    pen.ink([(0, 0), (0, -22)], width=5)
    pen.ink([(0, 0), (16, 6)], width=5)


def _kite_sign(pen):
    pen.poly([(0, -44), (30, -4), (0, 34), (-30, -4)], PINK)
    pen.ink([(0, -44), (0, 34)], width=3)
    pen.ink([(-30, -4), (30, -4)], width=3)
    pen.arc(8, 42, 8, 6, 180, 360, width=3)


def _train_sign(pen):
    pen.rect((-40, -16, 20, 20), RED, radius=6)
    pen.rect((-4, -40, 20, -14), BLUE, radius=4)
    pen.rect((20, -4, 40, 20), GREEN, radius=4)
    for x in (-26, 4, 30):
        pen.circle(x, 26, 10, INK, outline=0)


SIGNS = {"bicycle": _bicycle_sign, "clock": _clock_sign, "kite": _kite_sign,
         "train": _train_sign}


def _soap_sign(pen):
    pen.rect((-40, -10, 40, 30), PINK, radius=12)
    for x, y, r in ((-30, -30, 10), (0, -40, 14), (28, -28, 9), (14, -52, 7)):
        pen.circle(x, y, r, lighten(SKY, 0.4), outline=3)
        pen.circle(x - r * 0.3, y - r * 0.3, r * 0.25, WHITE, outline=0)


def _fruit_sign(pen):
    pen.circle(-18, 10, 26, RED)
    pen.line([(-18, -16), (-14, -30)], 5, DARKBROWN)
    pen.ellipse((-12, -40, 8, -26), GREEN, outline=3)
    pen.poly([(10, 36), (44, -20), (52, -10), (22, 40)], YELLOW)


def _moon_sign(pen):
    pen.circle(0, 0, 40, YELLOW)
    pen.circle(20, -12, 34, lighten(PURPLE, 0.55), outline=0)
    for x, y in ((-34, -40), (40, 34), (-46, 30)):
        pen.poly(shapes.star_points(x, y, 10), YELLOW, outline=2)


def _cup(pen):
    pen.poly([(-40, -50), (40, -50), (30, 0), (-30, 0)], YELLOW)
    for side in (-1, 1):
        pen.arc(side * 42, -30, 14, 16, -90 if side > 0 else 90, 90 if side > 0 else 270,
                width=6, colour=darken(YELLOW, 0.3))
    pen.rect((-8, 0, 8, 24), YELLOW, radius=2)
    pen.rect((-28, 24, 28, 38), darken(YELLOW, 0.2), radius=4)
    pen.poly(shapes.star_points(0, -26, 14), WHITE, outline=2)


# --- doors and buttons -------------------------------------------------------------------------
def doors(number):
    """{target: (normal, highlighted)}: the two patient rooms of an upper floor."""
    first, second = PATIENTS[number]
    return {"room1": _door(ORANGE if number == 2 else TEAL, SIGNS[first]),
            "room2": _door(PURPLE if number == 2 else RED, SIGNS[second])}


def toolbox_button():
    sprite = Sprite(120, 100)
    pen = sprite.pen(60, 52, scale=0.95, outline=4)
    symbols.toolbox(pen)
    return with_highlight(sprite.finish())


def trophy_button():
    """The big gold cup that shows when the last floor is done; it leads to the celebration.

    [(normal, highlighted)] for its three sparkling steps."""
    frames = []
    for step in range(3):
        sprite = Sprite(132, 152)
        pen = sprite.pen(6, 6)
        pen.circle(60, 60, 56, lighten(YELLOW, 0.55), outline=4)
        _cup(pen.moved(60, 66, scale=0.9, outline=4))
        shapes.sparkle(pen, 22 + 6 * step, 24, 12)
        shapes.sparkle(pen, 100 - 4 * step, 100, 10)
        pen.rect((20, 116, 100, 136), RED, radius=8, outline=3)
        frames.append(with_highlight(sprite.finish()))
    return frames


def home_button():
    sprite = Sprite(160, 160)
    pen = sprite.pen()
    pen.circle(80, 80, 72, ORANGE, outline=6)
    _shine(pen, 80, 80, 66)
    pen.poly([(80, 34), (124, 74), (36, 74)], WHITE, outline=4)
    pen.rect((48, 72, 112, 122), WHITE, radius=4, outline=4)
    pen.rect((70, 92, 90, 122), BLUE, radius=3, outline=3)
    return with_highlight(sprite.finish())


def locked_floor_button(number):
    """A lift button whose floor is not open yet: grey, with a padlock."""
    sprite = Sprite(100, 100)
    pen = sprite.pen()
    pen.circle(50, 50, 40, DULL, outline=5)
    pen.circle(50, 50, 30, lighten(DULL, 0.5), outline=3)
    pen.arc(50, 44, 12, 14, 180, 360, width=5)
    pen.rect((34, 44, 66, 70), YELLOW, radius=5, outline=4)
    pen.circle(50, 56, 4, INK, outline=0)
    for i in range(number):
        pen.circle(50 - 8 * (number - 1) + 16 * i, 82, 4, INK, outline=0)
    return with_highlight(sprite.finish())


# --- patients ----------------------------------------------------------------------------------
def _face(pen, cx, cy, state, last, step, owww, size=1.0):
    """Eyes and mouth: sad at first, calmer on the way, happy once mended."""
    mood = "squeeze" if owww else ("closed" if step == 2 else "open")
    shapes.eyes(pen, (cx - 14 * size, cy), (cx + 14 * size, cy), 5 * size, mood)
    if owww:
        look = "ow"
    elif state == 0:
        look = "sad"
    elif state == last:
        look = "happy"
    else:
        look = "flat"
    shapes.mouth(pen, cx, cy + 16 * size, 18 * size, look)
    if state == last and not owww:
        pen.circle(cx - 24 * size, cy + 12 * size, 6 * size, CHEEK, outline=0)
        pen.circle(cx + 24 * size, cy + 12 * size, 6 * size, CHEEK, outline=0)


def _finish(pen, state, last, step, owww, dx):
    if state == last - 1 and not owww:
        _thermometer(pen, 230, 44)
    if state == last and not owww:
        shapes.sparkle(pen, 226, 36 + 6 * step, 15)
        shapes.sparkle(pen, 30, 140 - 4 * step, 11)
    if owww:
        shapes.ouch_star(pen, 34 - dx, 36, STAR_SIZE[step])


def _bicycle(state, step, owww):
    last = PATIENT_STATES["bicycle"] - 1
    sprite = Sprite(*PATIENT_SIZE)
    dx = SHAKE[step] if owww else 0
    pen = sprite.pen(ox=dx)
    flat = state < 2
    for x in (66, 194):
        squash = 14 if flat and x == 66 else 0
        pen.ellipse((x - 46, 128 + squash, x + 46, 212), INK, outline=0)
        pen.ellipse((x - 36, 138 + squash, x + 36, 202), lighten(STEEL, 0.4), outline=3)
        pen.circle(x, 170 + squash / 2, 7, LIGHTSTEEL, outline=3)
    if state == 0:
        pen.circle(40, 196, 7, WHITE, outline=3)
    elif state >= 1:
        pen.rect((30, 192, 52, 206), lighten(RED, 0.25), radius=4, outline=2.5)
    frame_colour = RED if state >= 2 else DULL
    pen.line([(66, 170), (112, 104), (180, 104), (194, 170)], 10, frame_colour)
    pen.line([(112, 104), (130, 170), (66, 170)], 10, frame_colour)
    pen.line([(180, 104), (186, 78)], 8, LIGHTSTEEL)
    pen.line([(172, 74), (204, 74)], 9, INK, outline=0)
    pen.rect((96, 88, 132, 100), DARKBROWN, radius=5, outline=3)
    pen.circle(150, 66, 34, lighten(YELLOW, 0.3))
    _face(pen, 150, 58, state, last, step, owww, 0.9)
    _finish(pen, state, last, step, owww, dx)
    return sprite.finish()


def _clock(state, step, owww):
    last = PATIENT_STATES["clock"] - 1
    sprite = Sprite(*PATIENT_SIZE)
    dx = SHAKE[step] if owww else 0
    pen = sprite.pen(ox=dx)
    working = state >= 1
    body = BROWN if working else DULL
    pen.rect((80, 20, 180, 214), body, radius=14)
    pen.circle(130, 80, 50, YELLOW if working else lighten(DULL, 0.3))
    pen.circle(130, 80, 40, CREAM, outline=3)
    for i in range(12):
        a = math.radians(30 * i)
        pen.circle(130 + 34 * math.sin(a), 80 - 34 * math.cos(a), 2.5, INK, outline=0)
    a = math.radians((step * 30) if state == last and not owww else 0)
    pen.ink([(130, 80), (130 + 26 * math.sin(a), 80 - 26 * math.cos(a))], width=5)
    pen.ink([(130, 80), (146, 88)], width=5)
    swing = (-14, 0, 14)[step] if state == last and not owww else 0
    pen.line([(130, 140), (130 + swing, 180)], 4, darken(YELLOW, 0.3), outline=2)
    pen.circle(130 + swing, 186, 12, YELLOW, outline=3)
    if not working:
        for x, y in ((94, 30), (166, 40), (100, 200)):
            pen.circle(x, y, 6, lighten(INK, 0.5), outline=0)
    _face(pen, 130, 140 - 8, state, last, step, owww, 0.7)
    _finish(pen, state, last, step, owww, dx)
    return sprite.finish()


def _kite(state, step, owww):
    last = PATIENT_STATES["kite"] - 1
    sprite = Sprite(*PATIENT_SIZE)
    dx = SHAKE[step] if owww else 0
    lift = -4 if step == 1 and not owww else 0
    pen = sprite.pen(ox=dx, oy=lift)
    top, left, right, bottom = (130, 14), (62, 92), (198, 92), (130, 200)
    colour = PINK if state >= 1 else lighten(DULL, 0.2)
    pen.poly([top, right, bottom, left], colour)
    pen.poly([top, right, (130, 92)], lighten(colour, 0.3), outline=3)
    pen.poly([bottom, left, (130, 92)], lighten(colour, 0.3), outline=3)
    if state == 0:
        pen.ink([top, (130, 92), (116, 140)], width=5, colour=DARKBROWN)
        pen.ink([left, (120, 98)], width=5, colour=DARKBROWN)
        pen.ink([(140, 86), right], width=5, colour=DARKBROWN)
    else:
        pen.ink([top, bottom], width=5, colour=DARKBROWN)
        pen.ink([left, right], width=5, colour=DARKBROWN)
        pen.circle(130, 92, 7, lighten(BLUE, 0.3), outline=2.5)
    wave = (0, 8, -8)[step]
    pen.arc(150, 206, 20, 8 + wave / 2, 180, 360, width=3)
    for x, c in ((170, RED), (200, YELLOW), (230, GREEN)):
        pen.poly([(x - 8, 204), (x + 8, 196 + wave / 2), (x + 8, 212), (x - 8, 212)], c,
                 outline=2.5)
    _face(pen, 130, 100, state, last, step, owww, 0.8)
    _finish(pen, state, last, step, owww, dx)
    return sprite.finish()


def _train(state, step, owww):
    last = PATIENT_STATES["train"] - 1
    sprite = Sprite(*PATIENT_SIZE)
    dx = SHAKE[step] if owww else 0
    pen = sprite.pen(ox=dx)
    pen.rect((14, 196, 246, 206), darken(BROWN, 0.1), radius=3, outline=3)
    for x in range(24, 236, 30):
        pen.rect((x, 190, x + 12, 212), DARKBROWN, radius=2, outline=2)
    # off its tracks it stands beside them, lifted and askew; back on, it sits on the rails
    body = pen if state >= 1 else pen.moved(18, -16)
    body.rect((40, 100, 200, 176), RED if state >= 1 else DULL, radius=12)
    body.rect((150, 50, 206, 130), BLUE if state >= 1 else lighten(DULL, 0.2), radius=8)
    body.rect((160, 62, 196, 94), lighten(SKY, 0.3), radius=6, outline=3)
    body.rect((62, 64, 90, 100), INK, radius=4, outline=0)
    puff = (0, 6, 12)[step] if state == last and not owww else 0
    if state == last and not owww:
        body.circle(76, 44 - puff, 14, WHITE, outline=3)
    for x in (70, 120, 176):
        body.circle(x, 180, 18, INK)
        body.circle(x, 180, 7, LIGHTSTEEL, outline=0)
    _face(body, 110, 130, state, last, step, owww, 0.8)
    _finish(pen, state, last, step, owww, dx)
    return sprite.finish()


DRAW = {"bicycle": _bicycle, "clock": _clock, "kite": _kite, "train": _train}


def patient_states(name):
    return ["default"] + [f"better{i}" for i in range(1, PATIENT_STATES[name])]


def patient_frames(name):
    states = patient_states(name)
    return frames(lambda state, step, owww: DRAW[name](states.index(state), step, owww), states)
