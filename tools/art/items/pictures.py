"""One drawing per item code: blocks, foods, toys, the touch, videos and components. Each
returns the children of a symbol centred on its origin, about 90 units across, so it reads at
80 px."""

import math

from draw import (OUT, circle, darken, ellipse, grad, gloss, lighten, path, rect, shadow, shape, star)

# Display tones of the eight colours (light, mid, deep), matching the colour wheel.
TONES = {
    "red": ("#ff9c94", "#f0505a", "#c81e2e"),
    "pink": ("#ffc4dc", "#ff8fbd", "#e0508f"),
    "orange": ("#ffc98a", "#ff9a3c", "#e8620c"),
    "yellow": ("#fff0a0", "#ffd84d", "#e8b400"),
    "green": ("#bff0a8", "#6fcf6a", "#2f8f3c"),
    "black": ("#8a8480", "#4e4643", "#2a2320"),
    "blue": ("#b0dcff", "#5aa9f0", "#1f5fc8"),
    "purple": ("#dcc0f7", "#a878e8", "#7a34c0"),
}


def tone(name, i=1):
    return TONES[name][i]


# ---------------------------------------------------------------------------------------------
# Blocks: a soft cube with two ear bumps and a sleepy face; multi-coloured blocks get stripes.

def squircle(cx, cy, w, h):
    """The block's soft egg-cube outline, the same shape the block figure has."""
    k = 0.82
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    return (f"M {cx} {y0} C {cx + w / 2 * k:.1f} {y0} {x1} {y0 + h * 0.12:.1f} {x1} {cy} "
            f"C {x1 + 0.5} {y1 - h * 0.16:.1f} {cx + w / 2 * k:.1f} {y1} {cx} {y1} "
            f"C {cx - w / 2 * k:.1f} {y1} {x0 - 0.5} {y1 - h * 0.16:.1f} {x0} {cy} "
            f"C {x0} {y0 + h * 0.12:.1f} {cx - w / 2 * k:.1f} {y0} {cx} {y0} Z")


def block(main, stripes=(), pattern=None):
    light, mid, deep = TONES[main]
    outline = squircle(0, -2, 72, 66)
    items = [shape([ellipse(x, 31, 9, 5, fill=grad(mid, deep), sw=2.5) for x in (-16, 16)])]
    items.append(shape([path(outline, fill=grad(light, deep, mid))]))
    if stripes:
        band_w = 58 / len(stripes)
        items.append(shape([rect(-29 + i * band_w, -26, band_w + 0.2, 50, 0, fill=grad(TONES[c][0], TONES[c][2]), stroke=None)
                            for i, c in enumerate(stripes)]))
        items.append(shape([path(outline, fill="none")]))
    if pattern == "tabby":
        items.append(shape([path(f"M {x} -33 Q {x + 5} -22 {x} -12", fill="none", stroke=tone("black", 2), sw=5)
                            for x in (-14, 0, 14)]))
    elif pattern == "moon":
        # A crescent: a pale disc with the block's own colour biting into it.
        items.append(shape([circle(18, -16, 8, fill="#fff6c8", stroke=OUT, sw=2), circle(22, -19, 7, fill=mid, stroke=None)]))
        items.append(shape([path(star(-20, -16, 5, 2.2), fill="#fff6c8", stroke=None),
                            path(star(-10, 22, 3.5, 1.6), fill="#fff6c8", stroke=None)]))
    elif pattern == "gold":
        items.append(shape([path(star(-20, -16, 6, 2.4), fill="#ffffff", stroke=None),
                            path(star(22, 16, 4.5, 1.8), fill="#ffffff", stroke=None)]))
    elif pattern == "leaf":
        items.append(shape([path("M 0 -35 Q 2 -44 10 -46 Q 10 -38 0 -35 Z", fill=tone("green", 0), stroke=OUT, sw=2)]))
    face = [ellipse(-10, 0, 4, 5.5, fill=OUT, stroke=None), ellipse(10, 0, 4, 5.5, fill=OUT, stroke=None),
            circle(-11, -2, 1.6, fill="#ffffff", stroke=None), circle(9, -2, 1.6, fill="#ffffff", stroke=None),
            path("M -4 9 Q 0 13 4 9", fill="none", sw=2.2),
            ellipse(-20, 8, 5, 3, fill="#ff8fa866", stroke=None), ellipse(20, 8, 5, 3, fill="#ff8fa866", stroke=None)]
    items.append(shape(face))
    items.append(shape([gloss(-12, -22, 12, 6, "77"), gloss(14, -26, 4, 2.5, "99")]))
    return [shadow(80, 36)] + items


BLOCKS = {
    "B0001": lambda: block("red"),
    "B0002": lambda: block("pink"),
    "B0003": lambda: block("orange"),
    "B0004": lambda: block("yellow"),
    "B0005": lambda: block("green", pattern="leaf"),
    "B0006": lambda: block("black"),
    "B0007": lambda: block("blue"),
    "B0008": lambda: block("purple"),
    "B0009": lambda: block("red", stripes=("red", "orange", "red")),
    "B0010": lambda: block("blue", stripes=("blue", "green", "blue")),
    "B0011": lambda: block("purple", stripes=("purple", "pink", "purple")),
    "B0012": lambda: block("orange", pattern="tabby"),
    "B0013": lambda: block("red", stripes=("red", "pink", "orange", "yellow", "green", "blue", "purple", "black")),
    "B0014": lambda: block("purple", pattern="moon"),
    "B0015": lambda: block("yellow", pattern="gold"),
}

# ---------------------------------------------------------------------------------------------
# Foods: bowls, plates and cups with their contents; each has its _mcShadow.

BOWL_TOP, BOWL_BOTTOM = "#fffdf7", "#f0dcc0"


def bowl(content, toppings=(), rim="#9fd8ff", mound=24):
    items = [shape([path(f"M -36 0 Q -36 -{mound} 0 -{mound} Q 36 -{mound} 36 0 Z", fill=content)])]
    if toppings:
        items.append(shape(toppings, y=-8))
    items.append(shape([path("M -40 -2 L 40 -2 Q 38 30 0 32 Q -38 30 -40 -2 Z", fill=grad(BOWL_TOP, BOWL_BOTTOM)),
                        rect(-40, -6, 80, 9, 4.5, fill=grad(lighten(rim, 0.3), rim)),
                        path("M -26 12 Q -20 22 -8 24", fill="none", stroke="#ffffffaa", sw=3)]))
    return [shadow(86, 32)] + items


