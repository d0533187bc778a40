#!/usr/bin/python3
# Draws the example game's one picture, Info/GlobalReferences/sheet.bmp: every frame of the game side by side
# on a sheet, the parts meant to be cut out in the transparent grey RGB(200, 200, 200).
# Run it again after changing a frame here and in Info/GlobalReferences/frames.txt.
import os
import struct

WIDTH, HEIGHT = 200, 100
GREY, GREEN, BROWN, DARK, YELLOW, BLUE, RED, WHITE = range(8)
PALETTE = [(200, 200, 200), (60, 170, 80), (140, 90, 40), (50, 50, 60), (250, 210, 40), (70, 110, 220),
           (210, 60, 50), (250, 250, 250)]
pixels = [[GREY] * WIDTH for _ in range(HEIGHT)]


def rect(x, y, w, h, colour):
    for row in range(y, y + h):
        for col in range(x, x + w):
            pixels[row][col] = colour


rect(0, 0, 80, 40, GREEN)          # button: a green plate with a white arrow
rect(30, 12, 20, 16, WHITE)
rect(80 + 17, 12, 6, 28, BROWN)    # hammer: a handle and a head on grey
rect(80 + 6, 4, 28, 10, DARK)
rect(120 + 5, 5, 10, 10, YELLOW)   # hand cursor: a yellow dot
rect(140 + 3, 8, 14, 4, DARK)      # hammer cursor: a small hammer
rect(140 + 8, 8, 4, 12, BROWN)
rect(160, 0, 40, 60, BLUE)         # doctor
rect(170, 10, 20, 14, WHITE)
rect(0, 40, 80, 60, RED)           # broken doghouse: a hole in the roof
rect(25, 40, 30, 15, GREY)
rect(30, 70, 20, 30, DARK)
rect(80, 40, 80, 60, RED)          # mended doghouse
rect(110, 70, 20, 30, DARK)


def write_bmp(path):
    row_bytes = (WIDTH + 3) // 4 * 4
    palette = b''.join(bytes([b, g, r, 0]) for r, g, b in PALETTE) + bytes(4 * (256 - len(PALETTE)))
    rows = b''.join(bytes(pixels[y]) + bytes(row_bytes - WIDTH) for y in reversed(range(HEIGHT)))
    offset = 14 + 40 + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(path, 'wb') as out:
        out.write(header + info + palette + rows)


write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'Info', 'GlobalReferences', 'sheet.bmp'))
