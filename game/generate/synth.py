"""Small synthesizers for the game's sound effects and its looping tune.

Everything is made from sines, a seeded noise source and envelopes, as lists of float samples in
-1..1 at RATE samples a second, so the same sounds come out on every run.
"""

import math
import random
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buffer, sound, start_seconds, gain=1.0, wrap=False):
    """Adds sound into buffer from start_seconds; with wrap, what runs past the end starts over."""
    start = int(round(start_seconds * RATE))
    n = len(buffer)
    for i, value in enumerate(sound):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            buffer.extend([0.0] * (j - n + 1))
            n = len(buffer)
        buffer[j] += value * gain
    return buffer


def tone(freq, seconds, attack=0.005, decay=4.0, harmonics=((1, 1.0),), vibrato=0.0,
         glide_to=None):
    """A sine voice with a short attack and an exponential fade (decay per second)."""
    out = []
    phase = 0.0
    total = int(seconds * RATE)
    for i in range(total):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / total)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 6 * t)
        phase += 2 * math.pi * f / RATE
        env = min(t / attack, 1.0) * math.exp(-decay * t)
        release = min((total - i) / (0.01 * RATE), 1.0)
        out.append(env * release * sum(a * math.sin(k * phase) for k, a in harmonics))
    return out


def noise(seconds, seed, smooth=0.0, envelope=None):
    """Seeded noise; smooth (0..1) lowers its brightness; envelope(t, seconds) shapes it."""
    rng = random.Random(seed)
    out, last = [], 0.0
    total = int(seconds * RATE)
    for i in range(total):
        last = last * smooth + (rng.random() * 2 - 1) * (1 - smooth)
        env = envelope(i / RATE, seconds) if envelope else 1.0
        out.append(last * env)
    return out


def normalised(samples, peak=0.8):
    top = max((abs(s) for s in samples), default=0.0)
    return [s * peak / top for s in samples] if top else samples


def write_wav(path, samples, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767))
                               for s in samples))


def note_freq(name):
    """"C4" style note names to Hz (A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    return 440.0 * 2 ** ((steps[name[0]] + 12 * (int(name[-1]) - 4)) / 12)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.08))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.05))


# --- effects -----------------------------------------------------------------------------------
def click():
    s = tone(1800, 0.05, attack=0.001, decay=90, harmonics=SOFT)
    return normalised(mix_into(s, noise(0.006, 1, 0.3), 0, 0.4), 0.7)


def highlight():
    return normalised(tone(1320, 0.07, attack=0.004, decay=60, harmonics=SOFT), 0.35)


def pickup():
    s = tone(420, 0.16, attack=0.003, decay=12, harmonics=SOFT, glide_to=1250)
    mix_into(s, tone(1570, 0.2, attack=0.002, decay=22, harmonics=BELL), 0.12, 0.6)
    return normalised(s, 0.75)


def owww_synth():
    return normalised(tone(980, 0.6, attack=0.03, decay=2.5, harmonics=((1, 1), (2, .5), (3, .3)),
                           vibrato=0.04, glide_to=520), 0.7)


def fixed():
    s = silence(1.4)
    for i, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        mix_into(s, tone(note_freq(name), 0.9, attack=0.002, decay=5, harmonics=BELL), 0.09 * i,
                 0.5)
    return normalised(s, 0.7)


def hammer():
    s = silence(0.9)
    for i in range(3):
        knock = tone(150, 0.18, attack=0.001, decay=28, harmonics=((1, 1), (2.7, .4), (5.1, .2)))
        mix_into(knock, noise(0.03, 10 + i, 0.2, lambda t, d: 1 - t / d), 0, 0.6)
        mix_into(s, knock, 0.28 * i)
    return normalised(s, 0.85)


def brush():
    def swell(t, d):
        return math.sin(math.pi * t / d) ** 2
    s = silence(0.9)
    mix_into(s, noise(0.4, 3, 0.75, swell), 0.0)
    mix_into(s, noise(0.4, 4, 0.7, swell), 0.45)
    return normalised(s, 0.6)


def sew():
    s = silence(0.7)
    for i in range(22):
        t = i * 0.028
        mix_into(s, tone(900 + 60 * i, 0.02, attack=0.001, decay=120, harmonics=SOFT), t, 0.7)
        mix_into(s, noise(0.008, 20 + i, 0.1), t, 0.3)
    return normalised(s, 0.6)


def elevator_ding():
    s = silence(1.8)
    mix_into(s, tone(note_freq("E5"), 1.2, attack=0.003, decay=2.6, harmonics=BELL), 0.0)
    mix_into(s, tone(note_freq("C5"), 1.3, attack=0.003, decay=2.4, harmonics=BELL), 0.5)
    return normalised(s, 0.7)


def zap():
    """The fixer's shot: a short bright "pew" that rises."""
    return normalised(tone(700, 0.14, attack=0.002, decay=18, harmonics=SOFT, glide_to=1500), 0.55)


def fizzle():
    """A spark put out: a soft hiss under a falling blip."""
    s = noise(0.35, 30, 0.5, lambda t, d: (1 - t / d) ** 2)
    mix_into(s, tone(900, 0.2, attack=0.002, decay=14, harmonics=SOFT, glide_to=300), 0, 0.7)
    return normalised(s, 0.6)


