"""Sprite sheets and their frames files.

A Sheet gathers named frames, lays them out in rows on one picture and knows, for every frame,
its rectangle, its position codes and its click regions. From that it writes the engine's frames
file (nine-line records) and one region file per distinct region layout, all with CR LF line ends
and game paths (backslash-separated, from the game directory).
"""

from dataclasses import dataclass, field

from PIL import Image, ImageChops, ImageFilter

from canvas import figure_mask, key_mask
from palette import KEY

GAP = 2
MIN_EDGE_DISTANCE = 40


@dataclass
class Frame:
    name: str
    image: Image.Image
    regions: list = field(default_factory=list)   # (name, x1, y1, x2, y2) in frame pixels
    xcode: str = "stable"
    ycode: str = "stable"
    x: int = 0
    y: int = 0
    region_file: str = "nothing"
    cut_out: bool = False     # a rectangle cut from a larger drawing: may fill its frame

    @property
    def width(self):
        return self.image.width

    @property
    def height(self):
        return self.image.height


def whole(name, image):
    """One region covering a frame, edges included."""
    return [(name, 0, 0, image.width, image.height)]


class Sheet:
    """A picture at a game path together with its frames. Backdrops are sheets with one frame."""

    def __init__(self, game_path, max_width=1024, opaque=False, frames_file=True):
        self.game_path = game_path
        self.max_width = max_width
        self.opaque = opaque
        self.has_frames_file = frames_file
        self.frames = []

    def add(self, name, image, regions=None, xcode="stable", ycode="stable", cut_out=False):
        if any(f.name.lower() == name.lower() for f in self.frames):
            raise ValueError(f"{self.game_path}: frame {name} added twice")
        frame = Frame(name, image, list(regions or []), xcode, ycode, cut_out=cut_out)
        self.frames.append(frame)
        return frame

    # --- layout ------------------------------------------------------------------------------
    def picture(self):
        x = y = row_height = 0
        for frame in self.frames:
            if x and x + frame.width > self.max_width:
                x, y, row_height = 0, y + row_height + GAP, 0
            frame.x, frame.y = x, y
            x += frame.width + GAP
            row_height = max(row_height, frame.height)
        width = max(f.x + f.width for f in self.frames)
        height = max(f.y + f.height for f in self.frames)
        picture = Image.new("RGB", (width, height), KEY)
        for frame in self.frames:
            picture.paste(frame.image, (frame.x, frame.y))
        return picture

    # --- text files --------------------------------------------------------------------------
    def directory(self):
        return self.game_path.rsplit("\\", 1)[0]

    def frames_path(self):
        stem = self.game_path.rsplit("\\", 1)[1].rsplit(".", 1)[0]
        return f"{self.directory()}\\{stem}frames.txt"

    def frames_text(self):
        lines = []
        for f in self.frames:
            lines += [f.name, f.region_file, f.xcode, f.ycode, str(f.x), str(f.y), str(f.width),
                      str(f.height), "-"]
        return crlf(lines)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def region_text(regions):
    lines = []
    for name, x1, y1, x2, y2 in regions:
        lines += [name, str(x1), str(y1), str(x2), str(y2)]
    return crlf(lines)


def assign_region_files(sheets):
    """Gives every frame with regions a region file; equal layouts in one directory share a file.

    Returns {game path: file text}.
    """
    files = {}
    for sheet in sheets:
        for frame in sheet.frames:
            if not frame.regions:
                continue
            text = region_text(frame.regions)
            stem = f"{sheet.directory()}\\{''.join(r[0] for r in frame.regions)}region"
            path = f"{stem}.txt"
            if files.get(path, text) != text:
                path = f"{stem}{frame.width}x{frame.height}.txt"
            if files.get(path, text) != text:
                path = f"{stem}{frame.name}.txt"
            files[path] = text
            frame.region_file = path
    return files


# --- checks ------------------------------------------------------------------------------------
def check_sheet(sheet, picture):
    """Problems with a laid-out sheet, as readable lines (empty when all is well)."""
    problems = []
    for f in sheet.frames:
        if f.x < 0 or f.y < 0 or f.x + f.width > picture.width or f.y + f.height > picture.height:
            problems.append(f"{sheet.game_path}: frame {f.name} lies outside the picture")
        for name, x1, y1, x2, y2 in f.regions:
            if not (0 <= x1 <= x2 <= f.width and 0 <= y1 <= y2 <= f.height):
                problems.append(f"{sheet.game_path}: region {name} of {f.name} leaves its frame")
        if f.xcode.replace(" ", "").lower() == "stable+0":
            problems.append(f"{sheet.game_path}: frame {f.name} has the X code stable+0")
        problems += _edge_problems(sheet, f)
    return problems


def _edge_problems(sheet, frame):
    image = frame.image
    if sheet.opaque:
        if key_mask(image).getbbox():
            return [f"{sheet.game_path}: backdrop {frame.name} holds the transparent colour"]
        return []
    # Figure pixels beside a transparent pixel (or on the frame's border) must be far from the key.
    padded = Image.new("RGB", (image.width + 2, image.height + 2), KEY)
    padded.paste(image, (1, 1))
    keys = key_mask(padded).filter(ImageFilter.MaxFilter(3))
    edge = ImageChops.multiply(keys, figure_mask(padded))
    difference = ImageChops.difference(padded, Image.new("RGB", padded.size, KEY))
    r, g, b = difference.split()
    close = ImageChops.lighter(ImageChops.lighter(r, g), b).point(
        lambda v: 255 if v < MIN_EDGE_DISTANCE else 0)
    bad = ImageChops.multiply(edge, close).getbbox()
    if bad:
        return [f"{sheet.game_path}: frame {frame.name} has a grey fringe near {bad[:2]}"]
    figure = figure_mask(image).getbbox()
    if not figure:
        return [f"{sheet.game_path}: frame {frame.name} is empty"]
    if not frame.cut_out and (figure[0] == 0 or figure[1] == 0 or figure[2] == image.width
                              or figure[3] == image.height):
        return [f"{sheet.game_path}: frame {frame.name} is cut by its frame's edge"]
    return []
