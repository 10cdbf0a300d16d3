"""Small drawing helpers that write package shape items in the house style (docs/art.md): one
cocoa outline, light-above gradients, a white gloss on raised pieces."""

OUT = "#6b4a3a"


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def grad(top, bottom, mid=None):
    if mid:
        return f"linear(90, {top} 0, {mid} 128, {bottom} 255)"
    return f"linear(90, {top} 0, {bottom} 255)"


def _paint(fill, stroke, sw):
    out = f' fill="{fill}"'
    if stroke:
        out += f' stroke="{stroke}" stroke-width="{f(sw)}"'
    return out


def rect(x, y, w, h, r=0, fill="none", stroke=OUT, sw=3):
    return f'<rect x="{f(x)}" y="{f(y)}" w="{f(w)}" h="{f(h)}" r="{f(r)}"{_paint(fill, stroke, sw)}/>'


def circle(cx, cy, r, fill="none", stroke=OUT, sw=3):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{_paint(fill, stroke, sw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=OUT, sw=3):
    return f'<ellipse x="{f(cx - rx)}" y="{f(cy - ry)}" w="{f(rx * 2)}" h="{f(ry * 2)}"{_paint(fill, stroke, sw)}/>'


def path(d, fill="none", stroke=OUT, sw=3):
    return f'<path d="{d}"{_paint(fill, stroke, sw)}/>'


def shape(items, name=None, x=0, y=0, rotation=0, scale=None):
    attrs = ""
    if name:
        attrs += f' name="{name}"'
    if x:
        attrs += f' x="{f(x)}"'
    if y:
        attrs += f' y="{f(y)}"'
    if rotation:
        attrs += f' rotation="{f(rotation)}"'
    if scale:
        attrs += f' scale="{f(scale)}"'
    return f"<shape{attrs}>" + "".join(items) + "</shape>"


def symbol(name, children, frames=None, play=None):
    attrs = ""
    if frames:
        attrs += f' frames="{frames}"'
    if play is not None:
        attrs += f' play="{"true" if play else "false"}"'
    return f'  <symbol name="{name}"{attrs}>\n    ' + "\n    ".join(children) + "\n  </symbol>"


def use(name, sym, x=0, y=0, scale=None, external=False):
    s = f'<use name="{name}" symbol="{sym}"'
    if x:
        s += f' x="{f(x)}"'
    if y:
        s += f' y="{f(y)}"'
    if scale:
        s += f' scale="{f(scale)}"'
    if external:
        s += ' external="true"'
    return s + "/>"


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (min(255, int(c + (255 - c) * amount)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def darken(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (max(0, int(c * (1 - amount))) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def star(cx, cy, ro, ri, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"


def gloss(cx, cy, rx, ry, alpha="55"):
    return ellipse(cx, cy, rx, ry, fill="#ffffff" + alpha, stroke=None)


def shadow(w=70, y=40):
    """The soft ground shadow under a picture, in the outline's own tone."""
    return shape([ellipse(0, y, w / 2, w / 9, fill="#6b4a3a33", stroke=None)], name="_mcShadow")
