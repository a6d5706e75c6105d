"""The game's sounds, all synthesised. Tonal sounds keep to C major so they sit well together.

Each recipe owns a seeded random source, so changing one sound never changes another. Peak levels
are set per sound (all at or below -1 dBFS) to balance them against each other in the game, loud
as a phone game's mix is; OpenAL Soft's output limiter keeps their sum inside full scale.
"""

import math
import os
import random

from assets import synth
from assets.synth import (RATE, faded, filtered, looped, mix_into, noise, normalised, note, room,
                          shaped, silence, soft_clip, tone)

BELL = ((1, 1.0), (2.0, 0.28), (3.01, 0.1), (4.17, 0.05))
PLUCK = ((1, 1.0), (2, 0.22), (3, 0.11), (5, 0.04))
BRASS = tuple((k, 1.0 / k ** 1.1) for k in range(1, 9))


def drift():
    """Tyre squeal: noise through two resonant band-passes around C6 whose pitch wobbles.
    The wobble rates are whole cycles per loop, so the loop repeats its own movement."""
    rng = random.Random(11)
    loop, overlap = 1.5, 0.2
    cycle = 1.0 / loop

    def centre(t):
        return note("C6") * (1 + 0.035 * math.sin(2 * math.pi * cycle * t)
                             + 0.015 * math.sin(2 * math.pi * 4 * cycle * t + 1.0))

    source = noise(loop + overlap, rng)
    squeal = filtered(source, "bandpass", centre, q=16)
    upper = filtered(source, "bandpass", lambda t: 2 * centre(t), q=20)
    hiss = filtered(filtered(source, "lowpass", 3000), "highpass", 500)
    body = [a + 0.35 * b + 0.05 * c for a, b, c in zip(squeal, upper, hiss)]
    body = shaped(body, lambda t: 1 + 0.18 * math.sin(2 * math.pi * 5 * cycle * t))
    return looped(body, loop), -5.0


def select():
    """A soft rising blip when a drift point is picked."""
    blip = tone(note("G5"), 0.08, ((1, 1.0), (2, 0.15)), decay=0.03, attack=0.003, glide_to=note("C6"))
    return faded(blip, 0.002, 0.02), -6.0


def gem():
    """Two bell notes, G6 then C7, in a small room."""
    out = silence(0.3)
    mix_into(out, tone(note("G6"), 0.12, BELL, decay=0.06), 0.0, 0.8)
    mix_into(out, tone(note("C7"), 0.22, BELL, decay=0.09), 0.075, 1.0)
    return faded(room(out, wet=0.2, tail=0.0)[:synth.samples(0.3)], 0.002, 0.03), -5.0


def levelup():
    """A rising C major arpeggio over a whoosh that sweeps up with it."""
    rng = random.Random(23)
    length = 0.7
    out = silence(length)
    for i, name in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        last = i == 5
        mix_into(out, tone(note(name), 0.3 if last else 0.16, PLUCK, decay=0.12 if last else 0.06),
                 i * 0.065, 0.55 + 0.07 * i)
    sweep = filtered(noise(length, rng), "bandpass", lambda t: 300 * (3500 / 300) ** (t / length), q=1.6)
    swell = shaped(sweep, lambda t: math.sin(math.pi * min(1.0, t / length)) ** 1.5)
    mix_into(out, swell, 0.0, 0.6)
    return faded(room(out, wet=0.16, tail=0.0)[:synth.samples(length)], 0.003, 0.06), -2.0


def hit():
    """A crash: a low thump, a burst of noise, crunchy grains and a faint clang."""
    rng = random.Random(31)
    length = 0.7
    out = silence(length)
    mix_into(out, tone(110, 0.4, ((1, 1.0), (2, 0.2)), decay=0.12, attack=0.002, glide_to=38), 0.0, 1.0)
    burst = shaped(filtered(noise(length, rng), "lowpass", 2600), lambda t: math.exp(-t / 0.1))
    mix_into(out, burst, 0.0, 0.8)
    for k in range(16):
        at = rng.uniform(0.0, 0.35)
        grain = filtered(filtered(noise(rng.uniform(0.006, 0.02), rng), "highpass", 1500), "lowpass", 7000)
        mix_into(out, faded(grain, 0.001, 0.004), at, 0.5 * (1 - at / 0.4) * rng.uniform(0.5, 1.0))
    for name, gain in (("C5", 0.08), ("G5", 0.05), ("D6", 0.03)):
        mix_into(out, tone(note(name) * 1.01, 0.5, ((1, 1.0),), decay=0.15), 0.01, gain)
    return faded(soft_clip(out, 1.6), 0.001, 0.08), -4.0


def click():
    """A short, rounded tick for interface buttons."""
    out = tone(note("C7"), 0.04, ((1, 1.0),), decay=0.006, attack=0.0008)
    mix_into(out, tone(note("C6"), 0.04, ((1, 1.0),), decay=0.01, attack=0.0008), 0.0, 0.6)
    return faded(out, 0.0008, 0.008), -5.0


def coin():
    """The gem counter's tick: C6 then E6 with a hollow, square-like colour."""
    hollow = ((1, 1.0), (3, 0.3), (5, 0.12), (7, 0.05))
    out = tone(note("C6"), 0.05, hollow, decay=0.04)
    mix_into(out, tone(note("E6"), 0.2, hollow, decay=0.06), 0.05, 1.0)
    return faded(out, 0.002, 0.03), -7.0


