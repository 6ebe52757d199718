"""A tiny deterministic rasteriser: layers of shapes sampled 4x4 per pixel, written as 24-bit BMP.

A picture is a list of layers (shape test, colour); each pixel's colour is the layers blended in
order by their coverage, and its mask value is how much of the pixel any layer covers (black =
fully covered, white = background), the form every mask of the app uses.
"""
import math
import struct

SUB = 4  # samples per pixel along each axis


def bmp(width, height, pixels):
    """pixels: list of rows (top first) of (r, g, b) tuples."""
    row_bytes = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_bytes - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def render(width, height, layers, background=(255, 255, 255)):
    """Returns (face pixels, mask pixels)."""
    face = []
    mask = []
    n = SUB * SUB
    for y in range(height):
        face_row = []
        mask_row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    px = x + (sx + 0.5) / SUB
                    py = y + (sy + 0.5) / SUB
                    colour = None
                    for inside, c in layers:
                        if inside(px, py):
                            colour = c(px, py) if callable(c) else c
                    if colour is None:
                        colour = background
                    else:
                        covered += 1
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
            face_row.append(tuple(int(round(a / n)) for a in acc))
            level = 255 - int(round(255 * covered / n))
            mask_row.append((level, level, level))
        face.append(face_row)
        mask.append(mask_row)
    return face, mask


def side_by_side(left, right):
    return [a + b for a, b in zip(left, right)]


# Shape tests -------------------------------------------------------------------------------

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1.0
    half = width / 2.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half * half
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def vertical_gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / float(y1 - y0)))
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
    return colour


# A 5x7 pixel font for the few words the pictures carry ---------------------------------------

FONT = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "y": ["00000", "00000", "10001", "10001", "01111", "00001", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "c": ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    " ": ["00000"] * 7,
}


def text(word, x0, y0, scale):
    """Shape test of a word in the pixel font, each font pixel a scale x scale block."""
    cells = []
    cursor = x0
    for ch in word:
        glyph = FONT[ch]
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cells.append((cursor + col * scale, y0 + row * scale))
        cursor += 6 * scale

    def inside(x, y):
        for cx, cy in cells:
            if cx <= x < cx + scale and cy <= y < cy + scale:
                return True
        return False
    return inside


def text_width(word, scale):
    return len(word) * 6 * scale - scale
