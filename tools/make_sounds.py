#!/usr/bin/env python3
"""Synthesises the match's sounds into assets/audio/ as mono Ogg Vorbis files.

    tools/make_sounds.py [--out assets/audio]

Everything is made from noise, tones and envelopes drawn with a fixed seed (Python's own
generator), then shaped and encoded by SoX (`sox`, run with -R so its dither repeats), so a
run gives the same sounds every time. Nothing is taken from any recording.

- crowd/: the bed and its two excitement layers (loops), four incidentals, the sixteen
  reaction clips the crowd ramps, and the period hooter;
- players/: grunts and impacts; referee/: the whistle; music/: the menu and stadium music;
  ui/: the menus' click.
"""
import argparse
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050


# ---- Signals (lists of floats in -1..1)

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def white(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def pink(rng, seconds):
    # Paul Kellet's economy filter: close enough to 1/f for a crowd's hiss.
    b0 = b1 = b2 = 0.0
    out = []
    for _ in range(int(seconds * RATE)):
        w = rng.uniform(-1.0, 1.0)
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out.append((b0 + b1 + b2 + w * 0.1848) * 0.2)
    return out


def tone(freq, seconds, shape="sine", vibrato=0.0, vibrato_rate=5.0, glide_to=None):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * i / max(1, n - 1)
        f *= 1.0 + vibrato * math.sin(2.0 * math.pi * vibrato_rate * t)
        phase += 2.0 * math.pi * f / RATE
        s = math.sin(phase)
        if shape == "square":
            s = 0.6 if s >= 0.0 else -0.6
        elif shape == "saw":
            s = ((phase / math.pi) % 2.0) - 1.0
        out.append(s)
    return out


def envelope(signal, attack, release, hold=None):
    n = len(signal)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    h = n - a - r if hold is None else int(hold * RATE)
    out = []
    for i, s in enumerate(signal):
        if i < a:
            g = i / a
        elif i < a + h:
            g = 1.0
        else:
            g = max(0.0, 1.0 - (i - a - h) / r)
        out.append(s * g)
    return out


def swell(signal, rate, depth, offset=0.0):
    """Slow amplitude movement: a crowd breathing."""
    return [s * (1.0 - depth + depth * 0.5 * (1.0 + math.sin(2.0 * math.pi * rate * i / RATE + offset)))
            for i, s in enumerate(signal)]


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, gain in parts:
        for i, s in enumerate(p):
            out[i] += s * gain
    return out


def place(base, part, at, gain=1.0):
    start = int(at * RATE)
    for i, s in enumerate(part):
        if start + i < len(base):
            base[start + i] += s * gain
    return base


def claps(rng, seconds, per_second):
    """Many hands: short noise bursts with a quick decay at random times."""
    out = silence(seconds)
    count = int(seconds * per_second)
    for _ in range(count):
        at = rng.uniform(0.0, seconds - 0.05)
        burst = [rng.uniform(-1.0, 1.0) * math.exp(-i / (0.004 * RATE)) for i in range(int(0.03 * RATE))]
        place(out, burst, at, rng.uniform(0.3, 1.0))
    return out


def voices(rng, seconds, count, low, high, length=(0.4, 1.2)):
    """Scattered shouts: gliding tones with vibrato, rough like voices."""
    out = silence(seconds)
    for _ in range(count):
        d = rng.uniform(*length)
        at = rng.uniform(0.0, max(0.0, seconds - d))
        f = rng.uniform(low, high)
        v = tone(f, d, "saw", vibrato=0.02, vibrato_rate=rng.uniform(4, 7), glide_to=f * rng.uniform(0.85, 1.15))
        place(out, envelope(v, 0.05, d * 0.5), at, rng.uniform(0.1, 0.3))
    return out


# ---- Files

def write_wav(path, signal):
    peak = max(1e-6, max(abs(s) for s in signal))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    data = array.array("h", (int(max(-1.0, min(1.0, s * scale)) * 32767) for s in signal))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def encode(signal, out_path, effects, level_db):
    """Shapes the signal with SoX effects, normalises it to level_db and writes Ogg Vorbis."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "in.wav")
        write_wav(raw, signal)
        command = ["sox", "-R", raw, "-C", "0", out_path] + effects + ["gain", "-n", str(level_db)]
        subprocess.run(command, check=True)


# ---- The sounds

def crowd_sounds(rng):
    bed = 12.0
    yield "crowd/Ambient", swell(mix((pink(rng, bed), 1.0), (voices(rng, bed, 40, 140, 320), 0.5)), 0.21, 0.25), \
        ["sinc", "120-2500"], -14
    yield "crowd/AmbientLoud", swell(mix((pink(rng, bed), 1.0), (voices(rng, bed, 70, 180, 420), 0.7)), 0.5, 0.3), \
        ["sinc", "200-3500"], -12
    yield "crowd/AmbientLoudest", swell(mix((white(rng, bed), 0.6), (pink(rng, bed), 1.0),
                                            (voices(rng, bed, 120, 220, 520), 0.9)), 0.9, 0.35), \
        ["sinc", "250-5000"], -10

    # Incidentals over the bed: a fan's whistle, a horn, a shout, a drum.
    yield "crowd/Incidental_Whistle", envelope(tone(1800, 1.2, vibrato=0.04, vibrato_rate=9, glide_to=2400), 0.05, 0.4), \
        ["sinc", "800-6000", "reverb", "40"], -20
    yield "crowd/Incidental_Horn", envelope(mix((tone(233, 1.6, "square"), 1.0), (tone(311, 1.6, "square"), 0.6)), 0.1, 0.5), \
        ["sinc", "150-2000", "reverb", "50"], -20
    yield "crowd/Incidental_Shout", envelope(voices(rng, 1.5, 6, 180, 300, (0.5, 1.0)), 0.05, 0.5), \
        ["sinc", "150-3000", "reverb", "40"], -20
    drum = silence(2.4)
    for beat in range(6):
        thump = envelope(mix((tone(70, 0.25, glide_to=45), 1.0), (white(rng, 0.25), 0.15)), 0.003, 0.22)
        place(drum, thump, beat * 0.4)
    yield "crowd/Incidental_Drum", drum, ["reverb", "40"], -18

    def roar(seconds, brightness, voice_count, rise=0.6):
        body = mix((pink(rng, seconds), 1.0), (white(rng, seconds), brightness),
                   (voices(rng, seconds, voice_count, 200, 600), 1.0))
        return envelope(swell(body, 0.7, 0.2), rise, 1.0)

    yield "crowd/Welcome", mix((roar(10.0, 0.5, 120), 1.0), (claps(rng, 10.0, 160), 0.5)), ["sinc", "150-6000"], -8
    yield "crowd/Cheer", roar(8.0, 0.6, 120), ["sinc", "200-6000"], -8
    yield "crowd/CheerTry", mix((roar(10.0, 0.8, 200, 0.2), 1.0), (claps(rng, 10.0, 200), 0.4)), ["sinc", "200-7000"], -6
    yield "crowd/CheerSmall", roar(4.0, 0.4, 40, 0.3), ["sinc", "250-5000"], -12
    yield "crowd/RoarQuiet", roar(5.0, 0.3, 60), ["sinc", "150-4000"], -12
    yield "crowd/RuckVoices", envelope(voices(rng, 5.0, 30, 110, 240), 0.3, 1.0), ["sinc", "100-2500"], -14
    # Disappointment: voices falling together ("aww").
    aww = silence(4.5)
    for _ in range(60):
        f = rng.uniform(220, 380)
        d = rng.uniform(1.2, 2.4)
        place(aww, envelope(tone(f, d, "saw", vibrato=0.015, glide_to=f * 0.6), 0.15, d * 0.6), rng.uniform(0.0, 0.6), 0.2)
    yield "crowd/Disappointed", mix((aww, 1.0), (envelope(pink(rng, 4.5), 0.1, 2.5), 0.4)), ["sinc", "150-3000"], -10
    boo = silence(7.0)
    for _ in range(80):
        f = rng.uniform(100, 170)
        d = rng.uniform(1.5, 4.0)
        place(boo, envelope(tone(f, d, "saw", vibrato=0.02, vibrato_rate=rng.uniform(3, 6)), 0.3, 1.0),
              rng.uniform(0.0, 7.0 - d), 0.15)
    yield "crowd/Boo", boo, ["sinc", "80-900"], -10
    ooh = silence(4.0)
    for _ in range(50):
        f = rng.uniform(200, 320)
        d = rng.uniform(0.8, 1.6)
        place(ooh, envelope(tone(f, d, "saw", vibrato=0.01, glide_to=f * 1.25), 0.1, d * 0.7), rng.uniform(0.0, 0.3), 0.2)
    yield "crowd/TackleReaction", ooh, ["sinc", "150-1500"], -10
    yield "crowd/ClappingQuiet", claps(rng, 8.0, 60), ["sinc", "600-8000"], -16
    yield "crowd/ClappingLoud", mix((claps(rng, 8.0, 220), 1.0), (roar(8.0, 0.3, 40), 0.2)), ["sinc", "500-8000"], -10
    rising = mix((envelope(pink(rng, 3.2), 3.0, 0.2), 1.0), (voices(rng, 3.2, 40, 200, 500), 0.5))
    yield "crowd/ConversionBuildUp", rising, ["sinc", "200-5000"], -12
    jeer = silence(8.0)
    for _ in range(40):
        d = rng.uniform(0.4, 1.0)
        f = rng.uniform(1500, 2600)
        place(jeer, envelope(tone(f, d, vibrato=0.03, vibrato_rate=8, glide_to=f * rng.choice([0.7, 1.3])), 0.03, 0.2),
              rng.uniform(0.0, 8.0 - d), 0.15)
    yield "crowd/Jeer", mix((jeer, 1.0), (pink(rng, 8.0), 0.3)), ["sinc", "300-7000"], -14
    fanfare = silence(7.0)
    for k, f in enumerate([262, 330, 392, 523, 392, 523]):
        place(fanfare, envelope(tone(f, 0.5, "square"), 0.02, 0.2), 0.5 + k * 0.45, 0.4)
    yield "crowd/WinMatch", mix((roar(7.0, 0.7, 160), 1.0), (fanfare, 0.5)), ["sinc", "150-7000"], -6
    yield "crowd/WinTournament", mix((roar(7.0, 0.9, 220), 1.0), (fanfare, 0.7), (claps(rng, 7.0, 250), 0.4)), \
        ["sinc", "150-7000"], -6
    yield "crowd/StadiumMusic", music(rng, [392, 440, 494, 523, 587, 523, 494, 440], 0.35, 12.0), ["reverb", "30"], -12
    yield "crowd/PeriodHooter", envelope(mix((tone(180, 2.2, "square"), 1.0), (tone(270, 2.2, "square"), 0.5)), 0.05, 0.3), \
        ["sinc", "100-2500", "reverb", "60"], -10


def music(rng, scale, beat, seconds):
    """A plain tune: a square lead over a bass line, steady on the beat."""
    out = silence(seconds)
    steps = int(seconds / beat)
    for k in range(steps):
        note = scale[(k * 3 + (k // 8)) % len(scale)]
        place(out, envelope(tone(note, beat * 0.9, "square"), 0.01, beat * 0.4), k * beat, 0.35)
        if k % 2 == 0:
            place(out, envelope(tone(scale[0] / 2 * (1.5 if (k // 8) % 2 else 1.0), beat * 1.8, "saw"), 0.01, beat),
                  k * beat, 0.25)
    return out


def other_sounds(rng):
    trill = envelope(tone(2900, 0.55, vibrato=0.035, vibrato_rate=28), 0.01, 0.08)
    yield "referee/Whistle", mix((trill, 1.0), (envelope(white(rng, 0.55), 0.01, 0.08), 0.05)), ["sinc", "1500-8000"], -6
    long_trill = envelope(tone(2900, 1.3, vibrato=0.035, vibrato_rate=28), 0.01, 0.2)
    yield "referee/WhistleLong", long_trill, ["sinc", "1500-8000"], -6
    for k in range(3):
        d = rng.uniform(0.22, 0.35)
        f = rng.uniform(110, 170)
        grunt = mix((envelope(tone(f, d, "saw", glide_to=f * 0.8), 0.01, d * 0.7), 1.0), (envelope(white(rng, d), 0.005, d), 0.2))
        yield f"players/Grunt{k + 1}", grunt, ["sinc", "90-1800"], -12
    for k in range(2):
        thud = mix((envelope(tone(rng.uniform(60, 90), 0.18, glide_to=40), 0.002, 0.15), 1.0),
                   (envelope(white(rng, 0.08), 0.001, 0.07), 0.5))
        yield f"players/Impact{k + 1}", thud, ["sinc", "-2500"], -10
    yield "music/Menu", music(rng, [262, 294, 330, 392, 440, 392, 330, 294], 0.3, 19.2), ["reverb", "40"], -14
    # Last, so that the sounds above keep their draws from the generator.
    click = mix((envelope(tone(1400, 0.045, glide_to=900), 0.001, 0.04), 1.0), (envelope(white(rng, 0.02), 0.0005, 0.018), 0.3))
    yield "ui/Click", click, ["sinc", "300-7000"], -9


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "audio"))
    args = parser.parse_args()
    rng = random.Random(28)
    for name, signal, effects, level in list(crowd_sounds(rng)) + list(other_sounds(rng)):
        path = os.path.join(args.out, name + ".ogg")
        encode(signal, path, effects, level)
        print(f"{path}: {len(signal) / RATE:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
