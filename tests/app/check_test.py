#!/usr/bin/python3
# tovrik --check as authors use it: the example game and the laid-out game check clean; a copy of the
# example with one seeded fault of each kind the checker knows reports each fault once, at its file
# and line, and nothing else; and a copy of the game finds faults in a subgame's cell files and in
# one variant of a patient script.
# Usage: check_test.py TOVRIK EXAMPLE_DIR GAME_DIR
import os
import shutil
import struct
import subprocess
import sys
import tempfile

tovrik, example, game = sys.argv[1:4]
failures = []


def check(directory):
    run = subprocess.run([tovrik, '--check', '--game-dir', directory], capture_output=True, text=True, timeout=600)
    lines = run.stdout.splitlines()
    return run.returncode, lines[:-1], lines[-1] if lines else ''


def expect_clean(name, directory):
    status, findings, summary = check(directory)
    if status != 0 or findings or not summary.endswith(': 0 problems, 0 warnings'):
        failures.append('%s does not check clean (status %d):\n  %s' % (name, status, '\n  '.join(findings + [summary])))


def write(root, path, lines):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb') as out:
        out.write(''.join(line + '\r\n' for line in lines).encode())


def edit(root, path, old, new):
    full = os.path.join(root, path)
    text = open(full, 'rb').read().decode()
    assert old in text, (path, old)
    open(full, 'wb').write(text.replace(old, new, 1).encode())


