"""The launch windows' button pictures: 270 x 100 glossy plates with their captions and the 32 x 32
title-bar icons (minimize: a bar; beep: two overlapping windows; close: a cross), each with its
highlighted twin NAMEhi. They belong to the program: the build writes them into "dialogs" beside the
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


def _font(size):
    for path in FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def _shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def plate(colour, lines, lit):
    s = SUPERSAMPLE
    w, h = PLATE_SIZE
    image = Image.new("RGB", (w * s, h * s), DIALOG_BACKGROUND)
    draw = ImageDraw.Draw(image)
    face = lighten(colour, 0.3) if lit else colour
    if lit:
        draw.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius=30 * s, fill=(255, 236, 70))
    inset = 4 * s
    draw.rounded_rectangle((inset, inset, w * s - inset, h * s - inset), radius=26 * s, fill=DIALOG_TEXT)
    inner = inset + 3 * s
    box = (inner, inner, w * s - inner, h * s - inner)
    # A vertical gradient from light to the face colour, then a gloss over the upper half.
    gradient = Image.new("RGB", (1, box[3] - box[1]))
    for y in range(gradient.height):
        t = y / max(1, gradient.height - 1)
        gradient.putpixel((0, y), _shade(lighten(face, 0.35), 1 - 0.25 * t))
    gradient = gradient.resize((box[2] - box[0], box[3] - box[1]))
    mask = Image.new("L", gradient.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, mask.width - 1, mask.height - 1), radius=22 * s, fill=255)
    image.paste(gradient, box[:2], mask)
    gloss = Image.new("L", gradient.size, 0)
    ImageDraw.Draw(gloss).rounded_rectangle((8 * s, 3 * s, mask.width - 8 * s, mask.height // 2),
                                            radius=18 * s, fill=90)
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
    return image.resize(PLATE_SIZE, Image.BOX)


def icon(kind, lit):
    s = SUPERSAMPLE
    n = ICON_SIZE * s
    image = Image.new("RGB", (n, n), DIALOG_BACKGROUND)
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
    else:
        draw.line((9 * s, 9 * s, 23 * s, 23 * s), fill=(200, 30, 40), width=4 * s)
        draw.line((23 * s, 9 * s, 9 * s, 23 * s), fill=(200, 30, 40), width=4 * s)
    return image.resize((ICON_SIZE, ICON_SIZE), Image.BOX)


def pictures():
    """{file name: picture} of every button picture."""
    result = {}
    for name, (colour, lines) in PLATES.items():
        result[name + ".bmp"] = plate(colour, lines, False)
        result[name + "hi.bmp"] = plate(colour, lines, True)
    for kind in ("minimize", "beep", "close"):
        result[kind + ".bmp"] = icon(kind, False)
        result[kind + "hi.bmp"] = icon(kind, True)
    return result


def write(out_dir):
    folder = os.path.join(out_dir, "dialogs")
    os.makedirs(folder, exist_ok=True)
    for name, picture in pictures().items():
        picture.save(os.path.join(folder, name), "BMP")
