"""The two pieces of music: written here as notes, saved as MIDI, rendered with fluidsynth
(FluidR3_GM), cut into a seamless loop and encoded with oggenc.

Seamless loop: the piece is rendered three times in a row and the middle pass is
kept, so its start already carries the reverb of the end; the first moments are
cross-faded from the third pass, which makes the last sample run straight into
the first.
"""
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

SF2 = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TPQ = 480
TARGET_RMS_DB = -17.0
PEAK_DB = -2.0

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_note(name):
    """'C#5' -> 73."""
    base = NOTE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        base += 1 if name[i] == "#" else -1
        i += 1
    return base + 12 * (int(name[i:]) + 1)


def chord_notes(name):
    """Chord symbol -> root pitch class and chord tones as semitones above the root."""
    bass = None
    if "/" in name:
        name, bass = name.split("/")
    root = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    elif rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    ivs = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
           "maj7": [0, 4, 7, 11], "dim": [0, 3, 6]}[rest]
    b = root if bass is None else NOTE[bass[0]] + (1 if bass[1:] == "#" else 0)
    return root % 12, ivs, b % 12


class Song:
    def __init__(self, bpm, bars, beats=4):
        self.bpm, self.bars, self.beats = bpm, bars, beats
        self.tracks = {}  # name -> (channel, program, volume, pan, reverb, [(start, dur, note, vel)])

    def track(self, name, channel, program, volume=100, pan=64, reverb=40):
        self.tracks[name] = (channel, program, volume, pan, reverb, [])
        return self.tracks[name][5]

    def length_beats(self):
        return self.bars * self.beats

    def write_midi(self, path, repeats):
        def vlq(n):
            out = [n & 0x7F]
            n >>= 7
            while n:
                out.append(0x80 | (n & 0x7F))
                n >>= 7
            return bytes(reversed(out))

        chunks = []
        tempo = vlq(0) + b"\xff\x51\x03" + struct.pack(">I", 60000000 // self.bpm)[1:]
        chunks.append(tempo + vlq(0) + b"\xff\x2f\x00")
        loop = self.length_beats()
        for ch, prog, vol, pan, rev, notes in self.tracks.values():
            ev = [(0, 0, bytes([0xB0 | ch, 7, vol])), (0, 0, bytes([0xB0 | ch, 10, pan])),
                  (0, 0, bytes([0xB0 | ch, 91, rev])), (0, 0, bytes([0xB0 | ch, 93, 0]))]
            if ch != 9:
                ev.append((0, 1, bytes([0xC0 | ch, prog])))
            for r in range(repeats):
                for start, dur, note, vel in notes:
                    t0 = round((start + r * loop) * TPQ)
                    t1 = round((start + dur + r * loop) * TPQ)
                    ev.append((t0, 3, bytes([0x90 | ch, note, vel])))
                    ev.append((t1, 2, bytes([0x80 | ch, note, 0])))
            ev.sort(key=lambda e: (e[0], e[1], e[2]))
            data, now = b"", 0
            for t, _, msg in ev:
                data += vlq(t - now) + msg
                now = t
            chunks.append(data + vlq(0) + b"\xff\x2f\x00")
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TPQ))
            for c in chunks:
                f.write(b"MTrk" + struct.pack(">I", len(c)) + c)


def melody(notes, text, start=0.0, vel=96, legato=0.9, unit=0.5):
    """Append a melody written as 'E5 1 r 1 G5 2 ...': note and length in eighths (unit beats)."""
    t = start
    toks = text.split()
    for name, n in zip(toks[::2], toks[1::2]):
        d = float(n) * unit
        if name != "r":
            notes.append((t, d * legato, midi_note(name), vel))
        t += d
    return t


def up(text, octaves=1):
    """The same melody some octaves higher."""
    toks = text.split()
    out = []
    for name, n in zip(toks[::2], toks[1::2]):
        if name != "r":
            name = name[:-1] + str(int(name[-1]) + octaves)
        out += [name, n]
    return " ".join(out)


