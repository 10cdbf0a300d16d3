"""Small drawing helpers shared by the navigation and shop generators (Python 3 standard library
only): lettering clips per language, three-state buttons, pills, paws and coins in the house style
of docs/art.md."""

OUTLINE = "#6b4a3a"
COCOA = "#4a3728"
CREAM = "#fff6e6"
CREAM_LIGHT = "#fffdf7"
CREAM_EDGE = "#f0dcc0"
LANGS = ["en", "zh_CN", "zh_TW", "ja"]
STATES = ["up", "over", "down"]


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (min(255, int(c + (255 - c) * amount)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def font_for(lang, size):
    return ("enCatName", size) if lang == "en" else ("wqy", size - 2)


def labels(names):
    return [f'    <label frame="{i}" name="{n}"/>' for i, n in enumerate(names, 1)]


def num(v):
    return ("%.1f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def shape(body, name=None, **attrs):
    a = f' name="{name}"' if name else ""
    a += "".join(f' {k}="{num(v) if isinstance(v, float) else v}"' for k, v in attrs.items())
    return f'    <shape{a}>{"".join(body) if isinstance(body, list) else body}</shape>'


def paw(cx, cy, s, fill):
    toes = [(-0.62, -0.78), (-0.21, -1.05), (0.21, -1.05), (0.62, -0.78)]
    parts = [f'<ellipse x="{cx - s * 0.55:.1f}" y="{cy - s * 0.35:.1f}" w="{s * 1.1:.1f}" h="{s * 0.9:.1f}" fill="{fill}"/>']
    for tx, ty in toes:
        parts.append(f'<ellipse x="{cx + tx * s - s * 0.2:.1f}" y="{cy + ty * s - s * 0.24:.1f}" '
                     f'w="{s * 0.4:.1f}" h="{s * 0.48:.1f}" fill="{fill}"/>')
    return "".join(parts)


def star(cx, cy, ro, ri, fill, stroke=OUTLINE, sw=1.6):
    import math
    pts = []
    for i in range(10):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + 36 * i)
        pts.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    return f'<path d="M {" L ".join(pts)} Z" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def text(words, font, size, fill, x, y, w, h, name=None, align="center", bold=True, frame=None, extra=""):
    n = f' name="{name}"' if name else ""
    f = f' from="{frame}" to="{frame}"' if frame else ""
    b = ' bold="true"' if bold else ""
    return (f'    <text{n}{f} font="{font}" size="{size}"{b} fill="{fill}" align="{align}" '
            f'x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{extra}>{words}</text>')


def lettering(name, words, box, size, fill="#ffffff", edge=None, lang=None):
    """A clip with a frame per language (or, for review sheets, only `lang`'s), each with its
    own text centred in `box` (x, y, w, h); `edge` draws a soft outline under the letters."""
    x, y, w, h = box
    langs = [lang] if lang else LANGS
    out = [f'  <symbol name="{name}" frames="{len(langs)}" play="false">', *labels(langs)]
    for i, l in enumerate(langs, 1):
        font, s = font_for(l, size)
        if edge:
            for dx, dy in ((-1.5, 0), (1.5, 0), (0, -1.5), (0, 1.5), (0, 2.5)):
                out.append(text(words[l], font, s, edge, x + dx, y + dy, w, h, frame=i))
        out.append(text(words[l], font, s, fill, x, y, w, h, frame=i))
    out.append('  </symbol>')
    return out


def state_button(name, face, shadow_items, drop=4, extra=None):
    """Three frames up, over, down. `face(state)` gives the face's items for a state ("over" is
    lighter); the shadow shows on up and over; on down the face drops `drop` px. `extra` are
    children present on every frame (labels) that drop with the face."""
    out = [f'  <symbol name="{name}" frames="3" play="false">', *labels(STATES)]
    for i, st in enumerate(STATES, 1):
        if st != "down":
            out.append(shape(shadow_items, "_mcShadow", **{"from": i, "to": i}))
        out.append(shape(face(st), "_mcFace", **{"from": i, "to": i, "y": drop if st == "down" else 0}))
    for child in extra or []:
        # a <use .../> line with its own x, y: add a key that drops it on "down"
        out.append(child.replace('/>', f'><key frame="3" y="{child_y(child) + drop}"/></use>', 1) if 'y="' in child
                   else child.replace('/>', f'><key frame="3" y="{drop}"/></use>', 1))
    out.append('  </symbol>')
    return out


def child_y(line):
    return float(line.split(' y="')[1].split('"')[0])


def pill_button(name, top, bottom, shadow_colour, w, h, label_use=None):
    """A pill about its centre (docs/art.md: pills, 3 px outline, gloss, shadow 5 px below)."""
    x, y, r = -w / 2, -h / 2, h / 2

    def face(st):
        t, b = (lighten(top, 0.25), lighten(bottom, 0.2)) if st == "over" else (top, bottom)
        return (f'<rect x="{num(x)}" y="{num(y)}" w="{w}" h="{h}" r="{num(r)}" fill="linear(90, {t} 0, {b} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<rect x="{num(x + 14)}" y="{num(y + 6)}" w="{w - 28}" h="{h * 0.36:.1f}" r="{h * 0.18:.1f}" fill="#ffffff55"/>')
    sh = f'<rect x="{num(x)}" y="{num(y + 5)}" w="{w}" h="{h}" r="{num(r)}" fill="{shadow_colour}" stroke="{OUTLINE}" stroke-width="3"/>'
    return state_button(name, face, sh, extra=[label_use] if label_use else None)


def ribbon(w, cy=0):
    """A coral title ribbon of width w centred on (0, cy)."""
    hw = w / 2
    return (f'<path d="M {num(-hw - 26)} {cy + 8} L {num(-hw)} {cy - 8} L {num(-hw)} {cy + 26} Z M {num(hw + 26)} {cy + 8} L {num(hw)} {cy - 8} L {num(hw)} {cy + 26} Z" '
            f'fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{num(-hw)}" y="{cy - 26}" w="{w}" h="52" r="16" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{num(-hw + 12)}" y="{cy - 20}" w="{w - 24}" h="12" r="6" fill="#ffffff4d"/>')


def panel(x, y, w, h, prints=()):
    """The cream panel of docs/art.md from its top left, with its shadow and soft paw prints."""
    p = "".join(paw(px, py, s, "#f3dcc0") for px, py, s in prints)
    return (f'<rect x="{x}" y="{y + 8}" w="{w}" h="{h}" r="30" fill="#2a180f55"/>'
            f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="30" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="{x + 14}" y="{y + 14}" w="{w - 28}" h="{h - 28}" r="20" fill="{CREAM_LIGHT}" stroke="{CREAM_EDGE}" stroke-width="2.5"/>{p}')


def round_arrow(name, direction, r=24):
    s = -1 if direction == "left" else 1

    def face(st):
        t = "#ffe0a0" if st == "over" else "#ffcf70"
        return (f'<circle r="{r}" fill="linear(90, {t} 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<ellipse x="-14" y="-20" w="28" h="11" fill="#ffffff66"/>'
                f'<path d="M {-6 * s} -12 L {8 * s} 0 L {-6 * s} 12 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>')
    return state_button(name, face, f'<circle cy="4" r="{r}" fill="#d9772b" stroke="{OUTLINE}" stroke-width="3"/>', drop=3)


def holder(name):
    return [f'  <symbol name="{name}">', '  </symbol>']


def package(name, generator, symbols):
    return "\n".join(['<?xml version="1.0" encoding="UTF-8"?>',
                      f'<!-- Generated by tools/art/{generator}; edit that, not this. -->',
                      f'<package name="{name}">', *symbols, '</package>']) + "\n"
