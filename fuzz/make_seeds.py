#!/usr/bin/python3
"""Makes the seed corpora of the fuzz targets from the game's data and the test fixtures.

Usage: make_seeds.py --out DIR [TARGET...]   (one folder per target below DIR; all targets by default)

The file-reading targets take bundles: a line "=== PATH" starts a file, whose content runs to the
next such line. An object's bundle holds its header first, then every file its lines name, followed
from file to file; pictures are replaced by a tiny bitmap so that the loaders that measure them run.
The stored seeds of fuzz/seeds/ (a saved game of a real playthrough, among others) are added too.
"""
import argparse
import hashlib
import io
import pathlib
import re

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
GAME_DIRS = [ROOT / "game" / "data"] + sorted(p for p in (ROOT / "tests" / "fixtures").iterdir() if (p / "Info").is_dir())
MAX_BUNDLE = 48 * 1024
# A seed up to this size keeps a run of the file-reading targets within a millisecond or so.
SMALL_BUNDLE = 4 * 1024
PATH_LINE = re.compile(r"(<[A-Za-z]+>\\|\\)[^\r\n]*\.(txt|bmp|jpg|gif|wma|wav)", re.IGNORECASE)


def tiny_bmp():
    from PIL import Image
    picture = Image.new("RGB", (4, 4), (200, 200, 200))
    picture.putpixel((1, 1), (10, 120, 30))
    out = io.BytesIO()
    picture.save(out, "BMP")
    return out.getvalue()


class GameDir:
    """Case-insensitive lookups of game paths in one game directory."""

    def __init__(self, root):
        self.root = root
        self.files = {str(p.relative_to(root)).lower(): p for p in root.rglob("*") if p.is_file()}

    def find(self, game_path):
        key = game_path.replace("\\", "/").strip("/").lower()
        parts = []
        for part in key.split("/"):
            if part == "..":
                if parts:
                    parts.pop()
            elif part not in ("", "."):
                parts.append(part)
        return "/".join(parts) if "/".join(parts) in self.files else None

    def text(self, key):
        return self.files[key].read_bytes()


def candidates(line, file_key):
    """The game paths a data line may name, with the directory macros tried against the file's folder."""
    match = PATH_LINE.search(line)
    if not match:
        return []
    path = match.group(0)
    folder = file_key.rsplit("/", 1)[0] if "/" in file_key else ""
    parent = folder.rsplit("/", 1)[0] if "/" in folder else ""
    for macro, folder_for in (("GlobalDirectory", "info/globalreferences"), ("CurrentDirectory", folder),
                              ("PreviousDirectory", parent)):
        path = re.sub("<" + macro + r">\\", lambda _: folder_for + "/", path, flags=re.IGNORECASE)
    if "<" in path:
        return []
    return [path, re.sub(r"\.wav$", ".wma", path, flags=re.IGNORECASE)]


def closure(game, first_key, into_headers=True):
    """The files reached from first_key by the paths in its lines, first_key first; without
    into_headers, the headers of other objects are not followed (nor kept)."""
    order, seen, queue = [], {first_key}, [first_key]
    while queue:
        key = queue.pop(0)
        if key != first_key and not into_headers and key.endswith(".txt") and is_header(game.text(key)):
            continue
        order.append(key)
        if not key.endswith(".txt"):
            continue
        for line in game.text(key).decode("latin-1").splitlines():
            for path in candidates(line, key):
                found = game.find(path)
                if path.lower().endswith(".bmp") and not found:
                    found = "bmp:" + path.replace("\\", "/").strip("/")
                if found and found not in seen:
                    seen.add(found)
                    queue.append(found)
    return order


RECORD_LINES = {"globalsoundstates.txt": 4, "globalscriptstates.txt": 3, "globalpictures.txt": 3}


