#!/usr/bin/python3
"""A soak of the whole game, headless: random moves and clicks, focus changes, Escape and its dialog,
and screen changes to every screen, for a given span of virtual time, with the memory sampled every
ten seconds of it. The last line says whether memory stayed flat within 5 % from the moment every
screen had been visited (two probes, one then and one at the end, each a visit of every screen in a
fixed order, are compared); the exit status is 0 only then and after a clean end of the game.

Usage: soak.py TOVRIK GAME_DIR MINUTES [--seed N] [--keep DIR]
  TOVRIK    the executable; GAME_DIR  the laid-out game directory (copied, never changed)
"""
import argparse
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "lib"))
from headless_game import headless_command  # noqa: E402

SAMPLE_EVERY_MS = 10_000
TOLERANCE = 0.05


def screen_names(game):
    """The screens of the game's screen list but the tool bar and the cursors, by their header's name."""
    files = {str(p.relative_to(game)).lower(): p for p in game.rglob("*.txt")}
    names = []
    for line in (game / "Info" / "screens.txt").read_text("latin-1").splitlines():
        header = files.get(line.strip().replace("\\", "/").strip("/").lower())
        if header:
            name = header.read_text("latin-1").splitlines()[1].strip()
            if name.lower() not in ("tools", "cursors") and name not in names:
                names.append(name)
    return names


class Script:
    """The headless driver's input, with the virtual time it spans."""

    def __init__(self, samples):
        self.lines = []
        self.now = 0
        self.next_sample = 0
        self.samples = samples

    def add(self, line):
        self.lines.append(line)

    def wait(self, ms):
        while self.now + ms >= self.next_sample:
            step = self.next_sample - self.now
            if step > 0:
                self.add(f"wait {step}")
            self.now, ms = self.next_sample, ms - step
            self.add(f"memory {self.samples}")
            self.next_sample += SAMPLE_EVERY_MS
        if ms > 0:
            self.add(f"wait {ms}")
            self.now += ms


def probe(script, screens):
    """Visits every screen in one fixed order and samples the memory at the end; returns the sample's
    virtual time. Two probes leave the caches holding the same screens and the same sounds, so what
    they measure differs only by what the game leaked in between."""
    for name in screens:
        script.add(f"send cs_{name}")
        script.wait(PROBE_STAY_MS)
    script.add(f"memory {script.samples}")
    return script.now


def play(script, rng, screens, until_ms):
    """Random play until the given virtual time; every screen is visited in the first minutes. Returns
    the times of the two probes: one once the memory has settled, one at the end."""
    tour = list(screens)
    probes = []
    while script.now < until_ms:
        if not tour and not probes and script.now >= SETTLE_MS:
            probes.append(probe(script, screens))
        if tour and rng.random() < 0.1:
            # A sample right away records the visit, however soon random play leaves the screen.
            script.add(f"send cs_{tour.pop(0)}")
            script.add(f"memory {script.samples}")
        roll = rng.random()
        x, y = rng.randrange(800), rng.randrange(600)
        if roll < 0.40:
            script.add(f"move {x} {y}")
        elif roll < 0.75:
            script.add(f"click {x} {y}" + (" right" if rng.random() < 0.05 else ""))
        elif roll < 0.80:
            script.add("focus off")
            script.wait(rng.randrange(100, 5000))
            script.add("focus on")
        elif roll < 0.83:
            # The exit dialog comes up; the pointer wanders over it and it is closed as its "no"
            # button closes it, so that no random click ends the game.
            script.add("key escape")
            for _ in range(3):
                script.add(f"move {rng.randrange(800)} {rng.randrange(600)}")
                script.wait(rng.randrange(50, 400))
            script.add("send endexitondemand")
            script.add("send toscreen_cursors_hidetype_dialog")
        elif roll < 0.88:
            script.add(f"send cs_{rng.choice(screens)}")
        script.wait(rng.choice([20, 50, 100, 250, 500, 1000, 3000]))
    script.add("send endexitondemand")
    script.add("send toscreen_cursors_hidetype_dialog")
    probes.append(probe(script, screens))
    script.add("quit")
    return probes


