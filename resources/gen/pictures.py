"""The button pictures (face left, mask right) and the About/splash pictures with their masks."""
from gen.raster import (bmp, circle, ellipse, line, minus, polygon, rect, render, ring,
                        rounded_rect, side_by_side, text, text_width, union, vertical_gradient)

FRAME = (96, 104, 120)
PLATE_TOP = (236, 240, 246)
PLATE_BOTTOM = (196, 204, 216)
GREEN = (40, 160, 72)
RED = (200, 48, 48)
BLUE = (48, 96, 200)
DARK = (48, 52, 60)
ORANGE = (232, 132, 40)


def plate(s):
    """A rounded button plate of size s with a thin frame."""
    r = s * 0.22
    outer = rounded_rect(0.5, 0.5, s - 0.5, s - 0.5, r)
    inner = rounded_rect(1.5, 1.5, s - 1.5, s - 1.5, r - 1)
    return [(outer, FRAME), (inner, vertical_gradient(PLATE_TOP, PLATE_BOTTOM, 0, s))]


def foot(cx, cy, s, mirror):
    """A foot sole seen from above, toes up."""
    k = -1 if mirror else 1
    return union(ellipse(cx, cy - s * 0.12, s * 0.16, s * 0.22),
                 ellipse(cx + k * s * 0.03, cy + s * 0.18, s * 0.12, s * 0.14))


def icon(name, s):
    u = s / 32.0  # drawings are made on a 32-unit grid
    layers = plate(s)
    if name == "RunAppBtn":
        layers.append((polygon([(11 * u, 8 * u), (11 * u, 24 * u), (24 * u, 16 * u)]), GREEN))
    elif name == "PauseBtn2":
        layers += [(rect(10 * u, 8 * u, 14 * u, 24 * u), BLUE), (rect(18 * u, 8 * u, 22 * u, 24 * u), BLUE)]
    elif name == "Killsmall":
        layers += [(line(9 * u, 9 * u, 23 * u, 23 * u, 5 * u), RED), (line(23 * u, 9 * u, 9 * u, 23 * u, 5 * u), RED)]
    elif name == "ReadMOVEButton2":
        layers += [(text("M", 11 * u, 5 * u, 2 * u), DARK),
                   (polygon([(10 * u, 21 * u), (22 * u, 21 * u), (16 * u, 28 * u)]), BLUE)]
    elif name == "FootReleaceBtnE":
        layers += [(foot(11 * u, 16 * u, s, True), FRAME), (foot(21 * u, 16 * u, s, False), FRAME)]
    elif name == "FootRightBtnE":
        layers += [(foot(11 * u, 16 * u, s, True), FRAME), (foot(21 * u, 16 * u, s, False), ORANGE)]
    elif name == "FootLeftBtnE":
        layers += [(foot(11 * u, 16 * u, s, True), ORANGE), (foot(21 * u, 16 * u, s, False), FRAME)]
    elif name in ("GroundingBtn", "GroundingBtn16"):
        layers += [(rect(13 * u, 6 * u, 19 * u, 16 * u), BLUE),
                   (polygon([(8 * u, 15 * u), (24 * u, 15 * u), (16 * u, 23 * u)]), BLUE),
                   (rect(6 * u, 24 * u, 26 * u, 27 * u), GREEN)]
    elif name == "DebuggerEditCodesmall":
        layers += [(line(9 * u, 23 * u, 22 * u, 10 * u, 6 * u), ORANGE),
                   (polygon([(6 * u, 26 * u), (7 * u, 20 * u), (12 * u, 25 * u)]), DARK)]
    elif name == "GoForwardsmall":
        layers.append((polygon([(7 * u, 12 * u), (17 * u, 12 * u), (17 * u, 7 * u), (26 * u, 16 * u),
                                (17 * u, 25 * u), (17 * u, 20 * u), (7 * u, 20 * u)]), GREEN))
    elif name == "GoBacksmall":
        layers.append((polygon([(25 * u, 12 * u), (15 * u, 12 * u), (15 * u, 7 * u), (6 * u, 16 * u),
                                (15 * u, 25 * u), (15 * u, 20 * u), (25 * u, 20 * u)]), GREEN))
    elif name == "RowAdd":
        layers += [(rect(14 * u, 7 * u, 18 * u, 25 * u), GREEN), (rect(7 * u, 14 * u, 25 * u, 18 * u), GREEN)]
    elif name == "RowDelete":
        layers.append((rect(7 * u, 14 * u, 25 * u, 18 * u), RED))
    elif name == "ModuleSmallBtn":
        layers += [(rect(7 * u, 8 * u, 25 * u, 24 * u), DARK), (rect(9 * u, 12 * u, 23 * u, 22 * u), (250, 250, 250)),
                   (rect(11 * u, 15 * u, 17 * u, 17 * u), BLUE), (rect(11 * u, 19 * u, 20 * u, 20 * u), BLUE)]
    elif name == "ScreenShot":
        layers += [(rounded_rect(5 * u, 10 * u, 27 * u, 25 * u, 3 * u), DARK), (rect(11 * u, 7 * u, 19 * u, 11 * u), DARK),
                   (circle(16 * u, 17.5 * u, 5 * u), (220, 228, 240)), (circle(16 * u, 17.5 * u, 3 * u), BLUE)]
    elif name == "Serialbtn":
        layers += [(polygon([(7 * u, 10 * u), (25 * u, 10 * u), (22 * u, 20 * u), (10 * u, 20 * u)]), DARK)]
        for i in range(5):
            layers.append((circle((10 + 3 * i) * u, 13 * u, 1.0 * u), (230, 200, 80)))
        for i in range(4):
            layers.append((circle((11.5 + 3 * i) * u, 17 * u, 1.0 * u), (230, 200, 80)))
        layers.append((line(16 * u, 20 * u, 16 * u, 27 * u, 3 * u), FRAME))
    elif name == "DeleteBtn":
        layers += [(circle(16 * u, 16 * u, 11 * u), RED),
                   (line(11 * u, 11 * u, 21 * u, 21 * u, 3.5 * u), (255, 255, 255)),
                   (line(21 * u, 11 * u, 11 * u, 21 * u, 3.5 * u), (255, 255, 255))]
    else:
        raise KeyError(name)
    return layers


