"""Assembles one posture of one kind into the ordered layers of an action clip: outlines,
the named tinted parts, markings, the face and the effect layers the actions fade in."""

import math

from geom import (Path, arc_runs, band, blob_in_ellipse, circle, ellipse, inside_ellipse, on_ellipse, polyline,
                  round_rect, smooth, wedge)
from rig import (LINE, WHITE_GLOSS, Item, Layer, ear_geometry, ear_inner, ear_paths, fill, geometry, head_paths,
                 leg_paths, line_under, tail_marks, tail_pieces, torso_paths)

NOSE = "#f28b9a"
CHEEK = "#ff9bb066"
EYE_RIM = "#4a3020"
PAD = "#f6a7b5"


def lw_of(kind):
    return kind.get("lw_line", 2.4)


def build(kind, variant):
    dims = kind["dims"]
    g = geometry(variant, dims)
    lw = lw_of(kind)
    pal = kind
    layers = []
    hx, hy, R = g["head"]
    cx, cy, rx, ry, trot = g["torso"]

    # Shadow on the ground, under everything.
    sw = {"stand": 36, "sit": 28, "sleep": 40, "back": 28}[variant]
    layers.append(Layer("shadow", "root", (0, 0), "shape",
                        items=[fill(ellipse(4 if variant != "back" else 0, 0, sw, 5), "#6b4a3a2e")]))

    def leg_layers(leg, colour):
        x, top, w = g["legs"][leg]
        pivot = (x, top)
        paths = leg_paths(g, leg, kind)
        items = [fill(p, colour) for p in paths]
        out = [Layer("line" + leg, leg, pivot, "shape", items=line_under(paths, lw)),
               Layer("_foot_" + leg, leg, pivot, "tint", name="_foot_" + leg, pieces=[items])]
        extra = []
        if "socks" in kind.get("marks", ()) and variant in ("stand", "sit") and leg in ("FL", "FR", "BL", "BR"):
            if variant == "stand" or leg in ("FL", "FR"):
                h = max(5.0, -top * 0.45)
                extra.append(fill(round_rect(x - w / 2 + 0.6, -h, w - 1.2, h - 0.2, (w - 1.2) / 2), kind["sock"]))
        if variant == "back" and leg in ("BL", "BR"):
            extra.append(fill(ellipse(x, -w * 0.42, w * 0.36, w * 0.24), PAD))
            for dx in (-w * 0.42, 0, w * 0.42):
                extra.append(fill(circle(x + dx, -w * 0.78, w * 0.12), PAD))
        if extra:
            out.append(Layer("mark" + leg, leg, pivot, "shape", items=extra))
        return out

    far = kind["far"]
    near = kind["leg"]

    # Far legs and (seen from the side) the tail sit behind the body.
    if variant == "stand":
        layers += leg_layers("FR", far) + leg_layers("BR", far)
    elif variant == "sit":
        layers += leg_layers("BR", far)
    elif variant == "sleep":
        layers += leg_layers("BR", far)

    tail_layers = build_tail(kind, g, lw)
    if variant != "back":
        layers += tail_layers

    # Ears behind the head, so the head's outline runs across their base.
    ear_sil = []
    ear_layers = []
    for which in ("_ear_L", "_ear_R"):
        b1, b2, tip, pivot, style = ear_geometry(g, which, kind)
        paths = ear_paths(g, which, kind)
        ear_sil += [(which, pivot, paths)]
        colour = kind.get("ear", kind["base"]) if which == "_ear_R" else kind.get("ear_far", kind.get("ear", kind["base"]))
        ear_layers.append(Layer("line" + which, "ear" + which, pivot, "shape", items=line_under(paths, lw)))
        ear_layers.append(Layer(which, "ear" + which, pivot, "tint", name=which, pieces=[[fill(p, colour) for p in paths]]))
        inner = ear_inner(g, which, kind, kind.get("inner", "#f7b3bf"))
        if inner:
            ear_layers.append(Layer("inner" + which, "ear" + which, pivot, "shape", items=inner))
    layers += ear_layers

    if variant == "stand":
        layers += leg_layers("FL", near) + leg_layers("BL", near)
    if variant == "back":
        layers += leg_layers("BL", near) + leg_layers("BR", near)

    # The body: torso and head, one tinted part.
    tpaths = torso_paths(g, kind)
    hpaths = head_paths(g, kind)
    body_pivot = g["body_pivot"]
    layers.append(Layer("lineBody", "body", body_pivot, "shape", items=line_under(tpaths + hpaths, lw)))
    torso_items = [fill(p, kind["base"]) for p in tpaths]
    # Soft shade under the belly, light on the back.
    if variant in ("stand", "sleep"):
        torso_items.append(fill(band(cx, cy, rx, ry, 20, 160, 0.55), kind["shade"]))
    elif variant == "sit":
        torso_items.append(fill(band(cx, cy, rx, ry, -40, 60, 0.5), kind["shade"]))
    else:
        torso_items.append(fill(band(cx, cy, rx, ry, 30, 150, 0.6), kind["shade"]))
    head_items = [fill(p, kind["base"]) for p in hpaths]
    head_items.append(fill(band(hx, hy, R * 1.04, R * 0.94, 15, 120, 0.72), kind["shade"]))
    if variant != "back":
        mx, my = hx - R * 0.18, hy + R * 0.42
        head_items.append(fill(ellipse(mx, my, R * 0.44, R * 0.3), kind["light"]))
        if variant in ("stand", "sit"):
            torso_items.append(fill(blob_in_ellipse(cx, cy, rx, ry, 175 if variant == "stand" else 195, 0.55,
                                                    ry * 0.55, 1.0), kind["light"]))
    layers.append(Layer("_body", "body", body_pivot, "tint", name="_body", pieces=[torso_items, head_items]))

    marks = body_marks(kind, g)
    details = []
    # Where the head overlaps the torso, its rim is drawn as a line of its own.
    for run in arc_runs(hx, hy, R * 1.02, lambda x, y: inside_ellipse(x, y, cx, cy, rx * 1.02, ry * 1.02)):
        details.append(Item(run, stroke=LINE, sw=lw))
    if variant == "back":
        # Whiskers showing past the cheeks say the face is on the other side.
        for side in (-1, 1):
            x0 = hx + side * R * 0.95
            for dy in (0.2, 0.36):
                details.append(Item(polyline([(x0, hy + R * dy), (x0 + side * R * 0.32, hy + R * (dy - 0.05))]),
                                    stroke="#6b4a3a99", sw=1.2))

    details.append(fill(ellipse(hx - R * 0.42, hy - R * 0.5, R * 0.32, R * 0.16, -25), WHITE_GLOSS))
    layers.append(Layer("marks", "body", body_pivot, "shape", items=marks + details))

    face, face_details, expressions = face_layers(kind, g, lw)
    extras = face_details + accessory_items(kind, g, lw)
    if variant in ("stand", "back"):
        # Nothing lies between the markings and the face here, so they share one layer.
        layers[-1].items += extras
        extras = []
    if variant == "sit":
        layers += leg_layers("BL", near) + leg_layers("FR", far) + leg_layers("FL", near)
    if variant == "sleep":
        layers += leg_layers("BL", near) + leg_layers("FR", far) + leg_layers("FL", near)
    if variant == "back":
        layers += leg_layers("FL", near) + leg_layers("FR", near)
        layers += tail_layers
    if extras:
        layers.append(Layer("details", "body", body_pivot, "shape", items=extras))
    layers.append(face)
    layers += expressions
    if not kind.get("tinted"):
        layers = merge_untinted(layers)
    return g, layers