def records(text, lines):
    """The records of a registry file, lines lines each (blank lines between them dropped)."""
    rows = [l for l in text.splitlines(keepends=True) if l.strip()]
    return [b"".join(rows[i:i + lines]) for i in range(0, len(rows), lines)]


def closure_of_text(game, key, text):
    """closure() of a file of path key holding text in place of its own content."""
    saved = game.text
    game.text = lambda k: text if k == key else saved(k)
    try:
        return closure(game, key)
    finally:
        game.text = saved


def bundle(game, keys, bmp):
    out = bytearray()
    for key in keys:
        if key.startswith("bmp:"):
            out += b"=== " + key[4:].encode("latin-1") + b"\n" + bmp + b"\n"
        elif key.endswith((".txt",)):
            out += b"=== " + str(game.files[key].relative_to(game.root)).encode("latin-1") + b"\n" + game.text(key)
        elif key.endswith(".bmp") and game.files[key].stat().st_size <= 4096:
            out += b"=== " + str(game.files[key].relative_to(game.root)).encode("latin-1") + b"\n" + game.text(key) + b"\n"
    return bytes(out)


def is_header(text):
    lines = text.decode("latin-1").splitlines()
    return len(lines) >= 8 and all(re.fullmatch(r"\s*-?\d+\s*", l) for l in lines[2:6])


def is_script(text):
    first = next((l.strip() for l in text.decode("latin-1").splitlines() if l.strip()), "")
    return first.lower() == "begin"


def seeds_script(game, bmp):
    for key in game.files:
        if key.endswith(".txt") and is_script(game.text(key)):
            yield b"handmouseclick\n" + game.text(key)


def seeds_object_files(game, bmp):
    # Each object with its own files, its children left out: a run is quick and reaches every kind's
    # loader; an object with its children too while that stays small, so that nesting is reached.
    for key in game.files:
        if key.endswith(".txt") and is_header(game.text(key)):
            yield bundle(game, closure(game, key, into_headers=False), bmp)
            whole = bundle(game, closure(game, key), bmp)
            if len(whole) <= SMALL_BUNDLE:
                yield whole


def seeds_registries(game, bmp):
    names = ["globalsoundstates.txt", "globalscriptstates.txt", "globalpictures.txt", "globalgameobjects.txt",
             "globalhotspotobjects.txt"]
    keys = [k for k in (game.find("Info/" + n) for n in names) if k]
    # Each registry alone with one record at a time (and what the record names), so that a run is
    # quick and still reaches each loader; a registry whole too while that stays small.
    for key in keys:
        whole = bundle(game, closure(game, key), bmp)
        if len(whole) <= SMALL_BUNDLE:
            yield whole
        for record in records(game.text(key), 1 if "objects" in key else RECORD_LINES[key.rsplit("/", 1)[1]]):
            single = b"=== " + str(game.files[key].relative_to(game.root)).encode("latin-1") + b"\n" + record
            yield single + bundle(game, closure_of_text(game, key, record)[1:], bmp)


def seeds_settings(game, bmp):
    if game.root != GAME_DIRS[0]:
        return
    files = {
        "GameRunning.txt": ["On", "Off", "on"], "GameMode.txt": ["Normal", "Safe", "safe"],
        "DifficultyLevel.txt": ["Easy", "Normal", "Hard", "hard"], "Personalize.txt": ["On", "Off"],
        "GraphicsMode.txt": ["16", "32"],
    }
    for i in range(4):
        out = b""
        for name, values in files.items():
            out += b"=== " + name.encode() + b"\r\n" + values[i % len(values)].encode() + b"\r\n"
        yield out


def seeds_saved_game(game, bmp):
    return iter(())


