#!/usr/bin/python3
# The author's keys, headless on a copy of the fixture game: F2 outlines the objects where they are
# drawn and leaves the frame as it was once off again, F3 lists the messages routed, and F5 shows an
# animation file changed while the game runs. Without --author the keys do nothing.
# Usage: author_tools_test.py TOVRIK FIXTURE_DIR
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

tovrik, fixture = sys.argv[1:3]
failures = []
FRAME_COLOUR = (0, 255, 255)
REGION_COLOUR = (255, 255, 0)
# The intro's enter button: a 100 x 100 frame at (350, 250) whose region "body" covers it.
BUTTON = (350, 250, 100, 100)


class Game:
    """The game headless, reading its script from standard input line by line."""

    def __init__(self, directory, author):
        options = ['--author'] if author else []
        self.work = directory
        self.process = subprocess.Popen([tovrik, '--game-dir', os.path.join(directory, 'game'), '--headless', '-'] + options,
                                        cwd=directory, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def run(self, *lines):
        """Runs the lines and waits until they are done (a dump answers after them)."""
        self.process.stdin.write(''.join(line + '\n' for line in lines) + 'dump -\n')
        self.process.stdin.flush()
        dump = []
        for line in self.process.stdout:
            if line.rstrip('\n') == '.':
                return dump
            dump.append(line.rstrip('\n'))
        raise RuntimeError('the game ended early')

    def shot(self, name):
        self.run('wait 100', 'screenshot ' + name)  # a draw tick composes the frame
        return Image.open(os.path.join(self.work, name)).convert('RGB')

    def quit(self):
        self.process.stdin.write('quit\n')
        self.process.stdin.close()
        return self.process.wait(timeout=60)


def expect(condition, what):
    if not condition:
        failures.append(what)


def outline_pixels(image, rect):
    x, y, w, h = rect
    return [image.getpixel(p) for p in [(x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)]]


def fresh_game(work):
    shutil.rmtree(os.path.join(work, 'game'), ignore_errors=True)
    shutil.copytree(fixture, os.path.join(work, 'game'))


def overlay_and_reload(work):
    fresh_game(work)
    game = Game(work, author=True)
    game.run('wait 100', 'move 400 300')
    plain = game.shot('plain.png')
    game.run('key f2')
    overlay = game.shot('overlay.png')
    corners = outline_pixels(overlay, BUTTON)
    expect(all(p in (FRAME_COLOUR, REGION_COLOUR) for p in corners), 'the button is not outlined: %s' % corners)
    expect(overlay.getpixel((400, 300)) == plain.getpixel((400, 300)), 'the overlay covers the inside of the button')
    # The line about what lies under the pointer, at the bottom left.
    expect(any(overlay.getpixel((x, 590)) != plain.getpixel((x, 590)) for x in range(2, 200)),
           'no pointer line at the bottom')
    game.run('key f2')
    expect(list(game.shot('off.png').getdata()) == list(plain.getdata()), 'the frame differs with the overlay off')

    game.run('key f3', 'send toobj_enterbutton_runstate_ouch')
    panel = game.shot('panel.png')
    expect(any(panel.getpixel((x, y)) != plain.getpixel((x, y)) for x in range(2, 200) for y in range(24, 60)),
           'no message panel')
    game.run('key f3')

    # A changed animation file: the button's still state shows another picture after F5, not before.
    references = os.path.join(work, 'game', 'Info', 'GlobalReferences')
    Image.new('RGB', (100, 100), (255, 0, 0)).save(os.path.join(references, 'red.bmp'))
    path = os.path.join(references, 'blockanimation.txt')
    text = open(path, 'rb').read().replace(b'block.bmp', b'red.bmp')
    open(path, 'wb').write(text)
    expect(game.shot('before.png').getpixel((400, 300)) == plain.getpixel((400, 300)), 'the change showed before F5')
    trees = game.run('key f5')
    expect(game.shot('after.png').getpixel((400, 300)) == (255, 0, 0), 'the changed animation file does not show after F5')
    expect(any(line.startswith('introscreen ') for line in trees), 'the intro is no longer the current screen')
    expect(game.quit() == 0, 'the game did not end cleanly')


def keys_need_author(work):
    fresh_game(work)
    game = Game(work, author=False)
    game.run('wait 100')
    plain = game.shot('child.png')
    game.run('key f2', 'key f3')
    expect(list(game.shot('child-keys.png').getdata()) == list(plain.getdata()), 'the keys work without --author')
    expect(game.quit() == 0, 'the child\'s game did not end cleanly')


with tempfile.TemporaryDirectory() as work:
    overlay_and_reload(work)
    keys_need_author(work)

for failure in failures:
    print('FAILED:', failure)
if not failures:
    print('author tools: all checks passed')
sys.exit(1 if failures else 0)
