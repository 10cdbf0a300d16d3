"""The drawing helpers of every screen generator (care_pkg.py, collection_pkg.py, friends_pkg.py,
nav_pkg.py, shop_pkg.py and the review sheets; Python 3 standard library only): the house
outline and colours, lettering per language, panels, ribbons, pills, stars and three-state
buttons, all to docs/art.md.

Two families share the module. The symbol helpers (shape, text, lettering, ribbon, panel,
pill_button, star) write attributes as given. The flat helpers the bar and the shop were drawn
with (numbered_shape, text_run, boxed_lettering, ribbon_items, panel_items, state_pill,
star_of_radii, state_button, round_arrow) write whole floats without their ".0" and round other
floats to one decimal; their packages depend on that to the byte."""
import math

OUTLINE = "#6b4a3a"
INK = "#4a3728"          # text on cream
COCOA = INK
CREAM = "#fff6e6"
CREAM_LIGHT = "#fffdf7"
CREAM_EDGE = "#f0dcc0"
LANGS = ["en", "zh_CN", "zh_TW", "ja"]
STATES = ["up", "over", "down"]
STAR_GOLD = ("#fff0a0", "#ffd04d", "#f0a81e")
# Where a pop-up's title ribbon is centred: left of the coin bar, which covers the top edge of
# the design area from x 590 on.
TITLE_X = 340


def font_for(lang, size):
    """Latin lettering in the rounded face; the other scripts a size smaller in the body face."""
    return ("enCatName", size) if lang == "en" else ("wqy", size - 2)


def labels(names):
    return [f'    <label frame="{i}" name="{n}"/>' for i, n in enumerate(names, 1)]


def attrs(**kw):
    return "".join(f' {k.rstrip("_")}="{v}"' for k, v in kw.items() if v is not None)


def shape(items, name=None, **kw):
    a = f' name="{name}"' if name else ""
    body = "".join(items) if isinstance(items, list) else items
    return f'    <shape{a}{attrs(**kw)}>{body}</shape>'


def keyed(line, keys):
    """Puts <key> elements (each a dict) into a one-line child, just before its closing tag."""
    k = "".join(f'<key tween="true"{attrs(**d)}/>' for d in keys)
    end = line.rindex("</")
    return line[:end] + k + line[end:]


def use(symbol, name=None, external=False, **kw):
    a = f' name="{name}"' if name else ""
    e = ' external="true"' if external else ""
    return f'    <use{a} symbol="{symbol}"{e}{attrs(**kw)}/>'


def text(name, x, y, w, h, size, font="wqy", fill=INK, align="left", content="", **kw):
    a = f' name="{name}"' if name else ""
    return (f'    <text{a} font="{font}" size="{size}" fill="{fill}" align="{align}" '
            f'x="{x}" y="{y}" width="{w}" height="{h}"{attrs(**kw)}>{content}</text>')


def holder(name):
    """An empty symbol a screen puts pictures into."""
    return [f'  <symbol name="{name}">', '  </symbol>']