def seeds_picture(game, bmp):
    if game.root != GAME_DIRS[0]:
        return
    from PIL import Image
    picture = Image.new("RGB", (9, 5), (200, 200, 200))
    for x in range(9):
        picture.putpixel((x, x % 5), (x * 25, 255 - x * 25, 40))
    for mode, kind, options in [("RGB", "BMP", {}), ("P", "BMP", {}), ("1", "BMP", {}), ("L", "BMP", {}),
                                ("RGBA", "BMP", {}), ("RGB", "JPEG", {"quality": 60}), ("P", "GIF", {}),
                                ("RGB", "JPEG", {"progressive": True})]:
        out = io.BytesIO()
        picture.convert(mode).save(out, kind, **options)
        yield out.getvalue()
    for path in sorted((ROOT / "tests" / "fixtures").rglob("*")):
        if path.suffix.lower() in (".bmp", ".jpg", ".gif") and path.stat().st_size <= 64 * 1024:
            yield path.read_bytes()


def first_line(text):
    return next(iter(text.decode("latin-1").splitlines()), "").strip().lower()


# What happens in a subgame once it is switched on: a start, ticks, clicks about the field and moves
# of the pointer; the point system's messages.
SUBGAME_PLAYS = [
    b"startgame\ntick 600\nclick 400 300\nmove 150 535\ntick 300\nclick 150 100\nclick 620 250\n"
    b"tick 900\nselectcell3\nacceptedcell\nreplaygame\nrestartgame\ntick 600\nstopgame\n",
    b"addclass_hits\naddpoints_hits_1_misses_2\nremovepoints_hits_3\naddpoints_hits_32767\naddclass\n"
    b"startgame\ntick 200\nclick 300 200\ntick 200\n",
]


def subgame_files(game, key):
    """The files a subgame screen reads: what its lines name, the cells' data files beside it that the
    play areas find by name (and what they name), and the shooter's formation file."""
    folder = key.rsplit("/", 1)[0]
    extra = [k for k in sorted(game.files) if k.rsplit("/", 1)[0] == folder and k.endswith(".txt")]
    formation = game.find("Info/shooterdata.txt")
    keys = closure(game, key)
    for more in extra + ([formation] if formation else []):
        keys += [k for k in closure(game, more) if k not in keys]
    return keys


def big_formation(points):
    return b"=== Info/shooterdata.txt\n" + b"10 20 " * points + b"*\n"


def seeds_subgames(game, bmp):
    # Each subgame screen whole with each play; the robot shooter again with a formation past the
    # most a formation may hold; each point system alone with its messages.
    for key in sorted(game.files):
        if not key.endswith(".txt"):
            continue
        text = game.text(key)
        if is_header(text) and first_line(text) == "subgame":
            whole = bundle(game, subgame_files(game, key), bmp)
            for play in SUBGAME_PLAYS:
                yield whole + b"=== play\n" + play
            if "shooter" in key:
                yield whole + big_formation(1001) + b"=== play\n" + SUBGAME_PLAYS[0]
        elif is_header(text) and first_line(text) == "pointsystem":
            yield bundle(game, closure(game, key), bmp) + b"=== play\n" + SUBGAME_PLAYS[1]


TARGETS = {
    "script": seeds_script, "object_files": seeds_object_files, "registries": seeds_registries,
    "saved_game": seeds_saved_game, "settings": seeds_settings, "picture": seeds_picture,
    "subgames": seeds_subgames,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("targets", nargs="*", default=list(TARGETS))
    args = parser.parse_args()
    bmp = tiny_bmp()
    games = [GameDir(d) for d in GAME_DIRS]
    for target in args.targets:
        folder = args.out / target
        folder.mkdir(parents=True, exist_ok=True)
        made = 0
        seeds = [s for game in games for s in TARGETS[target](game, bmp)]
        stored = HERE / "seeds" / target
        if stored.is_dir():
            seeds += [p.read_bytes() for p in sorted(stored.iterdir()) if p.is_file()]
        for seed in seeds:
            if len(seed) > MAX_BUNDLE:
                continue
            (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
            made += 1
        print(f"{target}: {made} seeds")


if __name__ == "__main__":
    main()
