"""The one cat rig every cat package is drawn from: postures (standing, sitting, curled
asleep, seen from behind, the block), the pieces of each named part, and the layer order.

Coordinates are those of a kitten (about 90 px tall), y down, the origin on the ground
between the feet, facing left; a package scales them by its kind's size. The cat's head is
part of `_body` (so it takes the body colour), and the parts the figure tints hold only grey
fills: every outline is an untinted copy of the silhouette drawn just below its part, wider by
the line weight, so one cocoa line of one weight rings the whole figure whatever its colour.
"""

import math

from geom import Path, bezier, chain, circle, ellipse, on_ellipse, polyline, round_rect, sub

LINE = "#6b4a3a"
WHITE_GLOSS = "#ffffff4d"

# Grey tones of tinted parts: the figure adds (colour - 99) to each channel.
GREY = {"base": "#636363", "shade": "#535353", "light": "#7c7c7c", "far": "#555555", "deep": "#474747"}

BODY_DIMS = {
    # R head radius; tw, th torso; L visible leg; lw leg width
    "normal": dict(R=26, tw=50, th=30, L=12, lw=11),
    "round": dict(R=27, tw=56, th=36, L=10, lw=12),
    "slim": dict(R=24, tw=52, th=25, L=15, lw=9),
    "long": dict(R=25, tw=64, th=27, L=13, lw=10),
    "fluffy": dict(R=27, tw=54, th=33, L=10, lw=12),
    "small": dict(R=25, tw=44, th=27, L=10, lw=10),
    # heavy-set, broad-chested, on short sturdy legs
    "cobby": dict(R=28, tw=58, th=37, L=9, lw=14),
    # fine-boned, tucked-up belly, high on its legs
    "lithe": dict(R=23, tw=50, th=22, L=19, lw=8),
}


class Item:
    def __init__(self, path, fill="none", stroke=None, sw=0.0):
        self.path, self.fill, self.stroke, self.sw = path, fill, stroke, sw


class Layer:
    """One child of an action clip. kind: 'tint' (a named container of grey pieces), 'shape',
    'face' (the nested _face/_eyes/_eyeColor), 'empty' (a named empty container)."""

    def __init__(self, key, bone, pivot, kind, name=None, pieces=None, items=None, face=None):
        self.key, self.bone, self.pivot, self.kind, self.name = key, bone, pivot, kind, name
        self.pieces = pieces or []
        self.items = items or []
        self.face = face


def fill(path, colour):
    return Item(path, fill=colour)


def line_under(paths, lw, stroke_paths=()):
    """The outline of filled silhouettes (and of stroked ones, given as (path, width))."""
    items = [Item(p, fill=LINE, stroke=LINE, sw=2 * lw) for p in paths]
    items += [Item(p, stroke=LINE, sw=w + 2 * lw) for p, w in stroke_paths]
    return items