def star_path(x, y, r, inner=0.45, points=5, rot=-90):
    pts = []
    for k in range(points * 2):
        a = math.radians(rot + k * 180 / points)
        rr = r if k % 2 == 0 else r * inner
        pts.append(f"{x + rr * math.cos(a):.1f} {y + rr * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def star(x, y, r, fill=None, stroke=OUTLINE, width=2.5):
    fill = fill or f"linear(90, {STAR_GOLD[0]} 0, {STAR_GOLD[1]} 130, {STAR_GOLD[2]} 255)"
    return f'<path d="{star_path(x, y, r)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'


def heart(x, y, s, fill, stroke=OUTLINE, width=2):
    return (f'<path d="M {x} {y + s} C {x - s * 2} {y - s * 0.2} {x - s * 0.9} {y - s * 1.6} {x} {y - s * 0.5} '
            f'C {x + s * 0.9} {y - s * 1.6} {x + s * 2} {y - s * 0.2} {x} {y + s} Z" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{width}"/>')


def sparkle(x, y, r, fill="#fff6c8"):
    return (f'<path d="M {x} {y - r} Q {x + r * 0.18} {y - r * 0.18} {x + r} {y} Q {x + r * 0.18} {y + r * 0.18} {x} {y + r} '
            f'Q {x - r * 0.18} {y + r * 0.18} {x - r} {y} Q {x - r * 0.18} {y - r * 0.18} {x} {y - r} Z" fill="{fill}"/>')


def paw(cx, cy, s, fill):
    toes = [(-0.62, -0.78), (-0.21, -1.05), (0.21, -1.05), (0.62, -0.78)]
    parts = [f'<ellipse x="{cx - s * 0.55:.1f}" y="{cy - s * 0.35:.1f}" w="{s * 1.1:.1f}" h="{s * 0.9:.1f}" fill="{fill}"/>']
    for tx, ty in toes:
        parts.append(f'<ellipse x="{cx + tx * s - s * 0.2:.1f}" y="{cy + ty * s - s * 0.24:.1f}" '
                     f'w="{s * 0.4:.1f}" h="{s * 0.48:.1f}" fill="{fill}"/>')
    return "".join(parts)


def panel(x, y, w, h, name="_mcBack", prints=()):
    """The cream panel of a pop-up, in design-area coordinates, with its shadow."""
    pw = "".join(paw(px, py, s, "#f3dcc0") for px, py, s in prints)
    return [shape(f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="30" fill="#2a180f55"/>', "_mcShadow", y=8),
            shape(f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="30" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="4"/>'
                  f'<rect x="{x + 14}" y="{y + 14}" w="{w - 28}" h="{h - 28}" r="20" fill="#fffdf7" stroke="#f0dcc0" stroke-width="2.5"/>{pw}', name)]


def inset(x, y, w, h, fill="#f6e8d2", edge="#e6cfae", r=20):
    return f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="{fill}" stroke="{edge}" stroke-width="3"/>'


def ribbon(name, words, width=320, top="#ffa493", bottom="#ff7a6b", tail="#e0614f", size=28):
    """A title ribbon drawn about the middle of its band, one frame per language."""
    hw = width / 2
    out = [f'  <symbol name="{name}" frames="4" play="false">', *labels(LANGS),
           shape(f'<path d="M {-hw - 26} 8 L {-hw} -8 L {-hw} 26 Z M {hw + 26} 8 L {hw} -8 L {hw} 26 Z" fill="{tail}" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="{-hw}" y="-26" w="{width}" h="52" r="16" fill="linear(90, {top} 0, {bottom} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="{-hw + 14}" y="-20" w="{width - 28}" h="12" r="6" fill="#ffffff4d"/>')]
    for i, lang in enumerate(LANGS, 1):
        font, sz = font_for(lang, size)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{sz}" bold="true" fill="#ffffff" align="center" '
                   f'x="{-hw + 20}" y="-19" width="{width - 40}" height="38">{words[lang]}</text>')
    out.append('  </symbol>')
    return out


def lettering(name, words, w, h, size, fill="#ffffff", bold=True):
    """Lettering alone, one frame per language, centred in a w x h box about the origin."""
    out = [f'  <symbol name="{name}" frames="4" play="false">', *labels(LANGS)]
    for i, lang in enumerate(LANGS, 1):
        font, sz = font_for(lang, size)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{sz}" bold="{str(bold).lower()}" fill="{fill}" align="center" '
                   f'x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}">{words[lang]}</text>')
    out.append('  </symbol>')
    return out


PILLS = {"orange": ("#ffcf70", "#ff9f43", "#d9772b"), "green": ("#a8e6a1", "#5cc28a", "#3e9a68"),
         "blue": ("#9fd8ff", "#5aa9e6", "#3b82c0"), "coral": ("#ffa493", "#ff7a6b", "#d95a4c"),
         "grey": ("#efe6da", "#cbbcaa", "#9f8f7c")}


def pill_button(name, words, colour, w=200, h=64, icon=None, size=26):
    """A pill button drawn about its centre whose label has a frame per language; `icon`
    (drawn items) sits at its left end, otherwise a soft paw print does."""
    top, bottom, dark = PILLS[colour]
    x, y, r = -w / 2, -h / 2, h / 2
    out = [f'  <symbol name="{name}" frames="4" play="false">', *labels(LANGS),
           shape(f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="{dark}" stroke="{OUTLINE}" stroke-width="3"/>', "_mcShadow", y=5),
           shape(f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="linear(90, {top} 0, {bottom} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="{x + 14}" y="{y + 6}" w="{w - 28}" h="{h * 0.36:.1f}" r="{h * 0.18:.1f}" fill="#ffffff55"/>'
                 + (icon if icon else paw(x + 34, 6, 12, "#ffffff88")), "_mcFace")]
    for i, lang in enumerate(LANGS, 1):
        font, sz = font_for(lang, size)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{sz}" bold="true" fill="#ffffff" align="center" '
                   f'x="{x + 52}" y="{-sz * 0.68:.1f}" width="{w - 70}" height="{sz * 1.4:.0f}">{words[lang]}</text>')
    out.append('  </symbol>')
    return out


def arrow_button(name, direction, r=24):
    s = -1 if direction == "left" else 1
    return [f'  <symbol name="{name}">',
            shape(f'<circle r="{r}" fill="#d9772b" stroke="{OUTLINE}" stroke-width="3"/>', y=4),
            shape(f'<circle r="{r}" fill="linear(90, #ffcf70 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<ellipse x="{-r * 0.58:.1f}" y="{-r * 0.83:.1f}" w="{r * 1.16:.1f}" h="{r * 0.46:.1f}" fill="#ffffff66"/>'
                  f'<path d="M {-6 * s} -12 L {8 * s} 0 L {-6 * s} 12 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>', "_mcFace"),
            '  </symbol>']


def stars_row(name, n, r=11, gap=25):
    """n gold stars in a row centred on the origin (a kind's rating)."""
    x0 = -(n - 1) * gap / 2
    return [f'  <symbol name="{name}">',
            shape("".join(star(x0 + k * gap, 0, r, width=2) for k in range(n))),
            '  </symbol>']


