"""Writes game/generate/README.md: every generated file, its size, its frames and its places."""

import make_sounds
import scenes
import upper_floors

INTRO = """\
# Generated pictures and sounds

Written by `make_pictures.py --write-data game/data`; do not edit by hand.

The build (game/CMakeLists.txt) runs `make_pictures.py` and `make_sounds.py` into the game
directory (build/game) whenever a generator source changes; the pictures and sounds are never
committed. The frames and region files listed here are stored under game/data and laid out with the
rest of the data; `ctest -R game_frames_files` fails when a sheet's layout and its stored frames
file disagree (regenerate them with the command above).

Conventions:
- Game paths use these exact directory spellings (Info, Floor1, Floor2, Floor3, Hall, Room1, Room2,
  ToolRoom, Elevator, GlobalReferences, Tools, Toolbar, Doctor, Cursors, Reminders, Celebration,
  Sounds, Voice).
- Every sheet's transparent colour is RGB(200, 200, 200); figures have hard edges against it.
- Frames use the "stable" position codes unless noted; "hi" frames are the highlighted twins.
- A region file covers its whole frame unless noted; the action a script sees is the tool's name,
  the action ("mouseclick", "mouseover") and the region name, e.g. "handmouseclickdoor".
- Frames file of `x.bmp`: `xframes.txt` in the same directory.
- `images\person\doctor.bmp` (the person cursor, 64 x 128) and `face.bmp` are defaults that the
  photo wizard overwrites; it composes them from `doctorsuit.bmp` (64 x 96) and the child's face.
"""

PLACES = """\
## Where things stand (top-left corners, screen pixels)

| What | Place |
|---|---|
| enter button on the intro | {enter} |
| doors in the hall (room1, room2, toolroom, elevator) | {doors} |
| doctor in the hall | {doctor} |
| doctor in a room or the tool room | {room_doctor} |
| back button in rooms | {back} |
| doghouse in room 1, teddy in room 2 | {doghouse}, {teddy} |
| lying tools on the tool room shelves; its toolbox | {lying}; {toolroom_toolbox} |
| floor buttons in the elevator (1, 2, 3) | {floors} |
| tool bar scroll buttons (from the tool bar layout) | {arrows} |
| exit dialog panel (its buttons at panel + (50, 112) and (230, 112)) | {exit} |
| upper halls: doors (room1, room2, elevator), shelf tools, toolbox, cup (floor 3) | {upper_doors}; {shelf}; {toolbox}; {trophy} |
| upper floors' patients (bicycle, clock, kite, train) | {upper_patient} |
| celebration: doctor, home button; reminder screens: doctor | {celebration_doctor}, {home}; {reminder_doctor} |

The doctor is composed from three frame sets drawn in this order: `doctorbody`, then
`doctoreyes1`/`doctoreyes2` (blink: e.g. `doctoreyes1` repeated, then `doctoreyes2`), then
`doctormouth1` (closed) / `doctormouth2` / `doctormouth3` (open) for speech. The eye and mouth
frames carry "stable+N" offsets, so they land on the face wherever the doctor stands.
"""


def _place(xy):
    return f"({xy[0]}, {xy[1]})"


def readme(sheets, pictures):
    lines = [INTRO, "## Pictures", ""]
    lines += ["| Picture | Size | Frames (width x height) |", "|---|---|---|"]
    for sheet in sheets:
        picture = pictures[sheet.game_path]
        lines.append(f"| `{sheet.game_path}` | {picture.width} x {picture.height} | "
                     f"{_frames_summary(sheet)} |")
    lines += ["", PLACES.format(
        enter=_place(scenes.ENTER_PLACE),
        doors=", ".join(_place(p) for p in scenes.DOOR_PLACES.values()),
        doctor=_place(scenes.DOCTOR_PLACE), room_doctor=_place(scenes.ROOM_DOCTOR_PLACE),
        back=_place(scenes.BACK_PLACE), doghouse=_place(scenes.PATIENT_PLACES["doghouse"]),
        teddy=_place(scenes.PATIENT_PLACES["teddy"]),
        lying=", ".join(_place(p) for p in scenes.LYING_TOOL_PLACES),
        toolroom_toolbox=_place(scenes.TOOLROOM_TOOLBOX_PLACE),
        floors=", ".join(_place(p) for p in scenes.FLOOR_BUTTON_PLACES),
        arrows=", ".join(_place(p) for p in scenes.TOOLBAR_ARROW_PLACES.values()),
        exit=_place(scenes.EXIT_DIALOG_PLACE),
        upper_doors=", ".join(_place(p) for p in upper_floors.HALL_DOORS.values()),
        shelf=", ".join(_place(p) for p in upper_floors.SHELF_PLACES),
        toolbox=_place(upper_floors.TOOLBOX_PLACE), trophy=_place(upper_floors.TROPHY_PLACE),
        upper_patient=_place(upper_floors.PATIENT_PLACE),
        celebration_doctor=_place(upper_floors.CELEBRATION_DOCTOR_PLACE),
        home=_place(upper_floors.HOME_PLACE), reminder_doctor=_place(upper_floors.REMINDER_DOCTOR_PLACE))]
    lines += ["## Sounds", "",
              "All `.wma` (wmav2, 44100 Hz; mono, the tune stereo).", "",
              "| Sound | Holds |", "|---|---|"]
    lines += [f"| `{path}` | {what} |" for path, what in make_sounds.catalogue()]
    return "\n".join(lines) + "\n"


def _frames_summary(sheet):
    if not sheet.has_frames_file:
        return "(no frames file: read by the photo wizard)"
    groups = {}
    for frame in sheet.frames:
        key = (frame.width, frame.height, frame.xcode, frame.ycode,
               ", ".join(r[0] for r in frame.regions) or "none")
        groups.setdefault(key, []).append(frame.name)
    parts = []
    for (w, h, xcode, ycode, regions), names in groups.items():
        codes = "" if (xcode, ycode) == ("stable", "stable") else f", codes {xcode} / {ycode}"
        parts.append(f"{' '.join(names)} ({w} x {h}{codes}; regions: {regions})")
    return "<br>".join(parts)
