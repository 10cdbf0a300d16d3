"""The room backgrounds: one cosy room per room kind of BaseRooms, each with its own wallpaper,
floor, window view, light and props. Used by room_pkg.py; every function returns the items of
<shape> elements in the 1136 x 720 design area.

The wall meets the floor at y = WALL. The furniture of the room screen stands in fixed spots
(docs/art.md), so props keep to the wall's left, the corners and the window's sides.
"""
import math

OUTLINE = "#6b4a3a"
W, H = 1136, 720
WALL = 330
VANISH = (568, -420)   # the floor's lines run towards this point


def fan_x(x0, y):
    """Where a floor line that meets the wall at x0 is at height y."""
    vx, vy = VANISH
    return vx + (x0 - vx) * (y - vy) / (WALL - vy)


def floor_rows():
    """Row boundaries from the wall to the bottom, growing towards the viewer."""
    ys, y, h = [WALL], WALL, 26.0
    while y < H:
        y = min(H, y + h)
        ys.append(round(y, 1))
        h *= 1.22
    return ys


def clip_x(pts):
    """The polygon cut to 0 <= x <= W (the room's sides)."""
    for edge, inside in ((0, lambda p: p[0] >= 0), (W, lambda p: p[0] <= W)):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p) != inside(q):
                t = (edge - q[0]) / (p[0] - q[0])
                out.append((edge, q[1] + t * (p[1] - q[1])))
            if inside(p):
                out.append(p)
        pts = out
        if not pts:
            break
    return pts


def seam(x0, ya, yb, colour):
    """A floor seam from the wall towards the viewer, cut to the room."""
    pts = clip_x([(fan_x(x0, ya), ya), (fan_x(x0, yb), yb), (fan_x(x0, yb), yb)])
    if len(pts) < 2:
        return ""
    (xa, y1), (xb, y2) = pts[0], pts[-1]
    return f'<path d="M {xa:.1f} {y1:.1f} L {xb:.1f} {y2:.1f}" stroke="{colour}" stroke-width="2"/>'


def quad(x0, x1, ya, yb, fill, stroke="none", sw=0):
    pts = clip_x([(fan_x(x0, ya), ya), (fan_x(x1, ya), ya), (fan_x(x1, yb), yb), (fan_x(x0, yb), yb)])
    if len(pts) < 3:
        return ""
    d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    extra = f' stroke="{stroke}" stroke-width="{sw}"' if stroke != "none" else ""
    return f'<path d="{d}" fill="{fill}"{extra}/>'


# ---------------------------------------------------------------- wallpaper

