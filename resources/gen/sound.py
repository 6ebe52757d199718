"""The snapshot click: a short decaying tone, 16-bit mono PCM WAV."""
import math
import struct

RATE = 22050


def click():
    n = int(RATE * 0.045)
    samples = []
    for i in range(n):
        t = i / RATE
        envelope = math.exp(-t * 90.0)
        value = envelope * (0.6 * math.sin(2 * math.pi * 2200 * t) + 0.3 * math.sin(2 * math.pi * 3300 * t))
        samples.append(int(round(max(-1.0, min(1.0, value)) * 30000)))
    data = b"".join(struct.pack("<h", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def files():
    return {"se033wav.wav": click()}
