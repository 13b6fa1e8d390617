#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/sounds/ (16-bit mono 44.1 kHz WAV).

Standard library only and a fixed seed, so running it again gives the same files.
Usage: python3 scripts/make_sounds.py [output_dir]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
rng = random.Random(20240611)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, sound, at_seconds, gain=1.0):
    start = int(round(at_seconds * RATE))
    for i, v in enumerate(sound):
        j = start + i
        if 0 <= j < len(buf):
            buf[j] += v * gain


def biquad_bandpass(samples, centre, q):
    """RBJ band-pass (constant peak gain), to colour noise into a knock or a rattle."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        out.append(y)
        x2, x1 = x1, x
        y2, y1 = y1, y
    return out


def lowpass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def damped_sine(freq, tau, seconds, phase=0.0):
    n = int(seconds * RATE)
    return [math.sin(phase + 2 * math.pi * freq * i / RATE) * math.exp(-i / (tau * RATE))
            for i in range(n)]


def noise_burst(tau, seconds):
    n = int(seconds * RATE)
    return [rng.uniform(-1, 1) * math.exp(-i / (tau * RATE)) for i in range(n)]


def finish(samples, peak, fade_in=0.002, fade_out=0.012):
    """Normalises to `peak` and fades both ends so playback starts and stops without a pop."""
    out = list(samples)
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(n_in, len(out))):
        out[i] *= i / n_in
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= i / n_out
    top = max(abs(v) for v in out) or 1.0
    return [v * peak / top for v in out]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(
            struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))


def clack(size):
    """One die hitting the table or the other die: a woody knock and a short bright tap."""
    body = biquad_bandpass(noise_burst(0.006, 0.04), rng.uniform(900, 1500) * size, 2.5)
    tap = damped_sine(rng.uniform(2600, 3800), 0.004, 0.03, rng.uniform(0, math.tau))
    return [b * 2.2 + t * 0.5 for b, t in zip(body, tap)]


def dice():
    buf = silence(0.5)
    t = 0.004
    # Hits bunch up and soften as the dice settle.
    gain = 1.0
    while t < 0.42:
        mix_into(buf, clack(rng.uniform(0.8, 1.2)), t, gain)
        if rng.random() < 0.45:  # the second die, a moment apart
            mix_into(buf, clack(rng.uniform(0.9, 1.3)), t + rng.uniform(0.006, 0.018), gain * 0.7)
        t += rng.uniform(0.035, 0.075) * (1.0 - 0.35 * t / 0.42)
        gain *= 0.86
    # Faint rolling hiss under the hits.
    mix_into(buf, [v * 0.05 for v in lowpass(noise_burst(0.15, 0.45), 2500)], 0.0)
    return finish(buf, 0.9, fade_in=0.001, fade_out=0.03)


def move():
    # A soft wooden tick: a low knock with a rounded edge, quiet because it repeats.
    knock = damped_sine(820, 0.009, 0.06)
    edge = lowpass(biquad_bandpass(noise_burst(0.003, 0.06), 1800, 1.5), 4000)
    return finish([k + e * 0.6 for k, e in zip(knock, edge)], 0.42, fade_in=0.001,
                  fade_out=0.015)


def kill():
    seconds = 0.35
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        # Pitch falls quickly and keeps sliding: the "bonk" of a piece sent home.
        freq = 150 + 420 * math.exp(-t / 0.07)
        phase += 2 * math.pi * freq / RATE
        env = (1 - math.exp(-t / 0.003)) * math.exp(-t / 0.11)
        out.append(env * (math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)))
    thump = lowpass(noise_burst(0.012, 0.05), 900)
    mix_into(out, thump, 0.0, 1.2)
    return finish(out, 0.9, fade_out=0.04)


def bell(freq, seconds):
    """A small bell: fundamental with a few inharmonic partials that die away faster."""
    partials = [(1.0, 1.0, 0.35), (2.0, 0.35, 0.18), (2.76, 0.22, 0.1), (5.4, 0.08, 0.05)]
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f > RATE / 2.5:
            continue
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.sin(2 * math.pi * f * t) * math.exp(-t / tau)
    attack = int(0.002 * RATE)
    for i in range(attack):
        out[i] *= i / attack
    return out


def goal():
    buf = silence(0.5)
    # A rising major arpeggio, the top note held longest.
    notes = [(1046.5, 0.0, 0.7), (1318.5, 0.07, 0.8), (1568.0, 0.14, 0.9), (2093.0, 0.21, 1.0)]
    for freq, at, gain in notes:
        mix_into(buf, bell(freq, 0.5 - at), at, gain)
    return finish(buf, 0.85, fade_out=0.06)


def click():
    tap = damped_sine(1900, 0.0045, 0.05)
    snap = biquad_bandpass(noise_burst(0.0015, 0.05), 4500, 1.2)
    return finish([a + b * 0.8 for a, b in zip(tap, snap)], 0.6, fade_in=0.0005, fade_out=0.01)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in [("dice", dice), ("move", move), ("kill", kill), ("goal", goal),
                       ("click", click)]:
        path = os.path.join(out_dir, name + ".wav")
        write(path, make())
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
