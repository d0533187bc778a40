"""The launch windows' button pictures: 270 x 100 glossy plates with their captions and the 32 x 32
title-bar icons (minimize: a bar; beep: two overlapping windows; close: a cross), each with its
highlighted twin NAMEhi. The photo wizard's windows are black: their smaller plates, arrows and
title-bar icons ("stage" + name) are drawn on black. They belong to the program: the build writes them into "dialogs" beside the
executable, not into the game's data. The window copies them opaque, so they are drawn on the
windows' own background colour.
"""

import os

from PIL import Image, ImageDraw, ImageFont

from palette import BLUE, GREEN, ORANGE, PURPLE, WHITE, lighten

DIALOG_BACKGROUND = (255, 192, 128)
DIALOG_TEXT = (0, 0, 128)
PLATE_SIZE = (270, 100)
ICON_SIZE = 32
SUPERSAMPLE = 4
FONT_FILES = ("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# name: (colour, caption lines as (text, size in pixels))
PLATES = {
    "playgame": (GREEN, [("Play Game", 34)]),
    "getnow": (ORANGE, [("Get Now", 34)]),
    "personalize": (PURPLE, [("Personalize The Game", 22), ("(Add Your Child's Picture", 14),
                             ("To The Game)", 14)]),
    "options": (BLUE, [("Game Options", 30)]),
    "ok": (GREEN, [("Ok", 40)]),
}

STAGE_BACKGROUND = (0, 0, 0)
# name: (colour, caption lines, size)
STAGE_PLATES = {
    "previous": (BLUE, [("Previous Stage", 17)], (150, 44)),
    "next": (GREEN, [("Next Stage", 19)], (150, 44)),
    "select": (PURPLE, [("Select a Picture", 18)], (180, 44)),
    "undo": (ORANGE, [("Undo Line", 19)], (150, 44)),
    "clear": (ORANGE, [("Clear All Lines", 17)], (150, 44)),
    "done": (GREEN, [("Done", 24)], (150, 44)),
}
ARROW_SIDE = 36


def _font(size):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def _shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def plate(colour, lines, lit, plate_size=PLATE_SIZE, background=DIALOG_BACKGROUND):
    s = SUPERSAMPLE
    w, h = plate_size
    k = h / PLATE_SIZE[1]  # corners and insets shrink with the plate
    image = Image.new("RGB", (w * s, h * s), background)
    draw = ImageDraw.Draw(image)
    face = lighten(colour, 0.3) if lit else colour
    if lit:
        draw.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=round(30 * k * s), fill=(255, 236, 70))
    inset = max(2, round(4 * k)) * s
    draw.rounded_rectangle((inset, inset, w * s - inset, h * s - inset), radius=round(26 * k * s), fill=DIALOG_TEXT)
    inner = inset + 3 * s
    box = (inner, inner, w * s - inner, h * s - inner)
    # A vertical gradient from light to the face colour, then a gloss over the upper half.
    gradient = Image.new("RGB", (1, box[3] - box[1]))
    for y in range(gradient.height):
        t = y / max(1, gradient.height - 1)
        gradient.putpixel((0, y), _shade(lighten(face, 0.35), 1 - 0.25 * t))
    gradient = gradient.resize((box[2] - box[0], box[3] - box[1]))
    mask = Image.new("L", gradient.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, mask.width - 1, mask.height - 1), radius=round(22 * k * s), fill=255)
    image.paste(gradient, box[:2], mask)
    gloss = Image.new("L", gradient.size, 0)
    ImageDraw.Draw(gloss).rounded_rectangle((8 * s, 3 * s, mask.width - 8 * s, mask.height // 2),
                                            radius=round(18 * k * s), fill=90)
    image.paste(WHITE, box[:2], gloss)
    total = sum(size for _, size in lines) * s + 4 * s * (len(lines) - 1)
    y = (h * s - total) // 2
    for text, size in lines:
        font = _font(size * s)
        left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
        x = (w * s - (right - left)) // 2 - left
        draw.text((x + 2 * s, y - top + 2 * s), text, font=font, fill=DIALOG_TEXT)
        draw.text((x, y - top), text, font=font, fill=WHITE)
        y += size * s + 4 * s
    return image.resize(plate_size, Image.BOX)


def _triangle(kind, n, s):
    """The points of an arrow head in an n-pixel square (supersampled by s) pointing kind's way."""
    c, r = n // 2, 9 * s
    return {"up": [(c, c - r), (c - r, c + r // 2), (c + r, c + r // 2)],
            "down": [(c, c + r), (c - r, c - r // 2), (c + r, c - r // 2)],
            "left": [(c - r, c), (c + r // 2, c - r), (c + r // 2, c + r)],
            "right": [(c + r, c), (c - r // 2, c - r), (c - r // 2, c + r)]}[kind]


def icon(kind, lit, side=ICON_SIZE, background=DIALOG_BACKGROUND):
    s = SUPERSAMPLE
    n = side * s
    image = Image.new("RGB", (n, n), background)
    draw = ImageDraw.Draw(image)
    face = (255, 236, 70) if lit else (255, 244, 226)
    draw.rounded_rectangle((1 * s, 1 * s, n - 1 * s, n - 1 * s), radius=7 * s, fill=DIALOG_TEXT)
    draw.rounded_rectangle((3 * s, 3 * s, n - 3 * s, n - 3 * s), radius=5 * s, fill=face)
    ink = DIALOG_TEXT
    if kind == "minimize":
        draw.rectangle((9 * s, 20 * s, 23 * s, 24 * s), fill=ink)
    elif kind == "beep":
        for x, y in ((12, 8), (8, 13)):
            draw.rectangle((x * s, y * s, (x + 12) * s, (y + 10) * s), fill=face, outline=ink, width=2 * s)
            draw.rectangle((x * s, y * s, (x + 12) * s, (y + 3) * s), fill=ink)
    elif kind == "close":
        draw.line((9 * s, 9 * s, 23 * s, 23 * s), fill=(200, 30, 40), width=4 * s)
        draw.line((23 * s, 9 * s, 9 * s, 23 * s), fill=(200, 30, 40), width=4 * s)
    else:
        draw.polygon(_triangle(kind, n, s), fill=ink)
    return image.resize((side, side), Image.BOX)


def pictures():
    """{file name: picture} of every button picture."""
    result = {}
    for name, (colour, lines) in PLATES.items():
        result[name + ".bmp"] = plate(colour, lines, False)
        result[name + "hi.bmp"] = plate(colour, lines, True)
    for kind in ("minimize", "beep", "close"):
        result[kind + ".bmp"] = icon(kind, False)
        result[kind + "hi.bmp"] = icon(kind, True)
        for lit, suffix in ((False, ".bmp"), (True, "hi.bmp")):
            result["stage" + kind + suffix] = icon(kind, lit, background=STAGE_BACKGROUND)
    for name, (colour, lines, size) in STAGE_PLATES.items():
        result["stage" + name + ".bmp"] = plate(colour, lines, False, size, STAGE_BACKGROUND)
        result["stage" + name + "hi.bmp"] = plate(colour, lines, True, size, STAGE_BACKGROUND)
    for kind in ("up", "left", "right", "down"):
        for lit, suffix in ((False, ".bmp"), (True, "hi.bmp")):
            result["stage" + kind + suffix] = icon(kind, lit, ARROW_SIDE, STAGE_BACKGROUND)
    return result


def write(out_dir):
    folder = os.path.join(out_dir, "dialogs")
    os.makedirs(folder, exist_ok=True)
    for name, picture in pictures().items():
        picture.save(os.path.join(folder, name), "BMP")