def engine():
    """A calm engine hum under a soft wind. The hum's frequencies are whole multiples of the loop
    rate, so it repeats exactly; only the wind is crossfaded at the loop point."""
    rng = random.Random(43)
    loop, overlap = 2.0, 0.3
    base = 65.5  # close to C2 and a whole number of cycles in two seconds
    hum = [0.0] * synth.samples(loop)
    for k in range(1, 9):
        mix_into(hum, tone(base * k, loop, attack=0.0), 0.0, 1.0 / k ** 1.3)
    hum = shaped(hum, lambda t: 1 + 0.12 * math.sin(2 * math.pi * 4 * t))
    wind = filtered(noise(loop + overlap, rng), "bandpass", 520, q=0.7)
    wind = looped(shaped(wind, lambda t: 0.8 + 0.2 * math.sin(2 * math.pi * t / loop)), loop)
    return [0.5 * h + 1.6 * w for h, w in zip(hum, wind)], -6.0


def finish():
    """A short brassy fanfare: G4 C5 E5 up to a held G5 over a C major chord."""
    rng = random.Random(59)
    out = silence(1.1)
    for i, name in enumerate(("G4", "C5", "E5")):
        mix_into(out, faded(tone(note(name), 0.12, BRASS, decay=0.2, attack=0.01), 0.002, 0.02),
                 i * 0.13, 0.7)
    held = 0.62
    for name, gain in (("G5", 0.8), ("E5", 0.35), ("C5", 0.35)):
        voice = tone(note(name), held, BRASS, attack=0.015, vibrato=(5.5, 0.004))
        mix_into(out, faded(shaped(voice, lambda t: math.exp(-t / 0.5)), 0.002, 0.12), 0.39, gain)
    shimmer = shaped(filtered(noise(0.6, rng), "highpass", 6000), lambda t: math.exp(-t / 0.18))
    mix_into(out, shimmer, 0.39, 0.15)
    mellow = filtered(out, "lowpass", 5000)
    return faded(room(mellow, wet=0.2, tail=0.0)[:synth.samples(1.1)], 0.003, 0.08), -1.0


def crash_over():
    """A descending G4 E4 C4 sigh for the end of a run."""
    soft = ((1, 1.0), (3, 0.11), (5, 0.04))
    out = silence(0.95)
    for i, name in enumerate(("G4", "E4", "C4")):
        last = i == 2
        voice = tone(note(name), 0.5 if last else 0.24, soft, decay=0.25 if last else 0.12, attack=0.01,
                     glide_to=note(name) * (0.94 if last else 1.0))
        mix_into(out, faded(voice, 0.002, 0.05), i * 0.22, 1.0)
    return faded(room(out, wet=0.15, tail=0.0)[:synth.samples(0.95)], 0.003, 0.08), -5.0


def new_best():
    """A bright C major sparkle for a new best score: C6 E6 G6 up to a ringing C7 and a shimmer."""
    rng = random.Random(67)
    length = 0.9
    out = silence(length)
    for i, name in enumerate(("C6", "E6", "G6", "C7")):
        last = i == 3
        mix_into(out, tone(note(name), 0.5 if last else 0.14, BELL, decay=0.2 if last else 0.05),
                 i * 0.07, 0.6 + 0.12 * i)
    shimmer = shaped(filtered(noise(0.6, rng), "highpass", 7000), lambda t: math.exp(-t / 0.2))
    mix_into(out, shimmer, 0.21, 0.12)
    return faded(room(out, wet=0.2, tail=0.0)[:synth.samples(length)], 0.002, 0.08), -5.0


def perfect():
    """A short chime for a perfect pass, G5 over C6; the game raises its pitch along a streak."""
    out = tone(note("C6"), 0.22, PLUCK, decay=0.07, attack=0.002)
    mix_into(out, tone(note("G6"), 0.18, BELL, decay=0.05, attack=0.002), 0.03, 0.5)
    return faded(out, 0.002, 0.03), -6.0


RECIPES = {
    "drift.ogg": drift,
    "select.ogg": select,
    "gem.ogg": gem,
    "levelup.ogg": levelup,
    "hit.ogg": hit,
    "click.ogg": click,
    "coin.ogg": coin,
    "engine.ogg": engine,
    "finish.ogg": finish,
    "crash_over.ogg": crash_over,
    "new_best.ogg": new_best,
    "perfect.ogg": perfect,
}
LOOPS = ("drift.ogg", "engine.ogg")


def build(assets_dir):
    written = []
    for serial, (name, recipe) in enumerate(RECIPES.items(), start=1):
        signal, peak_dbfs = recipe()
        path = os.path.join(assets_dir, "sounds", name)
        synth.write_ogg(path, normalised(signal, peak_dbfs), serial)
        written.append(path)
    return written


def report(assets_dir):
    """Decodes every written sound back and prints its format, length, peak and RMS level; for the
    loops also the jump from the last sample to the first, which must be no bigger than usual."""
    for name in RECIPES:
        info, values = synth.read_ogg(os.path.join(assets_dir, "sounds", name))
        channels, width, rate = info
        rms = math.sqrt(sum(v * v for v in values) / len(values))
        line = (f"{name:15s} {channels}ch {8 * width}bit {rate}Hz {len(values) / RATE:5.2f}s "
                f"peak {synth.dbfs(synth.peak(values)):6.1f} dBFS  rms {synth.dbfs(rms):6.1f} dBFS")
        if name in LOOPS:
            steps = [abs(b - a) for a, b in zip(values, values[1:])]
            line += f"  seam {abs(values[0] - values[-1]):.4f} (largest step {max(steps):.4f})"
        print(line)
