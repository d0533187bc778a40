#!/usr/bin/python3
"""Draws every picture of the game and lays out its sprite sheets.

    make_pictures.py --out GAME_DIR        writes the BMP pictures under GAME_DIR (and the launch
                                           windows' buttons under GAME_DIR/dialogs)
    make_pictures.py --write-data DATA_DIR writes the frames and region files (and README.md)
    make_pictures.py --check-data DATA_DIR fails when the stored frames or region files differ

The pictures are generated at build time; the frames and region files are stored with the game's
data, so --check-data tells when a change of a sheet's layout was not carried over to them.
Output is the same on every run.
"""

import argparse
import os
import sys

import blinker
import bobbler
import buttons
import catalogue
import dialog_buttons
import doctor
import patients
import scenes
import shooter
import tools
import upper_floors
from sheet import Sheet, assign_region_files, check_sheet, whole


def backdrop(game_path, name, image):
    sheet = Sheet(game_path, opaque=True)
    sheet.add(name, image)
    return sheet


def pair(sheet, name, frames, region=None):
    normal, lit = frames
    sheet.add(name, normal, whole(region, normal) if region else None)
    sheet.add(name + "hi", lit, whole(region, lit) if region else None)


def intro_sheets(doctor_body):
    enter = Sheet(r"\Info\Intro\enterbutton.bmp")
    pair(enter, "enterbutton", buttons.enter_button(), "enter")
    return [backdrop(r"\Info\Intro\intro.bmp", "intro", scenes.intro(doctor_body)), enter]


def hall_sheets():
    doors = Sheet(r"\Info\Floor1\Hall\doors.bmp")
    for target, frames in buttons.doors().items():
        pair(doors, "door" + target, frames, "door")
    return [backdrop(r"\Info\Floor1\Hall\hall.bmp", "hall", scenes.hall()), doors]


def room_sheets():
    result = [
        backdrop(r"\Info\Floor1\Room1\room1.bmp", "room1", scenes.room1()),
        backdrop(r"\Info\Floor1\Room2\room2.bmp", "room2", scenes.room2()),
        backdrop(r"\Info\Floor1\ToolRoom\toolroom.bmp", "toolroom", scenes.toolroom()),
        backdrop(r"\Info\Floor1\Elevator\elevator.bmp", "elevator", scenes.elevator()),
    ]
    floor_buttons = Sheet(r"\Info\Floor1\Elevator\floorbuttons.bmp")
    for number in (1, 2, 3):
        pair(floor_buttons, f"floor{number}", scenes.floor_button(number), f"floor{number}")
    for number in (2, 3):
        pair(floor_buttons, f"floor{number}locked", upper_floors.locked_floor_button(number),
             f"floor{number}")
    result.append(floor_buttons)
    for game_path, name, frames in (
            (r"\Info\Floor1\Room1\doghouse.bmp", "doghouse", patients.doghouse_frames()),
            (r"\Info\Floor1\Room2\teddy.bmp", "teddy", patients.teddy_frames())):
        sheet = Sheet(game_path, max_width=1600)
        for state, kind, step, frame in frames:
            sheet.add(f"{name}{state}{kind}{step}", frame, whole("patient", frame))
        result.append(sheet)
    return result


def bobbler_sheets():
    """Each patient's body view and cells; the start button is the doghouse's for every one."""
    result = []
    for patient in ("doghouse", "bicycle", "kite"):
        folder = f"\\Info\\{patient}bobbler\\"
        cells = Sheet(folder + "cells.bmp", max_width=800)
        for name, frame in bobbler.cell_frames(patient):
            cells.add(name, frame, whole("cell", frame))
        result += [backdrop(folder + "bobblerview.bmp", "bobblerview", bobbler.view(patient)), cells]
    play = Sheet("\\Info\\doghousebobbler\\play.bmp")
    pair(play, "play", bobbler.play_button(), "play")
    return result + [play]