def plate(top_items):
    items = [shape([ellipse(0, 16, 42, 13, fill=grad("#ffffff", "#e8dccb")),
                    ellipse(0, 14, 30, 8, fill="#f7efe2", stroke="#e0cdb4", sw=1.5)])]
    items.append(shape(top_items))
    return [shadow(90, 28)] + items


def cup(scoops, glass="#e8f6ff"):
    items = [shape([path("M -22 -4 L 22 -4 L 14 26 Q 0 30 -14 26 Z", fill=grad(glass, darken(glass, 0.12))),
                    rect(-8, 26, 16, 8, 3, fill=BOWL_BOTTOM), ellipse(0, 36, 18, 4, fill=grad(BOWL_TOP, BOWL_BOTTOM))])]
    items.append(shape(scoops))
    items.append(shape([path("M -14 2 L -9 22", fill="none", stroke="#ffffffaa", sw=3)]))
    return [shadow(60, 38)] + items


def steam(x=0):
    return [path(f"M {x - 10} -30 Q {x - 16} -38 {x - 10} -46 Q {x - 4} -54 {x - 10} -62", fill="none", stroke="#c8b8a8", sw=3),
            path(f"M {x + 8} -28 Q {x + 2} -36 {x + 8} -44 Q {x + 14} -52 {x + 8} -60", fill="none", stroke="#c8b8a8", sw=3)]


def fish_shape(cx, cy, s, body, belly=None, rot=0):
    c, si = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def p(x, y):
        return f"{cx + (x * c - y * si) * s:.1f} {cy + (x * si + y * c) * s:.1f}"
    d = (f"M {p(-14, 0)} Q {p(-4, -9)} {p(8, -4)} L {p(16, -10)} L {p(14, 0)} L {p(16, 10)} L {p(8, 4)} "
         f"Q {p(-4, 9)} {p(-14, 0)} Z")
    out = [path(d, fill=body, sw=2.5)]
    out.append(circle(cx + (-8 * c) * s, cy + (-8 * si) * s - 1 * s, 1.6 * s, fill=OUT, stroke=None))
    return out


FOODS = {
    "F0001": lambda: [shadow(90, 30), shape([ellipse(0, 18, 42, 13, fill=grad("#c8ecff", "#5aa9e6")),
                                             path("M -30 14 L -26 -8 L 26 -8 L 30 14 Q 0 24 -30 14 Z",
                                                  fill=grad("#fffdf7", "#f0dcc0")),
                                             ellipse(0, -8, 26, 7, fill="#ffffff", sw=2.5),
                                             ellipse(-6, -9, 10, 2.5, fill="#fff6ff", stroke=None),
                                             path("M -20 -2 L -18 10", fill="none", stroke="#ffffffaa", sw=3)]),
                      shape(steam(0), y=8)],
    "F0002": lambda: bowl(tone("orange", 0), [ellipse(x, y, 7, 4, fill="#ffb59a", sw=2) for x, y in
                                               ((-16, -8), (-2, -12), (12, -8), (4, -4), (-10, -2), (20, -2))]),
    "F0003": lambda: plate([path(f"M {x - 12} 10 Q {x - 10} -6 {x + 6} -10 Q {x + 14} -6 {x + 12} 8 Q {x} 14 {x - 12} 10 Z",
                                 fill=grad("#ff8a8a", "#d83a4a")) for x in (-16, 0, 16)] +
                           [path(f"M {x - 6} 2 Q {x} -4 {x + 8} -4", fill="none", stroke="#ffd0d0", sw=2) for x in (-16, 0, 16)] +
                           [path("M 22 16 Q 30 6 34 12 Q 30 18 22 16 Z", fill="#8fd27a", sw=2)]),
    "F0004": lambda: plate([path("M -24 6 Q -30 -14 -8 -18 Q 14 -20 16 -4 Q 16 10 -4 12 Q -18 14 -24 6 Z",
                                 fill=grad("#ffe6a0", "#e8a84a")),
                            rect(14, -8, 18, 7, 3.5, fill="#fffdf7", sw=2.5), circle(34, -9, 4, fill="#fffdf7", sw=2.5),
                            circle(34, -2, 4, fill="#fffdf7", sw=2.5),
                            path("M -16 -6 Q -8 -12 2 -10", fill="none", stroke="#ffffffaa", sw=3)]),
    "F0005": lambda: bowl(tone("green", 1), [path(f"M {x} {y} Q {x + 8} {y - 12} {x + 16} {y} Q {x + 8} {y + 4} {x} {y} Z",
                                                  fill=grad(tone("green", 0), tone("green", 1)), sw=2)
                                             for x, y in ((-26, -6), (-10, -12), (6, -8), (-4, -2))] +
                          [circle(18, -6, 4, fill="#ff7a6b", sw=2)], rim="#ffcf70"),
    "F0006": lambda: bowl(tone("black", 1), [circle(x, y, 2.4, fill="#6e6560", stroke=None) for x, y in
                                              ((-18, -6), (-8, -10), (4, -11), (14, -7), (-2, -4), (22, -3), (-24, -2))] +
                          [path("M 8 -16 Q 18 -24 26 -16", fill="none", stroke="#8fd27a", sw=3)], rim="#ff7a6b", mound=16),
    "F0007": lambda: cup([path("M -22 -4 Q -20 -22 0 -22 Q 20 -22 22 -4 Z", fill=grad(tone("blue", 0), tone("blue", 1))),
                          circle(0, -24, 6, fill=grad("#8c7cf0", "#4a3aa8"), sw=2.5), circle(-2, -26, 1.6, fill="#ffffff", stroke=None)]),
    "F0008": lambda: plate([path("M -22 12 L -18 -14 Q 0 -22 18 -14 L 22 12 Q 0 18 -22 12 Z",
                                 fill=grad(tone("purple", 0), tone("purple", 2))),
                            path("M -12 -8 L -10 6", fill="none", stroke="#ffffffaa", sw=3),
                            ellipse(0, -16, 10, 3, fill="#f0e0ff", stroke=None)]),
    "F0009": lambda: plate([path("M -20 12 L -16 -10 Q 0 -16 16 -10 L 20 12 Q 0 18 -20 12 Z",
                                 fill=grad(tone("pink", 0), tone("pink", 2))),
                            path("M -16 -10 Q 0 -4 16 -10 Q 0 -18 -16 -10 Z", fill="#b0584a", sw=2),
                            path("M -6 -16 Q 0 -30 8 -18 Q 2 -10 -6 -16 Z", fill=grad("#ff7a7a", "#e0303e"), sw=2.5),
                            path("M -2 -24 L 2 -28 L 6 -24", fill="none", stroke="#6fcf6a", sw=2.5)]),
    "F0010": lambda: plate([circle(0, 0, 20, fill=grad("#6e6560", "#3a3230")),
                            circle(0, 0, 14, fill="none", stroke="#8a8480", sw=2)] +
                           [circle(x, y, 2, fill="#2a2320", stroke=None) for x, y in ((-6, -6), (6, -4), (0, 6), (-8, 6), (8, 8))]),
    "F0011": lambda: plate([circle(0, 0, 20, fill=grad("#d8f8d0", "#8fd27a"))] +
                           [ellipse(x, y, 3, 2.2, fill="#4a3728", stroke=None) for x, y in
                            ((-8, -8), (6, -10), (10, 4), (-4, 6), (-12, 2), (2, -2))] +
                           [path("M 10 -22 Q 18 -30 24 -22 Q 18 -16 10 -22 Z", fill="#6fcf6a", sw=2)]),
    "F0012": lambda: cup([circle(-9, -10, 11, fill=grad("#fff6b0", "#ffd84d")), circle(9, -10, 11, fill=grad("#fff6b0", "#ffd84d")),
                          circle(0, -22, 10, fill=grad("#ffffd0", "#ffe070")),
                          path("M 8 -32 Q 18 -40 24 -30 Q 14 -26 8 -32 Z", fill="#8fd27a", sw=2)], glass="#fffbe6"),
    "F0013": lambda: plate(fish_shape(-2, 2, 1.7, grad("#ffd0a0", "#ff9a3c")) +
                           [path("M -16 -14 L -12 -28 L -4 -20 L 2 -32 L 8 -20 L 16 -28 L 18 -14 Z",
                                 fill=grad("#fff0a0", "#f0a81e"), sw=2.5),
                            circle(2, -24, 2, fill="#ff7a6b", stroke=None),
                            circle(-26, 12, 5, fill="#ff7a6b", sw=2), circle(28, 12, 5, fill="#6fcf6a", sw=2)]),
    "F0014": lambda: plate([path(star(x, y, 9, 4), fill=grad(c0, c1), sw=2.5) for x, y, c0, c1 in
                            ((-14, 4, "#fff0a0", "#ffd04d"), (8, 6, "#e8d0ff", "#a878e8"), (-2, -10, "#ffd0ec", "#ff8fbd"),
                             (18, -8, "#fff0a0", "#ffd04d"))]),
    "F0015": lambda: bowl("#fff6e6", [circle(x, y, 3, fill="#9fd8ff", sw=1.5) for x, y in ((-16, -8), (14, -6))] +
                          [circle(0, -10, 6, fill=grad("#ffffff", "#d8e8f0"), sw=2.5), gloss(-2, -12, 2.4, 1.6, "ff"),
                           path("M -26 -4 Q -20 -10 -12 -6", fill="none", stroke="#8fd27a", sw=2.5)], rim="#5aa9e6"),
}

