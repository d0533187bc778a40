#!/usr/bin/env bash
# The photo wizard as a parent goes through it, headless (tovrik --headless SCRIPT --launch) on the
# laid-out game: a generated face-like photo is chosen, the face outlined with clicks, moved on the
# suit and finished; face.bmp and doctor.bmp must agree with each other and the photo, Play Game
# must save Personalize.txt as On, and the game's person cursor must show the face.
# Usage: wizard_test.sh TOVRIK GAME_DIR
set -euo pipefail
tovrik=$1
built_game=$2
. "$(dirname "$(readlink -f "$0")")/../lib/checks.sh"

cp -r "$built_game" "$work/game"
rm -f "$work/game/tovrik" "$work/game"/*.txt
printf 'On\r\n' > "$work/game/DialogMode.txt"

# A 400 x 300 photo: a skin-coloured face with eyes and a smile on a blue wall.
/usr/bin/python3 - "$work/photo.jpg" <<'PY'
import sys
from PIL import Image, ImageDraw
image = Image.new("RGB", (400, 300), (40, 70, 160))
draw = ImageDraw.Draw(image)
draw.ellipse((140, 60, 260, 220), fill=(236, 188, 150))
for x in (172, 228):
    draw.ellipse((x - 9, 115, x + 9, 133), fill=(30, 30, 40))
draw.arc((165, 140, 235, 195), 20, 160, fill=(170, 40, 50), width=5)
image.save(sys.argv[1], quality=95)
PY

# The photo lies at (4, 134) of the outline window: the clicks go round the face there.
cat > "$work/wizard.txt" <<SCRIPT
press 3
choosefile $work/photo.jpg
press 5
windows stage1.txt
press 3
click 204 194
click 244 204
click 264 254
click 244 334
click 204 354
click 164 334
click 144 254
click 164 204
windows stage2.txt
press 3
press 15
press 15
press 15
press 15
press 5
windows stage3.txt
press 3
windows stage4.txt
press 1
windows done.txt
press 1
wait 3000
move 400 300
wait 200
screenshot game.png
quit
SCRIPT
(cd "$work" && "$tovrik" --game-dir "$work/game" --headless wizard.txt --launch) 2> "$work/err.txt" ||
  fail "the run ended with status $?: $(cat "$work/err.txt")"
grep -q '^frmSelectPicture shown enabled' "$work/stage1.txt" || fail "stage 1 is not shown"
grep -q '^frmPartitionPicture shown enabled' "$work/stage2.txt" || fail "stage 2 is not shown"
grep -q '^frmEditDoctorCursor shown enabled' "$work/stage3.txt" || fail "stage 3 is not shown"
grep -q '^frmDone shown enabled' "$work/stage4.txt" || fail "stage 4 is not shown"
grep -q '^WemblePrompt shown enabled' "$work/done.txt" || fail "Done does not return to the prompt"
[ "$(cat "$work/game/Personalize.txt")" = $'On\r' ] || fail "Personalize.txt is not On after Play Game"

# The face: the photo's skin inside, the transparent grey in the corners; the doctor: the face at
# (20, -1) over the suit; the game: the face where the person cursor stands (pointer less 82, 50).
/usr/bin/python3 - "$work" <<'PY' || fail "the pictures do not show the face"
import sys
from PIL import Image
work = sys.argv[1]
person = work + "/game/Info/GlobalReferences/images/person/"
face = Image.open(person + "face.bmp").convert("RGB")
doctor = Image.open(person + "doctor.bmp").convert("RGB")
game = Image.open(work + "/game.png").convert("RGB")
grey = (200, 200, 200)
problems = []
if face.size != (32, 32) or doctor.size != (64, 128):
    sys.exit(f"sizes {face.size} and {doctor.size}")
if face.getpixel((0, 0)) != grey or face.getpixel((31, 31)) != grey:
    problems.append("the face's corners are not transparent")
skin = face.getpixel((24, 18))
if max(abs(a - b) for a, b in zip(skin, (236, 188, 150))) > 12:
    problems.append(f"the face's cheek is {skin}, not skin")
for y in range(1, 32):
    for x in range(32):
        pixel = face.getpixel((x, y))
        if pixel != grey and doctor.getpixel((20 + x, y - 1)) != pixel:
            problems.append(f"doctor ({20 + x}, {y - 1}) is not the face's ({x}, {y})")
        shown = game.getpixel((400 - 82 + 20 + x, 300 - 50 + y - 1))
        if pixel != grey and max(abs(a - b) for a, b in zip(shown, pixel)) > 8:
            problems.append(f"the game shows {shown} at the face's ({x}, {y}), not {pixel}")
if problems:
    sys.exit("; ".join(problems[:5]))
PY

finish "wizard"
