"""Screen backgrounds (800 x 600, opaque) and where the moving parts stand on them.

The places below are the positions the screens' object files should give the sprites (top-left
corners in screen pixels); the backgrounds paint frames, rugs and shelves to suit them. The tool
bar covers y 500 to 600 on every hall and room, so those backgrounds keep the bottom for floor.
"""

import os

from PIL import ImageFont

import buttons
import shapes
import symbols
from canvas import Backdrop, Sprite
from palette import (BLUE, BROWN, CREAM, DARKBROWN, GREEN, INK, LIGHTSTEEL, ORANGE, PINK, PURPLE,
                     RED, SKY, STEEL, TAN, TEAL, WHITE, YELLOW, darken, lighten)

SCREEN = (800, 600)
ENTER_PLACE = (596, 396)
INTRO_DOCTOR_PLACE = (404, 276)
DOOR_PLACES = {"room1": (40, 230), "room2": (190, 230), "toolroom": (340, 230),
               "elevator": (660, 230)}
DOCTOR_PLACE = (475, 196)
BACK_PLACE = (16, 16)
PATIENT_PLACES = {"doghouse": (270, 236), "teddy": (290, 196)}
ROOM_DOCTOR_PLACE = (590, 196)
LYING_TOOL_PLACES = [(120, 114), (280, 114), (440, 114), (200, 276), (360, 276)]
TOOLROOM_TOOLBOX_PLACE = (30, 384)
FLOOR_BUTTON_PLACES = [(633, 160), (633, 260), (633, 360)]
TOOLBAR_ARROW_PLACES = {"left": (15, 500), "right": (620, 500)}
EXIT_DIALOG_PLACE = (200, 150)

FONT_FILES = ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
              "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"]


def _font(size):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit("no bold font found: install fonts-dejavu-core")


# --- pieces ------------------------------------------------------------------------------------
def _tiles(pen, top, colours, size=50):
    for row, y in enumerate(range(top, SCREEN[1], size)):
        for col, x in enumerate(range(0, SCREEN[0], size)):
            pen.rect((x, y, x + size, y + size), colours[(row + col) % 2], outline=0)
    pen.ink([(0, top), (SCREEN[0], top)], width=4)


def _planks(pen, top, colour):
    pen.rect((0, top, SCREEN[0], SCREEN[1]), colour, outline=0)
    for i, y in enumerate(range(top + 28, SCREEN[1], 28)):
        pen.ink([(0, y), (SCREEN[0], y)], width=2, colour=darken(colour, 0.2))
        for x in range(80 + (i % 2) * 90, SCREEN[0], 180):
            pen.ink([(x, y - 28), (x, y)], width=2, colour=darken(colour, 0.2))
    pen.ink([(0, top), (SCREEN[0], top)], width=4)


def _dots_wallpaper(pen, colour, top=0, bottom=420):
    for row, y in enumerate(range(top + 30, bottom, 60)):
        for x in range(30 + (row % 2) * 30, SCREEN[0], 60):
            pen.circle(x, y, 6, colour, outline=0)


def _window(pen, box, sky=SKY):
    x1, y1, x2, y2 = box
    pen.rect(box, WHITE, radius=12, outline=5)
    pen.rect((x1 + 10, y1 + 10, x2 - 10, y2 - 10), sky, radius=6, outline=3)
    pen.circle(x2 - 45, y1 + 45, 20, YELLOW, outline=3)
    pen.ellipse((x1 + 24, y1 + 40, x1 + 90, y1 + 70), WHITE, outline=3)
    pen.ink([((x1 + x2) / 2, y1 + 10), ((x1 + x2) / 2, y2 - 10)], width=5)
    pen.ink([(x1 + 10, (y1 + y2) / 2), (x2 - 10, (y1 + y2) / 2)], width=5)


def _door_frame(pen, x, y, w=buttons.DOOR_SIZE[0], h=buttons.DOOR_SIZE[1]):
    pen.rect((x - 8, y - 8, x + w + 8, y + h + 2), DARKBROWN, radius=14)
    pen.rect((x + 6, y + 6, x + w - 6, y + h), (70, 44, 54), radius=10, outline=0)


def _poster(pen, box, colour, sign):
    x1, y1, x2, y2 = box
    pen.rect(box, WHITE, radius=10, outline=4)
    pen.rect((x1 + 8, y1 + 8, x2 - 8, y2 - 8), colour, radius=6, outline=0)
    sign(pen.moved((x1 + x2) / 2, (y1 + y2) / 2, scale=min(x2 - x1, y2 - y1) / 150, outline=3))


