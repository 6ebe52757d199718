"""3DMF text models of the robot's parts and the floor plates.

Every part lies in the robot's own coordinates (X to the robot's left, Y up, Z forward; about
1.7 cm to a unit, soles at Y = -8, the floor plate's top at Y = -8 once the robot model turns it
over and lowers it), between the pivots of the joint that carries it. Parts that the robot
model moves by an offset when it places them are written less that offset. Each file is one
TriMesh in one colour, so its first mesh carries the material that tinting changes.
"""

# Offsets the robot model adds to the position of some parts.
CVA = (0.0, 0.52, 0.2)    # body cover
CVC = (0.0, 0.6, 0.05)    # foot cover, foot bracket, ankle bracket
CVE = (0.0, 0.63, 0.1)    # head cover, goggle

BRACKET = (0.78, 0.8, 0.84)
SERVO = (0.18, 0.18, 0.2)
COVER = (0.92, 0.92, 0.94)
HEAD = (0.85, 0.86, 0.9)
FOOT = (0.25, 0.25, 0.28)
GOGGLE = (0.0, 0.33, 1.0)
FLOOR = (0.2, 0.6, 0.25)

# Joint pivots (Y, Z) of the leg in the side view.
HIP_PITCH = (0.52, 0.27)
KNEE = (-2.35, 1.05)
ANKLE = (-4.6, 0.1)


def num(v):
    """A number with at most four decimals, no trailing zeros, never "-0"."""
    s = "%.4f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Mesh:
    def __init__(self):
        self.points = []
        self.triangles = []

    def quad(self, a, b, c, d):
        self.triangles.append((a, b, c))
        self.triangles.append((a, c, d))

    def hexahedron(self, p):
        """Eight corners: p[0..3] the bottom face, p[4..7] the top face, both counter-clockwise
        seen from above."""
        base = len(self.points)
        self.points.extend(p)
        i = [base + k for k in range(8)]
        self.quad(i[0], i[3], i[2], i[1])  # bottom, facing down
        self.quad(i[4], i[5], i[6], i[7])  # top, facing up
        for k in range(4):
            a, b = k, (k + 1) % 4
            self.quad(i[a], i[b], i[4 + b], i[4 + a])

    def box(self, x0, x1, y0, y1, z0, z1):
        self.hexahedron([(x0, y0, z1), (x1, y0, z1), (x1, y0, z0), (x0, y0, z0),
                         (x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)])

    def limb(self, x0, x1, a, b, depth, t0=0.0, t1=1.0):
        """A bar across x0..x1 along the side-view segment a -> b (points (y, z)), from the
        fraction t0 to t1 of the way, depth thick across the segment."""
        ay, az = a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0
        by, bz = a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1
        dy, dz = by - ay, bz - az
        length = (dy * dy + dz * dz) ** 0.5
        ny, nz = -dz / length * depth / 2, dy / length * depth / 2
        # Corners in the side view, ordered so the solid is well formed.
        if by < ay:
            (ay, az), (by, bz) = (by, bz), (ay, az)
            ny, nz = -ny, -nz
        lower = [(ay - ny, az - nz), (ay + ny, az + nz)]
        upper = [(by - ny, bz - nz), (by + ny, bz + nz)]
        lz = sorted(lower, key=lambda p: p[1])
        uz = sorted(upper, key=lambda p: p[1])
        self.hexahedron([(x0, lz[1][0], lz[1][1]), (x1, lz[1][0], lz[1][1]),
                         (x1, lz[0][0], lz[0][1]), (x0, lz[0][0], lz[0][1]),
                         (x0, uz[1][0], uz[1][1]), (x1, uz[1][0], uz[1][1]),
                         (x1, uz[0][0], uz[0][1]), (x0, uz[0][0], uz[0][1])])

    def moved(self, offset):
        m = Mesh()
        m.points = [(x - offset[0], y - offset[1], z - offset[2]) for x, y, z in self.points]
        m.triangles = list(self.triangles)
        return m

    def mirrored(self):
        """The right-side twin: X negated, triangles turned round to face outwards again."""
        m = Mesh()
        m.points = [(-x, y, z) for x, y, z in self.points]
        m.triangles = [(a, c, b) for a, b, c in self.triangles]
        return m

    def text(self, name, color):
        lines = ["3DMetafile ( 1 6 Normal tableofcontents0> )",
                 "# %s: %d triangles" % (name, len(self.triangles)),
                 "Container (",
                 "  TriMesh ( %d 0 0 0 %d 0" % (len(self.triangles), len(self.points))]
        for t in self.triangles:
            lines.append("    %d %d %d" % t)
        for p in self.points:
            lines.append("    " + " ".join(num(v) for v in p))
        lines.append("  )")
        lines.append("  Container ( AttributeSet ( ) DiffuseColor ( %s ) )"
                     % " ".join(num(c) for c in color))
        lines.append(")")
        return "\n".join(lines) + "\n"


def side_plates(m, a, b, depth=1.2, t0=0.0, t1=1.0):
    m.limb(0.95, 1.1, a, b, depth, t0, t1)
    m.limb(2.1, 2.25, a, b, depth, t0, t1)