BUTTONS = [
    # (entry, file, button size)
    ("RunAppBtn", "RunAppBtn.bmp", 32), ("PauseBtn2", "PauseBtn2.bmp", 32),
    ("Killsmall", "Kill-small.bmp", 16), ("ReadMOVEButton2", "ReadMOVEButton2.bmp", 32),
    ("FootReleaceBtnE", "FootReleaceBtnE.bmp", 32), ("FootRightBtnE", "FootRightBtnE.bmp", 32),
    ("FootLeftBtnE", "FootLeftBtnE.bmp", 32), ("GroundingBtn", "GroundingBtn.bmp", 32),
    ("GroundingBtn16", "GroundingBtn16.bmp", 16),
    ("DebuggerEditCodesmall", "DebuggerEditCode-small.bmp", 16),
    ("GoForwardsmall", "GoForward-small.bmp", 16), ("GoBacksmall", "GoBack-small.bmp", 16),
    ("RowAdd", "RowAdd.bmp", 16), ("RowDelete", "RowDelete.bmp", 16),
    ("ModuleSmallBtn", "ModuleSmallBtn.bmp", 16), ("ScreenShot", "ScreenShot.bmp", 16),
    ("Serialbtn", "Serialbtn.bmp", 32), ("DeleteBtn", "DeleteBtn.bmp", 32),
]


def robot_picture():
    """The About/splash picture: a little humanoid in front of a round backdrop."""
    s = 200
    body = (210, 214, 222)
    joint = (232, 83, 102)
    layers = [
        (circle(100, 100, 96), vertical_gradient((120, 170, 230), (40, 80, 150), 4, 196)),
        (ring(100, 100, 92, 96), (30, 50, 90)),
        # legs
        (rect(78, 118, 94, 168), body), (rect(106, 118, 122, 168), body),
        (rounded_rect(70, 166, 96, 178, 4), DARK), (rounded_rect(104, 166, 130, 178, 4), DARK),
        (circle(86, 142, 6), joint), (circle(114, 142, 6), joint),
        # arms
        (line(64, 64, 50, 110, 12), body), (line(136, 64, 150, 110, 12), body),
        (circle(64, 66, 7), joint), (circle(136, 66, 7), joint),
        # torso and head
        (rounded_rect(70, 56, 130, 122, 10), body),
        (rounded_rect(80, 70, 120, 100, 6), (60, 64, 76)),
        (rounded_rect(82, 22, 118, 54, 8), body),
        (rounded_rect(86, 32, 114, 42, 4), DARK),
        (circle(93, 37, 2.5), (120, 220, 255)), (circle(107, 37, 2.5), (120, 220, 255)),
    ]
    face, _ = render(s, s, layers)
    _, mask = render(s, s, [(circle(100, 100, 96), (0, 0, 0))])
    return face, mask


def logo_picture():
    w, h = 300, 80
    word = "ZylAction"
    shadow_offset = 3
    margin = 6
    # The largest pixel-font scale at which the word and its shadow fit with a margin on each
    # side: at scale 6 the word is 318 pixels wide and its last letter was cut off.
    scale = max(s for s in range(1, 12) if text_width(word, s) + shadow_offset + 2 * margin <= w and 7 * s + shadow_offset + 2 * margin <= h)
    x0 = (w - text_width(word, scale)) / 2.0
    y0 = (h - 7 * scale) / 2.0
    letters = text(word, x0, y0, scale)
    shadow = text(word, x0 + shadow_offset, y0 + shadow_offset, scale)
    layers = [(shadow, (40, 50, 70)), (letters, vertical_gradient((250, 120, 130), (200, 40, 70), y0, y0 + 7 * scale))]
    return render(w, h, layers)


def files():
    out = {}
    for entry, name, size in BUTTONS:
        face, mask = render(size, size, icon(entry, size))
        out[name] = bmp(size * 2, size, side_by_side(face, mask))
    face, mask = robot_picture()
    out["ZylAWPIC.bmp"] = bmp(200, 200, face)
    out["ZylAWMSK.bmp"] = bmp(200, 200, mask)
    face, mask = logo_picture()
    out["LogoPic.bmp"] = bmp(300, 80, face)
    out["LogoMsk.bmp"] = bmp(300, 80, mask)
    return out