def render(song, path_ogg, serial, seed):
    rng = np.random.default_rng(seed)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "song.mid")
        raw = os.path.join(tmp, "song.raw")
        song.write_midi(mid, repeats=3)
        subprocess.run(["fluidsynth", "-ni", "-q", "-C", "0", "-R", "1", "-g", "0.6", "-r", str(RATE),
                        "-T", "raw", "-O", "float", "-E", "little", "-F", raw, SF2, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = np.fromfile(raw, dtype="<f4").astype(np.float64).reshape(-1, 2)
    beat = 60000000 // song.bpm / 1e6
    L = int(round(song.length_beats() * beat * RATE))
    x = np.concatenate([x, np.zeros((3 * L + RATE, 2))])
    seg = x[L:2 * L].copy()
    n = 4096
    w = (0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n)))[:, None]
    seg[:n] = (1 - w) * x[2 * L:2 * L + n] + w * x[L:L + n]
    del rng
    return seg


def encode(seg, gain, path_ogg, serial):
    y = np.clip(np.round(seg * gain * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "song.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(y.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o", path_ogg, wav], check=True)


# ---------- the opening: bright and summery, D major, 150 bpm ----------

def opening():
    s = Song(150, 32)
    chords = ("D A/C# Bm G D A G A "
              "G A F#m Bm G A Bm A7 "
              "Em A D Bm G F#m Em A "
              "D A/C# Bm G D A G A7").split()
    lead = s.track("lead", 0, 114, 127, 70, 50)          # steel drums
    flute = s.track("flute", 1, 73, 92, 50, 60)
    A = ("A4 1 D5 1 F#5 2 E5 1 F#5 1 A5 2 "
         "G5 1 F#5 1 E5 2 C#5 2 A4 2 "
         "B4 1 D5 1 F#5 2 E5 1 D5 1 F#5 2 "
         "G5 3 F#5 1 E5 4 "
         "A4 1 D5 1 F#5 2 E5 1 F#5 1 A5 2 "
         "B5 1 A5 1 G5 2 F#5 1 E5 1 C#5 2 ")
    A1 = A + "D5 1 E5 1 F#5 2 G5 1 F#5 1 E5 2 E5 6 r 2 "
    A2 = A + "D5 1 E5 1 F#5 2 G5 1 A5 1 B5 2 A5 2 G5 2 E5 2 C#5 2 "
    B = ("B5 1 B5 1 r 1 A5 1 r 1 G5 1 A5 2 "
         "A5 1 A5 1 r 1 G5 1 r 1 F#5 1 E5 2 "
         "F#5 1 F#5 1 r 1 E5 1 r 1 C#5 1 E5 2 "
         "D5 2 F#5 2 B5 4 "
         "B5 1 B5 1 r 1 A5 1 r 1 G5 1 A5 2 "
         "C#6 1 C#6 1 r 1 B5 1 r 1 A5 1 B5 2 "
         "D6 3 C#6 1 B5 2 A5 2 "
         "A5 2 G5 1 F#5 1 E5 2 C#5 2 ")
    C = ("G5 4 F#5 1 E5 1 D5 2 "
         "E5 6 r 2 "
         "F#5 4 E5 1 D5 1 C#5 2 "
         "D5 6 r 2 "
         "B4 1 D5 1 G5 2 B5 2 A5 1 G5 1 "
         "A5 3 F#5 1 C#5 4 "
         "E5 1 F#5 1 G5 2 B5 2 A5 2 "
         "A5 4 r 1 A4 1 C#5 1 E5 1 ")
    t = melody(lead, A1, 0, 100, 0.85)
    t = melody(lead, B, t, 100, 0.7)
    t = melody(flute, C, t, 96, 0.95)
    melody(flute, "r 8 " * 4 + "D6 1 r 7 " + "r 8 " * 3, t, 70)  # a little echo high up
    melody(lead, A2, t, 104, 0.85)
    # flute shadows the steel drums an octave up in the last eight bars, softly
    melody(flute, up(A2), t, 56, 0.8)

    bass = s.track("bass", 2, 33, 84, 64, 20)           # fingered bass
    keys = s.track("keys", 3, 4, 76, 40, 50)              # electric piano off-beats
    mar = s.track("marimba", 4, 12, 100, 88, 40)
    pad = s.track("pad", 5, 48, 84, 64, 80)               # strings
    drums = s.track("drums", 9, 0, 100, 64, 30)
    for bar, ch in enumerate(chords):
        root, ivs, b = chord_notes(ch)
        t0 = bar * 4
        low = 38 + ((b - 2) % 12)          # bass around D2..C#3
        fifth = low + 7 if low + 7 <= 52 else low - 5
        for st, d, n, v in ((0, 1.4, low, 112), (1.5, 0.4, low, 90), (2, 0.9, fifth, 100),
                            (3, 0.45, low + 12, 96), (3.5, 0.45, fifth, 88)):
            bass.append((t0 + st, d, n, v))
        tones = [60 + ((root + i - 0) % 12) for i in ivs]
        tones = sorted(n if n >= 62 else n + 12 for n in tones)
        for k in range(4):
            for n in tones:
                keys.append((t0 + k + 0.5, 0.3, n, 72 if k % 2 else 80))
        arp = [tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[1] + 12] * 2
        if 8 <= bar < 16 or bar >= 24:
            for k, n in enumerate(arp):
                mar.append((t0 + k * 0.5, 0.45, n, 78 if k % 2 == 0 else 62))
        if 16 <= bar < 24:
            for n in tones:
                pad.append((t0, 3.95, n - 12, 70))
        # drums: kick, clap on 2 and 4, hats, a shaker, a fill into each section
        for st in (0, 1.5, 2, 3.5 if bar % 2 else 2.75):
            drums.append((t0 + st, 0.2, 36, 104))
        for st in (1, 3):
            drums.append((t0 + st, 0.2, 39 if bar >= 8 else 38, 86))
        for k in range(8):
            drums.append((t0 + k * 0.5, 0.1, 42, 70 if k % 2 == 0 else 54))
        for k in range(16):
            drums.append((t0 + k * 0.25, 0.1, 70, 44 if k % 2 else 58))
        if bar % 8 == 7:
            for st, n in ((3, 50), (3.25, 48), (3.5, 45), (3.75, 45)):
                drums.append((t0 + st, 0.2, n, 96))
        if bar % 8 == 0:
            drums.append((t0, 1.0, 49, 84))
    return s


