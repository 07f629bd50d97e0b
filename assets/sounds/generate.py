#!/usr/bin/env python3
"""Makes the game's short sound effects: click (a bead threads onto the stick), pop (the stick
grows), mode (the control mode changes), win (the finish line) and fail (an obstacle is hit). Mono, 16-bit, 22050 Hz. Run it from anywhere; it writes
next to itself. The WAV files are committed, so the build never needs Python."""

import math
import os
import random
import struct
import wave

RATE = 22050


def write(name, samples):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s / peak * 0.8 * 32767)) for s in samples))


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay)


def click():
    # A bright glassy tick: two inharmonic partials and a short noise burst.
    rnd = random.Random(7)
    n = int(RATE * 0.09)
    out = []
    for i in range(n):
        t = i / RATE
        tone = math.sin(2 * math.pi * 2400 * t) + 0.5 * math.sin(2 * math.pi * 3900 * t)
        noise = (rnd.random() * 2 - 1) * math.exp(-t / 0.004)
        out.append((tone * envelope(t, 0.0005, 0.018)) + 0.6 * noise)
    return out


def pop():
    # A round bubble pop: a sine sweeping up quickly, then fading.
    n = int(RATE * 0.16)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 300 + 900 * (1 - math.exp(-t / 0.03))
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(t, 0.002, 0.045))
    return out


def mode():
    # A rising two-note chime for the mode change.
    n = int(RATE * 0.35)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, f in ((0.0, 660.0), (0.11, 990.0)):
            if t >= start:
                u = t - start
                s += (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(4 * math.pi * f * u)) * envelope(u, 0.003, 0.09)
        out.append(s)
    return out


def win():
    # A bright rising arpeggio (C, E, G, C) with a soft shimmer on the last note.
    n = int(RATE * 0.9)
    out = []
    notes = ((0.0, 523.25), (0.09, 659.25), (0.18, 783.99), (0.27, 1046.5))
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, f in notes:
            if t >= start:
                u = t - start
                decay = 0.5 if f > 1000 else 0.16
                s += (math.sin(2 * math.pi * f * u) + 0.25 * math.sin(6 * math.pi * f * u)) * envelope(u, 0.004, decay)
        if t >= 0.27:
            u = t - 0.27
            s += 0.15 * math.sin(2 * math.pi * 2093 * u) * math.sin(2 * math.pi * 9 * u) * envelope(u, 0.02, 0.3)
        out.append(s)
    return out


def fail():
    # A falling two-step buzz: what hitting a barrier sounds like in a cartoon.
    n = int(RATE * 0.55)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 220 if t < 0.22 else 165
        f *= 1 - 0.12 * ((t % 0.22) / 0.22)
        phase += 2 * math.pi * f / RATE
        square = 1.0 if math.sin(phase) >= 0 else -1.0
        tone = 0.55 * square + 0.45 * math.sin(phase)
        start = 0.0 if t < 0.22 else 0.22
        out.append(tone * envelope(t - start, 0.004, 0.12 if t < 0.22 else 0.2))
    return out


if __name__ == "__main__":
    write("click", click())
    write("pop", pop())
    write("mode", mode())
    write("win", win())
    write("fail", fail())
