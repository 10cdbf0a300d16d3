"""Small 2D geometry for the cat generator: paths built from points, 2x3 matrices, and the
sampling that keeps markings inside the silhouettes they decorate (the package format has
no clipping, so a stripe must be drawn already cut to its body)."""

import math

KAPPA = 0.5523


class Path:
    """Absolute path commands in rig coordinates; serialised relative to a pivot and scaled."""

    def __init__(self):
        self.cmds = []

    def M(self, x, y):
        self.cmds.append(("M", x, y))
        return self

    def L(self, x, y):
        self.cmds.append(("L", x, y))
        return self

    def Q(self, x1, y1, x, y):
        self.cmds.append(("Q", x1, y1, x, y))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(("C", x1, y1, x2, y2, x, y))
        return self

    def Z(self):
        self.cmds.append(("Z",))
        return self

    def extend(self, other):
        self.cmds.extend(other.cmds)
        return self

    def points(self):
        for c in self.cmds:
            for i in range(1, len(c), 2):
                yield c[i], c[i + 1]

    def mapped(self, fn):
        out = Path()
        for c in self.cmds:
            vals = list(c[1:])
            for i in range(0, len(vals), 2):
                vals[i], vals[i + 1] = fn(vals[i], vals[i + 1])
            out.cmds.append((c[0], *vals))
        return out

    def d(self, px, py, s):
        parts = []
        for c in self.cmds:
            parts.append(c[0])
            vals = c[1:]
            for i in range(0, len(vals), 2):
                parts.append(num((vals[i] - px) * s))
                parts.append(num((vals[i + 1] - py) * s))
        return " ".join(parts)


def num(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def ellipse(cx, cy, rx, ry, rot=0.0):
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)

    def t(x, y):
        return cx + x * ca - y * sa, cy + x * sa + y * ca

    k = KAPPA
    p = Path()
    p.M(*t(rx, 0))
    p.C(*t(rx, k * ry), *t(k * rx, ry), *t(0, ry))
    p.C(*t(-k * rx, ry), *t(-rx, k * ry), *t(-rx, 0))
    p.C(*t(-rx, -k * ry), *t(-k * rx, -ry), *t(0, -ry))
    p.C(*t(k * rx, -ry), *t(rx, -k * ry), *t(rx, 0))
    return p.Z()


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polyline(pts, closed=False):
    p = Path()
    p.M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    if closed:
        p.Z()
    return p