# ---------------------------------------------------------------------------------------------
# Toys and the touch.


def yarn():
    items = [shadow(70, 34), shape([circle(0, 0, 30, fill=grad("#ffc98a", "#f0505a", "#ff8fbd"))]),
             shape([path(d, fill="none", stroke=c, sw=3) for d, c in
                    (("M -26 -12 Q 0 -4 24 -16", "#ffd84d"), ("M -28 4 Q 0 12 28 0", "#fff0a0"),
                     ("M -20 20 Q 2 22 20 18", "#ffd84d"), ("M -6 -28 Q -16 0 -4 28", "#ffe0ec"),
                     ("M 10 -28 Q 20 0 12 26", "#ffe0ec"))]),
             shape([path("M 24 18 Q 38 26 34 38 Q 30 44 40 46", fill="none", sw=3)]),
             shape([gloss(-12, -16, 9, 5, "55")])]
    return items


def feather():
    items = [shadow(60, 40),
             shape([path("M -30 38 L 14 -10", fill="none", stroke=OUT, sw=7), path("M -30 38 L 14 -10", fill="none", stroke="#ffcf70", sw=3.5)]),
             shape([path(f"M 12 -8 Q {12 + dx} {-30 + dy} {20 + dx * 1.2} {-44 + dy} Q {26 + dx} {-26 + dy} 16 -6 Z",
                         fill=grad(lighten(c, 0.4), c), sw=2.5) for dx, dy, c in
                    ((-14, 2, "#5aa9f0"), (8, -2, "#a878e8"), (-2, -4, "#6fcf6a"))]),
             shape([circle(14, -8, 5, fill="#4e4643", sw=2)])]
    return items


def hand():
    d = ("M -18 30 L -22 4 Q -26 -10 -18 -12 Q -12 -12 -12 -2 L -12 -24 Q -12 -32 -5 -32 Q 1 -32 1 -24 L 1 -30 "
         "Q 1 -38 8 -38 Q 15 -38 15 -30 L 15 -24 Q 15 -31 21 -31 Q 28 -31 28 -22 L 28 10 Q 28 30 10 34 Z")
    return [shadow(60, 38), shape([path(d, fill=grad("#ffe6d0", "#f5c0a0"))]),
            shape([path("M -5 -20 L -5 -6 M 8 -24 L 8 -6 M 21 -18 L 21 -4", fill="none", stroke="#d89a80", sw=2)]),
            shape([path("M -30 -34 Q -36 -42 -30 -46 Q -26 -48 -24 -42 Q -22 -48 -18 -46 Q -12 -42 -18 -34 L -24 -28 Z",
                        fill=grad("#ff9bb0", "#ff5a7a"), sw=2)]),
            shape([gloss(4, 4, 10, 6, "44")])]


TOYS = {"T0001": yarn, "T0002": feather, "A0001": hand}

# ---------------------------------------------------------------------------------------------
# Videos: a small screen with a scene and a little play tab.


def scene(sky, ground, motif):
    """A 92 x 68 rounded screen: sky gradient, a ground band and a motif."""
    items = [shape([rect(-46, -34, 92, 68, 12, fill=grad(sky[0], sky[1]), stroke=None)])]
    if ground:
        items.append(shape([path("M -46 14 Q -20 6 0 12 Q 24 18 46 10 L 46 22 Q 46 34 34 34 L -34 34 Q -46 34 -46 22 Z",
                                 fill=grad(ground[0], ground[1]), stroke=None)]))
    items.append(shape(motif))
    items.append(shape([rect(-46, -34, 92, 68, 12, fill="none", sw=3.5),
                        path("M -38 -26 Q -30 -30 -18 -30", fill="none", stroke="#ffffff88", sw=3)]))
    items.append(shape([rect(22, 20, 22, 14, 7, fill=grad("#ffa493", "#ff7a6b"), sw=2),
                        path("M 30 23 L 37 27 L 30 31 Z", fill="#ffffff", stroke=None)]))
    return [shadow(90, 40)] + items