def merge_untinted(layers):
    """A kind that keeps its drawn colours is never tinted, so its outline and markings can
    live inside the named part they belong to: fewer children, fewer keys."""
    out = []
    i = 0
    while i < len(layers):
        layer = layers[i]
        if layer.kind == "tint":
            pieces = list(layer.pieces)
            if out and out[-1].kind == "shape" and out[-1].bone == layer.bone and out[-1].key.startswith("line"):
                pieces.insert(0, out.pop().items)
            while (i + 1 < len(layers) and layers[i + 1].kind == "shape" and layers[i + 1].bone == layer.bone
                   and layers[i + 1].key.startswith(("mark", "inner"))):
                i += 1
                pieces.append(layers[i].items)
            out.append(Layer(layer.key, layer.bone, layer.pivot, "tint", name=layer.name, pieces=pieces))
        else:
            out.append(layer)
        i += 1
    return out


def build_tail(kind, g, lw):
    ax, ay, rot = g["tail"]
    style = kind.get("tail", "kitten")
    if style == "kitten":
        return [Layer("_tail", "tail", (ax, ay), "empty", name="_tail")]
    sil, strokes, paint = tail_pieces(style, kind.get("tailcolour", kind["base"]))
    # Tail pieces are drawn in the tail's own frame; the layer places that frame at the anchor.
    shift = lambda p: p.mapped(lambda x, y: (x + ax, y + ay))
    sil = [shift(p) for p in sil]
    strokes = [(shift(p), w) for p, w in strokes]
    paint = [Item(shift(i.path), i.fill, i.stroke, i.sw) for i in paint]
    marks = [Item(shift(i.path), i.fill, i.stroke, i.sw) for i in tail_marks(style, kind, lw)]
    out = [Layer("lineTail", "tail", (ax, ay), "shape", items=line_under(sil, lw, strokes)),
           Layer("_tail", "tail", (ax, ay), "tint", name="_tail", pieces=[paint])]
    if marks:
        out.append(Layer("markTail", "tail", (ax, ay), "shape", items=marks))
    return out