def smooth(pts, closed=True, tension=1.0):
    """A Catmull-Rom curve through the points, as cubic segments."""
    n = len(pts)
    p = Path()
    p.M(*pts[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        p.C(*c1, *c2, *p2)
    if closed:
        p.Z()
    return p


def round_rect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    p = Path()
    p.M(x + r, y).L(x + w - r, y).Q(x + w, y, x + w, y + r).L(x + w, y + h - r).Q(x + w, y + h, x + w - r, y + h)
    p.L(x + r, y + h).Q(x, y + h, x, y + h - r).L(x, y + r).Q(x, y, x + r, y)
    return p.Z()


def on_ellipse(cx, cy, rx, ry, deg, k=1.0):
    a = math.radians(deg)
    return cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)


def band(cx, cy, rx, ry, a1, a2, k_in, k_out=1.0, steps=14):
    """The part of an ellipse's ring between two angles and two radius factors."""
    outer = [on_ellipse(cx, cy, rx, ry, a1 + (a2 - a1) * i / steps, k_out) for i in range(steps + 1)]
    inner = [on_ellipse(cx, cy, rx, ry, a2 - (a2 - a1) * i / steps, k_in) for i in range(steps + 1)]
    return polyline(outer + inner, closed=True)


def wedge(cx, cy, rx, ry, a, half, depth, bend=0.0):
    """A stripe: wide on the ellipse's rim, tapering towards its centre."""
    b1 = on_ellipse(cx, cy, rx, ry, a - half, 0.995)
    b2 = on_ellipse(cx, cy, rx, ry, a + half, 0.995)
    mid = on_ellipse(cx, cy, rx, ry, a, 0.995)
    tip = on_ellipse(cx, cy, rx, ry, a + bend, 1 - depth)
    side1 = ((b1[0] + tip[0]) / 2, (b1[1] + tip[1]) / 2)
    side2 = ((b2[0] + tip[0]) / 2, (b2[1] + tip[1]) / 2)
    p = Path()
    p.M(*b1).Q(mid[0], mid[1], *b2)
    p.Q(side2[0] * 0.5 + tip[0] * 0.5, side2[1] * 0.5 + tip[1] * 0.5, *tip)
    p.Q(side1[0] * 0.5 + tip[0] * 0.5, side1[1] * 0.5 + tip[1] * 0.5, *b1)
    return p.Z()


def blob_in_ellipse(cx, cy, rx, ry, a, k, size, seed=0.0):
    """A soft patch centred at polar (a, k) of an ellipse, cut to stay inside it."""
    ox, oy = on_ellipse(cx, cy, rx, ry, a, k)
    pts = []
    for i in range(12):
        t = i / 12 * 2 * math.pi
        r = size * (1 + 0.18 * math.sin(3 * t + seed) + 0.1 * math.cos(5 * t + seed * 2))
        x, y = ox + r * math.cos(t), oy + r * 0.8 * math.sin(t)
        # Pull points that fall outside back onto the rim.
        dx, dy = (x - cx) / rx, (y - cy) / ry
        d = math.hypot(dx, dy)
        if d > 0.985:
            x, y = cx + dx / d * 0.985 * rx, cy + dy / d * 0.985 * ry
        pts.append((x, y))
    return smooth(pts)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1


def arc_runs(cx, cy, r, inside, steps=72):
    """Stretches of a circle's rim whose points pass `inside`, as open paths (the chin line
    where the head overlaps the body)."""
    flags = []
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        q = (cx + r * math.cos(a), cy + r * math.sin(a))
        pts.append(q)
        flags.append(inside(*q))
    if all(flags):
        return [circle(cx, cy, r)]
    start = flags.index(False)
    runs, cur = [], []
    for j in range(steps + 1):
        i = (start + j) % steps
        if flags[i]:
            cur.append(pts[i])
        elif cur:
            runs.append(cur)
            cur = []
    out = []
    for run in runs:
        if len(run) >= 2:
            out.append(polyline(run))
    return out


def bezier(p0, p1, p2, p3, n=20):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def chain(*segments):
    """Joins sampled curve segments into one point list."""
    pts = []
    for seg in segments:
        if pts and seg and pts[-1] == seg[0]:
            pts.extend(seg[1:])
        else:
            pts.extend(seg)
    return pts


def sub(pts, t0, t1):
    n = len(pts) - 1
    i0, i1 = int(round(t0 * n)), int(round(t1 * n))
    return pts[max(0, i0):min(n, i1) + 1]


# 2x3 matrices (a, b, c, d, tx, ty) mapping (x, y) to (a x + c y + tx, b x + d y + ty), the
# display tree's own convention: translate * rotate * scale.

def mat(x=0.0, y=0.0, rot=0.0, sx=1.0, sy=1.0):
    r = math.radians(rot)
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, sn * sx, -sn * sy, cs * sy, x, y)


def mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * tx2 + c * ty2 + tx,
            b * tx2 + d * ty2 + ty)


def apply(m, x, y):
    a, b, c, d, tx, ty = m
    return a * x + c * y + tx, b * x + d * y + ty


def about(px, py, dx=0.0, dy=0.0, rot=0.0, sx=1.0, sy=1.0):
    """Rotate and scale about a pivot, then move."""
    return mul(mat(px + dx, py + dy), mul(mat(0, 0, rot, sx, sy), mat(-px, -py)))


def decompose(m):
    a, b, c, d, tx, ty = m
    sx = math.hypot(a, b)
    rot = math.degrees(math.atan2(b, a))
    sy = math.hypot(c, d)
    if a * d - b * c < 0:
        sy = -sy
    return tx, ty, rot, sx, sy