# ---------- the castle: light and sneaky, A minor, 120 bpm ----------

def castle():
    s = Song(120, 24)
    chords = ("Am Am Dm E7 Am F E7 Am "
              "C G Am Em F C D7 E7 "
              "Am Am Dm E7 Am F E7 Am").split()
    clar = s.track("clarinet", 0, 71, 120, 58, 40)
    flute = s.track("flute", 1, 73, 122, 72, 50)
    glock = s.track("glock", 6, 9, 120, 84, 60)
    A = ("r 1 E5 1 r 1 E5 1 F5 1 E5 1 r 1 C5 1 "
         "r 1 E5 1 r 1 E5 1 F5 1 E5 1 D#5 1 E5 1 "
         "r 1 F5 1 r 1 F5 1 A5 1 F5 1 r 1 D5 1 "
         "r 1 G#4 1 B4 1 D5 1 F5 2 E5 2 "
         "r 1 E5 1 r 1 E5 1 F5 1 E5 1 r 1 C5 1 "
         "r 1 A5 1 r 1 A5 1 C6 1 A5 1 F5 1 A5 1 "
         "G#5 1 A5 1 B5 1 A5 1 G#5 1 F5 1 D5 1 B4 1 "
         "A4 2 r 1 E4 1 A4 1 r 3 ")
    B = ("G5 1 r 1 E5 1 r 1 C5 1 E5 1 G5 2 "
         "B5 1 r 1 G5 1 r 1 D5 1 G5 1 B5 2 "
         "C6 1 B5 1 A5 1 G5 1 A5 2 E5 2 "
         "G5 3 E5 1 B4 2 r 2 "
         "A5 1 r 1 F5 1 r 1 C5 1 F5 1 A5 2 "
         "G5 1 r 1 E5 1 r 1 C5 1 E5 1 G5 2 "
         "F#5 1 A5 1 C6 1 A5 1 F#5 1 D5 1 C5 1 A4 1 "
         "G#4 2 B4 2 E5 2 r 2 ")
    t = melody(clar, A, 0, 96, 0.45)
    t = melody(flute, B, t, 92, 0.55)
    melody(clar, A, t, 100, 0.45)
    melody(glock, up(A), t, 70, 0.3)
    # glockenspiel twinkles answer the flute
    for bar in range(8, 16):
        t0 = bar * 4
        if bar % 2:
            melody(glock, "r 6 E6 1 A6 1", t0, 90, 0.4)

    bass = s.track("bass", 2, 32, 92, 64, 20)           # acoustic bass, plucked short
    pizz = s.track("pizz", 3, 45, 84, 40, 50)
    bsn = s.track("bassoon", 4, 70, 110, 80, 40)
    drums = s.track("drums", 9, 0, 124, 64, 30)
    for bar, ch in enumerate(chords):
        root, ivs, b = chord_notes(ch)
        nroot = chord_notes(chords[(bar + 1) % len(chords)])[2]
        t0 = bar * 4
        low = 40 + ((b - 4) % 12)           # around E2..D#3
        fifth = low + 7
        nxt = 40 + ((nroot - 4) % 12)
        walk = [low, fifth, low + 12, nxt - 1 if nxt - 1 != low else nxt + 1]
        for k, n in enumerate(walk):
            bass.append((t0 + k, 0.35, n, 108 if k == 0 else 92))
        tones = sorted(60 + ((root + i) % 12) for i in ivs[:3])
        for st in (1, 3):
            for n in tones:
                pizz.append((t0 + st, 0.3, n, 84))
        if 16 <= bar:
            bsn.append((t0 + 2.5, 0.4, low + 12, 70))
            bsn.append((t0 + 3.5, 0.4, fifth + 12, 64))
        for k in range(8):
            drums.append((t0 + k * 0.5, 0.1, 70, 52 if k % 2 == 0 else 36))
        drums.append((t0 + 1, 0.1, 37, 64))
        drums.append((t0 + 3, 0.1, 37, 64))
        if bar % 2 == 1:
            drums.append((t0 + 3.5, 0.1, 76, 70))
            drums.append((t0 + 3.75, 0.1, 77, 70))
        if bar % 4 == 0:
            drums.append((t0, 0.3, 36, 72))
    return s


def write(out):
    pieces = [(opening(), f"{out}/Music/PXWSummer_Opening.ogg", 51001, 1),
              (castle(), f"{out}/Music/area1.ogg", 51002, 2)]
    segs = [render(song, path, serial, seed) for song, path, serial, seed in pieces]
    # one loudness for both pieces, as loud as the quieter limit allows
    rms = [np.sqrt(np.mean(seg ** 2)) for seg in segs]
    peak = [np.abs(seg).max() for seg in segs]
    target = 10 ** (TARGET_RMS_DB / 20)
    for r, pk in zip(rms, peak):
        target = min(target, r * 10 ** (PEAK_DB / 20) / pk)
    for seg, r, (song, path, serial, seed) in zip(segs, rms, pieces):
        encode(seg, target / r, path, serial)
