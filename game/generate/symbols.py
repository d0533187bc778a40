"""Small picture signs that stand in for words (on doors and panels).

Each sign is drawn around the pen's origin within about -50..50 in both directions, so a caller
sizes it with the pen's scale.
"""

from palette import (BLUE, BROWN, CREAM, DARKBROWN, GREEN, INK, ORANGE, RED, SKIN, STEEL, TAN,
                     WHITE, YELLOW)


def doghouse(pen):
    pen.rect((-34, -6, 34, 42), RED, radius=4)
    pen.poly([(-46, -2), (0, -44), (46, -2)], BLUE)
    pen.rect((-13, 10, 13, 42), INK, radius=12, outline=0)
    pen.circle(0, 24, 8, BROWN, outline=2.5)


def teddy(pen):
    for side in (-1, 1):
        pen.circle(side * 30, -28, 14, TAN)
        pen.circle(side * 30, -28, 6, BROWN, outline=0)
    pen.circle(0, 2, 40, TAN)
    pen.ellipse((-18, 6, 18, 34), SKIN)
    pen.circle(0, 12, 6, INK, outline=0)
    pen.arc(0, 18, 8, 7, 20, 160, width=3)
    for side in (-1, 1):
        pen.circle(side * 15, -10, 5, INK, outline=0)


def toolbox(pen):
    pen.rect((-20, -36, 20, -14), ORANGE, radius=8)
    pen.rect((-11, -28, 11, -14), CREAM, radius=4, outline=0)
    pen.rect((-46, -20, 46, 38), RED, radius=8)
    pen.ink([(-46, 0), (46, 0)], width=4)
    pen.rect((-8, -6, 8, 8), YELLOW, radius=2, outline=3)


def lift_arrows(pen):
    pen.poly([(0, -46), (30, -8), (-30, -8)], GREEN)
    pen.poly([(0, 46), (30, 8), (-30, 8)], ORANGE)


def tick(pen, colour=WHITE):
    pen.line([(-30, 2), (-8, 24), (32, -22)], 14, colour)


def cross(pen, colour=WHITE):
    pen.line([(-24, -24), (24, 24)], 14, colour)
    pen.line([(24, -24), (-24, 24)], 14, colour)


def arrow_right(pen, colour=WHITE):
    pen.poly([(-34, -14), (4, -14), (4, -34), (40, 0), (4, 34), (4, 14), (-34, 14)], colour)


def exit_door(pen):
    """A door standing open with an arrow going out: the sign for leaving the game."""
    pen.rect((-40, -46, 10, 46), DARKBROWN, radius=4)
    pen.poly([(-40, -46), (-8, -38), (-8, 54), (-40, 46)], BROWN)
    pen.circle(-14, 6, 4, YELLOW, outline=2)
    pen.poly([(2, -10), (26, -10), (26, -26), (50, 0), (26, 26), (26, 10), (2, 10)], GREEN)


def medical_cross(pen, colour=RED):
    pen.poly([(-12, -40), (12, -40), (12, -12), (40, -12), (40, 12), (12, 12), (12, 40),
              (-12, 40), (-12, 12), (-40, 12), (-40, -12), (-12, -12)], colour)


def steel_panel(pen):
    pen.rect((-46, -46, 46, 46), STEEL, radius=8)