def bounce():
    """A short rubbery boing: the button off a wall or the cushion."""
    s = tone(260, 0.16, attack=0.002, decay=18, harmonics=SOFT, glide_to=420)
    mix_into(s, tone(520, 0.08, attack=0.001, decay=40, harmonics=SOFT), 0.0, 0.3)
    return normalised(s, 0.6)


def snip():
    """A stitch knocked loose: a quick pluck with a little sparkle on top."""
    s = tone(660, 0.22, attack=0.001, decay=16, harmonics=((1, 1), (2, .4), (3, .2)))
    mix_into(s, tone(note_freq("E6"), 0.25, attack=0.002, decay=14, harmonics=BELL), 0.05, 0.45)
    mix_into(s, noise(0.012, 30, 0.2), 0, 0.3)
    return normalised(s, 0.65)


def drop():
    """The button falls into the stuffing: a falling whistle and a soft bump."""
    s = tone(900, 0.5, attack=0.01, decay=2.0, harmonics=SOFT, glide_to=240)
    mix_into(s, tone(90, 0.25, attack=0.002, decay=14, harmonics=((1, 1), (2, .3))), 0.45, 0.9)
    mix_into(s, noise(0.08, 31, 0.85, lambda t, d: 1 - t / d), 0.45, 0.5)
    return normalised(s, 0.7)


EFFECTS = {
    "click": click, "highlight": highlight, "pickup": pickup, "fixed": fixed, "hammer": hammer,
    "brush": brush, "sew": sew, "elevator": elevator_ding, "zap": zap, "fizzle": fizzle,
    "bounce": bounce, "snip": snip, "drop": drop,
}


# --- the looping tune --------------------------------------------------------------------------
# The engine starts the music again every 175 seconds (3500 draw ticks of 50 ms) and never repeats
# it by itself: one turn lasts 25 seconds, and the music file holds seven turns.
TURN_SECONDS = 25.0
TURNS_PER_FILE = 7
BEAT = TURN_SECONDS / 48        # seconds: 12 bars of 4 beats, before fitting to whole blocks
CODEC_BLOCK = 1024              # samples at RATE; the encoder works in blocks of 2048 at 44100
CHORDS = ["C", "A", "F", "G", "C", "A", "D", "G", "F", "G", "C", "C"]
ROOTS = {"C": "C3", "A": "A2", "F": "F2", "G": "G2", "D": "D3"}
CHORD_TONES = {"C": ("C4", "E4", "G4"), "A": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"),
               "G": ("G3", "B3", "D4"), "D": ("D4", "F4", "A4")}
# One bar per line of (note, beats); only the notes C D E G A, so every line fits every chord.
MELODY = [
    [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1)],
    [("E5", 2), ("C5", 1), ("D5", 1)],
    [("C5", 1), ("A4", 1), ("C5", 1), ("D5", 1)],
    [("D5", 3), (None, 1)],
    [("E5", 1), ("G5", 1), ("A5", 1), ("C6", 1)],
    [("A5", 2), ("G5", 1), ("E5", 1)],
    [("D5", 1), ("E5", 1), ("D5", 1), ("A4", 1)],
    [("G4", 3), (None, 1)],
    [("A4", 1), ("C5", 1), ("D5", 1), ("E5", 1)],
    [("D5", 1), ("G4", 1), ("A4", 1), ("D5", 1)],
    [("E5", 2), ("D5", 1), ("C5", 1)],
    [("C5", 2), (None, 2)],
]


def doodle():
    """One turn of the tune, about 25 seconds; notes that ring past the end go to the start."""
    bars = len(CHORDS)
    # A whole number of encoder blocks, so the encoder keeps the loop's last moment.
    blocks = round(bars * 4 * BEAT * RATE / CODEC_BLOCK)
    song = [0.0] * (blocks * CODEC_BLOCK)
    beat_seconds = len(song) / RATE / (bars * 4)
    for bar, chord in enumerate(CHORDS):
        start = bar * 4 * beat_seconds
        # The last bar breathes out after its first half, so the loop point falls in a quiet
        # moment and the codec's block edges there cannot be heard.
        last = bar == bars - 1
        for beat in (0,) if last else (0, 2):
            bass = tone(note_freq(ROOTS[chord]), 1.2, attack=0.01, decay=3, harmonics=SOFT)
            mix_into(song, bass, start + beat * beat_seconds, 0.45, wrap=True)
        for beat in (1,) if last else (1, 3):
            for name in CHORD_TONES[chord]:
                pad = tone(note_freq(name), 0.5, attack=0.02, decay=5, harmonics=SOFT)
                mix_into(song, pad, start + beat * beat_seconds, 0.09, wrap=True)
        t = start
        for name, beats in MELODY[bar]:
            if name:
                lead = tone(note_freq(name), beats * beat_seconds + 0.4, attack=0.01, decay=2.2,
                            harmonics=BELL)
                mix_into(song, lead, t, 0.32, wrap=True)
            t += beats * beat_seconds
    return normalised(song, 0.6)
