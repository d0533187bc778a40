"""The doctor's tools, each drawn once and used as a tool bar icon, a cursor and a lying tool.

A tool is drawn lying along the x axis in its own units (about 100 long, 60 across), with its
working point near the origin. The cursor puts that working point on the hot spot the engine
uses (16, 8 of the cursor picture: the pointer is drawn at x - 16, y - 8).
"""

import math
from dataclasses import dataclass
from typing import Callable

import symbols
from canvas import Sprite, figure_mask, highlighted
from palette import (BEIGE, BLUE, BROWN, CREAM, DARKRED, GLOW, GREEN, INK, LIGHTSTEEL, RED, SKIN,
                     STEEL, TAN, WHITE, YELLOW, lighten)

ICON_SIZE = 70
CURSOR_SIZE = 48
CURSOR_HOT_SPOT = (16, 8)
LYING_SIZE = 100


def _hand(pen):
    pen.poly([(84, -24), (102, -24), (102, 32), (84, 32)], BLUE)
    pen.circle(64, 6, 24, SKIN)
    for x, y in ((50, 26), (62, 30), (74, 28)):
        pen.circle(x, y, 9, SKIN, outline=3)
    pen.line([(56, -18), (72, -10)], 14, SKIN, outline=3)
    pen.line([(5, 0), (46, 0)], 18, SKIN)
    pen.ink([(36, -3), (36, 3)], width=2.5)


def _medical_book(pen):
    pen.poly([(4, -26), (96, -26), (96, 42), (4, 42)], CREAM)
    pen.poly([(0, -34), (90, -34), (90, 34), (0, 34)], RED)
    pen.line([(8, -30), (8, 30)], 4, DARKRED, outline=0)
    symbols.medical_cross(pen.moved(50, 0, scale=0.6, outline=3), WHITE)


def _hammer(pen):
    pen.line([(34, 0), (100, 0)], 15, BROWN)
    pen.line([(74, 0), (100, 0)], 17, RED)
    pen.poly([(4, -30), (42, -30), (42, 30), (4, 30)], STEEL)
    pen.poly([(-4, -24), (8, -24), (8, 24), (-4, 24)], LIGHTSTEEL, outline=3.5)


def _paintbrush(pen):
    pen.line([(50, 0), (100, 0)], 17, RED)
    pen.poly([(28, -15), (50, -12), (50, 12), (28, 15)], LIGHTSTEEL)
    pen.poly([(0, 0), (10, -16), (30, -16), (30, 16), (10, 16)], TAN)
    pen.poly([(0, 0), (10, -16), (17, -16), (17, 16), (10, 16)], BLUE)


def _needle(pen):
    pen.line([(74, 0), (84, 16), (96, -8), (104, 16)], 6, RED, outline=3)
    pen.poly([(0, 0), (18, -7), (78, -7), (84, 0), (78, 7), (18, 7)], LIGHTSTEEL, outline=3.5)
    pen.ink([(62, 0), (74, 0)], width=3.5)


def _bandage(pen):
    pen.line([(10, 0), (92, 0)], 34, BEIGE)
    pen.poly([(36, -13), (66, -13), (66, 13), (36, 13)], CREAM, outline=2.5)
    for x, y in ((18, -6), (26, 6), (76, -6), (84, 6)):
        pen.circle(x, y, 2.2, lighten(INK, 0.3), outline=0)


def _box(x1, y1, x2, y2):
    """A rectangle as a polygon, so it turns with the pen."""
    return [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]


def _patch(pen):
    pen.poly([(4, -18), (16, -30), (84, -30), (96, -18), (96, 18), (84, 30), (16, 30), (4, 18)],
             lighten(RED, 0.25))
    pen.poly(_box(24, -14, 76, 14), CREAM, outline=3)
    for x in (36, 50, 64):
        pen.circle(x, 0, 3, lighten(INK, 0.3), outline=0)


def _pump(pen):
    pen.line([(0, 0), (14, 0)], 8, INK, outline=0)
    pen.poly(_box(12, -18, 76, 18), BLUE)
    pen.line([(76, 0), (90, 0)], 8, LIGHTSTEEL)
    pen.line([(92, -26), (92, 26)], 14, YELLOW)


def _oilcan(pen):
    pen.line([(0, 0), (40, -6)], 7, LIGHTSTEEL)
    pen.poly([(36, -22), (88, -26), (96, 0), (88, 26), (36, 22)], GREEN)
    pen.poly(_box(56, -34, 70, -24), YELLOW, outline=3)
    pen.circle(0, 0, 4, YELLOW, outline=2)