def bird(cx, cy, body, s=1.0):
    return [ellipse(cx, cy, 10 * s, 8 * s, fill=body, sw=2.5), circle(cx + 8 * s, cy - 6 * s, 5.5 * s, fill=body, sw=2.5),
            path(f"M {cx + 13 * s} {cy - 7 * s} L {cx + 18 * s} {cy - 5 * s} L {cx + 13 * s} {cy - 3 * s} Z", fill="#ffb040", sw=1.5),
            circle(cx + 9 * s, cy - 7 * s, 1.2 * s, fill=OUT, stroke=None),
            path(f"M {cx - 4 * s} {cy - 2 * s} Q {cx - 2 * s} {cy - 10 * s} {cx + 4 * s} {cy - 2 * s}", fill="none", sw=2)]


def flower(cx, cy, petal, s=1.0):
    out = [circle(cx + 6 * s * math.cos(math.radians(a)), cy + 6 * s * math.sin(math.radians(a)), 5 * s, fill=petal, sw=2)
           for a in range(-90, 270, 72)]
    out.append(circle(cx, cy, 3.5 * s, fill="#ffd84d", sw=1.5))
    return out


def drops(xs):
    return [path(f"M {x} {y} Q {x + 4} {y + 6} {x} {y + 8} Q {x - 4} {y + 6} {x} {y} Z", fill="#9fd8ff", sw=1.5) for x, y in xs]


def waves(y, c1, c2):
    return [path(f"M -46 {y} Q -34 {y - 8} -23 {y} Q -12 {y + 8} 0 {y} Q 12 {y - 8} 23 {y} Q 34 {y + 8} 46 {y} L 46 {y + 30} L -46 {y + 30} Z",
                 fill=grad(c1, c2), stroke=None),
            path(f"M -46 {y} Q -34 {y - 8} -23 {y} Q -12 {y + 8} 0 {y} Q 12 {y - 8} 23 {y} Q 34 {y + 8} 46 {y}",
                 fill="none", stroke="#ffffffcc", sw=2.5)]


def gear(cx, cy, r, c):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.78
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return [path("M " + " L ".join(pts) + " Z", fill=c, sw=2), circle(cx, cy, r * 0.32, fill="#fff6e6", sw=2)]


def penguin(cx, cy):
    return [ellipse(cx, cy, 9, 13, fill="#2a2320", sw=2), ellipse(cx + 1, cy + 2, 6, 9, fill="#ffffff", stroke=None),
            circle(cx + 2, cy - 7, 1.3, fill="#ffffff", stroke=None),
            path(f"M {cx + 5} {cy - 5} L {cx + 10} {cy - 3} L {cx + 5} {cy - 2} Z", fill="#ffb040", stroke=None),
            ellipse(cx - 3, cy + 13, 3.5, 1.6, fill="#ffb040", stroke=None), ellipse(cx + 4, cy + 13, 3.5, 1.6, fill="#ffb040", stroke=None)]


def lantern(cx, cy, s=1.0):
    return [path(f"M {cx} {cy - 14 * s} L {cx} {cy - 20 * s}", fill="none", sw=1.5),
            ellipse(cx, cy, 9 * s, 12 * s, fill=grad("#ff9c94", "#e03040"), sw=2),
            rect(cx - 5 * s, cy - 14 * s, 10 * s, 4 * s, 1, fill="#ffd04d", sw=1.5),
            rect(cx - 5 * s, cy + 10 * s, 10 * s, 4 * s, 1, fill="#ffd04d", sw=1.5),
            ellipse(cx, cy, 4 * s, 7 * s, fill="#ffe08a88", stroke=None)]


def cat_face(cx, cy, c):
    return [path(f"M {cx - 14} {cy - 4} L {cx - 12} {cy - 18} L {cx - 4} {cy - 10} Z", fill=c, sw=2),
            path(f"M {cx + 14} {cy - 4} L {cx + 12} {cy - 18} L {cx + 4} {cy - 10} Z", fill=c, sw=2),
            ellipse(cx, cy, 15, 12, fill=c, sw=2.5), circle(cx - 5, cy - 1, 1.8, fill=OUT, stroke=None),
            circle(cx + 5, cy - 1, 1.8, fill=OUT, stroke=None), path(f"M {cx - 2} {cy + 4} Q {cx} {cy + 6} {cx + 2} {cy + 4}", fill="none", sw=1.5)]