def grey_bmp(root, path, size, rgb):
    row = bytes([rgb[2], rgb[1], rgb[0]]) * size
    data = (row + bytes((4 - len(row) % 4) % 4)) * size
    header = b'BM' + struct.pack('<IHHI', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(os.path.join(root, path), 'wb').write(header + info + data)


def seed_faults(root):
    """Seeds one fault of each kind; gives the reports expected, in the checker's words."""
    G = 'Info/GlobalReferences/'
    # States naming parts their object lacks.
    edit(root, 'Info/Room/doghouse/states.txt', 'broken\r\nclick', 'broken\r\nclack')
    edit(root, 'Info/Room/doghouse/states.txt', 'nothing\r\nmended\r\nnothing', 'nothing\r\nmendid\r\nnothing')
    edit(root, G + 'doctor/states.txt', 'happy\r\nnothing', 'happy\r\ncheer')
    # A frame outside its picture; a region outside its frame.
    edit(root, G + 'frames.txt', '140\r\n0\r\n20', '140\r\n0\r\n61')
    edit(root, G + 'frames.txt', 'doctor\r\nnothing', 'doctor\r\n<GlobalDirectory>\\doctorregion.txt')
    write(root, G + 'doctorregion.txt', ['hat', '50', '0', '60', '10'])
    # Script lines naming screens, objects, states and global things that do not exist.
    write(root, 'Info/Intro/startbutton/click.txt', ['begin', 'if action = handmouseclickbody', 'mtp cs_clinicroom',
                                                     'mtp toscreen_nowhere_showobj_x', 'mtp subgame_nogame', 'endif', 'end'])
    edit(root, 'Info/Room/backbutton/click.txt', 'cs_introscreen', 'cs_intoscreen')
    edit(root, 'Info/Room/hammer/toolwon.txt', 'addglobalobj_hammertool', 'addglobalobj_hamertool')
    write(root, 'Info/Room/doghouse/click.txt', ['begin', 'if action = hammermouseclickbody', 'change mend',
                                                 'mtp toobj_doctr_runstate_happy', 'mtp toobj_doctor_runstate_sad',
                                                 'mtp toscreen_clinicroom_toobj_doctor_runstate_happy', 'endif', 'end'])
    edit(root, G + 'handtool/scripts.txt', 'globalscript_toolcursor\r\nnothing\r\n-\r\n',
         'globalscript_toolcursor\r\nnothing\r\n-\r\nglobalscript_nosuch\r\nnothing\r\n-\r\n')
    # A picture that is not registered; a sound that does not decode.
    write(root, 'Info/Room/lamp/lamp.txt', ['button', 'lamp', '0', '0', '0', '0', '<CurrentDirectory>\\data.txt', 'nothing', ''])
    write(root, 'Info/Room/lamp/data.txt', ['nothing', '<CurrentDirectory>\\anim.txt', 'nothing', 'nothing', '-'])
    write(root, 'Info/Room/lamp/anim.txt', ['globalpicture_lamp', 'nothing'])
    edit(root, 'Info/Intro/startbutton/data.txt', 'anim_button.txt\r\nnothing', 'anim_button.txt\r\n<CurrentDirectory>\\sounds.txt')
    write(root, 'Info/Intro/startbutton/sounds.txt', ['click', '<CurrentDirectory>\\click.wma', 'nonloop', '-'])
    write(root, 'Info/Intro/startbutton/click.wma', ['this is no sound'])
    # A cut-out in a grey beside the transparent one, and a second object of one name on a screen.
    write(root, 'Info/Room/vase/vase.txt', ['button', 'vase', '0', '0', '0', '0', '<CurrentDirectory>\\data.txt',
                                            '<CurrentDirectory>\\children.txt', ''])
    write(root, 'Info/Room/vase/data.txt', ['nothing', '<CurrentDirectory>\\anim.txt', 'nothing', 'nothing', '-'])
    write(root, 'Info/Room/vase/anim.txt', ['<CurrentDirectory>\\vase.bmp', '<CurrentDirectory>\\frames.txt'])
    write(root, 'Info/Room/vase/frames.txt', ['vase', 'nothing', 'stable', 'stable', '0', '0', '10', '10', '-'])
    write(root, 'Info/Room/vase/children.txt', ['\\Info\\Room\\backbutton\\backbutton.txt'])
    grey_bmp(root, 'Info/Room/vase/vase.bmp', 10, (201, 200, 200))
    edit(root, 'Info/Room/children.txt', 'GlobalObject_doctor\r\n',
         'GlobalObject_doctor\r\n\\Info\\Room\\lamp\\lamp.txt\r\n\\Info\\Room\\vase\\vase.txt\r\n')
    # A screen nothing leads to.
    write(root, 'Info/Attic/attic.txt', ['hall', 'attic', '0', '0', '0', '0', '\\Info\\GlobalReferences\\screendata.txt', 'nothing', ''])
    edit(root, 'Info/screens.txt', 'tools.txt\r\n', 'tools.txt\r\n\\Info\\Attic\\attic.txt\r\n')
    R, D, I = '\\Info\\Room\\', '\\Info\\GlobalReferences\\', '\\Info\\Intro\\startbutton\\'
    return [
        R + "doghouse\\states.txt:1: the state 'default' names the script 'clack', which the object 'doghouse' does not have",
        R + "doghouse\\states.txt:7: the state 'mended' names the animation 'mendid', which the object 'doghouse' does not have",
        D + "doctor\\states.txt:13: the state 'happy' names the sound state 'cheer', which the object 'doctor' does not have",
        D + "frames.txt:28: the frame 'hammercursor' (140, 0, 61 x 20) reaches outside its picture \\Info\\GlobalReferences\\sheet.bmp (200 x 100)",
        D + "doctorregion.txt:1: the region 'hat' (50, 0)-(60, 10) lies on no point of the frame 'doctor' (40 x 60)",
        I + "click.txt:4: 'toscreen_nowhere_showobj_x': no screen 'nowhere' is in the screen list",
        I + "click.txt:5: 'subgame_nogame': no screen 'nogame' is in the screen list",
        R + "backbutton\\click.txt:3: 'cs_intoscreen': no screen 'intoscreen' is in the screen list",
        R + "hammer\\toolwon.txt:2: 'toscreen_tools_addglobalobj_hamertool': no global object 'hamertool'",
        R + "doghouse\\click.txt:3: 'change mend' names the state 'mend', which the object 'doghouse' does not have",
        R + "doghouse\\click.txt:4: 'toobj_doctr_runstate_happy': no object is named 'doctr'",
        R + "doghouse\\click.txt:5: 'toobj_doctor_runstate_sad': the object 'doctor' has no state 'sad'",
        D + 'handtool\\scripts.txt:4: global script "nosuch" is not registered; skipped',
        R + "lamp\\anim.txt:1: no global picture 'lamp' (the object of \\Info\\Room\\lamp\\lamp.txt is left out)",
        I + "sounds.txt:1: sound state 'click': the sound file \\Info\\Intro\\startbutton\\click.wma cannot be decoded",
        R + "backbutton\\backbutton.txt:2: a second object named 'backbutton' on one screen: messages reach only one of them",
        R + "vase\\frames.txt:1: warning: the frame 'vase' of \\Info\\Room\\vase\\vase.bmp has corners of RGB(201, 200, 200), beside the transparent RGB(200, 200, 200): its background will show",
        "\\Info\\Attic\\attic.txt:2: warning: nothing leads to the screen 'attic'",
        R + "doghouse\\click.txt:6: warning: 'toscreen_clinicroom_toobj_doctor_runstate_happy' is sent from the screen "
            "'clinicroom' itself, which it reaches as it was when last left: what changed on it since is lost "
            "('toscreen_currentscreen_' reaches it as it is)",
    ]


expect_clean('the example game', example)
expect_clean('the game', game)
with tempfile.TemporaryDirectory() as work:
    seeded = os.path.join(work, 'game')
    shutil.copytree(example, seeded)
    expected = seed_faults(seeded)
    status, findings, summary = check(seeded)
    if status != 1:
        failures.append('the seeded game gives exit status %d' % status)
    unmatched = list(findings)
    for report in expected:
        # A decoder's own words follow the sound report.
        found = [line for line in unmatched if line == report or (report.endswith('decoded') and line.startswith(report + ':'))]
        if len(found) != 1:
            failures.append('reported %d times, not once: %s' % (len(found), report))
        for line in found:
            unmatched.remove(line)
    failures += ['not seeded: ' + line for line in unmatched]
    if not summary.endswith(': 16 problems, 3 warnings'):
        failures.append('summary: ' + summary)

# The game itself: a fault in a play area's cell file and in one variant of a patient script.
with tempfile.TemporaryDirectory() as work:
    seeded = os.path.join(work, 'game')
    shutil.copytree(os.path.join(game, 'Info'), os.path.join(seeded, 'Info'))
    edit(seeded, 'Info/doghousebobbler/cells/bad1states.txt', 'nothing\r\nbob\r\n', 'nothing\r\nbobb\r\n')
    variant = 'Info/GlobalReferences/scripts/doghouseBobblerpatientsecondtolastillnessstatenormalmode.txt'
    edit(seeded, variant, 'subgame_doghousebobbler', 'subgame_doghousebobler')
    status, findings, summary = check(seeded)
    expected = [
        "\\Info\\doghousebobbler\\cells\\bad1states.txt:1: the state 'default' names the animation 'bobb', which the cells made from it do not have",
        "\\Info\\GlobalReferences\\scripts\\doghouseBobblerpatientsecondtolastillnessstatenormalmode.txt:12: 'subgame_doghousebobler': no screen 'doghousebobler' is in the screen list",
        # On the normal difficulty nothing else leads to the bobbler.
        "\\Info\\doghousebobbler\\doghousebobbler.txt:2: warning: nothing leads to the screen 'doghousebobbler'",
    ]
    if status != 1 or findings != expected:
        failures.append('the seeded game reports (status %d):\n  %s' % (status, '\n  '.join(findings)))

for failure in failures:
    print('FAILED: ' + failure)
sys.exit(1 if failures else 0)