def body_marks(kind, g):
    marks = kind.get("marks", ())
    v = g["variant"]
    hx, hy, R = g["head"]
    cx, cy, rx, ry, rot = g["torso"]
    hrx, hry = R * 1.04, R * 0.94
    items = []
    stripe = kind.get("stripe")
    if "stripes" in marks or "bold_stripes" in marks:
        bold = "bold_stripes" in marks
        half, depth = (9, 0.55) if bold else (6, 0.42)
        if v == "stand" or v == "sleep":
            angles = (235, 258, 281, 304) if not bold else (228, 248, 268, 288, 308)
        elif v == "sit":
            angles = (-50, -25, 0, 25)
        else:
            angles = (200, 222, 318, 340)
        for a in angles:
            items.append(fill(wedge(cx, cy, rx, ry, a, half, depth, 4 if v != "back" else 0), stripe))
        head_angles = (-112, -90, -68) if v != "back" else (-120, -95, -70, -45)
        for a in head_angles:
            items.append(fill(wedge(hx, hy, hrx, hry, a, 7 if bold else 5, 0.32 if bold else 0.26), stripe))
        if v != "back" and bold:
            for side in (-1, 1):
                a = 180 if side < 0 else 0
                items.append(fill(wedge(hx, hy, hrx, hry, a + side * -8, 7, 0.22), stripe))
    if "patches" in marks:
        pc = kind["patch"]
        spots = {"stand": [(300, 0.45, 0.42), (200, 0.55, 0.3)], "sit": [(-20, 0.5, 0.38), (60, 0.5, 0.28)],
                 "sleep": [(290, 0.5, 0.4), (210, 0.5, 0.26)], "back": [(230, 0.5, 0.4), (330, 0.55, 0.3)]}[v]
        for i, (a, k, size) in enumerate(spots):
            items.append(fill(blob_in_ellipse(cx, cy, rx, ry, a, k, ry * size * 1.6, i * 1.7), pc))
        items.append(fill(blob_in_ellipse(hx, hy, hrx, hry, -60 if v != "back" else -110, 0.55, R * 0.45, 2.0), pc))
    if "spots" in marks:
        sc = kind.get("spot", stripe)
        for i, (a, k) in enumerate(((230, 0.6), (260, 0.4), (290, 0.65), (320, 0.35), (200, 0.3), (250, 0.75))):
            x, y = on_ellipse(cx, cy, rx, ry, a if v != "sit" else a - 250, k)
            items.append(fill(ellipse(x, y, 2.4, 1.9), sc))
        for a in (-110, -80, -55):
            x, y = on_ellipse(hx, hy, hrx, hry, a, 0.7)
            items.append(fill(circle(x, y, 2.2), sc))
    if "mask" in marks and v != "back":
        mc = kind["maskcolour"]
        items.append(fill(ellipse(hx - R * 0.18, hy + R * 0.4, R * 0.5, R * 0.36), mc))
    if "bib" in marks and v in ("stand", "sit"):
        a = 170 if v == "stand" else 195
        items.append(fill(blob_in_ellipse(cx, cy, rx, ry, a, 0.5, ry * 0.75, 0.5), kind["bibcolour"]))
    if "curly" in marks:
        for i, a in enumerate((230, 260, 290, 320)):
            x, y = on_ellipse(cx, cy, rx, ry, a if v != "sit" else a - 250, 0.55)
            items.append(Item(Path().M(x - 4, y).Q(x - 2, y - 3, x, y).Q(x + 2, y + 3, x + 4, y), stroke=kind["shade"],
                              sw=1.6))
        for a in (-115, -90, -65):
            x, y = on_ellipse(hx, hy, hrx, hry, a, 0.72)
            items.append(Item(Path().M(x - 3, y).Q(x - 1.5, y - 2.5, x, y).Q(x + 1.5, y + 2.5, x + 3, y),
                              stroke=kind["shade"], sw=1.4))
    if "frost" in marks:
        # Silver tips on a dense coat: short pale flecks along the back and the crown.
        fc = kind.get("frostcolour", "#eef6ff")
        for i, a in enumerate(range(215, 330, 16) if v != "sit" else range(-70, 30, 16)):
            x, y = on_ellipse(cx, cy, rx, ry, a, 0.86 - 0.08 * (i % 2))
            items.append(Item(polyline([(x - 2, y + 1.5), (x + 1.5, y - 2)]), stroke=fc, sw=1.6))
        if v != "back":
            for a in (-120, -95, -70):
                x, y = on_ellipse(hx, hy, hrx, hry, a, 0.8)
                items.append(Item(polyline([(x - 1.5, y + 1.5), (x + 1.5, y - 1.5)]), stroke=fc, sw=1.5))
    if "tabby" in marks:
        # Mackerel stripes down the flanks and the "M" on the brow.
        for a in ((240, 262, 284, 306) if v in ("stand", "sleep") else (-40, -15, 10) if v == "sit" else (210, 330)):
            items.append(fill(wedge(cx, cy, rx, ry, a, 5, 0.36, 3 if v != "back" else 0), stripe))
        if v != "back":
            x, y = hx - R * 0.12, hy - R * 0.5
            items.append(Item(Path().M(x - 6, y + 3).L(x - 3, y - 3).L(x, y + 1).L(x + 3, y - 3).L(x + 6, y + 3),
                              stroke=stripe, sw=1.8))
    if "tuxedo" in marks and v in ("stand", "sit", "sleep"):
        # A white shirt front and a white muzzle.
        a = 165 if v != "sit" else 195
        items.append(fill(blob_in_ellipse(cx, cy, rx, ry, a, 0.45, ry * 0.85, 0.3), kind.get("bibcolour", "#fff8ee")))
    if "waves" in marks:
        wc = kind["stripe"]
        for k in (0.2, 0.55):
            y0 = cy - ry * 0.4 + k * ry
            pts = []
            for i in range(9):
                x = cx - rx * 0.7 + i * rx * 1.4 / 8
                pts.append((x, y0 + (2.2 if i % 2 else -2.2)))
            pts = [(x, y) for x, y in pts if inside_ellipse(x, y, cx, cy, rx * 0.96, ry * 0.96)]
            if len(pts) > 2:
                items.append(Item(smooth(pts, closed=False), stroke=wc, sw=2.4))
    if "sheen" in marks:
        items.append(fill(band(cx, cy, rx, ry, 215, 300, 0.7, 0.97), kind["sheencolour"]))
        items.append(fill(band(hx, hy, hrx, hry, 200, 260, 0.74, 0.97), kind["sheencolour"]))
    if "rainbow" in marks:
        cols = ["#ff8a8a", "#ffbb66", "#ffe37a", "#9be38a", "#7ccbff", "#bb99ff"]
        for i, c in enumerate(cols):
            a = (225 + i * 16) if v != "sit" else (-70 + i * 18)
            items.append(fill(wedge(cx, cy, rx, ry, a, 6.5, 0.4), c))
    if "petals" in marks:
        for i, (a, k) in enumerate(((240, 0.55), (285, 0.4), (205, 0.35))):
            x, y = on_ellipse(cx, cy, rx, ry, a if v != "sit" else a - 250, k)
            items.append(Item(petal(x, y, 4.2, i * 50), fill=kind.get("petal", "#ffd6e6"), stroke="#f08cb0", sw=0.9))
    if "leafmarks" in marks:
        for i, (a, k) in enumerate(((245, 0.5), (290, 0.45))):
            x, y = on_ellipse(cx, cy, rx, ry, a if v != "sit" else a - 250, k)
            items.append(fill(leaf(x, y, 5, 30 + i * 70), kind["stripe"]))
    if "star" in marks and v != "back":
        items.append(fill(star_path(hx - R * 0.12, hy - R * 0.55, 4.2, 1.9), kind.get("starcolour", "#fff3a8")))
    if "snow" in marks and v != "back":
        x, y = hx - R * 0.12, hy - R * 0.56
        for a in (0, 60, 120):
            r = math.radians(a)
            items.append(Item(polyline([(x - 4 * math.cos(r), y - 4 * math.sin(r)), (x + 4 * math.cos(r),
                                                                                       y + 4 * math.sin(r))]),
                              stroke="#eef8ff", sw=1.6))
    if "gem" in marks and v != "back":
        x, y = hx - R * 0.12, hy - R * 0.58
        items.append(Item(Path().M(x, y - 4).L(x + 3, y).L(x, y + 4).L(x - 3, y).Z(), fill="#5fd0c8", stroke=LINE,
                          sw=1.2))
    if "wrinkles" in marks and v != "back":
        for dy in (-0.6, -0.45):
            items.append(Item(Path().M(hx - R * 0.35, hy + R * dy).Q(hx - R * 0.12, hy + R * (dy - 0.06), hx + R * 0.1,
                                                                       hy + R * dy),
                              stroke=kind["shade"], sw=1.4))
    return items


