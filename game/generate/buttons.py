"""Buttons and doors: big round targets with picture signs, each with a highlighted twin."""

import math

import symbols
from canvas import Sprite, highlighted
from palette import (BLUE, CREAM, GREEN, LIGHTSTEEL, ORANGE, PURPLE, RED, STEEL, WHITE, YELLOW,
                     lighten)

ENTER_SIZE = 180
BACK_SIZE = 100
ARROW_SIZE = (40, 60)
DOOR_SIZE = (120, 200)
EXIT_PANEL_SIZE = (400, 250)
EXIT_BUTTON_SIZE = 120
EXIT_BUTTON_PLACES = {"yes": (50, 112), "no": (230, 112)}


def with_highlight(frame):
    return frame, highlighted(frame)


def _shine(pen, cx, cy, r):
    """A flat white gleam on the upper left of a round button."""
    pen.ellipse((cx - r * 0.62, cy - r * 0.78, cx - r * 0.12, cy - r * 0.42), WHITE,
                outline=0)


def enter_button():
    sprite = Sprite(ENTER_SIZE, ENTER_SIZE)
    pen = sprite.pen()
    c, r = ENTER_SIZE / 2, 72
    pen.circle(c, c, r, GREEN, outline=6)
    pen.circle(c, c, r - 12, lighten(GREEN, 0.25), outline=0)
    _shine(pen, c, c, r - 6)
    symbols.arrow_right(pen.moved(c + 4, c, scale=1.25), WHITE)
    return with_highlight(sprite.finish())


def back_button():
    sprite = Sprite(BACK_SIZE, BACK_SIZE)
    pen = sprite.pen()
    c, r = BACK_SIZE / 2, 40
    pen.circle(c, c, r, ORANGE, outline=5)
    _shine(pen, c, c, r - 4)
    symbols.arrow_right(pen.moved(c - 3, c, scale=0.75, turn_degrees=180), WHITE)
    return with_highlight(sprite.finish())


def scroll_arrows():
    """Left and right tool bar scroll buttons, (normal, highlighted) each."""
    result = {}
    for name, turn in (("left", 180), ("right", 0)):
        frames = []
        for fill, sign in ((BLUE, WHITE), (YELLOW, RED)):
            sprite = Sprite(*ARROW_SIZE)
            pen = sprite.pen()
            pen.rect((3, 3, ARROW_SIZE[0] - 3, ARROW_SIZE[1] - 3), fill, radius=12, outline=4)
            arrow = pen.moved(ARROW_SIZE[0] / 2, ARROW_SIZE[1] / 2, scale=0.4, turn_degrees=turn)
            arrow.poly([(-16, -30), (22, 0), (-16, 30)], sign, outline=3)
            frames.append(sprite.finish())
        result[name] = tuple(frames)
    return result


def _arched_door_outline(x1, y1, x2, y2):
    r = (x2 - x1) / 2
    cx, cy = x1 + r, y1 + r
    points = [(x1, y2), (x1, cy)]
    for i in range(1, 24):
        a = math.pi + math.pi * i / 24
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points + [(x2, cy), (x2, y2)]


def _door(colour, sign, width=DOOR_SIZE[0], height=DOOR_SIZE[1]):
    sprite = Sprite(width, height)
    pen = sprite.pen()
    m = 10
    pen.poly(_arched_door_outline(m, m, width - m, height - m), colour, outline=5)
    inner = lighten(colour, 0.18)
    pen.rect((26, 112, width - 26, 174), inner, radius=6, outline=3)
    pen.circle(width - 24, 104, 7, YELLOW, outline=3)
    pen.circle(width / 2, 62, 36, WHITE, outline=4)
    sign(pen.moved(width / 2, 62, scale=0.56, outline=2.5))
    return with_highlight(sprite.finish())


def _lift_door(width=DOOR_SIZE[0], height=DOOR_SIZE[1]):
    sprite = Sprite(width, height)
    pen = sprite.pen()
    m = 10
    pen.rect((m, m, width - m, height - m), STEEL, radius=10, outline=5)
    pen.rect((m + 8, 100, width / 2 - 3, height - m - 8), LIGHTSTEEL, radius=4, outline=3)
    pen.rect((width / 2 + 3, 100, width - m - 8, height - m - 8), LIGHTSTEEL, radius=4, outline=3)
    pen.circle(width / 2, 54, 36, WHITE, outline=4)
    symbols.lift_arrows(pen.moved(width / 2, 54, scale=0.56, outline=2.5))
    return with_highlight(sprite.finish())


def doors():
    """{target: (normal, highlighted)} for room1, room2, toolroom and the elevator."""
    return {
        "room1": _door(ORANGE, symbols.doghouse),
        "room2": _door(PURPLE, symbols.teddy),
        "toolroom": _door(GREEN, symbols.toolbox),
        "elevator": _lift_door(),
    }


def exit_panel():
    sprite = Sprite(*EXIT_PANEL_SIZE)
    pen = sprite.pen()
    w, h = EXIT_PANEL_SIZE
    pen.rect((4, 4, w - 4, h - 4), CREAM, radius=34, outline=6)
    pen.rect((20, 18, w - 20, 100), lighten(BLUE, 0.55), radius=24, outline=0)
    symbols.exit_door(pen.moved(w / 2 - 4, 58, scale=0.78, outline=3.5))
    for name, sign_fill in (("yes", GREEN), ("no", RED)):
        x, y = EXIT_BUTTON_PLACES[name]
        _exit_button_face(pen.moved(x, y), name, sign_fill)
    return sprite.finish()


def _exit_button_face(pen, name, fill):
    c = EXIT_BUTTON_SIZE / 2
    pen.circle(c, c, 50, fill, outline=5)
    _shine(pen, c, c, 46)
    sign = symbols.tick if name == "yes" else symbols.cross
    sign(pen.moved(c, c, scale=1.05, outline=4), WHITE)


def exit_buttons():
    """{"yes": (normal, highlighted), "no": (...)}: the tick and the cross."""
    result = {}
    for name, fill in (("yes", GREEN), ("no", RED)):
        sprite = Sprite(EXIT_BUTTON_SIZE, EXIT_BUTTON_SIZE)
        _exit_button_face(sprite.pen(), name, fill)
        result[name] = with_highlight(sprite.finish())
    return result