VIDEOS = {
    "V0001": lambda: scene(("#d8f0ff", "#9fd8ff"), None,
                           [circle(0, 2, 24, fill="#c8ecff88", sw=2.5)] + fish_shape(-4, 0, 1.1, grad("#ffc98a", "#ff9a3c")) +
                           fish_shape(10, 10, 0.7, grad("#ffb0a0", "#f0505a"), rot=180) +
                           [circle(14, -14, 2.5, fill="#ffffffaa", sw=1), circle(18, -22, 1.8, fill="#ffffffaa", sw=1)]),
    "V0002": lambda: scene(("#fff6c8", "#ffe08a"), ("#bff0a8", "#6fcf6a"),
                           [rect(-46, 0, 92, 8, 0, fill="#e8b48a", sw=2)] + bird(-12, -8, grad("#e8c8a0", "#b0845a")) +
                           bird(16, -12, grad("#e8c8a0", "#b0845a"), 0.8) + [circle(30, -22, 7, fill="#fff6b0", stroke=None)]),
    "V0003": lambda: scene(("#ffe6f0", "#ffc4dc"), ("#ffd0e4", "#ff8fbd"),
                           [path("M -30 34 L -26 -6", fill="none", stroke="#8a6450", sw=5)] + flower(-24, -14, "#ffc4dc", 1.3) +
                           flower(-8, -22, "#ffb0cc", 1.1) + flower(18, -10, "#ffc4dc", 1.2) +
                           [ellipse(x, y, 3, 2, fill="#ff8fbd", stroke=None) for x, y in ((4, 4), (26, 10), (-4, -2))]),
    "V0004": lambda: scene(("#c8d8d0", "#8aa898"), ("#6fcf6a", "#2f8f3c"),
                           [path(f"M {x} 16 Q {x - 10} -4 {x} -18 Q {x + 10} -4 {x} 16 Z", fill=grad("#8fd27a", "#2f8f3c"), sw=2)
                            for x in (-24, 0, 24)] + drops(((-34, -26), (-10, -30), (14, -24), (34, -30)))),
    "V0005": lambda: scene(("#3a6ab8", "#1a2a60"), None,
                           [path("M -20 -6 Q -20 -22 -6 -22 Q 8 -22 8 -6 Z", fill=grad("#e8d0ff", "#a878e8"), sw=2)] +
                           [path(f"M {x} -6 Q {x + 3} 6 {x} 14", fill="none", stroke="#dcc0f7", sw=2) for x in (-16, -10, -4, 2)] +
                           fish_shape(22, 10, 0.8, grad("#b0dcff", "#5aa9f0")) +
                           [circle(x, y, 1.5, fill="#ffffffaa", stroke=None) for x, y in ((30, -20), (-30, 14), (12, -26))]),
    "V0006": lambda: scene(("#3a2a50", "#1a1226"), None,
                           [path("M -40 34 L -8 -12 L 8 -12 L 40 34 Z", fill=grad("#6e6560", "#2a2320"), sw=2.5),
                            path("M -8 -12 L 8 -12 L 4 -4 L 0 2 L -4 -4 Z", fill="#ff7a3c", stroke=None),
                            path("M -4 -14 Q -10 -26 -2 -30 Q 0 -22 4 -28 Q 10 -20 4 -14 Z", fill=grad("#ffd84d", "#ff5a2c"), sw=2)] +
                           [path(star(x, y, 2.5, 1), fill="#fff6c8", stroke=None) for x, y in ((-30, -24), (26, -22), (34, -8))]),
    "V0007": lambda: scene(("#1a2a50", "#2a4a70"), ("#f0f6ff", "#c8d8e8"),
                           [path("M -46 -10 Q -20 -30 0 -14 Q 20 2 46 -18 L 46 -8 Q 20 10 0 -4 Q -20 -20 -46 0 Z",
                                 fill=grad("#a8ffc8", "#6fcf9a"), stroke=None),
                            path("M -46 -22 Q -16 -36 6 -24 Q 26 -12 46 -28 L 46 -22 Q 24 -6 4 -18 Q -18 -30 -46 -16 Z",
                                 fill="#c79cf0aa", stroke=None)]),
    "V0008": lambda: scene(("#ffe6b0", "#ffc98a"), ("#e8b48a", "#b0845a"),
                           [ellipse(-12, 4, 14, 11, fill=grad("#ffb060", "#e8620c"), sw=2.5),
                            path("M -14 -6 Q -12 -12 -8 -12", fill="none", stroke="#6fcf6a", sw=3),
                            path("M -18 4 Q -12 -6 -6 4", fill="none", stroke="#c85a0c", sw=1.5),
                            rect(12, -10, 18, 22, 4, fill=grad("#ff9c94", "#c81e2e"), sw=2.5),
                            ellipse(21, -10, 9, 3, fill="#fff6e6", sw=2)]),
    "V0009": lambda: scene(("#ffd0a0", "#c87a9a"), None,
                           [path("M -30 -8 L 30 -8 L 24 -16 L -24 -16 Z", fill="#8a4a3a", sw=2.5),
                            rect(-22, -8, 4, 42, 0, fill="#a85a40", sw=2), rect(18, -8, 4, 42, 0, fill="#a85a40", sw=2),
                            path("M -8 -4 Q -8 -14 0 -14 Q 8 -14 8 -4 L 10 12 L -10 12 Z", fill=grad("#fff0a0", "#e8b400"), sw=2.5),
                            circle(0, 14, 3, fill="#e8b400", sw=2)]),
    "V0010": lambda: scene(("#fff6e6", "#ffe6c8"), None,
                           [rect(-46, 14, 92, 20, 0, fill="#e8c8a0", stroke=None),
                            path("M -26 4 L 14 4 Q 14 20 -6 20 Q -26 20 -26 4 Z", fill=grad("#8a8480", "#4e4643"), sw=2.5),
                            rect(14, 4, 22, 4, 2, fill="#8a6450", sw=2),
                            ellipse(-6, 4, 16, 4, fill="#ffe070", sw=2), circle(-6, 4, 4, fill="#fff6c8", stroke="#ffb040", sw=1.5)] +
                           [path("M -12 -6 Q -16 -14 -12 -20 M 0 -6 Q -4 -14 0 -20", fill="none", stroke="#c8b8a8", sw=2.5)]),
    "V0011": lambda: scene(("#c8d8e8", "#8aa0b8"), None,
                           [rect(-36, -6, 16, 40, 2, fill="#6e6560", sw=2), rect(-14, -22, 18, 56, 2, fill="#4e4643", sw=2),
                            circle(-5, -12, 6, fill="#fff6e6", sw=2), path("M -5 -12 L -5 -16 M -5 -12 L -2 -12", fill="none", sw=1.5)] +
                           gear(22, 4, 14, grad("#b0dcff", "#5aa9f0")) + gear(34, -16, 8, grad("#fff0a0", "#e8b400"))),
    "V0012": lambda: scene(("#fff0c0", "#ffd890"), ("#ffe0a0", "#e8b46a"),
                           [path("M -30 14 L -6 -20 L 18 14 Z", fill=grad("#ffe08a", "#e8a84a"), sw=2.5),
                            path("M -6 -20 L 4 14", fill="none", stroke="#c8884a", sw=1.5),
                            path("M 12 14 L 26 -6 L 40 14 Z", fill=grad("#ffe08a", "#e8a84a"), sw=2),
                            circle(28, -24, 6, fill="#fff6b0", stroke=None)]),
    "V0013": lambda: scene(("#e6f8ff", "#c8ecff"), ("#bff0a8", "#6fcf6a"),
                           flower(-26, 12, "#ffc4dc", 0.9) + flower(22, 16, "#fff0a0", 0.8) +
                           [path("M 0 -6 Q -14 -22 -18 -8 Q -14 2 0 -6 Z", fill=grad("#ffc4dc", "#ff8fbd"), sw=2),
                            path("M 0 -6 Q 14 -22 18 -8 Q 14 2 0 -6 Z", fill=grad("#ffc4dc", "#ff8fbd"), sw=2),
                            path("M 0 -6 Q -10 4 -6 8 Q 0 6 0 -6 Z", fill="#ffb0cc", sw=1.5),
                            path("M 0 -6 Q 10 4 6 8 Q 0 6 0 -6 Z", fill="#ffb0cc", sw=1.5),
                            ellipse(0, -4, 1.8, 7, fill="#4e4643", stroke=None)]),
    "V0014": lambda: scene(("#2a2a60", "#10103a"), None,
                           [circle(-10, 2, 14, fill=grad("#ffc98a", "#e8620c"), sw=2.5),
                            ellipse(-10, 2, 24, 5, fill="none", stroke="#fff0a0", sw=2.5)] +
                           [path(star(x, y, r, r * 0.4), fill="#fff6c8", stroke=None) for x, y, r in
                            ((22, -18, 5), (30, 6, 3.5), (-32, -20, 3), (10, -26, 2.5), (-30, 22, 2.5))]),
    "V0015": lambda: scene(("#3a2a60", "#1a1a40"), None,
                           lantern(-22, -6) + lantern(2, 4, 1.2) + lantern(26, -10, 0.9) +
                           [path("M -46 -22 Q 0 -8 46 -26", fill="none", stroke="#8a6450", sw=1.5)]),
    "V0016": lambda: scene(("#d8f0ff", "#9fd8ff"), None,
                           [circle(24, -18, 8, fill="#fff6b0", stroke=None)] + waves(0, "#5aa9f0", "#1f5fc8") +
                           [path("M -46 18 Q -30 12 -14 18 Q 2 24 18 18 Q 32 12 46 18 L 46 34 L -46 34 Z", fill="#ffe6b0", stroke=None)]),
    "V0017": lambda: scene(("#ffe6f0", "#e8d0ff"), ("#bff0a8", "#6fcf6a"),
                           [path("M -34 14 Q -30 -10 -10 -14 Q 8 -12 10 10", fill="none", stroke="#6fcf6a", sw=3)] +
                           [circle(x, y, 5, fill=grad("#c79cf0", "#7a34c0"), sw=2) for x, y in
                            ((-20, -4), (-12, 2), (-4, -6), (4, 2), (-14, -12))] +
                           [rect(14, 4, 26, 16, 4, fill=grad("#e8c8a0", "#b0845a"), sw=2.5),
                            path("M 16 4 Q 27 -10 38 4", fill="none", sw=2.5)]),
    "V0018": lambda: scene(("#e6f4ff", "#c8e0f0"), ("#ffffff", "#d8e8f0"),
                           penguin(-22, 4) + penguin(0, 6) + penguin(22, 4)),
    "V0019": lambda: scene(("#2a1a50", "#1a2a50"), None,
                           [path(f"M -46 {y} Q -20 {y - 14} 0 {y - 2} Q 24 {y + 10} 46 {y - 6} L 46 {y + 4} Q 24 {y + 18} 0 {y + 6} "
                                 f"Q -20 {y - 6} -46 {y + 8} Z", fill=c, stroke=None)
                            for y, c in ((-22, "#ff8fbdaa"), (-12, "#ffd84daa"), (-2, "#6fcf6aaa"), (8, "#5aa9f0aa"))] +
                           [path("M 16 -6 L 16 14 M 28 -10 L 28 10 M 16 -6 L 28 -10", fill="none", stroke="#ffffff", sw=2.5),
                            ellipse(13, 15, 4, 3, fill="#ffffff", stroke=None), ellipse(25, 11, 4, 3, fill="#ffffff", stroke=None)]),
    "V0020": lambda: scene(("#fff6e6", "#f0dcc0"), None,
                           [rect(-30, -24, 40, 46, 3, fill=grad("#ffe08a", "#e8a84a"), sw=3),
                            rect(-25, -19, 30, 36, 2, fill="#fff6e6", sw=1.5)] + cat_face(-10, 2, grad("#ffc98a", "#ff9a3c")) +
                           [rect(18, -10, 20, 24, 3, fill=grad("#ffe08a", "#e8a84a"), sw=2.5),
                            rect(22, -6, 12, 16, 2, fill="#b0dcff", sw=1.5)]),
    "V0021": lambda: scene(("#fff0f6", "#ffd0e4"), ("#ffb0cc", "#ff8fbd"),
                           [path("M -6 34 L -6 6 M -6 6 L 0 -2", fill="none", stroke="#ff5a8a", sw=2.5),
                            ellipse(-2, 0, 12, 8, fill=grad("#ffc4dc", "#ff6aa0"), sw=2.5),
                            path("M 8 -4 Q 14 -18 8 -26 Q 2 -30 0 -24", fill="none", stroke="#ff5a8a", sw=4),
                            path("M 0 -24 Q -4 -22 -2 -18", fill="none", stroke=OUT, sw=2.5),
                            circle(6, -25, 4, fill="#ffc4dc", sw=2)] +
                           [ellipse(26, 20, 10, 3, fill="#ffffff88", stroke=None)]),
    "V0022": lambda: scene(("#2a1a40", "#4a2a60"), None,
                           [path("M -34 34 L -30 0 M 26 34 L 24 4", fill="none", stroke="#6a4a3a", sw=5)] +
                           flower(-30, -6, "#ffc4dc", 1.4) + flower(-16, -16, "#ffb0cc", 1.0) + flower(24, -4, "#ffc4dc", 1.3) +
                           lantern(2, -14, 0.8) + [ellipse(x, y, 2.6, 1.8, fill="#ffc4dc", stroke=None) for x, y in ((8, 12), (-4, 20), (14, 24))]),
}