# The music is decoded as it plays and kept for its next turn, so memory settles only once the tune
# (175 s) has played through; the baseline is taken after that too.
SETTLE_MS = 180_000
# How long each screen of a probe stays shown: its pictures loaded and its sounds started.
PROBE_STAY_MS = 1_000


def verdict(samples, screens, probes):
    """The last line: whether memory stopped growing once every screen was visited and the tune played.

    The screen cache keeps five screens and the sound cache a budget of bytes, so what is held moves up
    and down with the screens last visited, by more than a leak would show in a short run. So the
    judgement compares two probes, which leave the caches alike: the second may be at most 5 % above the
    first. The highest figures of the two halves of the settled run are shown beside it."""
    seen = set()
    for ms, screen, _ in samples:
        if ms <= probes[0]:
            seen.add(screen.lower())
    missing = [s for s in screens if s.lower() not in seen]
    if missing:
        return False, f"soak: not every screen was visited before the first probe (never seen: {' '.join(missing)})"
    at = {ms: kb for ms, _, kb in samples}
    if len(probes) < 2 or any(ms not in at for ms in probes):
        return False, "soak: the run is too short to settle"
    first, second = at[probes[0]], at[probes[1]]
    settled = [kb for ms, _, kb in samples if ms >= probes[0]]
    half = len(settled) // 2
    flat = second <= first * (1 + TOLERANCE)
    growth = 100.0 * (second - first) / first
    return flat, (f"soak: memory {'stayed flat within 5 %' if flat else 'GREW by more than 5 %'}: "
                  f"{first} KB after the probe at {probes[0] / 60000:.1f} min (every screen visited, the tune "
                  f"played), {second} KB after the same probe at {probes[1] / 60000:.1f} min ({growth:+.1f} %); "
                  f"highest {max(settled[:half] or [0])} KB in the first half of the settled run, "
                  f"{max(settled[half:] or [0])} KB in the second, {len(samples)} samples")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tovrik", type=pathlib.Path)
    parser.add_argument("game", type=pathlib.Path)
    parser.add_argument("minutes", type=float)
    parser.add_argument("--seed", type=int, default=20261213)
    parser.add_argument("--keep", type=pathlib.Path, help="leave the run's directory here")
    parser.add_argument("--sanitized", action="store_true",
                        help="the game runs under AddressSanitizer, whose allocator holds freed memory back for a "
                             "while: the memory figures are shown but not judged")
    args = parser.parse_args()

    work = pathlib.Path(tempfile.mkdtemp(prefix="tovrik-soak-"))
    try:
        game = work / "game"
        shutil.copytree(args.game, game, ignore=shutil.ignore_patterns("tovrik"))
        for settings in game.glob("*.txt"):
            settings.unlink()
        screens = screen_names(game)
        samples_file = work / "memory.txt"
        script = Script(samples_file)
        probes = play(script, random.Random(args.seed), screens, int(args.minutes * 60_000))
        (work / "soak.txt").write_text("\n".join(script.lines) + "\n")
        run = subprocess.run(headless_command(str(args.tovrik.resolve()), str(game), str(work / "soak.txt")),
                             cwd=game, stderr=subprocess.PIPE, text=True, errors="replace")
        samples = [(int(ms), screen, int(kb)) for ms, screen, kb in
                   (line.split() for line in samples_file.read_text().splitlines())] if samples_file.exists() else []
        if run.returncode != 0 or not samples or samples[-1][0] < script.now:
            sys.stderr.write(run.stderr[-4000:])
            print(f"soak: the game did not run to the end (exit status {run.returncode}, "
                  f"{len(samples)} memory samples)")
            return 1
        flat, line = verdict(samples, screens, probes)
        if args.sanitized and line.startswith("soak: memory"):
            print(line.replace("soak:", "soak (sanitizer build, memory not judged):", 1))
            return 0
        print(line)
        return 0 if flat else 1
    finally:
        if args.keep:
            shutil.rmtree(args.keep, ignore_errors=True)
            shutil.copytree(work, args.keep)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
