"""The doctor: a friendly figure in a white coat, and the small suit the photo wizard dresses.

The doctor is drawn whole with each mouth and each pair of eyes; the mouth and eye frames are cut
from those drawings at fixed rectangles of the face, so drawn over the body at their offsets they
fit it exactly. The body frame itself shows the closed mouth and open eyes.
"""

import shapes
from canvas import Sprite
from palette import (BLUE, CHEEK, DARKBROWN, INK, KEY, LIGHTSTEEL, RED, SKIN, TEAL, WHITE, darken)

DOCTOR_SIZE = (180, 300)
MOUTH_BOX = (68, 86, 112, 110)       # left, top, right, bottom in the body frame
EYES_BOX = (60, 52, 120, 80)
MOUTHS = ("closed", "half", "open")
SUIT_SIZE = (64, 96)
FACE_SIZE = 32
PERSON_SIZE = (64, 128)
FACE_PLACE = (16, 0)
SUIT_PLACE = (0, 32)
SCRUBS = darken(TEAL, 0.1)


ROLE_MODEL_SIZE = (204, 300)
# The waving hand's places, from low to high; the arm reaches from the shoulder to it.
WAVE_HANDS = ((164, 84), (176, 70), (186, 56), (176, 70))


def _doctor(mouth, eyes, size=DOCTOR_SIZE, hand=(164, 84)):
    sprite = Sprite(*size)
    pen = sprite.pen()
    for x in (62, 118):
        pen.ellipse((x - 22, 278, x + 22, 296), INK, outline=0)
    pen.rect((56, 214, 88, 284), SCRUBS, radius=6)
    pen.rect((92, 214, 124, 284), SCRUBS, radius=6)
    pen.line([(38, 140), (24, 214)], 24, WHITE)
    pen.circle(24, 224, 12, SKIN)
    hx, hy = hand
    pen.line([(142, 140), (hx - 2, hy + 14)], 24, WHITE)
    pen.circle(hx, hy, 13, SKIN)
    pen.rect((30, 118, 150, 252), WHITE, radius=26)
    pen.poly([(74, 120), (106, 120), (90, 150)], SCRUBS, outline=3)
    pen.ink([(70, 120), (90, 160), (110, 120)], width=3.5)
    pen.ink([(90, 160), (90, 250)], width=3)
    pen.rect((104, 186, 132, 210), WHITE, radius=4, outline=3)
    pen.line([(110, 176), (110, 190)], 5, BLUE, outline=2.5)
    pen.arc(90, 130, 24, 40, 10, 170, width=4, colour=darken(BLUE, 0.2))
    pen.circle(90, 174, 8, LIGHTSTEEL, outline=3)
    pen.rect((80, 100, 100, 124), SKIN, radius=4, outline=3)
    for x in (46, 134):
        pen.circle(x, 72, 10, SKIN)
    pen.circle(90, 58, 46, DARKBROWN)
    pen.circle(90, 70, 42, SKIN, outline=3.5)
    pen.poly([(52, 52), (66, 30), (90, 24), (116, 30), (130, 52), (112, 42), (90, 46), (68, 42)],
             DARKBROWN, outline=0)
    pen.arc(90, 60, 44, 38, 200, 340, width=4, colour=darken(BLUE, 0.2))
    pen.circle(90, 24, 13, LIGHTSTEEL, outline=3.5)
    pen.circle(86, 20, 4, WHITE, outline=0)
    for x in (66, 114):
        pen.circle(x, 88, 7, CHEEK, outline=0)
    pen.arc(90, 76, 5, 4, 20, 160, width=3)
    shapes.eyes(pen, (76, 64), (104, 64), 5.5, eyes)
    _mouth(pen, mouth)
    return sprite.finish()


def _mouth(pen, mouth):
    if mouth == "closed":
        pen.arc(90, 90, 12, 10, 20, 160, width=3.5)
    elif mouth == "half":
        pen.ellipse((80, 92, 100, 104), (150, 40, 60), outline=3)
    else:
        pen.ellipse((78, 90, 102, 108), (150, 40, 60), outline=3)
        pen.ellipse((84, 98, 96, 106), RED, outline=0)


def doctor_frames():
    """{"body": frame, "mouth": [closed, half, open], "eyes": [open, closed]}."""
    body = _doctor("closed", "open")
    mouths = [_doctor(m, "open").crop(MOUTH_BOX) for m in MOUTHS]
    eyes = [body.crop(EYES_BOX), _doctor("closed", "closed").crop(EYES_BOX)]
    return {"body": body, "mouth": mouths, "eyes": eyes}


def waving_frames():
    """The role model beside the start prompt: the doctor waving, one frame a hand place."""
    return [_doctor("half" if i % 2 else "closed", "open", ROLE_MODEL_SIZE, hand) for i, hand in enumerate(WAVE_HANDS)]


def suit():
    """The wizard's doctor suit: the coat from the collar down, on the key colour."""
    sprite = Sprite(*SUIT_SIZE)
    pen = sprite.pen(outline=2.5)
    for x in (23, 41):
        pen.ellipse((x - 10, 86, x + 10, 94), INK, outline=0)
    pen.rect((15, 64, 30, 88), SCRUBS, radius=3)
    pen.rect((34, 64, 49, 88), SCRUBS, radius=3)
    pen.line([(12, 10), (9, 48)], 9, WHITE)
    pen.line([(52, 10), (55, 48)], 9, WHITE)
    for x in (9, 55):
        pen.circle(x, 53, 4.5, SKIN)
    pen.rect((8, 2, 56, 72), WHITE, radius=10)
    pen.poly([(24, 3), (40, 3), (32, 16)], SCRUBS, outline=2)
    pen.ink([(22, 3), (32, 20), (42, 3)], width=2)
    pen.ink([(32, 20), (32, 70)], width=2)
    pen.circle(32, 28, 4, LIGHTSTEEL, outline=2)
    return sprite.finish()


def face():
    """A generic smiling face for the suit until the player puts a photo in its place."""
    sprite = Sprite(FACE_SIZE, FACE_SIZE)
    pen = sprite.pen(outline=2.5)
    pen.circle(16, 15.5, 13, DARKBROWN)
    pen.circle(16, 18, 11.5, SKIN)
    pen.poly([(6, 12), (10, 5), (16, 3), (22, 5), (26, 12), (21, 9), (16, 10), (11, 9)],
             DARKBROWN, outline=0)
    shapes.eyes(pen, (11.5, 17), (20.5, 17), 2, "open")
    pen.arc(16, 21, 5, 3.5, 20, 160, width=2)
    return sprite.finish()


def person_picture(suit_frame, face_frame):
    """Suit and face put together as the photo wizard does it: the suit opaque, the face keyed."""
    from PIL import Image
    from canvas import figure_mask
    picture = Image.new("RGB", PERSON_SIZE, KEY)
    picture.paste(suit_frame, SUIT_PLACE)
    picture.paste(face_frame, FACE_PLACE, figure_mask(face_frame))
    return picture