# ---------------------------------------------------------------------------------------------
# Components: small treasures from the litter box.


def on_card(items, tint="#fff6e6"):
    """Components sit on a soft round badge so that tiny objects still read at 80 px."""
    return [shadow(70, 38), shape([circle(0, 0, 38, fill=grad(lighten(tint, 0.5), tint), stroke="#e0cdb4", sw=2.5)])] + \
        [shape(items)]


def bone():
    return on_card([path("M -22 0 L 16 0", fill="none", stroke=OUT, sw=6), path("M -22 0 L 16 0", fill="none", stroke="#ffffff", sw=2.5)] +
                   [path(f"M {x} 0 L {x} {-10 * s} M {x} 0 L {x} {10 * s}", fill="none", stroke=OUT, sw=5) for x, s in ((-12, 1), (-2, 1.2), (8, 1))] +
                   [path(f"M {x} -1 L {x} {-9 * s} M {x} 1 L {x} {9 * s}", fill="none", stroke="#ffffff", sw=2) for x, s in ((-12, 1), (-2, 1.2), (8, 1))] +
                   [path("M 14 0 L 28 -12 L 26 0 L 28 12 Z", fill="#ffffff", sw=2.5),
                    circle(-24, 0, 7, fill="#ffffff", sw=2.5), circle(-25, -2, 1.6, fill=OUT, stroke=None)], "#d8ecff")