def wall(t):
    top, bottom = t["wall"]
    out = [f'<rect x="0" y="0" w="{W}" h="{WALL}" fill="linear(90, {top} 0, {bottom} 255)"/>']
    kind, c = t["pattern"]
    if kind == "dots":
        for row, y in enumerate(range(30, WALL - 20, 46)):
            for x in range(14 + (row % 2) * 34, W - 8, 68):
                out.append(f'<circle cx="{x}" cy="{y}" r="6" fill="{c}"/>')
    elif kind == "stripes":
        for x in range(0, W, 64):
            out.append(f'<rect x="{x}" y="0" w="28" h="{WALL}" fill="{c}"/>')
    elif kind == "pinstripes":
        for x in range(0, W, 48):
            out.append(f'<rect x="{x}" y="0" w="4" h="{WALL}" fill="{c}"/>')
            out.append(f'<circle cx="{x + 26}" cy="{(x // 48) % 2 * 60 + 70}" r="5" fill="{c}"/>')
            out.append(f'<circle cx="{x + 26}" cy="{(x // 48) % 2 * 60 + 190}" r="5" fill="{c}"/>')
    elif kind == "diamonds":
        for row, y in enumerate(range(20, WALL, 56)):
            for x in range(12 + (row % 2) * 40, W - 10, 80):
                out.append(f'<path d="M {x} {y - 14} L {x + 11} {y} L {x} {y + 14} L {x - 11} {y} Z" fill="{c}"/>')
    elif kind == "waves":
        for y in range(36, WALL, 52):
            d = f"M 0 {y}" + "".join(f" Q {x + 35.5} {y - 12} {x + 71} {y} Q {x + 106.5} {y + 12} {x + 142} {y}"
                                     for x in range(0, W, 142))
            out.append(f'<path d="{d}" fill="none" stroke="{c}" stroke-width="6"/>')
    elif kind == "hearts":
        for row, y in enumerate(range(34, WALL - 10, 58)):
            for x in range(20 + (row % 2) * 45, W - 16, 90):
                out.append(heart(x, y, 9, c))
    elif kind == "stars":
        for i in range(70):
            x = 10 + (i * 211) % (W - 20)
            y = 14 + (i * 97) % (WALL - 30)
            out.append(star(x, y, 3 + (i % 3) * 2.2, c))
    elif kind == "boards":
        for x in range(0, W, 76):
            out.append(f'<rect x="{x}" y="0" w="76" h="{WALL}" fill="{c if (x // 76) % 2 else "#00000000"}"/>')
            out.append(f'<path d="M {x} 0 L {x} {WALL}" stroke="#7a4a30" stroke-width="3"/>')
            for ky in ((x * 7) % 200 + 40, (x * 13) % 220 + 60):
                out.append(f'<ellipse x="{x + 30}" y="{ky}" w="14" h="8" fill="none" stroke="#8a5a3a" stroke-width="2"/>')
    elif kind == "shoji":
        out.append(f'<rect x="0" y="0" w="{W}" h="{WALL}" fill="#00000000"/>')
        for x in range(0, W, 142):
            out.append(f'<rect x="{x + 8}" y="20" w="126" h="{WALL - 40}" fill="{c}" stroke="#a87a52" stroke-width="6"/>')
            for k in (1, 2):
                out.append(f'<path d="M {x + 8 + 42 * k} 20 L {x + 8 + 42 * k} {WALL - 20}" stroke="#c49a6c" stroke-width="3"/>')
            for yy in range(20 + 58, WALL - 20, 58):
                out.append(f'<path d="M {x + 8} {yy} L {x + 134} {yy}" stroke="#c49a6c" stroke-width="3"/>')
    elif kind == "damask":
        for row, y in enumerate(range(40, WALL, 74)):
            for x in range(30 + (row % 2) * 50, W - 20, 100):
                out.append(f'<path d="M {x} {y - 20} Q {x + 14} {y} {x} {y + 20} Q {x - 14} {y} {x} {y - 20} Z" fill="{c}"/>')
                for dx, dy in ((-16, 0), (16, 0), (0, -28), (0, 28)):
                    out.append(f'<circle cx="{x + dx}" cy="{y + dy}" r="3.5" fill="{c}"/>')
    # A dado rail for some rooms, then the baseboard, then the soft shadow where wall meets floor.
    if t.get("dado"):
        out.append(f'<rect x="0" y="{WALL - 120}" w="{W}" h="120" fill="{t["dado"]}"/>')
        out.append(f'<rect x="0" y="{WALL - 126}" w="{W}" h="10" fill="{t["base"]}" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out.append(f'<rect x="0" y="{WALL - 18}" w="{W}" h="22" fill="{t["base"]}" stroke="{OUTLINE}" stroke-width="3"/>')
    out.append(f'<rect x="0" y="{WALL - 16}" w="{W}" h="5" fill="#ffffff44"/>')
    return out


def heart(x, y, s, c):
    return (f'<path d="M {x} {y + s} C {x - s * 2} {y - s * 0.2} {x - s * 0.9} {y - s * 1.6} {x} {y - s * 0.5} '
            f'C {x + s * 0.9} {y - s * 1.6} {x + s * 2} {y - s * 0.2} {x} {y + s} Z" fill="{c}"/>')


def star(x, y, r, c, stroke=None):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{x + rr * math.cos(a):.1f} {y + rr * math.sin(a):.1f}")
    s = f' stroke="{stroke}" stroke-width="2"' if stroke else ""
    return f'<path d="M {" L ".join(pts)} Z" fill="{c}"{s}/>'


# ---------------------------------------------------------------- floor

def floor(t):
    kind, a, b = t["floor"]
    out = [f'<rect x="0" y="{WALL}" w="{W}" h="{H - WALL}" fill="{a}"/>']
    rows = floor_rows()
    if kind == "planks":
        for i, (ya, yb) in enumerate(zip(rows, rows[1:])):
            shade = b if i % 2 else a
            out.append(f'<rect x="0" y="{ya}" w="{W}" h="{yb - ya:.1f}" fill="{shade}"/>')
            out.append(f'<path d="M 0 {yb} L {W} {yb}" stroke="{t["floorLine"]}" stroke-width="2"/>')
            off = (i * 157) % 260
            for x0 in range(-600 + off, W + 600, 260):
                out.append(seam(x0, ya, yb, t["floorLine"]))
    elif kind in ("checker", "marble"):
        for i, (ya, yb) in enumerate(zip(rows, rows[1:])):
            for j, x0 in enumerate(range(-1400, W + 1400, 90)):
                if (i + j) % 2:
                    out.append(quad(x0, x0 + 90, ya, yb, b))
        if kind == "marble":
            for i in range(9):
                x = 20 + (i * 137) % (W - 160)
                out.append(f'<path d="M {x} {WALL + 20 + i * 40} q 40 10 60 40 q 20 20 60 24" fill="none" stroke="#ffffff66" stroke-width="2"/>')
    elif kind == "tatami":
        for i, (ya, yb) in enumerate(zip(rows[::2], rows[2::2])):
            for j, x0 in enumerate(range(-1200 + (i % 2) * 120, W + 1200, 240)):
                out.append(quad(x0, x0 + 240, ya, yb, a if (i + j) % 2 else b, "#6f7d3a", 3))
    elif kind == "carpet":
        out.append(f'<rect x="0" y="{WALL}" w="{W}" h="{H - WALL}" fill="linear(90, {a} 0, {b} 255)"/>')
        for i in range(120):
            x = (i * 173) % W
            y = WALL + 12 + (i * 61) % (H - WALL - 20)
            out.append(f'<circle cx="{x}" cy="{y}" r="{1.5 + (y - WALL) / 160:.1f}" fill="#ffffff22"/>')
    # The wall's shadow on the floor, dark at the wall, gone a little way out.
    out.append(f'<rect x="0" y="{WALL}" w="{W}" h="60" fill="linear(90, #3a201430 0, #3a201400 255)"/>')
    return out


def rug(t):
    if "rug" not in t:
        return []
    c, edge = t["rug"]
    return [f'<ellipse x="330" y="396" w="520" h="190" fill="{edge}" stroke="{OUTLINE}" stroke-width="3"/>',
            f'<ellipse x="348" y="404" w="484" h="170" fill="{c}"/>',
            f'<ellipse x="400" y="424" w="380" h="126" fill="none" stroke="{edge}" stroke-width="4" />']


# ---------------------------------------------------------------- window

def window(t):
    kind, view = t["window"]
    x, y, w, h = 420, 70, 210, 190
    out = []
    if kind == "round":
        cx, cy, r = x + w / 2, y + h / 2, 92
        out += view_items(view, cx - r, cy - r, 2 * r, 2 * r, round_=True)
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{t["frame"]}" stroke-width="16"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r + 9}" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - 8}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
        if view != "blossom":
            for k in range(8):
                a = math.radians(k * 45)
                out.append(f'<circle cx="{cx + (r) * math.cos(a):.1f}" cy="{cy + r * math.sin(a):.1f}" r="4" fill="#d8c8a8" stroke="{OUTLINE}" stroke-width="1.5"/>')
        else:
            out.append(f'<path d="M {cx} {cy - r} L {cx} {cy + r} M {cx - r} {cy} L {cx + r} {cy}" stroke="{t["frame"]}" stroke-width="6"/>')
        out.append(f'<ellipse x="{cx - 60}" y="{cy - 70}" w="50" h="26" fill="#ffffff40"/>')
        return out
    if kind == "arched":
        y, h = 56, 220
    if kind == "tall":
        x, w, y, h = 410, 230, 50, 236
    out += view_items(view, x, y, w, h, arched=(kind == "arched"))
    f = t["frame"]
    if kind == "arched":
        r = w / 2
        out.append(f'<path d="{arch_path(x, y, w, h)}" fill="none" stroke="{f}" stroke-width="14"/>')
        out.append(f'<path d="{arch_path(x - 7, y - 7, w + 14, h + 7)}" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
        out.append(f'<path d="M {x + w / 2} {y} L {x + w / 2} {y + h} M {x} {y + r + 30} L {x + w} {y + r + 30}" stroke="{f}" stroke-width="7"/>')
    else:
        out.append(f'<rect x="{x}" y="{y}" w="{w}" h="{h}" fill="none" stroke="{f}" stroke-width="14"/>')
        out.append(f'<rect x="{x - 7}" y="{y - 7}" w="{w + 14}" h="{h + 14}" r="4" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
        out.append(f'<path d="M {x + w / 2} {y} L {x + w / 2} {y + h} M {x} {y + h / 2} L {x + w} {y + h / 2}" stroke="{f}" stroke-width="7"/>')
    out.append(f'<path d="M {x + 14} {y + h - 20} L {x + 40} {y + 40}" stroke="#ffffff55" stroke-width="8"/>')
    # The sill.
    out.append(f'<rect x="{x - 22}" y="{y + h + 4}" w="{w + 44}" h="16" r="5" fill="{f}" stroke="{OUTLINE}" stroke-width="3"/>')
    if t.get("curtain"):
        c = t["curtain"]
        for side in (-1, 1):
            cx = x - 30 if side < 0 else x + w + 30
            d = (f"M {cx - 34 * side} {y - 24} L {cx + 26 * side} {y - 24} Q {cx + 10 * side} {y + h * 0.5} "
                 f"{cx + 30 * side} {y + h + 24} L {cx - 30 * side} {y + h + 24} Q {cx - 44 * side} {y + h * 0.5} {cx - 34 * side} {y - 24} Z")
            out.append(f'<path d="{d}" fill="linear(0, {c[0]} 0, {c[1]} 255)" stroke="{OUTLINE}" stroke-width="3"/>')
            out.append(f'<path d="M {cx - 4 * side} {y - 10} Q {cx - 12 * side} {y + h * 0.5} {cx} {y + h + 20}" fill="none" stroke="{c[1]}" stroke-width="3"/>')
        out.append(f'<rect x="{x - 80}" y="{y - 34}" w="{w + 160}" h="12" r="6" fill="#b07a52" stroke="{OUTLINE}" stroke-width="2.5"/>')
    return out


def arch_path(x, y, w, h):
    r = w / 2
    # An arc as two cubic quarter circles.
    k = 0.5523 * r
    return (f"M {x} {y + h} L {x} {y + r} C {x} {y + r - k} {x + r - k} {y} {x + r} {y} "
            f"C {x + r + k} {y} {x + w} {y + r - k} {x + w} {y + r} L {x + w} {y + h} Z")


def circle_segment(cx, cy, r, y_cut):
    """The part of a circle below y_cut, as a polygon."""
    if y_cut >= cy + r:
        return ""
    a0 = math.asin(max(-1.0, min(1.0, (y_cut - cy) / r)))
    pts = []
    steps = 24
    for k in range(steps + 1):
        a = a0 + (math.pi - 2 * a0) * k / steps
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def view_items(view, x, y, w, h, round_=False, arched=False):
    skies = {"day": ("#bfe6ff", "#eaf7ff"), "garden": ("#a8dcff", "#e6f6ff"), "sunset": ("#ffb38a", "#ffe0a8"),
             "sea": ("#9fd8ff", "#e0f4ff"), "rain": ("#9fb0c0", "#cfd8e0"), "rainbow": ("#b8e4ff", "#f0faff"),
             "night": ("#1e2a5a", "#3c4f8f"), "snow": ("#b9c8dc", "#e8eef6"), "blossom": ("#cfeaff", "#fff4f8"),
             "palace": ("#ffd9a8", "#fff3d6")}
    a, b = skies[view]
    cx, cy, r = x + w / 2, y + h / 2, w / 2
    if round_:
        out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="linear(90, {a} 0, {b} 255)"/>']
    elif arched:
        out = [f'<path d="{arch_path(x, y, w, h)}" fill="linear(90, {a} 0, {b} 255)"/>']
    else:
        out = [f'<rect x="{x}" y="{y}" w="{w}" h="{h}" fill="linear(90, {a} 0, {b} 255)"/>']
    low = y + h * 0.62     # where the ground of the view begins

    def ground(colour, top):
        if round_:
            return f'<path d="{circle_segment(cx, cy, r - 1, top)}" fill="{colour}"/>'
        return f'<path d="M {x} {y + h} L {x} {top + 10} Q {x + w * 0.3} {top - 8} {x + w * 0.55} {top + 4} Q {x + w * 0.8} {top + 14} {x + w} {top} L {x + w} {y + h} Z" fill="{colour}"/>'

    def cloud(px, py, s):
        return (f'<ellipse x="{px - 26 * s}" y="{py - 8 * s}" w="{52 * s}" h="{18 * s}" fill="#ffffff"/>'
                f'<circle cx="{px - 6 * s}" cy="{py - 8 * s}" r="{12 * s}" fill="#ffffff"/><circle cx="{px + 10 * s}" cy="{py - 6 * s}" r="{9 * s}" fill="#ffffff"/>')

    if view in ("day", "garden", "rainbow", "blossom", "palace"):
        if view == "rainbow":
            for i, c in enumerate(("#ff8a8a", "#ffc46b", "#fff08a", "#8ee08a", "#8ac8ff", "#b69cff")):
                rr = w * 0.42 - i * 7
                out.append(f'<path d="M {cx - rr:.1f} {low + 6} C {cx - rr:.1f} {low - rr * 1.3:.1f} {cx + rr:.1f} {low - rr * 1.3:.1f} {cx + rr:.1f} {low + 6}" fill="none" stroke="{c}" stroke-width="7"/>')
        elif view != "palace":
            out.append(f'<circle cx="{x + w * 0.74}" cy="{y + h * 0.3}" r="{w * 0.09:.1f}" fill="#fff3a8" stroke="#ffd966" stroke-width="3"/>')
        out.append(cloud(x + w * 0.3, y + h * 0.28, 1.0))
        if not round_:
            out.append(cloud(x + w * 0.62, y + h * 0.48, 0.7))
        out.append(ground("#a9d68e", low))
        out.append(ground("#8cc878", low + h * 0.14))
        if view == "garden":
            for i in range(7):
                fx = x + 14 + i * (w - 28) / 6
                out.append(f'<circle cx="{fx:.1f}" cy="{low + h * 0.26:.1f}" r="6" fill="{("#ffb3c8", "#fff0a0", "#ffffff")[i % 3]}" stroke="{OUTLINE}" stroke-width="1.5"/>')
        if view == "blossom":
            for i in range(14):
                bx = cx - r * 0.7 + (i * 37) % int(r * 1.4)
                by = y + 18 + (i * 29) % int(h * 0.45)
                out.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="5" fill="#ffc4dc"/>')
            out.append(f'<path d="M {cx - r * 0.8:.1f} {y + h * 0.32:.1f} Q {cx - 10} {y + h * 0.2:.1f} {cx + r * 0.5:.1f} {y + h * 0.1:.1f}" fill="none" stroke="#7a4a3a" stroke-width="5"/>')
        if view == "palace":
            out.append(f'<path d="M {x + w * 0.2} {low} L {x + w * 0.2} {low - 50} L {x + w * 0.28} {low - 70} L {x + w * 0.36} {low - 50} L {x + w * 0.36} {low} Z" fill="#f5e6ff" stroke="{OUTLINE}" stroke-width="2"/>')
            out.append(f'<path d="M {x + w * 0.6} {low} L {x + w * 0.6} {low - 40} L {x + w * 0.7} {low - 62} L {x + w * 0.8} {low - 40} L {x + w * 0.8} {low} Z" fill="#f5e6ff" stroke="{OUTLINE}" stroke-width="2"/>')
            out.append(f'<circle cx="{x + w * 0.5}" cy="{y + h * 0.32}" r="{w * 0.1:.1f}" fill="#ffe8a0"/>')
    elif view == "sunset":
        out.append(f'<circle cx="{x + w * 0.5}" cy="{low + 4}" r="{w * 0.16:.1f}" fill="#fff0b0" stroke="#ffc46b" stroke-width="3"/>')
        out.append(ground("#c98ab0", low))
        out.append(ground("#a06a9a", low + h * 0.16))
        for i in range(3):
            out.append(f'<path d="M {x + 30 + i * 50} {y + 40 + i * 14} q 8 -6 16 0 q 8 -6 16 0" fill="none" stroke="#7a4a5a" stroke-width="2.5"/>')
    elif view == "sea":
        out.append(cloud(x + w * 0.32, y + h * 0.3, 0.9))
        sea_top = y + h * 0.55
        if round_:
            out.append(f'<path d="{circle_segment(cx, cy, r - 1, sea_top)}" fill="linear(90, #5ab8e6 0, #3a8fd0 255)"/>')
        else:
            out.append(f'<rect x="{x}" y="{sea_top}" w="{w}" h="{y + h - sea_top}" fill="linear(90, #5ab8e6 0, #3a8fd0 255)"/>')
        for i in range(4):
            wy = sea_top + 14 + i * 16
            out.append(f'<path d="M {cx - 60 + i * 8} {wy} q 10 -6 20 0 q 10 -6 20 0" fill="none" stroke="#ffffffaa" stroke-width="2.5"/>')
        out.append(f'<path d="M {cx + 30} {sea_top - 2} L {cx + 50} {sea_top - 2} L {cx + 46} {sea_top + 6} L {cx + 34} {sea_top + 6} Z M {cx + 40} {sea_top - 2} L {cx + 40} {sea_top - 30} L {cx + 56} {sea_top - 6} Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>')
    elif view == "rain":
        out.append(ground("#7fa08a", low + 10))
        for i in range(22):
            rx = x + 10 + (i * 53) % int(w - 20)
            ry = y + 10 + (i * 31) % int(h - 40)
            out.append(f'<path d="M {rx} {ry} l -5 14" stroke="#ffffffaa" stroke-width="2.5"/>')
        for px in (0.2, 0.5, 0.8):
            out.append(f'<path d="M {x + w * px - 20} {low + 10} L {x + w * px} {low - 50} L {x + w * px + 20} {low + 10} Z" fill="#4f7a5f"/>')
    elif view == "night":
        out.append(f'<circle cx="{x + w * 0.7}" cy="{y + h * 0.32}" r="{w * 0.14:.1f}" fill="#fff6c8"/>')
        out.append(f'<circle cx="{x + w * 0.7 + w * 0.07}" cy="{y + h * 0.32 - 8}" r="{w * 0.12:.1f}" fill="#2a3a70"/>')
        for i in range(14):
            sx = x + 16 + (i * 47) % int(w - 32)
            sy = y + 16 + (i * 23) % int(h * 0.6)
            out.append(star(sx, sy, 3 + i % 3, "#fff6c8"))
        out.append(ground("#24306a", low + 20))
        for i, bx in enumerate((0.1, 0.3, 0.55, 0.78)):
            bh = 30 + (i * 17) % 40
            out.append(f'<rect x="{x + w * bx:.1f}" y="{low + 20 - bh}" w="{w * 0.16:.1f}" h="{bh}" fill="#1b2454"/>')
            out.append(f'<rect x="{x + w * bx + 8:.1f}" y="{low + 30 - bh}" w="6" h="6" fill="#ffe08a"/>')
    elif view == "snow":
        out.append(ground("#ffffff", low))
        for px, s in ((0.22, 1.0), (0.5, 1.3), (0.8, 0.9)):
            tx, ty = x + w * px, low + 10
            out.append(f'<path d="M {tx - 22 * s} {ty} L {tx} {ty - 70 * s} L {tx + 22 * s} {ty} Z" fill="#4f8a6a" stroke="#3a6a50" stroke-width="2"/>')
            out.append(f'<path d="M {tx - 10 * s} {ty - 44 * s} L {tx} {ty - 70 * s} L {tx + 10 * s} {ty - 44 * s} Z" fill="#ffffff"/>')
        for i in range(26):
            sx = x + 8 + (i * 41) % int(w - 16)
            sy = y + 8 + (i * 37) % int(h - 20)
            out.append(f'<circle cx="{sx}" cy="{sy}" r="{2 + i % 3}" fill="#ffffff"/>')
    return out


# ---------------------------------------------------------------- light

def light(t):
    kind = t["light"]
    out = []
    if kind == "lamp":
        out.append('<circle cx="150" cy="210" r="150" fill="#fff0b01e"/><circle cx="150" cy="210" r="95" fill="#fff0b02e"/>')
        out.append(f'<rect x="146" y="210" w="8" h="150" fill="#8a6a4a" stroke="{OUTLINE}" stroke-width="2"/>')
        out.append(f'<ellipse x="120" y="352" w="60" h="16" fill="#8a6a4a" stroke="{OUTLINE}" stroke-width="2.5"/>')
        out.append(f'<path d="M 118 214 L 182 214 L 168 160 L 132 160 Z" fill="linear(90, #fff6c8 0, #ffd98a 255)" stroke="{OUTLINE}" stroke-width="3"/>')
        out.append('<ellipse x="60" y="340" w="180" h="40" fill="#fff0b033"/>')
    elif kind == "sunbeam":
        out.append('<path d="M 420 260 L 630 260 L 840 620 L 380 620 Z" fill="#fff8d02a"/>')
        out.append('<path d="M 470 260 L 580 260 L 720 560 L 470 560 Z" fill="#fff8d022"/>')
    elif kind == "fairy":
        d = "M 0 40" + "".join(f" Q {x + 57} 80 {x + 114} 40" for x in range(0, W, 114))
        out.append(f'<path d="{d}" fill="none" stroke="#6b5a4a" stroke-width="2.5"/>')
        cols = ("#ffd966", "#ff9fb8", "#9fe0ff", "#b8f0a0")
        for i, x in enumerate(range(28, W, 57)):
            yy = 40 + (20 if i % 2 == 0 else 0) + (i % 2) * 0
            yy = 60 if i % 2 == 0 else 42
            out.append(f'<circle cx="{x}" cy="{yy + 10}" r="16" fill="{cols[i % 4]}33"/>')
            out.append(f'<ellipse x="{x - 6}" y="{yy}" w="12" h="18" fill="{cols[i % 4]}" stroke="{OUTLINE}" stroke-width="2"/>')
    elif kind == "moon":
        out.append('<path d="M 420 260 L 630 260 L 800 640 L 360 640 Z" fill="#cfe0ff22"/>')
        out.append('<circle cx="850" cy="60" r="60" fill="#fff6c822"/>')
        out.append(f'<path d="M 850 0 L 850 40" stroke="#c8b890" stroke-width="2"/><circle cx="850" cy="66" r="26" fill="linear(90, #fff8d0 0, #ffe08a 255)" stroke="{OUTLINE}" stroke-width="2.5"/><circle cx="842" cy="60" r="5" fill="#f0d070"/><circle cx="858" cy="74" r="4" fill="#f0d070"/>')
    elif kind == "fire":
        # A fireplace on the left wall, its glow on the floor.
        out.append('<circle cx="190" cy="300" r="190" fill="#ff9f4314"/><ellipse x="40" y="330" w="320" h="90" fill="#ffb04d22"/>')
        out.append(f'<rect x="95" y="170" w="190" h="162" fill="#c9a088" stroke="{OUTLINE}" stroke-width="3"/>')
        for yy in range(176, 330, 26):
            for xx in range(95 + (yy // 26 % 2) * 24, 280, 48):
                out.append(f'<rect x="{xx + 2}" y="{yy}" w="{min(44, 282 - xx)}" h="{min(22, 329 - yy)}" r="3" fill="#b88a70"/>')
        out.append(f'<rect x="80" y="158" w="220" h="18" r="4" fill="#7a4a30" stroke="{OUTLINE}" stroke-width="3"/>')
        out.append(f'<path d="M 135 332 L 135 250 Q 190 200 245 250 L 245 332 Z" fill="#3a2418" stroke="{OUTLINE}" stroke-width="3"/>')
        out.append('<path d="M 160 330 Q 150 300 172 270 Q 176 292 190 282 Q 196 260 206 250 Q 232 290 220 330 Z" fill="linear(90, #ffe08a 0, #ff7a3a 255)"/>')
        out.append('<path d="M 178 330 Q 176 310 190 296 Q 204 312 200 330 Z" fill="#fff6c8"/>')
        out.append(f'<rect x="150" y="322" w="80" h="10" r="4" fill="#7a4a30" stroke="{OUTLINE}" stroke-width="2"/>')
        # Stockings and a candle on the mantel.
        out.append(f'<rect x="236" y="132" w="12" h="26" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="2"/><path d="M 242 132 q -5 -8 0 -14 q 5 6 0 14 Z" fill="#ffc46b"/>')
    elif kind == "chandelier":
        out.append('<circle cx="820" cy="100" r="100" fill="#fff0b01a"/><circle cx="820" cy="90" r="70" fill="#fff0b022"/>')
        out.append(f'<path d="M 820 0 L 820 40" stroke="#c8a040" stroke-width="3"/>')
        out.append(f'<path d="M 760 60 Q 820 100 880 60" fill="none" stroke="#d8a830" stroke-width="5"/>')
        for dx in (-60, -30, 0, 30, 60):
            out.append(f'<rect x="{820 + dx - 4}" y="{62 + abs(dx) // -6 + 10}" w="8" h="16" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="1.5"/>')
            out.append(f'<circle cx="{820 + dx}" cy="{56 + abs(dx) // -6 + 10}" r="5" fill="#ffe08a"/>')
            out.append(f'<path d="M {820 + dx} {80 + abs(dx) // -6 + 10} l -4 8 l 4 8 l 4 -8 Z" fill="#e8f4ff" stroke="#a8c0d8" stroke-width="1"/>')
        out.append(f'<circle cx="820" cy="44" r="10" fill="#ffd04d" stroke="{OUTLINE}" stroke-width="2"/>')
    elif kind == "lantern":
        out.append('<circle cx="300" cy="110" r="110" fill="#ffcf7018"/>')
        out.append(f'<path d="M 300 0 L 300 60" stroke="#5a4030" stroke-width="2"/>')
        out.append(f'<ellipse x="266" y="60" w="68" h="96" fill="linear(90, #ffb36b 0, #ff7a5a 255)" stroke="{OUTLINE}" stroke-width="3"/>')
        for dx in (-20, 0, 20):
            out.append(f'<path d="M {300 + dx} 62 Q {300 + dx * 1.6} 108 {300 + dx} 154" fill="none" stroke="#d8603e" stroke-width="2"/>')
        out.append(f'<rect x="284" y="54" w="32" h="10" r="3" fill="#3a2a20"/><rect x="284" y="152" w="32" h="10" r="3" fill="#3a2a20"/>')
        out.append('<path d="M 300 162 L 300 184" stroke="#d8603e" stroke-width="4"/>')
    elif kind == "sconce":
        for sx in (340, 720):
            out.append(f'<circle cx="{sx}" cy="150" r="70" fill="#fff0b022"/>')
            out.append(f'<path d="M {sx - 16} 170 L {sx + 16} 170 L {sx + 24} 138 L {sx - 24} 138 Z" fill="linear(90, #fff6c8 0, #ffd98a 255)" stroke="{OUTLINE}" stroke-width="2.5"/>')
            out.append(f'<rect x="{sx - 4}" y="170" w="8" h="18" fill="#b08a4a" stroke="{OUTLINE}" stroke-width="2"/>')
    return out


# ---------------------------------------------------------------- props

def frame_picture(x, y, w, h, frame, inside):
    return [f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="4" fill="{frame}" stroke="{OUTLINE}" stroke-width="3"/>',
            f'<rect x="{x + 8}" y="{y + 8}" w="{w - 16}" h="{h - 16}" fill="{inside}" stroke="{OUTLINE}" stroke-width="2"/>']


def cat_face(cx, cy, s, fur):
    return (f'<path d="M {cx - 14 * s} {cy - 4 * s} L {cx - 15 * s} {cy - 20 * s} L {cx - 5 * s} {cy - 12 * s} Z '
            f'M {cx + 14 * s} {cy - 4 * s} L {cx + 15 * s} {cy - 20 * s} L {cx + 5 * s} {cy - 12 * s} Z" fill="{fur}" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<ellipse x="{cx - 16 * s}" y="{cy - 14 * s}" w="{32 * s}" h="{26 * s}" fill="{fur}" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<circle cx="{cx - 6 * s}" cy="{cy - 2 * s}" r="{2.4 * s}" fill="{OUTLINE}"/><circle cx="{cx + 6 * s}" cy="{cy - 2 * s}" r="{2.4 * s}" fill="{OUTLINE}"/>'
            f'<path d="M {cx - 2 * s} {cy + 4 * s} L {cx + 2 * s} {cy + 4 * s} L {cx} {cy + 6 * s} Z" fill="#ff8a8a"/>')


def plant(x, y, pot, leaf, s=1.0):
    out = []
    for k, (dx, dy, rot) in enumerate(((-18, -70, -30), (14, -82, 25), (-2, -100, 0), (-30, -48, -55), (28, -52, 50))):
        out.append(f'<ellipse x="{x + dx * s - 11 * s:.1f}" y="{y + dy * s - 24 * s:.1f}" w="{22 * s:.1f}" h="{50 * s:.1f}" fill="{leaf}" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out.append(f'<path d="M {x - 26 * s} {y - 40 * s} L {x + 26 * s} {y - 40 * s} L {x + 19 * s} {y} L {x - 19 * s} {y} Z" fill="{pot}" stroke="{OUTLINE}" stroke-width="3"/>')
    out.append(f'<rect x="{x - 30 * s}" y="{y - 46 * s}" w="{60 * s}" h="{12 * s}" r="4" fill="{pot}" stroke="{OUTLINE}" stroke-width="3"/>')
    return out


def shelf(x, y, w, wood, things):
    out = [f'<rect x="{x}" y="{y}" w="{w}" h="12" r="3" fill="{wood}" stroke="{OUTLINE}" stroke-width="3"/>',
           f'<path d="M {x + 16} {y + 12} l 0 14 l 14 -14 Z M {x + w - 16} {y + 12} l 0 14 l -14 -14 Z" fill="{wood}" stroke="{OUTLINE}" stroke-width="2"/>']
    for i, (kind, c) in enumerate(things):
        tx = x + 24 + i * (w - 48) / max(1, len(things) - 1)
        if kind == "yarn":
            out.append(f'<circle cx="{tx}" cy="{y - 14}" r="14" fill="{c}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                       f'<path d="M {tx - 10} {y - 18} Q {tx} {y - 28} {tx + 10} {y - 20} M {tx - 12} {y - 10} Q {tx} {y - 20} {tx + 12} {y - 10}" fill="none" stroke="#ffffff88" stroke-width="2"/>')
        elif kind == "book":
            out.append(f'<rect x="{tx - 18}" y="{y - 34}" w="12" h="34" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
                       f'<rect x="{tx - 6}" y="{y - 28}" w="12" h="28" fill="#a8e6a1" stroke="{OUTLINE}" stroke-width="2"/>'
                       f'<rect x="{tx + 6}" y="{y - 32}" w="12" h="32" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="2"/>')
        elif kind == "cup":
            out.append(f'<path d="M {tx - 12} {y - 24} L {tx + 12} {y - 24} L {tx + 9} {y} L {tx - 9} {y} Z" fill="{c}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                       f'<ellipse x="{tx - 18}" y="{y - 50}" w="14" h="30" fill="#8cc878" stroke="{OUTLINE}" stroke-width="2"/><ellipse x="{tx - 2}" y="{y - 56}" w="14" h="34" fill="#a9d68e" stroke="{OUTLINE}" stroke-width="2"/>')
        elif kind == "shell":
            out.append(f'<path d="M {tx - 14} {y} Q {tx} {y - 30} {tx + 14} {y} Z" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
                       f'<path d="M {tx} {y} L {tx} {y - 14} M {tx - 7} {y} L {tx - 4} {y - 11} M {tx + 7} {y} L {tx + 4} {y - 11}" stroke="{OUTLINE}" stroke-width="1.5"/>')
        elif kind == "candy":
            out.append(f'<rect x="{tx - 14}" y="{y - 40}" w="28" h="40" r="6" fill="#ffffffaa" stroke="{OUTLINE}" stroke-width="2.5"/>'
                       f'<circle cx="{tx - 5}" cy="{y - 10}" r="5" fill="#ff9fb8"/><circle cx="{tx + 5}" cy="{y - 14}" r="5" fill="#fff08a"/><circle cx="{tx}" cy="{y - 24}" r="5" fill="#8ac8ff"/>')
        elif kind == "globe":
            out.append(f'<circle cx="{tx}" cy="{y - 20}" r="14" fill="#8ac8ff" stroke="{OUTLINE}" stroke-width="2.5"/><path d="M {tx - 8} {y - 26} q 6 -4 10 2 q 4 6 -2 10 Z" fill="#8ee08a"/>')
    return out


def props(t):
    out = []
    for p in t["props"]:
        kind = p[0]
        if kind == "frame":
            _, x, y, w, h, frame, inside, fur = p
            out += frame_picture(x, y, w, h, frame, inside)
            out.append(cat_face(x + w / 2, y + h / 2 + 4, min(w, h) / 50, fur))
        elif kind == "plant":
            _, x, y, pot, leaf, s = p
            out += plant(x, y, pot, leaf, s)
        elif kind == "shelf":
            _, x, y, w, wood, things = p
            out += shelf(x, y, w, wood, things)
        elif kind == "clock":
            _, x, y, c = p
            out.append(f'<circle cx="{x}" cy="{y}" r="30" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/><circle cx="{x}" cy="{y}" r="22" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="2"/>'
                       f'<path d="M {x} {y} L {x} {y - 14} M {x} {y} L {x + 10} {y + 4}" stroke="{OUTLINE}" stroke-width="3"/>'
                       f'<path d="M {x - 16} {y - 26} L {x - 24} {y - 40} L {x - 8} {y - 30} Z M {x + 16} {y - 26} L {x + 24} {y - 40} L {x + 8} {y - 30} Z" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>')
        elif kind == "bookcase":
            _, x, y, w, h, wood = p
            out.append(f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="4" fill="{wood}" stroke="{OUTLINE}" stroke-width="3"/>')
            rows = 4
            cols = ("#ff9f7a", "#9fd8ff", "#a8e6a1", "#ffd966", "#c8a0ff", "#ffb3c8")
            for r_ in range(rows):
                sy = y + 10 + r_ * (h - 20) / rows
                sh = (h - 20) / rows
                out.append(f'<rect x="{x + 8}" y="{sy:.1f}" w="{w - 16}" h="{sh - 6:.1f}" fill="#5a3a28"/>')
                bx = x + 12
                k = r_
                while bx < x + w - 22:
                    bw = 9 + (k * 5) % 8
                    bh = sh - 14 - (k * 7) % 10
                    out.append(f'<rect x="{bx}" y="{sy + sh - 6 - bh:.1f}" w="{bw}" h="{bh:.1f}" fill="{cols[k % 6]}" stroke="{OUTLINE}" stroke-width="1.5"/>')
                    bx += bw + 2
                    k += 1
        elif kind == "balloons":
            _, x, y = p
            for i, (dx, c) in enumerate(((-22, "#ff9fb8"), (0, "#8ac8ff"), (22, "#fff08a"))):
                out.append(f'<path d="M {x + dx} {y - 40 + i * 6} Q {x + dx * 0.3} {y + 10} {x} {y + 40}" fill="none" stroke="#8a7a6a" stroke-width="1.5"/>')
                out.append(f'<ellipse x="{x + dx - 18}" y="{y - 84 + i * 6}" w="36" h="44" fill="{c}" stroke="{OUTLINE}" stroke-width="2.5"/><ellipse x="{x + dx - 10}" y="{y - 78 + i * 6}" w="10" h="12" fill="#ffffff66"/>')
        elif kind == "lifering":
            _, x, y = p
            out.append(f'<circle cx="{x}" cy="{y}" r="34" fill="none" stroke="{OUTLINE}" stroke-width="24"/><circle cx="{x}" cy="{y}" r="34" fill="none" stroke="#ffffff" stroke-width="18"/>')
            for k in range(4):
                a = math.radians(k * 90 + 45)
                out.append(f'<path d="M {x + 25 * math.cos(a):.1f} {y + 25 * math.sin(a):.1f} L {x + 43 * math.cos(a):.1f} {y + 43 * math.sin(a):.1f}" stroke="#ff6b5a" stroke-width="16"/>')
        elif kind == "planets":
            _, x, y = p
            for i, (dx, r, c) in enumerate(((-50, 14, "#ffb36b"), (0, 20, "#8ac8ff"), (50, 12, "#c8a0ff"))):
                out.append(f'<path d="M {x + dx} 0 L {x + dx} {y + i * 20 - r}" stroke="#c8b890" stroke-width="1.5"/><circle cx="{x + dx}" cy="{y + i * 20}" r="{r}" fill="{c}" stroke="{OUTLINE}" stroke-width="2.5"/>')
            out.append(f'<ellipse x="{x - 34}" y="{y + 16}" w="68" h="12" fill="none" stroke="#fff2a8" stroke-width="3"/>')
        elif kind == "bonsai":
            _, x, y = p
            out.append(f'<path d="M {x} {y - 20} Q {x - 6} {y - 50} {x + 12} {y - 64}" fill="none" stroke="#6a4a30" stroke-width="7"/>')
            for dx, dy in ((-22, -66), (12, -78), (30, -58)):
                out.append(f'<ellipse x="{x + dx - 22}" y="{y + dy - 12}" w="44" h="24" fill="#6aa85a" stroke="{OUTLINE}" stroke-width="2.5"/>')
            out.append(f'<rect x="{x - 30}" y="{y - 22}" w="60" h="22" r="4" fill="#3a5a7a" stroke="{OUTLINE}" stroke-width="3"/>')
        elif kind == "scroll":
            _, x, y = p
            out.append(f'<rect x="{x}" y="{y}" w="70" h="150" fill="#fff8ea" stroke="{OUTLINE}" stroke-width="2.5"/>'
                       f'<rect x="{x - 6}" y="{y - 8}" w="82" h="10" r="4" fill="#6a4a30"/><rect x="{x - 6}" y="{y + 148}" w="82" h="10" r="4" fill="#6a4a30"/>'
                       f'<circle cx="{x + 48}" cy="{y + 36}" r="14" fill="#ff7a6b"/>'
                       f'<path d="M {x + 14} {y + 120} Q {x + 30} {y + 70} {x + 56} {y + 110}" fill="none" stroke="#6b5a4a" stroke-width="3"/>')
        elif kind == "portrait":
            _, x, y = p
            out.append(f'<rect x="{x}" y="{y}" w="120" h="150" r="10" fill="linear(90, #ffe08a 0, #d8a830 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                       f'<rect x="{x + 12}" y="{y + 12}" w="96" h="126" r="6" fill="#b84a5a" stroke="{OUTLINE}" stroke-width="2"/>')
            out.append(cat_face(x + 60, y + 80, 2.0, "#ffffff"))
            out.append(f'<path d="M {x + 40} {y + 36} L {x + 46} {y + 22} L {x + 54} {y + 32} L {x + 60} {y + 18} L {x + 66} {y + 32} L {x + 74} {y + 22} L {x + 80} {y + 36} Z" fill="#ffd04d" stroke="{OUTLINE}" stroke-width="2"/>')
        elif kind == "garland":
            _, c = p
            for i, x in enumerate(range(40, W, 80)):
                out.append(f'<path d="M {x - 40} 24 L {x + 40} 24 L {x} 64 Z" fill="{c[i % len(c)]}" stroke="{OUTLINE}" stroke-width="2"/>')
            out.append(f'<path d="M 0 24 L {W} 24" stroke="#8a6a4a" stroke-width="3"/>')
        elif kind == "cornice":
            _, c = p
            out.append(f'<rect x="0" y="0" w="{W}" h="22" fill="linear(90, #fff0a0 0, {c} 255)" stroke="{OUTLINE}" stroke-width="3"/>')
            for x in range(20, W, 40):
                out.append(f'<circle cx="{x}" cy="30" r="6" fill="{c}" stroke="{OUTLINE}" stroke-width="1.5"/>')
    return out


# ---------------------------------------------------------------- the ten rooms

ROOMS = [
    # 0001, the free first room: a sunny cottage corner.
    {"id": "0001", "title": "Sunny cottage", "wall": ("#ffe9cf", "#ffd9b8"), "pattern": ("dots", "#ffcfa6"),
     "base": "#e8a878", "floor": ("planks", "#e7b47e", "#dca36c"), "floorLine": "#b07a4e",
     "window": ("square", "day"), "frame": "#fff6e6", "curtain": ("#ffb3a5", "#ff8e7e"), "light": "lamp",
     "rug": ("#ffe08a", "#f5b84d"),
     "props": [("frame", 206, 110, 90, 72, "#d98a6a", "#bfe6ff", "#ffbe6b"), ("plant", 1070, 372, "#e07a5a", "#7cc46a", 1.0),
               ("shelf", 690, 150, 150, "#c98a5a", [("yarn", "#9fd8ff"), ("cup", "#ffb3a5"), ("yarn", "#ffb3c8")])]},
    # 0002: a mint garden room full of plants.
    {"id": "0002", "title": "Garden room", "wall": ("#e4f7e8", "#cdeed6"), "pattern": ("stripes", "#d3f0da"),
     "base": "#7cc49a", "floor": ("planks", "#f3dcb4", "#ead0a4"), "floorLine": "#c8a878",
     "window": ("tall", "garden"), "frame": "#ffffff", "light": "sunbeam", "rug": ("#c8f0c0", "#8cd08a"),
     "props": [("plant", 110, 372, "#d8b48a", "#6aba6a", 1.3), ("plant", 1070, 372, "#ffb3a5", "#8cd07a", 1.1),
               ("shelf", 200, 150, 170, "#fff6e6", [("cup", "#ffcf70"), ("cup", "#9fd8ff"), ("cup", "#ffb3c8")]),
               ("shelf", 700, 130, 150, "#fff6e6", [("cup", "#a8e6a1"), ("yarn", "#fff08a")])]},
    # 0003: a loft at dusk under fairy lights.
    {"id": "0003", "title": "Sunset loft", "wall": ("#e9dcf5", "#d9c6ee"), "pattern": ("diamonds", "#dccbf0"),
     "base": "#9a7ab8", "floor": ("planks", "#b98a66", "#a97a58"), "floorLine": "#7a5238",
     "window": ("square", "sunset"), "frame": "#f6ecff", "curtain": ("#c8a0ff", "#9a70e0"), "light": "fairy",
     "rug": ("#ffc4a8", "#e99a7a"),
     "props": [("bookcase", 120, 150, 130, 190, "#8a5a3a"), ("frame", 290, 120, 80, 96, "#ffcf70", "#ffd0b0", "#c9c4cf")]},
    # 0004 (Kcoin): a seaside cabin with a porthole.
    {"id": "0004", "title": "Seaside cabin", "wall": ("#e2f3ff", "#c8e6fa"), "pattern": ("waves", "#b8dcf5"),
     "base": "#5a9fd0", "dado": "#ffffff", "floor": ("planks", "#f4ead8", "#e8dcc4"), "floorLine": "#b8a888",
     "window": ("round", "sea"), "frame": "#d8b878", "light": "sunbeam", "rug": ("#9fd8ff", "#5aa9e6"),
     "props": [("lifering", 250, 150), ("shelf", 690, 150, 160, "#d8b878", [("shell", "#ffc4b8"), ("shell", "#fff0d0"), ("globe", "")]),
               ("plant", 1070, 372, "#5aa9e6", "#7cc46a", 0.9)]},
    # 0005: a green library nook on a rainy day.
    {"id": "0005", "title": "Library nook", "wall": ("#cfe3c8", "#b4d2aa"), "pattern": ("damask", "#bcd8b2"),
     "base": "#6a8a5a", "floor": ("checker", "#d8b890", "#b89470"), "floorLine": "#8a6a4a",
     "window": ("tall", "rain"), "frame": "#8a5a3a", "curtain": ("#a0c890", "#6a9a5a"), "light": "sconce",
     "rug": ("#e8b48a", "#c07a50"),
     "props": [("bookcase", 100, 120, 150, 220, "#8a5a3a"), ("bookcase", 960, 120, 150, 220, "#8a5a3a"),
               ("clock", 790, 110, "#c98a5a")]},
    # 0006: a candy room, pink hearts and balloons.
    {"id": "0006", "title": "Candy room", "wall": ("#ffe4f2", "#ffd0e8"), "pattern": ("hearts", "#ffbedf"),
     "base": "#ff8ec0", "floor": ("checker", "#fff6fb", "#ffc8e0"), "floorLine": "#e8a0c0",
     "window": ("arched", "rainbow"), "frame": "#ffffff", "curtain": ("#fff0a0", "#ffd04d"), "light": "lamp",
     "rug": ("#b8e8ff", "#7ac8f0"),
     "props": [("balloons", 250, 150), ("shelf", 700, 150, 150, "#ffffff", [("candy", ""), ("candy", ""), ("yarn", "#ff9fb8")]),
               ("garland", ("#ff9fb8", "#fff08a", "#8ac8ff", "#a8e6a1"))]},
    # 0007 (Kcoin): a starry night room with the moon in the window.
    {"id": "0007", "title": "Starry night", "wall": ("#2e3a78", "#46549a"), "pattern": ("stars", "#fff2a8"),
     "base": "#1e2858", "floor": ("carpet", "#5a5aa8", "#3e3e88"), "floorLine": "#2a2a68",
     "window": ("arched", "night"), "frame": "#c8b8ff", "light": "moon", "rug": ("#8a78d8", "#6a58b8"),
     "props": [("planets", 230, 150), ("frame", 720, 70, 70, 70, "#c8b8ff", "#1e2a5a", "#fff2a8"),
               ("plant", 1070, 372, "#8a78d8", "#5aa07a", 1.0)]},
    # 0008: a snowy chalet with a fire.
    {"id": "0008", "title": "Snowy chalet", "wall": ("#c8865a", "#b07248"), "pattern": ("boards", "#bb7c50"),
     "base": "#6a3e24", "floor": ("planks", "#9a6a48", "#8a5c3c"), "floorLine": "#5a3a24",
     "window": ("square", "snow"), "frame": "#fff6e6", "curtain": ("#d84a4a", "#a83030"), "light": "fire",
     "rug": ("#fff6e6", "#e0d0b8"),
     "props": [("shelf", 690, 150, 150, "#6a3e24", [("cup", "#ff7a6b"), ("yarn", "#fff6e6"), ("yarn", "#a8e6a1")])]},
    # 0009: a tatami room with a round window and paper lantern.
    {"id": "0009", "title": "Tatami room", "wall": ("#fbf2dc", "#efe2c0"), "pattern": ("shoji", "#fffaf0"),
     "base": "#8a6a48", "floor": ("tatami", "#d8d498", "#cfca88"), "floorLine": "#8a8a4a",
     "window": ("round", "blossom"), "frame": "#8a6a48", "light": "lantern",
     "props": [("scroll", 160, 96), ("bonsai", 1070, 360), ("bonsai", 110, 372)]},
    # 0010 (Kcoin): a palace hall, marble and gold.
    {"id": "0010", "title": "Palace hall", "wall": ("#fff3d6", "#f5dfae"), "pattern": ("pinstripes", "#e8c478"),
     "base": "#c8983a", "dado": "#f0d8a8", "floor": ("marble", "#f6f0ea", "#d8cfe0"), "floorLine": "#b8a898",
     "window": ("arched", "palace"), "frame": "#e8c060", "curtain": ("#d84a5a", "#a02a3a"), "light": "chandelier",
     "rug": ("#d84a5a", "#ffd04d"),
     "props": [("cornice", "#e8b84a"), ("portrait", 180, 90), ("plant", 1070, 372, "#ffd04d", "#6aba6a", 1.2)]},
]


def room_items(t):
    """Every drawn item of one room, bottom first, grouped as (child name, items)."""
    return [("_mcWall", wall(t)), ("_mcFloor", floor(t)), ("_mcRug", rug(t)), ("_mcWindow", window(t)),
            ("_mcProps", props(t)), ("_mcLight", light(t))]


def room_drawing(t):
    """The whole room as one list of items, bottom first."""
    return [item for _, items in room_items(t) for item in items if item]
