#!/usr/bin/python3
"""Makes every sound of the game: the doctor's lines, the effects and the looping tune.

    make_sounds.py --out GAME_DIR [--stamp FILE]

The doctor speaks through espeak-ng; effects and music are synthesized (synth.py). Everything is
encoded by ffmpeg to ".wma" (wmav2, 44100 Hz), the format the engine plays. Programs are started
with argument lists, never through a shell.
"""

import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import synth

VOICE = ["-v", "en-us+f3", "-s", "130", "-p", "60", "-g", "4"]
SQUEAK = ["-v", "en-us+f3", "-s", "110", "-p", "99"]

LINES = {
    "helpmedicalbook": "This is your medical book. Click it to learn about your tools.",
    "helppatientroom": "This is a patient room. Use your tools to make the patient better.",
    "helptoolroom": "This is the tool room. Click a tool to put it in your tool bar.",
    "helpelevator": "This is the elevator. It takes you to the other floors.",
    "helptoolitem": "Great! You found a tool. Click it in your tool bar, then click the patient.",
    "alreadyhaveone": "You already have that tool.",
    "toomany": "Your tool bar is full. Put a tool you do not need in a toolbox.",
    "tryagain": "Oops! Try another tool.",
    "startover": "Oh no! Let's start over.",
    "floordone": "Hooray! Every patient on this floor is better!",
    "hello": "Hello! I am the doctor. Let's help our patients!",
    "won": "You did it!",
    "lost": "Almost! Let's try again.",
    "notyetfloor2": "Not yet! First help every patient on this floor.",
    "notyetfloor3": "Not yet! First help every patient on floor two.",
    "helptoolbox": "This is a toolbox. Click it with a tool to put that tool away.",
    "remind1": "Remember to wash your hands with soap! Click to go on.",
    "remind2": "Fruit makes you strong! Click to go on.",
    "remind3": "A good sleep makes you feel better! Click to go on.",
    "alldone": "You did it! Every patient in the hospital is better. Thank you, doctor!",
    "abouthammer": "The hammer knocks nails in.",
    "aboutpaintbrush": "The paintbrush makes things bright and new.",
    "aboutneedle": "The needle sews up a tear.",
    "aboutbandage": "The bandage keeps a sore place safe.",
    "aboutpatch": "The patch closes a hole in a tyre.",
    "aboutpump": "The pump blows air into a tyre.",
    "aboutoilcan": "The oil can makes stuck things move again.",
    "aboutglue": "The glue sticks broken pieces together.",
    "aboutwrench": "The wrench turns nuts and bolts tight.",
}

EFFECT_NOTES = {
    "click": "a short click", "highlight": "a soft tick for hovering", "pickup": "a happy pop",
    "owww": "a squeaky \"ow\" (the voice, pitched up)", "fixed": "a sparkle chime",
    "hammer": "three knocks", "brush": "two swishes", "sew": "a zip", "elevator": "a ding-dong",
    "zap": "a rising pew (the shooter fires)", "fizzle": "a hiss and a falling blip (a spark is hit)",
    "bounce": "a rubbery boing", "snip": "a pluck with a sparkle", "drop": "a falling whistle and a bump",
}

# The encoder blurs the first moments of a sound and drops a last partial block, so a sound
# starts after a short silence and ends with one (the looping tune is laid out by looped()).
PADDING = "adelay=50,apad=pad_dur=0.1"

# How far before its end the looping tune's file begins: inside the tune's closing rest.
QUIET_LEAD_SECONDS = 0.3

VOICE_DIR = r"\Info\Voice"
EFFECT_DIR = r"\Info\Sounds"
MUSIC_PATH = r"\Info\doodle.wma"


def catalogue():
    """[(game path, what it holds)] of every sound, for the README."""
    rows = [(f"{VOICE_DIR}\\{name}.wma", f"\"{text}\"") for name, text in LINES.items()]
    rows += [(f"{EFFECT_DIR}\\{name}.wma", note) for name, note in EFFECT_NOTES.items()]
    rows.append((MUSIC_PATH, "the tune, seven seamless turns of 25 s (175 s, the engine restarts it every 175 s)"))
    return rows


def run(argv):
    result = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError(f"{argv[0]} failed: {result.stderr.decode(errors='replace').strip()}")


def encode(wav, target, filters=None, channels=1):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    argv = ["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", wav]
    if filters:
        argv += ["-af", filters]
    argv += ["-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
             "-c:a", "wmav2", "-b:a", "96k", "-ar", "44100", "-ac", str(channels), target]
    run(argv)


def speak(text, wav, voice=VOICE):
    run(["espeak-ng", *voice, "-w", wav, "--", text])


def local_path(root, game_path):
    return os.path.join(root, *game_path.strip("\\").split("\\"))


def voice_job(out, tmp, name, text):
    wav = os.path.join(tmp, f"voice-{name}.wav")
    speak(text, wav)
    encode(wav, local_path(out, f"{VOICE_DIR}\\{name}.wma"), PADDING)


def owww_job(out, tmp):
    wav = os.path.join(tmp, "owww.wav")
    speak("Owww!", wav, SQUEAK)
    encode(wav, local_path(out, f"{EFFECT_DIR}\\owww.wma"),
           "asetrate=33075,aresample=22050,atempo=1.2,afade=t=out:st=0.6:d=0.2," + PADDING)


def synth_job(out, tmp, game_path, samples, channels=1):
    wav = os.path.join(tmp, os.path.basename(game_path.replace("\\", "/")) + ".wav")
    synth.write_wav(wav, samples)
    encode(wav, local_path(out, game_path), None if channels > 1 else PADDING, channels=channels)


def looped(song):
    """The tune laid out for the encoder so that the decoded sound is whole seamless turns.

    The decoder gives back one block less than was encoded, starting a little into the sound, and
    fades its last block; so the turn starts in the quiet end of the tune (the seam and the fade
    fall in that quiet moment) and runs one block past its starting point.
    """
    rotation = len(song) - int(synth.RATE * QUIET_LEAD_SECONDS)
    turn = song[rotation:] + song[:rotation]
    return turn * synth.TURNS_PER_FILE + turn[:synth.CODEC_BLOCK]


def make_all(out):
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        jobs = [pool.submit(voice_job, out, tmp, name, text) for name, text in LINES.items()]
        jobs.append(pool.submit(owww_job, out, tmp))
        for name, make in synth.EFFECTS.items():
            jobs.append(pool.submit(synth_job, out, tmp, f"{EFFECT_DIR}\\{name}.wma", make()))
        jobs.append(pool.submit(synth_job, out, tmp, MUSIC_PATH, looped(synth.doodle()), 2))
        for job in jobs:
            job.result()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, help="game directory to write the sounds into")
    parser.add_argument("--stamp", help="file to touch when everything was written")
    args = parser.parse_args()
    try:
        make_all(args.out)
    except (RuntimeError, OSError) as error:
        print(f"make_sounds: {error}", file=sys.stderr)
        return 1
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "wb"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
