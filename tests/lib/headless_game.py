"""The game run headless for tests: its command line, and a game that takes its commands from
standard input as they are sent, so a test can read a dump before it chooses the next command."""
import subprocess

from game_dump import Dump


def headless_command(tovrik, game_dir, script, options=()):
    """Runs the game headless from the script ("-": standard input); without a game directory, the
    program finds its own data."""
    return [tovrik, *options, *(["--game-dir", game_dir] if game_dir else []), "--headless", script]


class HeadlessGame:
    def __init__(self, tovrik, game_dir, cwd=None, options=()):
        self.process = subprocess.Popen(headless_command(tovrik, game_dir, "-", options), cwd=cwd,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, *lines):
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()

    def click(self, row):
        """A click in the middle of a dumped object."""
        self.send("click {} {}".format(*row.middle))

    def dump(self):
        """The dump after every command sent so far has run."""
        self.send("dump -")
        lines = []
        for line in self.process.stdout:
            line = line.rstrip("\n")
            if line == ".":
                return Dump(lines)
            lines.append(line)
        raise RuntimeError("the game ended in the middle of a dump")

    def close(self, timeout=None):
        """Ends the input (the game quits as at the end of a script); the exit status."""
        self.process.stdin.close()
        return self.process.wait(timeout=timeout)

    def kill(self):
        self.process.kill()
        self.process.wait()