def _glue(pen):
    pen.poly([(0, 0), (16, -8), (16, 8)], WHITE, outline=3)
    pen.poly(_box(14, -12, 26, 12), RED, outline=3)
    pen.poly([(24, -20), (30, -26), (96, -26), (96, 26), (30, 26), (24, 20)], CREAM)
    pen.poly(_box(42, -14, 84, 14), lighten(BLUE, 0.2), outline=3)


def _wrench(pen):
    pen.line([(22, 0), (96, 0)], 14, STEEL)
    pen.circle(14, 0, 20, STEEL)
    pen.poly([(-2, -7), (14, -5), (14, 5), (-2, 7)], INK, outline=0)
    pen.circle(88, 0, 4, INK, outline=0)


@dataclass
class Tool:
    name: str
    draw: Callable
    hot: tuple        # working point, tool units
    tile: tuple       # tool bar tile colour
    cursor_scale: float = 0.34
    cursor_turn: float = 45


TOOLS = [
    Tool("hand", _hand, (0, 0), lighten(BLUE, 0.55), cursor_scale=0.31),
    Tool("medicalbook", _medical_book, (0, -34), lighten(RED, 0.6), cursor_scale=0.3,
         cursor_turn=15),
    Tool("hammer", _hammer, (-4, 0), lighten(YELLOW, 0.5), cursor_scale=0.3),
    Tool("paintbrush", _paintbrush, (0, 0), lighten((92, 196, 84), 0.55)),
    Tool("needle", _needle, (0, 0), lighten((156, 104, 214), 0.55)),
    Tool("bandage", _bandage, (0, 0), lighten((255, 142, 182), 0.5)),
    # found on the shelves of the upper floors
    Tool("patch", _patch, (20, -20), lighten(RED, 0.55), cursor_scale=0.3, cursor_turn=0),
    Tool("pump", _pump, (0, 0), lighten(BLUE, 0.5), cursor_scale=0.26),
    Tool("oilcan", _oilcan, (0, 0), lighten(YELLOW, 0.5)),
    Tool("glue", _glue, (0, 0), lighten((92, 196, 84), 0.55)),
    Tool("wrench", _wrench, (-8, 0), lighten((156, 104, 214), 0.55)),
]


def _turned(point, degrees, scale):
    a = math.radians(degrees)
    x, y = point
    return (x * math.cos(a) - y * math.sin(a)) * scale, (x * math.sin(a) + y * math.cos(a)) * scale


def _fitted(sprite, tool, size, margin, turn, outline):
    """Draws the tool turned and scaled to fill the frame but for margin pixels on every side."""
    probe = Sprite(400, 400)
    tool.draw(probe.pen(200, 200, 1.0, turn, outline))
    left, top, right, bottom = figure_mask(probe.finish()).getbbox()
    room = size - 2 * margin
    scale = min(room / (right - left), room / (bottom - top))
    cx, cy = (left + right) / 2 - 200, (top + bottom) / 2 - 200
    tool.draw(sprite.pen(size / 2 - cx * scale, size / 2 - cy * scale, scale, turn, outline))


def icon(tool, lit):
    sprite = Sprite(ICON_SIZE, ICON_SIZE)
    pen = sprite.pen()
    pen.rect((4, 4, ICON_SIZE - 4, ICON_SIZE - 4), GLOW if lit else tool.tile, radius=18,
             outline=5 if lit else 4)
    _fitted(sprite, tool, ICON_SIZE, 13, 45, 3)
    frame = sprite.finish()
    if lit:
        frame.paste(frame.point(lambda v: round(v + (255 - v) * 0.15)), mask=figure_mask(frame))
    return frame


def cursor(tool):
    sprite = Sprite(CURSOR_SIZE, CURSOR_SIZE)
    scale, turn = tool.cursor_scale, tool.cursor_turn
    hx, hy = _turned(tool.hot, turn, scale)
    tool.draw(sprite.pen(CURSOR_HOT_SPOT[0] - hx, CURSOR_HOT_SPOT[1] - hy, scale, turn, 2.5))
    return sprite.finish()


def lying(tool):
    sprite = Sprite(LYING_SIZE, LYING_SIZE)
    _fitted(sprite, tool, LYING_SIZE, 11, -28, 4)
    frame = sprite.finish()
    return frame, highlighted(frame)


def frames():
    """{tool name: {"icon": (normal, lit), "cursor": frame, "lying": (normal, lit)}}."""
    return {tool.name: {"icon": (icon(tool, False), icon(tool, True)), "cursor": cursor(tool),
                        "lying": lying(tool)} for tool in TOOLS}