def fluff():
    pts = []
    for i in range(18):
        a = math.radians(i * 20)
        r = 24 if i % 2 == 0 else 19
        pts.append(f"{r * math.cos(a):.1f} {r * math.sin(a):.1f}")
    return on_card([path("M " + " L ".join(pts) + " Z", fill=grad("#ffffff", "#d8d0c8"), sw=2.5),
                    path("M -8 -6 Q 0 -12 8 -6 M -10 4 Q 0 -2 10 4", fill="none", stroke="#b8b0aa", sw=2),
                    gloss(-6, -10, 7, 4, "aa")], "#f0e6ff")


def button():
    return on_card([circle(0, 0, 22, fill=grad("#ff9c94", "#c81e2e"), sw=3), circle(0, 0, 15, fill="none", stroke="#a01828", sw=2)] +
                   [circle(x, y, 3, fill="#fff6e6", sw=1.5) for x, y in ((-5, -5), (5, -5), (-5, 5), (5, 5))] +
                   [gloss(-8, -12, 7, 3, "66")], "#ffe6c8")


def pebble():
    return on_card([path("M -24 6 Q -26 -14 -4 -18 Q 22 -20 24 0 Q 24 18 0 18 Q -22 20 -24 6 Z", fill=grad("#d8e0e8", "#8a98a8"), sw=3),
                    gloss(-8, -9, 9, 4, "cc"), path(star(12, -10, 6, 2), fill="#ffffff", stroke=None)], "#e6f4ff")


def leaf():
    return on_card([path("M -22 20 Q -26 -16 20 -22 Q 24 16 -22 20 Z", fill=grad("#ffd890", "#c87a3a"), sw=3),
                    path("M -22 20 L 14 -14 M -6 4 L -10 -6 M 2 -4 L 10 2 M -12 12 L -2 14", fill="none", stroke="#9a5a2a", sw=2),
                    path("M -22 20 L -28 26", fill="none", stroke=OUT, sw=3)], "#fff0d0")


def bottle_cap():
    pts = []
    for i in range(24):
        a = math.radians(i * 15)
        r = 24 if i % 2 == 0 else 21
        pts.append(f"{r * math.cos(a):.1f} {r * math.sin(a):.1f}")
    return on_card([path("M " + " L ".join(pts) + " Z", fill=grad("#ffd84d", "#e8a81e"), sw=2.5),
                    circle(0, 0, 14, fill=grad("#ff8a80", "#e0303e"), sw=2), path(star(0, 0, 8, 3.5), fill="#ffffff", stroke=None)], "#ffe6e6")


def whisker():
    return on_card([path("M -28 14 Q -4 -4 28 -16", fill="none", stroke=OUT, sw=5),
                    path("M -28 14 Q -4 -4 28 -16", fill="none", stroke="#e8eef4", sw=2.5),
                    path(star(18, 6, 6, 2.2), fill="#ffffff", stroke="#b0c0d0", sw=1),
                    path(star(-12, -10, 4, 1.5), fill="#ffffff", stroke="#b0c0d0", sw=1)], "#d8e4f0")


def ribbon():
    return on_card([path("M 0 0 Q -18 -22 -26 -8 Q -28 6 0 0 Z", fill=grad("#ff8a80", "#c81e2e"), sw=2.5),
                    path("M 0 0 Q 18 -22 26 -8 Q 28 6 0 0 Z", fill=grad("#ff8a80", "#c81e2e"), sw=2.5),
                    path("M -2 2 L -12 24 L -6 20 L -2 26 Z", fill="#c81e2e", sw=2), path("M 2 2 L 12 24 L 6 20 L 2 26 Z", fill="#c81e2e", sw=2),
                    circle(0, 0, 6, fill="#e0303e", sw=2.5)], "#ffe6ec")


def marble():
    return on_card([circle(0, 0, 22, fill=grad("#e8f8ff", "#9fd8ff"), sw=3),
                    path("M -12 8 Q -4 -14 12 -4 Q 4 6 -12 8 Z", fill=grad("#ff8fbd", "#a878e8"), stroke=None),
                    path("M -4 14 Q 8 10 14 2", fill="none", stroke="#6fcf6a", sw=3), gloss(-8, -10, 7, 4, "ee")], "#e6f0ff")


def quill(colours=("#ffffff", "#b0c8e0"), card="#e6f4ff"):
    return on_card([path("M -22 26 Q -6 -2 22 -26 Q 18 -4 -2 8 Q -10 16 -22 26 Z", fill=grad(*colours), sw=2.5),
                    path("M -26 30 L 18 -20", fill="none", stroke=OUT, sw=2),
                    path("M 0 4 L 6 12 M 6 -4 L 14 2 M -8 12 L -4 18", fill="none", stroke=darken(colours[1], 0.2), sw=1.5)], card)


def shell():
    return on_card([path("M 0 20 L -24 -2 Q -20 -22 0 -24 Q 20 -22 24 -2 Z", fill=grad("#ffe6f0", "#ffb0cc"), sw=3),
                    path("M 0 20 L -14 -18 M 0 20 L 0 -24 M 0 20 L 14 -18", fill="none", stroke="#e07aa0", sw=2),
                    rect(-8, 18, 16, 6, 3, fill="#ffc4dc", sw=2)], "#e6f8ff")


def pine_cone():
    out = [ellipse(0, 2, 16, 24, fill=grad("#c8884a", "#8a5a2a"), sw=3)]
    for y in (-14, -4, 6, 16):
        out.append(path(f"M -14 {y} Q 0 {y + 8} 14 {y}", fill="none", stroke="#6a4020", sw=2))
    out.append(path("M 0 -22 Q 4 -32 12 -30", fill="none", stroke="#6fcf6a", sw=3))
    return on_card(out, "#f0f6e0")


def moonstone():
    return on_card([path("M 0 -24 L 18 -8 L 12 20 L -12 20 L -18 -8 Z", fill=grad("#f4f0ff", "#b8c0e8"), sw=3),
                    path("M -18 -8 L 18 -8 M 0 -24 L -6 -8 L 0 20 M 0 -24 L 6 -8 L 0 20", fill="none", stroke="#ffffffaa", sw=1.5),
                    circle(6, 2, 5, fill="#fff6c8", stroke=None), circle(8, 0, 4.5, fill="#d8dcf4", stroke=None)], "#2a2a60")


