#!/usr/bin/python3
"""Draws the program's icon (a white disc with a blue rim and a red cross) in the desktop's sizes.

    make_icon.py --out DIR [--stamp FILE]    writes DIR/hicolor/NxN/apps/org.tovrik.Tovrik.png

The design is the one the game window shows as its icon, drawn on a 32-unit grid, here scaled and
smoothed so that it stays crisp from a menu's 16 pixels to a launcher's 256.
"""

import argparse
import os

from PIL import Image, ImageDraw

ICON_NAME = "org.tovrik.Tovrik"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
RIM, DISC, CROSS = (30, 60, 200, 255), (255, 255, 255, 255), (220, 30, 30, 255)
OVERSAMPLE = 8


def icon(size):
    unit = size * OVERSAMPLE / 32
    big = Image.new("RGBA", (size * OVERSAMPLE,) * 2, (0, 0, 0, 0))
    pen = ImageDraw.Draw(big)
    centre = 16 * unit

    def disc(radius, colour):
        pen.ellipse([centre - radius * unit, centre - radius * unit,
                     centre + radius * unit, centre + radius * unit], fill=colour)

    def box(x, y, width, height):
        pen.rectangle([x * unit, y * unit, (x + width) * unit - 1, (y + height) * unit - 1], fill=CROSS)

    disc(16, RIM)
    disc(13, DISC)
    box(13, 6, 6, 20)
    box(6, 13, 20, 6)
    return big.resize((size, size), Image.LANCZOS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, help="icon theme directory to write into")
    parser.add_argument("--stamp", help="file to touch when everything was written")
    args = parser.parse_args()
    for size in SIZES:
        folder = os.path.join(args.out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        icon(size).save(os.path.join(folder, ICON_NAME + ".png"), "PNG")
    if args.stamp:
        with open(args.stamp, "wb"):
            pass
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
