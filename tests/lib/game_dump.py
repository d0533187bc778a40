"""The game's object dump ("dump FILE", "dump -" of a headless script), read into named fields.

A dump lists the object trees of the current screen, the tool bar ("tools") and the cursors, one
object a line, indented two spaces a level: name, type, state ("-" for none), x, y, width, height,
visible or hidden, on or off. A line "# ..." after them tells what the parent was told that the game
could not save ("# not saved: settings (DialogMode.txt) in FOLDER"); there is none when nothing failed.
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class DumpRow:
    depth: int
    name: str
    type: str
    state: str
    x: int
    y: int
    width: int
    height: int
    visible: bool
    on: bool

    @staticmethod
    def parse(line):
        words = line.split()
        depth = (len(line) - len(line.lstrip(" "))) // 2
        x, y, width, height = map(int, words[3:7])
        return DumpRow(depth, words[0], words[1], words[2], x, y, width, height, words[7] == "visible",
                       words[8] == "on")

    @property
    def middle(self):
        return self.x + self.width // 2, self.y + self.height // 2


class Dump:
    def __init__(self, lines):
        self.rows = [DumpRow.parse(line) for line in lines if line.strip() and not line.startswith("#")]
        self.notices = [line[2:].rstrip("\n") for line in lines if line.startswith("# ")]

    @property
    def screen(self):
        """The current screen's name: the first tree's."""
        return self.rows[0].name if self.rows else ""

    def tree(self, screen):
        """The rows of one top-level tree: the current screen's, "tools" or "cursors"."""
        result, inside = [], False
        for row in self.rows:
            if row.depth == 0:
                inside = row.name == screen
            if inside:
                result.append(row)
        return result

    def find(self, name):
        """The first visible object of that name, or None."""
        return next((row for row in self.rows if row.name == name and row.visible), None)

    def cells(self, play_area_type):
        """The visible cells (the children) of the play areas of that type, such as "playareabobbler"."""
        result, inside = [], False
        for row in self.rows:
            if row.depth == 1:
                inside = row.type == play_area_type
            elif row.depth == 2 and inside and row.visible:
                result.append(row)
        return result
