"""A small synthesiser: oscillators, noise, filters, envelopes, a room reverb and an Ogg Vorbis writer.

Signals are plain lists of floats at RATE samples per second, nominally within -1..1.
"""

import io
import math
import os
import struct
import subprocess
import wave

RATE = 44100
TONE_RELEASE = 0.006
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    semitone = NOTE_NAMES[name[0]] + (1 if name[1] == "#" else 0)
    octave = int(name[-1])
    midi = 12 * (octave + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def tone(freq, seconds, partials=((1, 1.0),), decay=None, attack=0.004, vibrato=(0.0, 0.0),
         glide_to=None):
    """Additive tone: partials are (multiple, amplitude) pairs; decay is the time constant in seconds
    (None: sustained); vibrato is (rate Hz, depth as a fraction); glide_to bends the pitch
    exponentially to that frequency over the tone. A decaying tone closes with a short fade, so
    cutting it off never clicks; a sustained one is left whole for loops."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    attack_n = max(1, samples(attack))
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        if vibrato[1]:
            f *= 1.0 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
        phase += 2 * math.pi * f / RATE
        value = 0.0
        for multiple, amplitude in partials:
            value += amplitude * math.sin(phase * multiple)
        env = min(1.0, i / attack_n) if attack > 0 else 1.0
        if decay is not None:
            env *= math.exp(-t / decay)
        out[i] = value * env
    return out if decay is None else faded(out, 0.0, TONE_RELEASE)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def _biquad(signal, coefficients_at, block=16):
    """Runs a biquad whose coefficients may change every `block` samples."""
    out = [0.0] * len(signal)
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(signal):
        if i % block == 0:
            b0, b1, b2, a1, a2 = coefficients_at(i)
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def _rbj(kind, freq, q):
    """Coefficients from the well-known audio-EQ cookbook, normalised by a0."""
    w = 2 * math.pi * min(freq, RATE * 0.45) / RATE
    alpha = math.sin(w) / (2 * q)
    cos_w = math.cos(w)
    if kind == "lowpass":
        b = ((1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2)
    elif kind == "highpass":
        b = ((1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2)
    else:  # band-pass with 0 dB peak gain
        b = (alpha, 0.0, -alpha)
    a0, a1, a2 = 1 + alpha, -2 * cos_w, 1 - alpha
    return b[0] / a0, b[1] / a0, b[2] / a0, a1 / a0, a2 / a0


def filtered(signal, kind, freq, q=0.707):
    """Filters with a fixed or a moving corner; freq may be a number or a function of time."""
    if callable(freq):
        return _biquad(signal, lambda i: _rbj(kind, freq(i / RATE), q))
    coefficients = _rbj(kind, freq, q)
    return _biquad(signal, lambda i: coefficients, block=len(signal) + 1)


def shaped(signal, envelope):
    """Multiplies by an envelope given as a function of time in seconds."""
    return [x * envelope(i / RATE) for i, x in enumerate(signal)]


def scaled(signal, gain):
    return [x * gain for x in signal]


def mix_into(target, signal, at_seconds=0.0, gain=1.0):
    """Adds signal into target starting at at_seconds, growing target if needed."""
    start = samples(at_seconds)
    end = start + len(signal)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, x in enumerate(signal):
        target[start + i] += x * gain
    return target


def soft_clip(signal, drive):
    norm = math.tanh(drive)
    return [math.tanh(x * drive) / norm for x in signal]


def faded(signal, fade_in=0.003, fade_out=0.01):
    """Short raised-cosine fades at both ends so playback never starts or stops on a click."""
    out = list(signal)
    n_in, n_out = max(1, samples(fade_in)), max(1, samples(fade_out))
    for i in range(min(n_in, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out


def looped(signal, loop_seconds, equal_power=True):
    """Folds the part past loop_seconds back over the start with a crossfade, so the result plays
    end-to-start without a seam. Equal power suits noise; plain linear suits repeating tones."""
    n = samples(loop_seconds)
    overlap = len(signal) - n
    out = signal[:n]
    for i in range(overlap):
        t = i / overlap
        if equal_power:
            w_in, w_out = math.sin(t * math.pi / 2), math.cos(t * math.pi / 2)
        else:
            w_in, w_out = t, 1.0 - t
        out[i] = signal[i] * w_in + signal[n + i] * w_out
    return out


def room(signal, wet=0.18, tail=0.4, damping=0.35):
    """A small Schroeder room: parallel damped combs then two all-passes, mixed under the dry sound."""
    padded = list(signal) + [0.0] * samples(tail)
    n = len(padded)
    combs = [0.0] * n
    for delay_ms, feedback in ((29.7, 0.74), (37.1, 0.72), (41.1, 0.7), (43.7, 0.68)):
        d = samples(delay_ms / 1000.0)
        line = [0.0] * n
        low = 0.0
        for i in range(n):
            back = line[i - d] if i >= d else 0.0
            low = back * (1 - damping) + low * damping
            line[i] = padded[i] + low * feedback
            combs[i] += back * 0.25
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = samples(delay_ms / 1000.0)
        out = [0.0] * n
        for i in range(n):
            delayed_in = combs[i - d] if i >= d else 0.0
            delayed_out = out[i - d] if i >= d else 0.0
            out[i] = -g * combs[i] + delayed_in + g * delayed_out
        combs = out
    return [dry + wet * w for dry, w in zip(padded, combs)]


def peak(signal):
    return max(abs(x) for x in signal)


def normalised(signal, peak_dbfs):
    """Scales so the largest sample sits at peak_dbfs (a negative number of decibels)."""
    target = 10.0 ** (peak_dbfs / 20.0)
    top = peak(signal)
    return scaled(signal, target / top) if top > 0 else list(signal)


# Vorbis quality (oggenc's -q, -1 to 10): its default, 3, keeps the synthesised sounds clean at a
# seventh of the PCM's size (each file also carries about 3.5 KB of Vorbis set-up headers).
OGG_QUALITY = 3


def wav_bytes(signal):
    """16-bit mono PCM as a WAV file's bytes; samples are rounded, never wrapped."""
    pcm = [max(-32767, min(32767, int(round(x * 32767.0)))) for x in signal]
    out = io.BytesIO()
    with wave.open(out, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(struct.pack("<%dh" % len(pcm), *pcm))
    return out.getvalue()


def write_ogg(path, signal, serial):
    """Ogg Vorbis through Debian's oggenc (vorbis-tools). A fixed stream serial number keeps the
    file the same on every run: libvorbis' encoder is otherwise deterministic."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        subprocess.run(["oggenc", "--quiet", "--quality", str(OGG_QUALITY), "--serial", str(serial),
                        "--output", path, "-"], input=wav_bytes(signal), check=True, capture_output=True)
    except FileNotFoundError:
        raise OSError("oggenc not found (install the vorbis-tools package)")
    except subprocess.CalledProcessError as failed:
        raise OSError(f"oggenc could not write {path}: {failed.stderr.decode(errors='replace').strip()}")


def read_ogg(path):
    """Decodes an Ogg Vorbis file back (oggdec): ((channels, bytes a sample, rate), samples in -1..1)."""
    decoded = subprocess.run(["oggdec", "--quiet", "--output", "-", path], check=True, capture_output=True).stdout
    with wave.open(io.BytesIO(decoded), "rb") as src:
        frames = src.readframes(src.getnframes())
        info = (src.getnchannels(), src.getsampwidth(), src.getframerate())
    values = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return info, [v / 32768.0 for v in values]


def dbfs(level):
    return 20.0 * math.log10(level) if level > 0 else float("-inf")