def geometry(variant, dims):
    """Anchor points of a posture: where torso, head, legs, ears, eyes and tail sit."""
    R, tw, th, L, lw = dims["R"], dims["tw"], dims["th"], dims["L"], dims["lw"]
    g = {"variant": variant, "R": R, "lw": lw}
    if variant == "stand":
        cx, cy = 8, -L - th / 2 + 5
        g["torso"] = (cx, cy, tw / 2, th / 2, 0)
        g["head"] = (cx - tw / 2 + 4, cy - th / 2 - R * 0.45, R)
        hip = cy + 2
        fx, bx = cx - tw / 2 + lw * 0.9 + 2, cx + tw / 2 - lw * 0.9 - 2
        g["legs"] = {"FL": (fx, hip, lw), "FR": (fx + lw * 0.7, hip, lw),
                     "BL": (bx - lw * 0.3, hip, lw), "BR": (bx + lw * 0.45, hip, lw)}
        g["tail"] = (cx + tw / 2 - 5, cy - 3, 0)
        g["body_pivot"] = (cx + tw / 4, 0)
    elif variant == "sit":
        cx, cy = 6, -th * 0.7 - 8
        g["torso"] = (cx, cy, tw * 0.36, th * 0.72 + 6, -8)
        g["head"] = (cx - 8, cy - th * 0.72 - R * 0.55, R)
        g["haunch"] = (cx + tw * 0.2, -th * 0.42, tw * 0.28, th * 0.42)
        g["legs"] = {"FL": (cx - tw * 0.22, cy + 4, lw), "FR": (cx - tw * 0.22 + lw * 0.75, cy + 4, lw),
                     "BL": (cx + tw * 0.2, -th * 0.42, lw), "BR": (cx + tw * 0.34, -4, lw)}
        g["tail"] = (cx + tw * 0.36, -5, 70)
        g["body_pivot"] = (cx, 0)
    elif variant == "sleep":
        cx, cy = 10, -th * 0.5 - 1
        g["torso"] = (cx, cy, tw * 0.6, th * 0.5, 0)
        g["head"] = (cx - tw * 0.45, -R * 0.92 - 2, R)
        g["haunch"] = (cx + tw * 0.3, cy + 3, tw * 0.25, th * 0.36)
        hx = g["head"][0]
        g["legs"] = {"FL": (hx - R * 0.55, -3, lw), "FR": (hx - R * 0.05, -3, lw),
                     "BL": (cx + tw * 0.3, cy + 3, lw), "BR": (cx + tw * 0.5, -3, lw)}
        g["tail"] = (cx + tw * 0.55, cy + 6, 62)
        g["body_pivot"] = (cx, 0)
    elif variant == "back":
        # Seen from behind the hind legs are folded under, so long legs add no height.
        cx, cy = 0, -min(L, 12) - th * 0.55
        g["torso"] = (cx, cy, tw * 0.46, th * 0.62 + 2, 0)
        g["head"] = (cx, cy - th * 0.62 - R * 0.5, R)
        g["legs"] = {"FL": (cx - tw * 0.44, cy + th * 0.25, lw), "FR": (cx + tw * 0.44, cy + th * 0.25, lw),
                     "BL": (cx - tw * 0.22, -3, lw), "BR": (cx + tw * 0.22, -3, lw)}
        g["tail"] = (cx + 2, cy + th * 0.3, -15)
        g["body_pivot"] = (cx, 0)
    hx, hy, R = g["head"]
    if variant == "back":
        g["ears"] = {"_ear_R": -122, "_ear_L": -58}
        g["eyes"] = (hx, hy)
    else:
        g["ears"] = {"_ear_R": -132, "_ear_L": -64}
        g["eyes"] = (hx - R * 0.1, hy + R * 0.05)
    return g


# ---------------------------------------------------------------------------------------------
# Pieces


def head_paths(g, kind):
    hx, hy, R = g["head"]
    head = kind.get("head", "round")
    if head == "jowly":
        # Broad cheeks: the head is wider than it is tall.
        paths = [ellipse(hx, hy + R * 0.04, R * 1.2, R * 0.9)]
    elif head == "wedge":
        # A long, tapering head: narrow at the muzzle.
        paths = [ellipse(hx, hy, R * 0.98, R * 0.96),
                 ellipse(hx - R * 0.12, hy + R * 0.42, R * 0.58, R * 0.5)]
    else:
        paths = [ellipse(hx, hy, R * 1.04, R * 0.94)]
    if kind.get("body") == "fluffy" or "ruff" in kind.get("marks", ()):
        # Cheek tufts break the round outline into a soft ruff.
        for a in (150, 125, 45, 20) if g["variant"] != "back" else (160, 130, 50, 20):
            x, y = on_ellipse(hx, hy, R * 1.04, R * 0.94, a, 0.92)
            paths.append(circle(x, y, R * 0.22))
    return paths


def torso_paths(g, kind):
    cx, cy, rx, ry, rot = g["torso"]
    paths = [ellipse(cx, cy, rx, ry, rot)]
    if "curly" in kind.get("marks", ()) and g["variant"] in ("stand", "sit", "sleep"):
        # A curly coat breaks the back's line into small waves.
        angles = range(200, 345, 18) if g["variant"] != "sit" else range(150, 260, 18)
        for a in angles:
            x, y = on_ellipse(cx, cy, rx, ry, a, 0.96)
            paths.append(circle(x, y, min(rx, ry) * 0.2))
    if kind.get("body") == "fluffy" and g["variant"] in ("stand", "sit", "sleep"):
        for a in ((100, 125, 150, 75, 50) if g["variant"] != "sit" else (140, 165, 190, 120)):
            x, y = on_ellipse(cx, cy, rx, ry, a, 0.9)
            paths.append(circle(x, y, ry * 0.32))
    return paths