def _heart_sign(pen):
    shapes.heart(pen, 0, 0, 80)


def _cross_sign(pen):
    symbols.medical_cross(pen, RED)


def _star_sign(pen):
    pen.poly(shapes.star_points(0, 0, 46), YELLOW)


# --- screens -----------------------------------------------------------------------------------
def intro(doctor_body):
    b = Backdrop(*SCREEN, SKY)
    pen = b.pen()
    pen.circle(720, 80, 46, YELLOW, outline=5)
    for cx, cy in ((150, 90), (520, 60)):
        for dx, r in ((-34, 24), (0, 34), (36, 26)):
            pen.circle(cx + dx, cy, r, WHITE, outline=0)
    pen.ellipse((-200, 430, 520, 760), GREEN, outline=5)
    pen.ellipse((300, 460, 1000, 800), lighten(GREEN, 0.2), outline=5)
    _hospital(pen.moved(0, 34))
    _title(b, "Tovrik", 390, 10)
    b.paste_sprite(doctor_body, *INTRO_DOCTOR_PLACE)
    return b.finish()


def _hospital(pen):
    pen.rect((70, 200, 380, 540), CREAM, radius=14)
    pen.rect((60, 186, 390, 214), RED, radius=10)
    pen.rect((170, 130, 280, 200), CREAM, radius=10)
    pen.circle(225, 150, 30, WHITE)
    symbols.medical_cross(pen.moved(225, 150, scale=0.55, outline=3), RED)
    for row in range(3):
        for col in range(4):
            x, y = 92 + col * 72, 234 + row * 80
            if row == 2 and col in (1, 2):
                continue
            pen.rect((x, y, x + 50, y + 52), SKY, radius=8, outline=4)
            pen.ink([(x + 25, y), (x + 25, y + 52)], width=3)
    pen.rect((170, 410, 280, 540), BLUE, radius=40)
    pen.ink([(225, 420), (225, 540)], width=4)
    pen.rect((150, 532, 300, 550), TAN, radius=6)


def _title(backdrop, text, centre_x, top):
    s = backdrop.s
    font = _font(116 * s)
    colours = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    draw = backdrop.pen().draw
    total = sum(font.getlength(ch) for ch in text) + 6 * s * (len(text) - 1)
    x = centre_x * s - total / 2
    for i, ch in enumerate(text):
        y = (top + (10 if i % 2 else 0)) * s
        draw.text((x + 6 * s, y + 8 * s), ch, font=font, fill=INK, stroke_width=9 * s,
                  stroke_fill=INK)
        draw.text((x, y), ch, font=font, fill=colours[i % len(colours)], stroke_width=8 * s,
                  stroke_fill=INK)
        x += font.getlength(ch) + 6 * s


def hall():
    b = Backdrop(*SCREEN, lighten(YELLOW, 0.55))
    pen = b.pen()
    _dots_wallpaper(pen, lighten(ORANGE, 0.55), bottom=360)
    pen.rect((0, 360, 800, 432), lighten(TEAL, 0.45), outline=0)
    pen.ink([(0, 360), (800, 360)], width=4)
    _tiles(pen, 430, [lighten(BLUE, 0.45), CREAM])
    for target, (x, y) in DOOR_PLACES.items():
        if target == "elevator":
            pen.rect((x - 12, y - 60, x + 132, y + 202), STEEL, radius=12)
            pen.rect((x + 30, y - 50, x + 90, y - 16), INK, radius=8, outline=3)
            pen.poly([(x + 46, y - 22), (x + 60, y - 44), (x + 74, y - 22)], GREEN, outline=0)
            pen.rect((x - 2, y - 4, x + 122, y + 200), (70, 44, 54), radius=8, outline=0)
        else:
            _door_frame(pen, x, y)
    _poster(pen, (500, 40, 620, 150), lighten(RED, 0.6), _cross_sign)
    pen.circle(240, 110, 44, WHITE, outline=5)
    pen.ink([(240, 110), (240, 80)], width=5)
    pen.ink([(240, 110), (262, 118)], width=5)
    pen.circle(240, 110, 5, INK, outline=0)
    return b.finish()


def _room(wall, dots, floor, window_box, poster):
    b = Backdrop(*SCREEN, wall)
    pen = b.pen()
    _dots_wallpaper(pen, dots)
    _planks(pen, 420, floor)
    _window(pen, window_box)
    _poster(pen, *poster)
    return b, pen