def upper_floor_sheets():
    result = []
    for number, draw in ((2, upper_floors.hall2), (3, upper_floors.hall3)):
        folder = f"\\Info\\Floor{number}\\"
        doors = Sheet(folder + "Hall\\doors.bmp")
        for target, frames in upper_floors.doors(number).items():
            pair(doors, "door" + target, frames, "door")
        result += [backdrop(folder + "Hall\\hall.bmp", "hall", draw()), doors]
        for room, patient in enumerate(upper_floors.PATIENTS[number], start=1):
            room_folder = f"{folder}Room{room}\\"
            result.append(backdrop(f"{room_folder}room{room}.bmp", f"room{room}",
                                   upper_floors.room(patient)))
            sheet = Sheet(f"{room_folder}{patient}.bmp", max_width=1600)
            for state, kind, step, frame in upper_floors.patient_frames(patient):
                sheet.add(f"{patient}{state}{kind}{step}", frame, whole("patient", frame))
            result.append(sheet)
    toolbox = Sheet(r"\Info\GlobalReferences\toolbox.bmp")
    pair(toolbox, "toolbox", upper_floors.toolbox_button(), "box")
    trophy = Sheet(r"\Info\Floor3\Hall\trophy.bmp")
    for i, frames in enumerate(upper_floors.trophy_button(), start=1):
        pair(trophy, f"trophy{i}", frames, "trophy")
    result += [toolbox, trophy]
    for number in (1, 2, 3):
        result.append(backdrop(f"\\Info\\Reminders\\reminder{number}.bmp", f"reminder{number}",
                               upper_floors.reminder(number)))
    return result


def celebration_sheets():
    home = Sheet(r"\Info\Celebration\homebutton.bmp")
    pair(home, "homebutton", upper_floors.home_button(), "home")
    return [backdrop(r"\Info\Celebration\celebration.bmp", "celebration",
                     upper_floors.celebration()), home]


def shooter_sheets():
    robot = Sheet(r"\Info\Floor1\Hall\robot.bmp", max_width=1600)
    for state, kind, step, frame in shooter.robot_frames():
        robot.add(f"robot{state}{kind}{step}", frame, whole("patient", frame))
    result = [robot]
    for patient in ("robot", "train"):
        folder = f"\\Info\\{patient}shooter\\"
        cells = Sheet(folder + "shooter.bmp", max_width=800)
        for name, frame in shooter.cell_frames(patient):
            cells.add(name, frame, whole("cell", frame))
        result += [backdrop(folder + "shooterview.bmp", "shooterview", shooter.view(patient)), cells]
    return result


def blinker_sheets():
    result = []
    for patient in ("teddy", "clock"):
        folder = f"\\Info\\{patient}blinker\\"
        pieces = Sheet(folder + "pieces.bmp", max_width=800)
        for name, frame in blinker.piece_frames(patient):
            pieces.add(name, frame)
        controls = Sheet(folder + "buttons.bmp")
        for name, frames in blinker.buttons().items():
            pair(controls, name, frames, name)
        result += [backdrop(folder + "blinkerview.bmp", "blinkerview", blinker.view(patient)), pieces, controls]
    return result