def leg_paths(g, leg, kind, length_override=None):
    x, top, lw = g["legs"][leg]
    v = g["variant"]
    if v == "stand":
        return [round_rect(x - lw / 2, top - 4, lw, -top + 4 + 0.5, lw / 2)]
    if v == "sit":
        if leg in ("FL", "FR"):
            return [round_rect(x - lw / 2, top, lw, -top + 0.5, lw / 2)]
        if leg == "BL":
            hx, hy, rx, ry = g["haunch"]
            return [ellipse(hx, hy, rx, ry, -10), ellipse(hx - rx * 0.75, -lw * 0.38, lw * 0.85, lw * 0.4)]
        return [ellipse(x, -lw * 0.35, lw * 0.8, lw * 0.38)]
    if v == "sleep":
        if leg == "BL":
            hx, hy, rx, ry = g["haunch"]
            return [ellipse(hx, hy, rx, ry, -5)]
        if leg == "BR":
            return [ellipse(x, -lw * 0.35, lw * 0.75, lw * 0.36)]
        return [ellipse(x, -lw * 0.4, lw * 0.8, lw * 0.42)]
    if v == "back":
        if leg in ("BL", "BR"):
            return [ellipse(x, -lw * 0.45, lw * 0.8, lw * 0.48)]
        return [ellipse(x, top, lw * 0.5, lw * 0.75)]
    raise ValueError(v)


def ear_geometry(g, which, kind):
    hx, hy, R = g["head"]
    a = g["ears"][which]
    style = kind.get("ears", "pointed")
    size = {"pointed": 0.62, "tufted": 0.66, "big": 0.86, "folded": 0.42, "round": 0.46, "small": 0.4,
            "bat": 1.08}[style]
    spread = {"pointed": 17, "tufted": 17, "big": 21, "folded": 20, "round": 19, "small": 15, "bat": 27}[style]
    if style == "bat":
        # Huge ears set low and wide on the head, like a bat's.
        a += -14 if a < -90 else 14
    elif style == "small":
        a += -6 if a < -90 else 6
    base1 = on_ellipse(hx, hy, R * 1.04, R * 0.94, a - spread, 0.86)
    base2 = on_ellipse(hx, hy, R * 1.04, R * 0.94, a + spread, 0.86)
    pivot = on_ellipse(hx, hy, R * 1.04, R * 0.94, a, 0.9)
    out = math.radians(a + (4 if a < -90 else -4))
    tip = (pivot[0] + math.cos(out) * R * size, pivot[1] + math.sin(out) * R * size)
    return base1, base2, tip, pivot, style


def ear_paths(g, which, kind):
    b1, b2, tip, pivot, style = ear_geometry(g, which, kind)
    if style == "folded":
        # A flap folded forward: a low dome that droops over the head's rim.
        mid = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2)
        fwd = -1 if which == "_ear_R" else 1
        droop = (tip[0] + fwd * 4, tip[1] + 6)
        p = Path().M(*b1).Q(tip[0] - fwd * 2, tip[1] - 5, droop[0], droop[1]).Q(mid[0], mid[1] - 2, *b2).Z()
        return [p]
    k = {"round": 0.5, "small": 0.48, "bat": 0.3}.get(style, 0.22)
    t1 = (tip[0] + (b1[0] - tip[0]) * k, tip[1] + (b1[1] - tip[1]) * k)
    t2 = (tip[0] + (b2[0] - tip[0]) * k, tip[1] + (b2[1] - tip[1]) * k)
    p = Path().M(*b1).L(*t1).Q(*tip, *t2).L(*b2).Z()
    return [p]


def ear_inner(g, which, kind, colour):
    b1, b2, tip, pivot, style = ear_geometry(g, which, kind)
    if style == "folded" or g["variant"] == "back":
        return []
    c = ((b1[0] + b2[0] + tip[0]) / 3, (b1[1] + b2[1] + tip[1]) / 3)

    def shrink(p, f):
        return c[0] + (p[0] - c[0]) * f, c[1] + (p[1] - c[1]) * f

    i1, i2, it = shrink(b1, 0.62), shrink(b2, 0.62), shrink(tip, 0.7)
    i1 = (i1[0], i1[1] + 2)
    i2 = (i2[0], i2[1] + 2)
    items = [fill(Path().M(*i1).Q(it[0], it[1] - 1, *it).Q(it[0], it[1] - 1, *i2).Q(c[0], c[1] + 3, *i1).Z(), colour)]
    if style == "tufted":
        d = (tip[0] - c[0], tip[1] - c[1])
        n = math.hypot(*d)
        d = (d[0] / n, d[1] / n)
        end = (tip[0] + d[0] * 9, tip[1] + d[1] * 9)
        items.append(Item(polyline([tip, end]), stroke=LINE, sw=2.6))
    return items


