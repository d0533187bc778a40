"""Drawing with thick dark outlines on a supersampled picture.

A Pen draws in "frame pixels" (the size the picture has in the game) onto an image that is
`supersample` times larger, through an optional move, scale and turn, so a figure can be drawn once
and reused as a big picture, an icon or a cursor. Every filled shape gets an INK outline centred on
its edge; the outline width is given in frame pixels and does not shrink with the scale, so small
copies stay bold.
"""

import math

from PIL import ImageDraw

from palette import INK


class Pen:
    def __init__(self, image, supersample, ox=0.0, oy=0.0, scale=1.0, turn_degrees=0.0, outline=4.0):
        self.draw = ImageDraw.Draw(image)
        self.s = supersample
        self.ox, self.oy, self.k = ox, oy, scale
        self.turn = math.radians(turn_degrees)
        self.outline = outline

    def moved(self, dx=0.0, dy=0.0, scale=1.0, turn_degrees=0.0, outline=None):
        """A pen whose origin is (dx, dy) in this pen's coordinates, scaled and turned further."""
        x, y = self._frame_point(dx, dy)
        pen = Pen.__new__(Pen)
        pen.draw, pen.s = self.draw, self.s
        pen.ox, pen.oy, pen.k = x, y, self.k * scale
        pen.turn = self.turn + math.radians(turn_degrees)
        pen.outline = self.outline if outline is None else outline
        return pen

    # --- coordinates -------------------------------------------------------------------------
    def _frame_point(self, x, y):
        c, s = math.cos(self.turn), math.sin(self.turn)
        return self.ox + (x * c - y * s) * self.k, self.oy + (x * s + y * c) * self.k

    def _p(self, x, y):
        fx, fy = self._frame_point(x, y)
        return fx * self.s, fy * self.s

    def _len(self, length):
        return length * self.k * self.s

    def _ol(self, width=None):
        return (self.outline if width is None else width) * self.s

    def _dot(self, centre, radius, colour):
        x, y = centre
        self.draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=colour)

    # --- shapes ------------------------------------------------------------------------------
    def circle(self, cx, cy, r, fill, outline=None):
        x, y = self._p(cx, cy)
        rr = self._len(r)
        ol = self._ol(outline)
        if ol > 0:
            self._dot((x, y), rr + ol / 2, INK)
        self._dot((x, y), max(rr - ol / 2, 0.5), fill)

    def ellipse(self, box, fill, outline=None):
        """An axis-aligned ellipse; the pen must not be turned."""
        x1, y1 = self._p(box[0], box[1])
        x2, y2 = self._p(box[2], box[3])
        ol = self._ol(outline)
        if ol > 0:
            self.draw.ellipse((x1 - ol / 2, y1 - ol / 2, x2 + ol / 2, y2 + ol / 2), fill=INK)
        self.draw.ellipse((x1 + ol / 2, y1 + ol / 2, x2 - ol / 2, y2 - ol / 2), fill=fill)

    def rect(self, box, fill, radius=0.0, outline=None):
        """An axis-aligned rectangle with rounded corners; the pen must not be turned."""
        x1, y1 = self._p(box[0], box[1])
        x2, y2 = self._p(box[2], box[3])
        rr = self._len(radius)
        ol = self._ol(outline)
        if ol > 0:
            self.draw.rounded_rectangle((x1 - ol / 2, y1 - ol / 2, x2 + ol / 2, y2 + ol / 2),
                                        radius=rr + ol / 2, fill=INK)
        self.draw.rounded_rectangle((x1 + ol / 2, y1 + ol / 2, x2 - ol / 2, y2 - ol / 2),
                                    radius=max(rr - ol / 2, 0), fill=fill)

    def poly(self, points, fill, outline=None):
        pts = [self._p(x, y) for x, y in points]
        self.draw.polygon(pts, fill=fill)
        ol = self._ol(outline)
        if ol > 0:
            self._stroke(pts + [pts[0]], ol, INK)

    def line(self, points, width, fill, outline=None):
        """A thick line with round ends and joints, outlined."""
        pts = [self._p(x, y) for x, y in points]
        w = self._len(width)
        ol = self._ol(outline)
        if ol > 0:
            self._stroke(pts, w + 2 * ol, INK)
        self._stroke(pts, w, fill)

    def ink(self, points, width=None, colour=INK):
        """A bare line (no outline) such as a smile, a seam or a crease; width in frame pixels."""
        pts = [self._p(x, y) for x, y in points]
        self._stroke(pts, self._ol(width), colour)

    def arc(self, cx, cy, rx, ry, start, end, width=None, colour=INK, steps=24):
        """A bare elliptical arc; angles in degrees, 0 = right, 90 = down."""
        pts = []
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.ink(pts, width, colour)

    def _stroke(self, pts, width, colour):
        if len(pts) > 1:
            self.draw.line(pts, fill=colour, width=max(int(round(width)), 1), joint="curve")
        for p in pts:
            self._dot(p, width / 2, colour)