def package(name, generator, symbols):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<!-- Generated by {generator}; edit that, not this. -->',
             f'<package name="{name}">', *symbols, '</package>']
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- the flat helpers

def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (min(255, int(c + (255 - c) * amount)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def num(v):
    return ("%.1f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def numbered_shape(body, name=None, **attrs):
    a = f' name="{name}"' if name else ""
    a += "".join(f' {k}="{num(v) if isinstance(v, float) else v}"' for k, v in attrs.items())
    return f'    <shape{a}>{"".join(body) if isinstance(body, list) else body}</shape>'


def star_of_radii(cx, cy, ro, ri, fill, stroke=OUTLINE, sw=1.6):
    pts = []
    for i in range(10):
        r = ro if i % 2 == 0 else ri
        a = math.radians(-90 + 36 * i)
        pts.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    return f'<path d="M {" L ".join(pts)} Z" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def text_run(words, font, size, fill, x, y, w, h, name=None, align="center", bold=True, frame=None, extra=""):
    n = f' name="{name}"' if name else ""
    f = f' from="{frame}" to="{frame}"' if frame else ""
    b = ' bold="true"' if bold else ""
    return (f'    <text{n}{f} font="{font}" size="{size}"{b} fill="{fill}" align="{align}" '
            f'x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{extra}>{words}</text>')


def boxed_lettering(name, words, box, size, fill="#ffffff", edge=None, lang=None):
    """A clip with a frame per language (or, for review sheets, only `lang`'s), each with its
    own text centred in `box` (x, y, w, h); `edge` draws a soft outline under the letters."""
    x, y, w, h = box
    langs = [lang] if lang else LANGS
    out = [f'  <symbol name="{name}" frames="{len(langs)}" play="false">', *labels(langs)]
    for i, l in enumerate(langs, 1):
        font, s = font_for(l, size)
        if edge:
            for dx, dy in ((-1.5, 0), (1.5, 0), (0, -1.5), (0, 1.5), (0, 2.5)):
                out.append(text_run(words[l], font, s, edge, x + dx, y + dy, w, h, frame=i))
        out.append(text_run(words[l], font, s, fill, x, y, w, h, frame=i))
    out.append('  </symbol>')
    return out


def state_button(name, face, shadow_items, drop=4, extra=None):
    """Three frames up, over, down. `face(state)` gives the face's items for a state ("over" is
    lighter); the shadow shows on up and over; on down the face drops `drop` px. `extra` are
    children present on every frame (labels) that drop with the face."""
    out = [f'  <symbol name="{name}" frames="3" play="false">', *labels(STATES)]
    for i, st in enumerate(STATES, 1):
        if st != "down":
            out.append(numbered_shape(shadow_items, "_mcShadow", **{"from": i, "to": i}))
        out.append(numbered_shape(face(st), "_mcFace", **{"from": i, "to": i, "y": drop if st == "down" else 0}))
    for child in extra or []:
        # a <use .../> line with its own x, y: add a key that drops it on "down"
        out.append(child.replace('/>', f'><key frame="3" y="{child_y(child) + drop}"/></use>', 1) if 'y="' in child
                   else child.replace('/>', f'><key frame="3" y="{drop}"/></use>', 1))
    out.append('  </symbol>')
    return out


def child_y(line):
    return float(line.split(' y="')[1].split('"')[0])


def state_pill(name, top, bottom, shadow_colour, w, h, label_use=None):
    """A pill about its centre (docs/art.md: pills, 3 px outline, gloss, shadow 5 px below)."""
    x, y, r = -w / 2, -h / 2, h / 2

    def face(st):
        t, b = (lighten(top, 0.25), lighten(bottom, 0.2)) if st == "over" else (top, bottom)
        return (f'<rect x="{num(x)}" y="{num(y)}" w="{w}" h="{h}" r="{num(r)}" fill="linear(90, {t} 0, {b} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<rect x="{num(x + 14)}" y="{num(y + 6)}" w="{w - 28}" h="{h * 0.36:.1f}" r="{h * 0.18:.1f}" fill="#ffffff55"/>')
    sh = f'<rect x="{num(x)}" y="{num(y + 5)}" w="{w}" h="{h}" r="{num(r)}" fill="{shadow_colour}" stroke="{OUTLINE}" stroke-width="3"/>'
    return state_button(name, face, sh, extra=[label_use] if label_use else None)


def ribbon_items(w, cy=0):
    """A coral title ribbon of width w centred on (0, cy)."""
    hw = w / 2
    return (f'<path d="M {num(-hw - 26)} {cy + 8} L {num(-hw)} {cy - 8} L {num(-hw)} {cy + 26} Z M {num(hw + 26)} {cy + 8} L {num(hw)} {cy - 8} L {num(hw)} {cy + 26} Z" '
            f'fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{num(-hw)}" y="{cy - 26}" w="{w}" h="52" r="16" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{num(-hw + 12)}" y="{cy - 20}" w="{w - 24}" h="12" r="6" fill="#ffffff4d"/>')


def panel_items(x, y, w, h, prints=()):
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