def global_sheets(doctor_frames):
    back = Sheet(r"\Info\GlobalReferences\backbutton.bmp")
    pair(back, "backbutton", buttons.back_button(), "back")

    tool_sheet = Sheet(r"\Info\GlobalReferences\Tools\tools.bmp", max_width=800)
    all_tools = tools.frames()
    for name, frames in all_tools.items():
        pair(tool_sheet, name + "tool", frames["icon"], "tool")
    for name, frames in all_tools.items():
        tool_sheet.add(name + "cursor", frames["cursor"])
    for name, frames in all_tools.items():
        if name != "hand":
            pair(tool_sheet, name + "lying", frames["lying"], "tool")

    bar = backdrop(r"\Info\GlobalReferences\Toolbar\toolbar.bmp", "toolbar", scenes.toolbar())
    arrows = Sheet(r"\Info\GlobalReferences\Toolbar\arrows.bmp")
    for side, frames in buttons.scroll_arrows().items():
        pair(arrows, "toolbar" + side, frames, side)

    doc = Sheet(r"\Info\GlobalReferences\Doctor\doctor.bmp")
    body = doctor_frames["body"]
    doc.add("doctorbody", body, whole("doctor", body))
    mx, my = doctor.MOUTH_BOX[:2]
    for i, mouth in enumerate(doctor_frames["mouth"], start=1):
        doc.add(f"doctormouth{i}", mouth, xcode=f"stable+{mx}", ycode=f"stable+{my}", cut_out=True)
    ex, ey = doctor.EYES_BOX[:2]
    for i, eyes in enumerate(doctor_frames["eyes"], start=1):
        doc.add(f"doctoreyes{i}", eyes, xcode=f"stable+{ex}", ycode=f"stable+{ey}", cut_out=True)

    suit, face = doctor.suit(), doctor.face()
    person = Sheet(r"\Info\GlobalReferences\images\person\doctor.bmp")
    person.add("personcursor", doctor.person_picture(suit, face))
    # The photo wizard reads these two and overwrites the face; no object shows them.
    suit_sheet = Sheet(r"\Info\GlobalReferences\images\person\doctorsuit.bmp", frames_file=False)
    suit_sheet.add("doctorsuit", suit)
    face_sheet = Sheet(r"\Info\GlobalReferences\images\person\face.bmp", frames_file=False)
    face_sheet.add("face", face)

    exit_sheet = Sheet(r"\Info\Cursors\exitdialog.bmp")
    panel = buttons.exit_panel()
    size = buttons.EXIT_BUTTON_SIZE
    exit_sheet.add("exitdialog", panel, [(name, x, y, x + size, y + size)
                                         for name, (x, y) in buttons.EXIT_BUTTON_PLACES.items()])
    for name, frames in buttons.exit_buttons().items():
        pair(exit_sheet, "exit" + name, frames, name)
    role_model = Sheet(r"\Info\rolemodel\rolemodel.bmp")
    for i, frame in enumerate(doctor.waving_frames(), start=1):
        role_model.add(f"rolemodelwave{i}", frame)
    return [back, tool_sheet, bar, arrows, doc, person, suit_sheet, face_sheet, exit_sheet, role_model]


def all_sheets():
    doctor_frames = doctor.doctor_frames()
    return (intro_sheets(doctor_frames["body"]) + hall_sheets() + room_sheets()
            + bobbler_sheets() + blinker_sheets() + shooter_sheets() + upper_floor_sheets() + celebration_sheets()
            + global_sheets(doctor_frames))


def local_path(root, game_path):
    return os.path.join(root, *game_path.strip("\\").split("\\"))


def data_files(sheets):
    """{game path: text} of every frames and region file."""
    files = assign_region_files(sheets)
    for sheet in sheets:
        if sheet.has_frames_file:
            files[sheet.frames_path()] = sheet.frames_text()
    return files


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="game directory to write the pictures into")
    parser.add_argument("--write-data", help="data directory to write frames and region files into")
    parser.add_argument("--check-data", help="data directory whose frames and region files to check")
    parser.add_argument("--stamp", help="file to touch when everything was written")
    args = parser.parse_args()

    sheets = all_sheets()
    pictures = {sheet.game_path: sheet.picture() for sheet in sheets}
    problems = [p for sheet in sheets for p in check_sheet(sheet, pictures[sheet.game_path])]
    files = data_files(sheets)
    if args.check_data:
        problems += check_data(args.check_data, files)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    if args.out:
        for game_path, picture in pictures.items():
            os.makedirs(os.path.dirname(local_path(args.out, game_path)), exist_ok=True)
            picture.save(local_path(args.out, game_path), "BMP")
        dialog_buttons.write(args.out)
    if args.write_data:
        for game_path, text in files.items():
            write_bytes(local_path(args.write_data, game_path), text.encode("ascii"))
        readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "README.md")
        write_bytes(readme, catalogue.readme(sheets, pictures).encode("utf-8"))
    if args.stamp:
        write_bytes(args.stamp, b"")
    return 0


def check_data(data_dir, files):
    problems = []
    for game_path, text in sorted(files.items()):
        path = local_path(data_dir, game_path)
        try:
            with open(path, "rb") as f:
                stored = f.read().decode("ascii")
        except OSError:
            stored = None
        if stored != text:
            problems.append(f"{path}: out of date; run game/generate/make_pictures.py --write-data")
    return problems


if __name__ == "__main__":
    sys.exit(main())