def room1():
    b, pen = _room(lighten(GREEN, 0.6), lighten(GREEN, 0.4), TAN, (300, 40, 500, 200),
                   ((620, 40, 740, 150), lighten(YELLOW, 0.3), _star_sign))
    pen.ellipse((220, 410, 580, 480), lighten(BLUE, 0.35), outline=5)
    pen.ellipse((260, 424, 540, 466), lighten(BLUE, 0.55), outline=0)
    pen.circle(150, 440, 22, RED, outline=4)
    pen.arc(150, 440, 14, 14, 200, 340, width=3, colour=WHITE)
    return b.finish()


def room2():
    b, pen = _room(lighten(PINK, 0.6), lighten(PINK, 0.35), lighten(BROWN, 0.3), (170, 40, 350, 190),
                   ((620, 40, 740, 150), lighten(PURPLE, 0.5), _heart_sign))
    pen.ellipse((230, 420, 570, 486), lighten(PURPLE, 0.4), outline=5)
    pen.rect((40, 300, 170, 430), BLUE, radius=10)
    pen.rect((40, 300, 170, 322), lighten(BLUE, 0.3), radius=8)
    pen.circle(80, 270, 26, RED)
    pen.rect((116, 250, 160, 300), YELLOW, radius=8)
    pen.circle(138, 272, 8, GREEN, outline=3)
    return b.finish()


def toolroom():
    b = Backdrop(*SCREEN, lighten(ORANGE, 0.6))
    pen = b.pen()
    for y in range(30, 420, 34):
        for x in range(30, 800, 34):
            pen.circle(x, y, 3, lighten(ORANGE, 0.35), outline=0)
    _planks(pen, 420, darken(TAN, 0.05))
    _shelf(pen, 90, 570, 196)
    _shelf(pen, 170, 490, 358)
    return b.finish()  # the toolbox on its floor is a button (upper_floors.toolbox_button)


def _shelf(pen, x1, x2, top):
    for x in (x1 + 20, x2 - 36):
        pen.poly([(x, top + 16), (x + 16, top + 16), (x + 16, top + 50)], DARKBROWN)
    pen.rect((x1, top, x2, top + 18), BROWN, radius=5)


def elevator():
    b = Backdrop(*SCREEN, STEEL)
    pen = b.pen()
    for x in range(0, 800, 100):
        pen.rect((x + 6, 20, x + 94, 420), lighten(STEEL, 0.25), radius=10, outline=3)
    _tiles(pen, 430, [darken(STEEL, 0.25), darken(STEEL, 0.1)], size=60)
    pen.rect((0, 300, 800, 318), LIGHTSTEEL, radius=8)
    pen.rect((170, 60, 450, 430), darken(STEEL, 0.15), radius=8)
    pen.rect((184, 74, 308, 430), LIGHTSTEEL, radius=4, outline=4)
    pen.rect((312, 74, 436, 430), LIGHTSTEEL, radius=4, outline=4)
    pen.rect((250, 24, 370, 56), INK, radius=10, outline=3)
    pen.poly([(288, 48), (310, 30), (332, 48)], GREEN, outline=0)
    pen.rect((600, 120, 760, 470), darken(STEEL, 0.3), radius=20)
    pen.rect((612, 132, 748, 458), lighten(STEEL, 0.1), radius=14, outline=3)
    return b.finish()


def toolbar():
    b = Backdrop(800, 100, lighten(TAN, 0.35))
    pen = b.pen()
    pen.rect((-10, 0, 810, 6), DARKBROWN, outline=0)
    pen.rect((-10, 78, 810, 110), BROWN, outline=4)
    colours = [RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE]
    for i, x in enumerate(range(20, 800, 40)):
        pen.circle(x, 90, 6, colours[i % len(colours)], outline=2.5)
    for x in range(0, 800, 85):
        pen.ink([(x + 40, 10), (x + 40, 74)], width=2, colour=lighten(TAN, 0.15))
    return b.finish()


def floor_button(number):
    """A round lift button showing its floor as a number of dots."""
    sprite = Sprite(100, 100)
    pen = sprite.pen()
    pen.circle(50, 50, 40, [GREEN, ORANGE, PURPLE][number - 1], outline=5)
    pen.circle(50, 50, 30, CREAM, outline=3)
    places = {1: [(50, 50)], 2: [(38, 50), (62, 50)], 3: [(50, 38), (38, 60), (62, 60)]}[number]
    for x, y in places:
        pen.circle(x, y, 8, INK, outline=0)
    return buttons.with_highlight(sprite.finish())