def star_fragment():
    return on_card([path(star(0, 0, 24, 11), fill=grad("#fff6b0", "#ffc83a"), sw=3),
                    path("M -4 -8 L 0 -16", fill="none", stroke="#ffffff", sw=3),
                    path(star(22, -20, 5, 2), fill="#fff6b0", stroke=None), path(star(-22, 18, 4, 1.6), fill="#fff6b0", stroke=None)], "#3a2a60")


def rainbow_thread():
    out = [rect(-14, -22, 28, 6, 2, fill="#c8884a", sw=2.5), rect(-14, 16, 28, 6, 2, fill="#c8884a", sw=2.5)]
    cols = ["#f0505a", "#ff9a3c", "#ffd84d", "#6fcf6a", "#5aa9f0", "#a878e8"]
    for i, c in enumerate(cols):
        out.append(rect(-11, -16 + i * 5.33, 22, 5.4, 0, fill=c, stroke=None))
    out.append(rect(-11, -16, 22, 32, 0, fill="none", sw=2.5))
    out.append(path("M 11 10 Q 24 14 22 26", fill="none", stroke="#a878e8", sw=2.5))
    return on_card(out, "#fff6e6")


def amber():
    return on_card([path("M 0 -24 Q 20 0 18 10 Q 14 24 0 24 Q -14 24 -18 10 Q -20 0 0 -24 Z", fill=grad("#ffe08a", "#e8900c"), sw=3),
                    gloss(-6, 2, 4, 8, "99"), ellipse(4, 12, 4, 2, fill="#c8700c", stroke=None)], "#fff0d0")


def petal(card="#fff0f6"):
    return on_card([path("M 0 22 Q -26 4 -16 -14 Q -8 -24 0 -14 Q 8 -24 16 -14 Q 26 4 0 22 Z", fill=grad("#ffe0ec", "#ff8fbd"), sw=3),
                    path("M 0 18 L 0 -8", fill="none", stroke="#ff6aa0", sw=2)], card)


def pearl():
    return on_card([path("M -26 2 Q -24 -26 0 -28 Q 24 -26 26 2 Z", fill=grad("#e8f4ff", "#9fc8f0"), sw=2.5),
                    path("M -14 -2 L -8 -22 M 0 -2 L 0 -26 M 14 -2 L 8 -22", fill="none", stroke="#7aa8d8", sw=1.8),
                    path("M -28 6 Q 0 28 28 6 Q 0 12 -28 6 Z", fill=grad("#b0dcff", "#5aa9f0"), sw=2.5),
                    circle(0, 4, 10, fill=grad("#ffffff", "#e0d8f0"), sw=2.5), gloss(-3, 1, 4, 2.5, "ff")], "#e6f4ff")


def paw_print(fill=grad("#fff0a0", "#e8a81e")):
    return on_card([ellipse(0, 8, 14, 12, fill=fill, sw=3)] +
                   [ellipse(x, y, 5.5, 7, fill=fill, sw=2.5) for x, y in ((-16, -8), (-6, -18), (6, -18), (16, -8))] +
                   [path(star(20, 18, 4, 1.6), fill="#ffffff", stroke=None)], "#fff6d0")


def bell(body=grad("#ffffff", "#b0dcff"), card="#e6f4ff", collar=None):
    out = []
    if collar:
        out.append(path("M -30 -14 Q 0 2 30 -14", fill="none", stroke=OUT, sw=9))
        out.append(path("M -30 -14 Q 0 2 30 -14", fill="none", stroke=collar, sw=6))
    out += [path("M -18 14 Q -18 -16 0 -18 Q 18 -16 18 14 L 22 18 L -22 18 Z", fill=body, sw=3),
            circle(0, -20, 4, fill="none", sw=2.5), circle(0, 20, 5, fill="#e8b400", sw=2),
            path("M -18 6 L 18 6", fill="none", stroke="#ffffff99", sw=2), gloss(-8, -6, 4, 8, "aa")]
    return on_card(out, card)


def comet():
    return on_card([path("M 12 -12 Q -10 -4 -26 20 Q -4 0 16 -4 Z", fill="#c79cf0aa", stroke=None),
                    path("M 10 -16 Q -16 -14 -24 6 Q -6 -10 12 -10 Z", fill="#9fd8ffaa", stroke=None),
                    path(star(14, -12, 11, 5), fill=grad("#ffffff", "#ffd84d"), sw=2.5)] +
                   [circle(x, y, 1.8, fill="#ffffff", stroke=None) for x, y in ((-12, 10), (-4, -2), (-18, 0), (4, 10))], "#2a2a60")


def charm():
    return on_card([rect(-14, -16, 28, 36, 6, fill=grad("#ff9c94", "#e0303e"), sw=3),
                    path("M -14 -8 L 14 -8", fill="none", stroke="#ffd84d", sw=2.5),
                    path("M 0 -16 Q -6 -26 0 -30 Q 6 -26 0 -16", fill="none", stroke="#ffd84d", sw=2.5)] +
                   [circle(x, y, 4, fill="#6fcf6a", sw=1.5) for x, y in ((-4, 2), (4, 2), (0, -2), (0, 6))] +
                   [path("M 0 6 L 2 14", fill="none", stroke="#2f8f3c", sw=1.5)], "#fff6d0")


COMPONENTS = {
    "D0001": bone, "D0002": fluff, "D0003": button, "D0004": pebble, "D0005": leaf, "D0006": bottle_cap,
    "D0011": whisker, "D0012": ribbon, "D0013": marble, "D0014": quill, "D0015": shell, "D0016": pine_cone,
    "D0021": moonstone, "D0022": star_fragment, "D0023": rainbow_thread, "D0024": amber, "D0025": petal,
    "D0026": pearl, "D0031": paw_print, "D0032": bell,
    "D0033": lambda: quill(("#ffd84d", "#f0505a"), "#ffe6c8"), "D0034": comet,
    "D0041": lambda: bell(grad("#fff0a0", "#e8a81e"), "#fff6d0", collar="#f0505a"), "D9101": charm,
}


def goods_pictures():
    out = {}
    out.update(BLOCKS)
    out.update(FOODS)
    out.update(TOYS)
    out.update(VIDEOS)
    return out