def left_parts():
    """name -> (mesh, colour, offset) of the body and the left side."""
    parts = {}

    def part(name, color, offset=None):
        m = Mesh()
        parts[name] = (m, color, offset)
        return m

    m = part("BodyBracket", BRACKET)
    m.box(-2.5, 2.5, 1.9, 2.25, -1.0, 1.2)       # pelvis plate
    m.box(-2.3, 2.3, 2.25, 6.3, -1.25, -1.0)     # back frame
    m.box(-3.3, 3.3, 6.3, 6.65, -0.9, 1.1)       # shoulder bar
    m.box(1.0, 2.2, 2.25, 3.3, -0.7, 0.9)        # hip roll servos
    m.box(-2.2, -1.0, 2.25, 3.3, -0.7, 0.9)
    m = part("BodyCover", COVER, CVA)
    m.box(-2.2, 2.2, 3.35, 6.25, -0.95, 1.35)    # chest
    m.box(-1.6, 1.6, 2.3, 3.35, -0.6, 1.25)      # belly
    m = part("HeadCover", HEAD, CVE)
    m.box(-0.45, 0.45, 6.65, 6.9, -0.4, 0.5)     # neck
    m.box(-1.3, 1.3, 6.9, 9.2, -1.1, 1.2)        # head
    m = part("Goggle", GOGGLE, CVE)
    m.box(-1.0, 1.0, 7.8, 8.5, 1.2, 1.45)

    m = part("LeftShoulderBracket", BRACKET)
    m.box(3.3, 3.6, 5.7, 6.9, -0.5, 1.05)
    m.box(3.6, 3.75, 5.9, 6.7, -0.3, 0.85)
    m = part("LeftUpperArmServo", SERVO)
    m.box(3.75, 4.85, 4.6, 6.8, -0.55, 0.95)
    m = part("LeftUpperArmBracket", BRACKET)
    m.box(3.95, 5.05, 3.55, 4.6, -0.45, 0.85)
    m = part("LeftForeArmServo", SERVO)
    m.box(3.95, 5.05, 2.1, 4.15, -0.55, 0.95)
    m = part("LeftForeArmBracket", BRACKET)
    m.box(4.15, 4.85, 0.6, 2.1, -0.35, 0.75)
    m.box(4.15, 4.85, 0.3, 0.6, 0.2, 0.75)

    upper = (1.0, 2.2, 1.6, 1.9, -0.6, 1.0)      # the plate under the hip roll servo
    lower = (1.05, 2.15, 0.0, 1.6, -0.55, 1.0)   # the hip pitch servo's housing
    m = part("LeftHipBracket", BRACKET)
    m.box(*upper)
    m.box(*lower)
    m = part("LeftHipBracketB", BRACKET)
    m.box(1.0, 2.2, 1.3, 1.9, -0.6, 1.0)
    m = part("LeftHipBracketA", BRACKET)
    m.box(1.05, 2.15, 0.0, 1.25, -0.55, 1.0)

    m = part("LeftFemuraBracket", BRACKET)
    side_plates(m, HIP_PITCH, KNEE)
    m = part("LeftFemuraServo", SERVO)
    m.limb(1.1, 2.1, HIP_PITCH, KNEE, 1.3, 0.35, 1.0)
    m = part("LeftCrurisBracket", BRACKET)
    side_plates(m, KNEE, ANKLE)
    m = part("LeftCrurisServo", SERVO)
    m.limb(1.1, 2.1, KNEE, ANKLE, 1.3, 0.4, 1.0)
    m = part("LeftAnkleBracketN", BRACKET, CVC)
    m.box(1.0, 2.2, -6.4, -4.3, -0.55, 0.75)
    m = part("LeftFootBracket", BRACKET, CVC)
    m.box(1.0, 2.2, -7.6, -6.4, -0.7, 0.9)
    m = part("LeftFootCoverN", FOOT, CVC)
    m.box(0.3, 2.9, -8.0, -7.6, -1.5, 2.5)
    return parts


def part_models():
    """The 34 part models: file name -> 3DMF text."""
    files = {}
    for name, (mesh, color, offset) in sorted(left_parts().items()):
        placed = mesh.moved(offset) if offset else mesh
        files[name + ".3dmf"] = placed.text(name, color)
        if name.startswith("Left"):
            twin = "Right" + name[4:]
            files[twin + ".3dmf"] = placed.mirrored().text(twin, color)
    return files


def floor_plates():
    """The four floor plates: green plates of their size, 1 thick, top face at Y = 0 (the robot
    model turns the plate over and lowers it by 8, so its top meets the soles)."""
    files = {}
    for size in (20, 50, 100, 200):
        m = Mesh()
        h = size / 2
        m.box(-h, h, 0.0, 1.0, -h, h)
        name = "GreenRect%d" % size
        files[name + ".3dmf"] = m.text(name, FLOOR)
    return files


def files():
    """Every model file of the Resources folder: name -> bytes."""
    out = {}
    for name, text in part_models().items():
        out[name] = text.encode("ascii")
    for name, text in floor_plates().items():
        out[name] = text.encode("ascii")
    return out


if __name__ == "__main__":
    import os
    import sys
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    models = files()
    for name, data in sorted(models.items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    print(len(models), "models")