# ---------------------------------------------------------------------------------------------
# Tails, drawn in their own frame: root at (0, 0), rising up and to the right (the rear of a
# cat that faces left).


def tail_curve(style):
    if style == "short":
        return bezier((0, 0), (4, -1), (7, -4), (8, -7), 6), 7.0
    if style == "curled":
        return chain(bezier((0, 0), (10, -2), (18, -12), (16, -24), 12),
                     bezier((16, -24), (14, -34), (2, -34), (4, -26), 10)), 8.5
    if style == "bushy":
        return bezier((0, 0), (14, -2), (24, -18), (18, -36), 18), 13.0
    if style == "whip":
        # Long, fine and tapering, with a flick at the end.
        return chain(bezier((0, 0), (14, -1), (26, -10), (26, -26), 14),
                     bezier((26, -26), (26, -40), (36, -46), (42, -40), 10)), 4.6
    if style == "thick":
        # Shorter and heavy, held low: the tail of a stocky cat.
        return bezier((0, 0), (12, 0), (22, -8), (22, -22), 14), 11.5
    if style == "question":
        # Carried high and straight, hooked over at the tip.
        return chain(bezier((0, 0), (6, -2), (10, -14), (9, -32), 14),
                     bezier((9, -32), (8, -44), (-4, -46), (-5, -36), 10)), 7.5
    if style == "plume":
        return chain(bezier((0, 0), (14, -1), (26, -12), (26, -28), 14),
                     bezier((26, -28), (26, -40), (34, -46), (42, -44), 10)), 7.0
    return chain(bezier((0, 0), (12, -2), (20, -12), (17, -24), 12),
                 bezier((17, -24), (14, -34), (20, -40), (25, -40), 8)), 8.5


def tail_pieces(style, base):
    pts, w = tail_curve(style)
    if style == "short":
        blob = circle(pts[-1][0] - 1, pts[-1][1], 7.5)
        return [blob], [], [fill(blob, base)]
    stroke = [(polyline(pts), w)]
    paint = [Item(polyline(pts), stroke=base, sw=w)]
    sil = []
    if style == "plume":
        # A feathered fringe along the underside, fuller towards the tip.
        n = len(pts) - 1
        for t in (0.4, 0.52, 0.64, 0.76, 0.88, 0.98):
            i = int(t * n)
            x, y = pts[i]
            x2, y2 = pts[min(n, i + 1)]
            dx, dy = x2 - x, y2 - y
            d = math.hypot(dx, dy) or 1.0
            nx, ny = dy / d, -dx / d
            r = w * (0.45 + 0.45 * t)
            c = circle(x - nx * r * 0.5, y - ny * r * 0.5, r)
            sil.append(c)
            paint.append(fill(c, base))
    if style == "bushy":
        for t in (0.35, 0.55, 0.75, 0.92):
            x, y = pts[int(t * (len(pts) - 1))]
            r = w * (0.5 + 0.25 * t)
            sil.append(circle(x, y, r))
            paint.append(fill(circle(x, y, r), base))
    return sil, stroke, paint


def tail_marks(style, kind, lw):
    pts, w = tail_curve(style)
    items = []
    marks = kind.get("marks", ())
    if style == "short":
        return items
    if "tailrings" in marks or "stripes" in marks or "bold_stripes" in marks:
        for t in (0.3, 0.55, 0.8):
            seg = sub(pts, t, t + 0.09)
            if len(seg) >= 2:
                items.append(Item(polyline(seg), stroke=kind["stripe"], sw=w - 0.6))
    if "tailtip" in marks:
        seg = sub(pts, 0.82, 1.0)
        items.append(Item(polyline(seg), stroke=kind.get("tip", kind["light"]), sw=w - 0.6))
    if "rainbow" in marks:
        cols = ["#ff7b7b", "#ffb35c", "#ffe066", "#8fdc7a", "#6cc3ff", "#b48cff"]
        for i, c in enumerate(cols):
            seg = sub(pts, 0.2 + i * 0.13, 0.2 + i * 0.13 + 0.12)
            if len(seg) >= 2:
                items.append(Item(polyline(seg), stroke=c, sw=w - 0.6))
    # A soft light along the upper edge gives the tail some roundness.
    items.append(Item(polyline(sub(pts, 0.15, 0.7)).mapped(lambda x, y: (x - 1.5, y - 0.5)), stroke="#ffffff38",
                      sw=max(2.0, w * 0.25)))
    return items