def petal(x, y, s, rot):
    r = math.radians(rot)
    ca, sa = math.cos(r), math.sin(r)
    t = lambda px, py: (x + px * ca - py * sa, y + px * sa + py * ca)
    return Path().M(*t(0, s)).Q(*t(-s, 0), *t(0, -s)).L(*t(0, -s * 0.5)).L(*t(s * 0.25, -s)).Q(*t(s, 0), *t(0, s)).Z()


def leaf(x, y, s, rot):
    r = math.radians(rot)
    ca, sa = math.cos(r), math.sin(r)
    t = lambda px, py: (x + px * ca - py * sa, y + px * sa + py * ca)
    return Path().M(*t(-s, 0)).Q(*t(0, -s * 0.7), *t(s, 0)).Q(*t(0, s * 0.7), *t(-s, 0)).Z()


def star_path(x, y, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return polyline(pts, closed=True)


def face_layers(kind, g, lw):
    """_face/_eyes/_eyeColor, then the nose, mouth and cheeks, then the closed-eye lines the
    actions show instead of open eyes."""
    v = g["variant"]
    hx, hy, R = g["head"]
    ex, ey = g["eyes"]
    out = []
    # Seen from behind the eyes are there but hidden (the actions fade _face out), so the
    # figure finds the eye colour part in every action.
    k = kind.get("eyesize", 1.0)
    eyes = [(ex - R * 0.36, ey, R * 0.19 * k, R * 0.235 * k), (ex + R * 0.33, ey, R * 0.17 * k, R * 0.23 * k)]
    rims, irises, tops = [], [], []
    for (x, y, erx, ery) in eyes:
        if "glow" in kind.get("marks", ()):
            rims.append(fill(ellipse(x, y, erx * 1.7, ery * 1.5), kind["glowcolour"]))
            rims.append(fill(ellipse(x, y, erx * 1.35, ery * 1.22), kind["glowcolour"]))
        rims.append(fill(ellipse(x, y, erx, ery), EYE_RIM))
        irises.append(fill(ellipse(x, y + ery * 0.12, erx * 0.78, ery * 0.76), kind["iris"]))
        irises.append(fill(band(x, y + ery * 0.12, erx * 0.78, ery * 0.76, 20, 160, 0.45), kind.get("iris_low",
                                                                                                      kind["iris"])))
        tops.append(fill(ellipse(x - erx * 0.05, y + ery * 0.15, erx * 0.36, ery * 0.48), "#2b1a12"))
        tops.append(fill(circle(x - erx * 0.32, y - ery * 0.38, erx * 0.34), "#ffffff"))
        tops.append(fill(circle(x + erx * 0.35, y + ery * 0.42, erx * 0.15), "#ffffffcc"))
    if "eyeliner" in kind.get("marks", ()) and eyes:
        for (x, y, erx, ery) in eyes[:1]:
            tops.append(Item(Path().M(x - erx * 1.3, y - ery * 0.1).Q(x, y - ery * 1.3, x + erx * 1.1, y - ery * 0.4),
                             stroke="#2b1a12", sw=1.8))
    face = Layer("_face", "face", (ex, ey), "face", name="_face", face=(rims, irises, tops))
    out = []
    details = []
    if v != "back":
        nx, ny = hx - R * 0.2, hy + R * 0.3
        details.append(Item(Path().M(nx - 3.2, ny - 1.6).Q(nx, ny - 2.6, nx + 3.2, ny - 1.6).Q(nx + 0.6, ny + 2.4,
                                                                                                nx, ny + 2.4)
                            .Q(nx - 0.6, ny + 2.4, nx - 3.2, ny - 1.6).Z(), fill=NOSE, stroke=LINE, sw=1.3))
        details.append(Item(Path().M(nx - 5, ny + 3.8).Q(nx - 2.5, ny + 6.4, nx, ny + 3).Q(nx + 2.5, ny + 6.4,
                                                                                            nx + 5, ny + 3.8),
                            stroke=LINE, sw=1.5))
        cheek = kind.get("cheek", CHEEK)
        for (x, y) in ((hx - R * 0.74, hy + R * 0.36), (hx + R * 0.5, hy + R * 0.36)):
            details.append(fill(ellipse(x, y, R * 0.16, R * 0.09), cheek))
        for side, x0 in ((-1, hx - R * 0.78), (1, hx + R * 0.62)):
            for dy in (-1.5, 2.5):
                details.append(Item(polyline([(x0, hy + R * 0.32 + dy * 0.6), (x0 + side * R * 0.3, hy + R * 0.3 + dy)]),
                                    stroke="#6b4a3a99", sw=1.1))
        happy = []
        sleepy = []
        for (x, y, erx, ery) in eyes:
            happy.append(Item(Path().M(x - erx, y + ery * 0.3).Q(x, y - ery * 1.1, x + erx, y + ery * 0.3),
                              stroke=EYE_RIM, sw=2.4))
            sleepy.append(Item(Path().M(x - erx, y).Q(x, y + ery * 0.9, x + erx, y), stroke=EYE_RIM, sw=2.2))
        out.append(Layer("eyesHappy", "body", g["body_pivot"], "shape", items=happy))
        out.append(Layer("eyesClosed", "body", g["body_pivot"], "shape", items=sleepy))
    return face, details, out


def accessory_items(kind, g, lw):
    marks = kind.get("marks", ())
    v = g["variant"]
    hx, hy, R = g["head"]
    cx, cy, rx, ry, rot = g["torso"]
    items = []
    if "halo" in marks:
        y = hy - R * 1.45
        items.append(Item(ellipse(hx, y, R * 0.55, R * 0.15), stroke=LINE, sw=lw + 3.6))
        items.append(Item(ellipse(hx, y, R * 0.55, R * 0.15), stroke="#ffe070", sw=3.6))
    if "crown" in marks:
        x0, y0, w, h = hx - R * 0.38, hy - R * 0.86, R * 0.76, R * 0.5
        p = Path().M(x0, y0).L(x0 + w * 0.05, y0 - h).L(x0 + w * 0.3, y0 - h * 0.45).L(x0 + w * 0.5, y0 - h * 1.1)
        p.L(x0 + w * 0.7, y0 - h * 0.45).L(x0 + w * 0.95, y0 - h).L(x0 + w, y0).Z()
        items.append(Item(p, fill="linear(90, #fff0a0 0, #ffd04d 120, #f0a81e 255)", stroke=LINE, sw=lw * 0.8))
        items.append(fill(circle(x0 + w * 0.5, y0 - h * 0.35, 2.2), "#ff6b6b"))
    if "collar" in marks and v != "back":
        # Along the chin, where the head meets the body.
        pts = [on_ellipse(hx, hy, R * 1.04, R * 0.94, a, 1.0) for a in range(58, 128, 7)]
        items.append(Item(polyline(pts), stroke=LINE, sw=5 + lw))
        items.append(Item(polyline(pts), stroke=kind.get("collarcolour", "#ffd04d"), sw=5))
        if "eyeliner" in marks:
            items.append(Item(polyline(pts), stroke="#3fb6c8", sw=1.4))
        bx, by = on_ellipse(hx, hy, R * 1.04, R * 0.94, 92, 1.06)
        if "lantern" in marks:
            items.append(Item(polyline([(bx, by - 1), (bx, by + 2)]), stroke=LINE, sw=1.2))
            items.append(Item(ellipse(bx, by + 6, 4.2, 4.6), fill="linear(90, #ffb35c 0, #ff6b5a 255)", stroke=LINE,
                              sw=1.3))
            items.append(Item(polyline([(bx - 3.6, by + 6), (bx + 3.6, by + 6)]), stroke="#c9503f", sw=0.9))
            items.append(Item(round_rect(bx - 2.4, by + 1, 4.8, 1.6, 0.6), fill="#ffd04d", stroke=LINE, sw=0.8))
            items.append(Item(polyline([(bx, by + 10.6), (bx, by + 14)]), stroke="#ffd04d", sw=1.4))
        if "bell" in marks:
            items.append(Item(circle(bx, by + 2, 4), fill="#ffd04d", stroke=LINE, sw=1.4))
            items.append(Item(polyline([(bx - 2, by + 3), (bx + 2, by + 3)]), stroke=LINE, sw=1.2))
    if "wings" in marks:
        wx, wy = (cx - rx * 0.05, cy - ry * 0.8) if v != "back" else (cx + rx * 0.55, cy - ry * 0.5)
        sides = (1,) if v != "back" else (1, -1)
        for side in sides:
            if v == "back":
                wx = cx + side * rx * 0.55
            # Three soft feathers fanned from the shoulder, the longest on top.
            for length, width, angle in ((24, 6.4, -58), (20, 5.8, -36), (15, 5.0, -14)):
                r = math.radians(angle)
                fx, fy = wx + side * math.cos(r) * length * 0.55, wy + math.sin(r) * length * 0.55
                rot = angle if side > 0 else 180 - angle
                items.append(Item(ellipse(fx, fy, length * 0.62, width, rot), fill="#ffffff", stroke=LINE,
                                  sw=lw * 0.75))
            items.append(fill(circle(wx + side * 1.5, wy - 1.5, 3.2), "#ffffff"))
    if "leaf" in marks:
        x, y = on_ellipse(hx, hy, R * 1.04, R * 0.94, -100, 1.0)
        items.append(Item(leaf(x + 4, y - 4, 7, -50), fill="#7ed37a", stroke=LINE, sw=1.5))
        items.append(Item(polyline([(x, y), (x + 3, y - 3)]), stroke=LINE, sw=1.4))
    if "flower" in marks:
        x, y = on_ellipse(hx, hy, R * 1.04, R * 0.94, -40 if v != "back" else -140, 0.98)
        for i in range(5):
            a = math.radians(i * 72 - 90)
            items.append(Item(circle(x + 3.6 * math.cos(a), y + 3.6 * math.sin(a), 3.2), fill="#ffc7de", stroke=LINE,
                              sw=1.1))
        items.append(fill(circle(x, y, 2.2), "#ffe37a"))
    if "tassel" in marks and v != "back":
        x, y = on_ellipse(hx, hy, R * 1.04, R * 0.94, -30, 0.95)
        items.append(Item(round_rect(x - 3, y - 3, 6, 8, 2.5), fill="#ff6b5a", stroke=LINE, sw=1.2))
        items.append(Item(polyline([(x, y + 5), (x, y + 10)]), stroke="#ffd04d", sw=1.8))
    return items
