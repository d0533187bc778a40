"""Canvases that turn supersampled drawings into the game's 24-bit pictures.

A Sprite is a figure on the transparent key colour. It is drawn at four times its size and reduced;
each frame pixel is then either wholly figure or wholly key colour (no blended fringe), and the
figure's own colours are blended over the outline colour so its rim stays dark. A Backdrop is an
opaque picture (a screen background); any pixel that happens to equal the key colour is nudged off
it, so nothing in a background turns see-through.
"""

from PIL import Image, ImageChops, ImageFilter

from palette import GLOW, INK, KEY
from pen import Pen

SPRITE_SUPERSAMPLE = 4
BACKDROP_SUPERSAMPLE = 2
NUDGED_KEY = (201, 201, 201)


class Sprite:
    def __init__(self, width, height, supersample=SPRITE_SUPERSAMPLE):
        self.size = (width, height)
        self.s = supersample
        self.image = Image.new("RGBA", (width * supersample, height * supersample), (0, 0, 0, 0))

    def pen(self, ox=0.0, oy=0.0, scale=1.0, turn_degrees=0.0, outline=4.0):
        return Pen(self.image, self.s, ox, oy, scale, turn_degrees, outline)

    def finish(self):
        """The frame as RGB with hard edges against the key colour."""
        alpha = self.image.getchannel("A")
        over_ink = Image.new("RGB", self.image.size, INK)
        over_ink.paste(self.image.convert("RGB"), mask=alpha)
        colour = over_ink.resize(self.size, Image.BOX)
        solid = alpha.resize(self.size, Image.BOX).point(lambda a: 255 if a >= 128 else 0)
        frame = Image.new("RGB", self.size, KEY)
        frame.paste(colour, mask=solid)
        return unkey_inside(frame, solid)


class Backdrop:
    def __init__(self, width, height, background, supersample=BACKDROP_SUPERSAMPLE):
        self.size = (width, height)
        self.s = supersample
        self.image = Image.new("RGB", (width * supersample, height * supersample), background)

    def pen(self, ox=0.0, oy=0.0, scale=1.0, turn_degrees=0.0, outline=4.0):
        return Pen(self.image, self.s, ox, oy, scale, turn_degrees, outline)

    def paste_sprite(self, frame, x, y):
        """Puts a finished sprite frame on the backdrop at (x, y) in frame pixels."""
        big = frame.resize((frame.width * self.s, frame.height * self.s), Image.NEAREST)
        self.image.paste(big, (x * self.s, y * self.s), figure_mask(big))

    def finish(self):
        picture = self.image.resize(self.size, Image.BOX)
        return unkey_inside(picture, Image.new("L", self.size, 255))


def key_mask(frame):
    """255 where the frame has exactly the key colour."""
    difference = ImageChops.difference(frame, Image.new("RGB", frame.size, KEY))
    r, g, b = (band.point(lambda v: 255 if v == 0 else 0) for band in difference.split())
    return ImageChops.multiply(ImageChops.multiply(r, g), b)


def figure_mask(frame):
    """255 where the frame shows its figure, 0 on the key colour."""
    return ImageChops.invert(key_mask(frame))


def unkey_inside(frame, solid):
    """Nudges figure pixels that equal the key colour, so they stay visible."""
    frame.paste(NUDGED_KEY, mask=ImageChops.multiply(key_mask(frame), solid))
    return frame


def _grow(mask, radius):
    """The mask widened by about radius pixels, with rounded corners."""
    blurred = mask.filter(ImageFilter.GaussianBlur(radius / 2.5))
    return ImageChops.lighter(mask, blurred.point(lambda v: 255 if v >= 3 else 0))


def highlighted(frame, brighten=0.22):
    """The highlighted twin of a sprite frame: brighter colours inside a glowing ring.

    The ring (up to 5 pixels of glow and a 3-pixel dark rim) takes what margin the frame leaves
    around the figure; a figure with less than 4 pixels of margin has no room for it.
    """
    mask = figure_mask(frame)
    left, top, right, bottom = mask.getbbox()
    margin = min(left, top, frame.width - right, frame.height - bottom) - 2
    rim = 3 if margin >= 6 else 2
    ring = min(5, margin - rim)
    if ring < 1:
        raise ValueError("no room around the figure for its highlight")
    inner = _grow(mask, ring)
    outer = _grow(mask, ring + rim)
    result = Image.new("RGB", frame.size, KEY)
    result.paste(INK, mask=outer)
    result.paste(GLOW, mask=inner)
    result.paste(frame.point(lambda v: round(v + (255 - v) * brighten)), mask=mask)
    return unkey_inside(result, outer)
