"""The game's colours: bright, flat and far from the transparent key colour.

Every figure colour keeps clear of RGB(200, 200, 200), the colour the engine treats as transparent,
so no blend of neighbouring colours can turn a figure pixel see-through or leave a grey fringe.
"""

KEY = (200, 200, 200)
INK = (45, 32, 58)

WHITE = (255, 255, 255)
CREAM = (255, 246, 222)
RED = (236, 72, 72)
DARKRED = (178, 40, 52)
ORANGE = (255, 150, 45)
YELLOW = (255, 214, 60)
GLOW = (255, 236, 70)
GREEN = (92, 196, 84)
DARKGREEN = (52, 140, 70)
TEAL = (58, 192, 190)
BLUE = (74, 142, 232)
DARKBLUE = (46, 84, 170)
SKY = (150, 212, 252)
PURPLE = (156, 104, 214)
PINK = (255, 142, 182)
BROWN = (176, 112, 58)
DARKBROWN = (118, 72, 38)
TAN = (228, 182, 118)
BEIGE = (244, 208, 160)
SKIN = (252, 208, 168)
CHEEK = (255, 160, 160)
STEEL = (120, 160, 214)
LIGHTSTEEL = (176, 206, 248)
DULL = (160, 132, 104)
DULLROOF = (128, 104, 92)


def lighten(colour, amount=0.3):
    """The colour moved toward white by amount (0..1)."""
    return tuple(round(c + (255 - c) * amount) for c in colour)


def darken(colour, amount=0.25):
    return tuple(round(c * (1 - amount)) for c in colour)
