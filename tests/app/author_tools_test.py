#!/usr/bin/python3
# The author's keys, headless on a copy of the fixture game: F2 outlines the objects where they are
# drawn and leaves the frame as it was once off again, F3 lists the messages routed, and F5 shows an
# animation file changed while the game runs. Without --author the keys do nothing.
# Usage: author_tools_test.py TOVRIK FIXTURE_DIR
import os
import shutil
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), os.pardir, 'lib'))
from headless_game import HeadlessGame  # noqa: E402

tovrik, fixture = sys.argv[1:3]
failures = []
FRAME_COLOUR = (0, 255, 255)
REGION_COLOUR = (255, 255, 0)
# The intro's enter button: a 100 x 100 frame at (350, 250) whose region "body" covers it.
BUTTON = (350, 250, 100, 100)


def start(work, author):
    return HeadlessGame(tovrik, os.path.join(work, 'game'), cwd=work, options=['--author'] if author else [])


def run(game, *lines):
    """Runs the lines and waits until they are done (a dump answers after them)."""
    game.send(*lines)
    return game.dump()


def shot(game, work, name):
    run(game, 'wait 100', 'screenshot ' + name)  # a draw tick composes the frame
    return Image.open(os.path.join(work, name)).convert('RGB')


def quit_game(game):
    game.send('quit')
    return game.close(timeout=60)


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
    game = start(work, author=True)
    run(game, 'wait 100', 'move 400 300')
    plain = shot(game, work, 'plain.png')
    run(game, 'key f2')
    overlay = shot(game, work, 'overlay.png')
    corners = outline_pixels(overlay, BUTTON)
    expect(all(p in (FRAME_COLOUR, REGION_COLOUR) for p in corners), 'the button is not outlined: %s' % corners)
    expect(overlay.getpixel((400, 300)) == plain.getpixel((400, 300)), 'the overlay covers the inside of the button')
    # The line about what lies under the pointer, at the bottom left.
    expect(any(overlay.getpixel((x, 590)) != plain.getpixel((x, 590)) for x in range(2, 200)),
           'no pointer line at the bottom')
    run(game, 'key f2')
    expect(list(shot(game, work, 'off.png').getdata()) == list(plain.getdata()), 'the frame differs with the overlay off')

    run(game, 'key f3', 'send toobj_enterbutton_runstate_ouch')
    panel = shot(game, work, 'panel.png')
    expect(any(panel.getpixel((x, y)) != plain.getpixel((x, y)) for x in range(2, 200) for y in range(24, 60)),
           'no message panel')
    run(game, 'key f3')

    # A changed animation file: the button's still state shows another picture after F5, not before.
    references = os.path.join(work, 'game', 'Info', 'GlobalReferences')
    Image.new('RGB', (100, 100), (255, 0, 0)).save(os.path.join(references, 'red.bmp'))
    path = os.path.join(references, 'blockanimation.txt')
    text = open(path, 'rb').read().replace(b'block.bmp', b'red.bmp')
    open(path, 'wb').write(text)
    expect(shot(game, work, 'before.png').getpixel((400, 300)) == plain.getpixel((400, 300)),
           'the change showed before F5')
    trees = run(game, 'key f5')
    expect(shot(game, work, 'after.png').getpixel((400, 300)) == (255, 0, 0),
           'the changed animation file does not show after F5')
    expect(trees.screen == 'introscreen', 'the intro is no longer the current screen')
    expect(quit_game(game) == 0, 'the game did not end cleanly')


def keys_need_author(work):
    fresh_game(work)
    game = start(work, author=False)
    run(game, 'wait 100')
    plain = shot(game, work, 'child.png')
    run(game, 'key f2', 'key f3')
    expect(list(shot(game, work, 'child-keys.png').getdata()) == list(plain.getdata()), 'the keys work without --author')
    expect(quit_game(game) == 0, 'the child\'s game did not end cleanly')


with tempfile.TemporaryDirectory() as work:
    overlay_and_reload(work)
    keys_need_author(work)

for failure in failures:
    print('FAILED:', failure)
if not failures:
    print('author tools: all checks passed')
sys.exit(1 if failures else 0)
