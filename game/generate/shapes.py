"""Point lists for shapes that are not circles or boxes: stars, hearts and faces' little parts."""

import math

from palette import INK, PINK, RED, WHITE, YELLOW


def star_points(cx, cy, r, inner=0.48, points=5, turn=-90):
    result = []
    for i in range(points * 2):
        radius = r if i % 2 == 0 else r * inner
        a = math.radians(turn + 180 * i / points)
        result.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return result


def heart_points(cx, cy, size, steps=40):
    result = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        result.append((cx + x * size / 32, cy - y * size / 32))
    return result


def ouch_star(pen, cx, cy, r):
    """The bright star of an "owww": a yellow star with a smaller white one inside."""
    pen.poly(star_points(cx, cy, r), YELLOW, outline=4)
    pen.poly(star_points(cx, cy, r * 0.45), WHITE, outline=0)


def sparkle(pen, cx, cy, r):
    pen.poly(star_points(cx, cy, r, inner=0.3, points=4), YELLOW, outline=2.5)


def heart(pen, cx, cy, size, colour=RED):
    pen.poly(heart_points(cx, cy, size), colour, outline=3)


def eyes(pen, left, right, r, mood):
    """Two eyes: "open", "closed" (a gentle arc) or "squeeze" (the > < of a wince)."""
    for i, (x, y) in enumerate((left, right)):
        if mood == "open":
            pen.circle(x, y, r, INK, outline=0)
            pen.circle(x - r * 0.35, y - r * 0.35, r * 0.35, WHITE, outline=0)
        elif mood == "closed":
            pen.arc(x, y - r * 0.3, r, r * 0.8, 20, 160, width=3)
        else:
            side = 1 if i == 0 else -1
            pen.ink([(x - side * r, y - r), (x + side * r, y), (x - side * r, y + r)], width=3)


def cross_eyes(pen, cx, y, apart):
    """Two round eyes under brows pulled down in the middle: a cross little face's, centred on cx."""
    for side in (-1, 1):
        x = cx + side * apart
        pen.circle(x, y, 4.5, WHITE, outline=2)
        pen.circle(x, y + 1, 2, INK, outline=0)
        pen.ink([(x - side * 6, y - 8), (x + side * 4, y - 5)], width=3)


def mouth(pen, cx, cy, w, mood):
    """A mouth: "sad", "flat", "smile", "happy" (open with tongue) or "ow" (a small o)."""
    if mood == "sad":
        pen.arc(cx, cy + w * 0.5, w * 0.5, w * 0.35, 200, 340, width=3)
    elif mood == "flat":
        pen.arc(cx, cy - w * 0.4, w * 0.45, w * 0.4, 50, 130, width=3)
    elif mood == "smile":
        pen.arc(cx, cy - w * 0.3, w * 0.55, w * 0.5, 20, 160, width=3.5)
    elif mood == "happy":
        pen.poly([(cx - w * 0.55, cy - 2)] + [
            (cx + w * 0.55 * math.cos(math.radians(a)), cy - 2 + w * 0.6 * math.sin(math.radians(a)))
            for a in range(0, 181, 15)], (150, 40, 60), outline=3)
        pen.circle(cx, cy + w * 0.35, w * 0.22, PINK, outline=0)
    else:
        pen.circle(cx, cy + 2, w * 0.22, (150, 40, 60), outline=3)
