"""Drawing helpers shared by the shell's generators (settings, tutorial, story, rating, house
advertisements): the palette, lettering per language and a few small cats and props, all in the
hand of the title screen (whose sitting cat is reused as it is)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from title_pkg import cat as sitting_cat, paw, outlined_text  # noqa: E402,F401

OUTLINE = "#6b4a3a"
INK = "#4a3728"
CREAM = "#fff6e6"
CREAM_LIGHT = "#fffdf7"
CREAM_EDGE = "#f0dcc0"
LANGS = ["en", "zh_CN", "zh_TW", "ja"]

# Coats of the small cats: fur, its darker tone, belly.
COATS = {
    "Ginger": ("#ffbe6b", "#f29a45", "#fff3dc"),
    "Grey": ("#c9c4cf", "#9d97a8", "#ffffff"),
    "Cream": ("#fff0d6", "#e8cfa6", "#ffffff"),
    "Black": ("#5a5266", "#3f394a", "#a79fb3"),
}


def font_for(lang, size):
    """Latin lettering in the rounded face; the other scripts a size smaller in the body face."""
    return ("enCatName", size) if lang == "en" else ("wqy", size - 2)


def lang_labels(n=4):
    return [f'    <label frame="{i}" name="{lang}"/>' for i, lang in enumerate(LANGS[:n], 1)]


def lang_text(texts, x, y, w, h, size, fill, name=None, align="center", bold=True, wrap=False):
    """One text per language frame, each in its script's face, all in the same box."""
    out = []
    for i, lang in enumerate(LANGS, 1):
        font, sz = font_for(lang, size)
        attrs = f' name="{name}"' if name else ""
        extra = ' wrap="true" multiline="true"' if wrap else ""
        weight = ' bold="true"' if bold else ""
        out.append(f'    <text{attrs} from="{i}" to="{i}" font="{font}" size="{sz}"{weight} fill="{fill}" align="{align}"{extra} '
                   f'x="{x}" y="{y}" width="{w}" height="{h}">{texts[lang]}</text>')
    return out


def lang_clip(name, texts, size, fill, edge=None, w=200, h=36):
    """A lettering clip of four language frames, centred on its origin."""
    out = [f'  <symbol name="{name}" frames="4" play="false">'] + lang_labels()
    for i, lang in enumerate(LANGS, 1):
        font, sz = font_for(lang, size)
        if edge:
            out += outlined_text(None, texts[lang], font, sz, fill, edge, -w / 2, -h / 2, w, h, frame=i, width=1.8)
        else:
            out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{sz}" bold="true" fill="{fill}" align="center" '
                       f'x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}">{texts[lang]}</text>')
    out.append('  </symbol>')
    return out


def pill_button(name, w, h, top, bottom, shadow, icon="", icon_dx=0):
    """A three-state pill about its centre (up, over, down), with an optional icon drawn in
    every state; the pressed state drops 4 px and loses its shadow."""
    x, y, r = -w / 2, -h / 2, h / 2
    over_top, over_bottom = lighten(top, 0.25), lighten(bottom, 0.2)
    states = [("up", top, bottom, 0), ("over", over_top, over_bottom, 0), ("down", bottom, top, 4)]
    out = [f'  <symbol name="{name}" frames="3" play="false">']
    out += [f'    <label frame="{i}" name="{s[0]}"/>' for i, s in enumerate(states, 1)]
    for i, (_, t, b, dy) in enumerate(states, 1):
        if dy == 0:
            out.append(f'    <shape from="{i}" to="{i}" y="5"><rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="{shadow}" '
                       f'stroke="{OUTLINE}" stroke-width="3"/></shape>')
        out.append(f'    <shape name="_mcFace" from="{i}" to="{i}" y="{dy}"><rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" '
                   f'fill="linear(90, {t} 0, {b} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<rect x="{x + 12}" y="{y + 6}" w="{w - 24}" h="{h * 0.34:.1f}" r="{h * 0.17:.1f}" fill="#ffffff55"/></shape>')
        if icon:
            out.append(f'    <shape from="{i}" to="{i}" x="{icon_dx}" y="{dy}">{icon}</shape>')
    out.append('  </symbol>')
    return out


def round_button(name, radius, top, bottom, shadow, icon):
    states = [("up", top, bottom, 0), ("over", lighten(top, 0.25), lighten(bottom, 0.2), 0), ("down", bottom, top, 3)]
    out = [f'  <symbol name="{name}" frames="3" play="false">']
    out += [f'    <label frame="{i}" name="{s[0]}"/>' for i, s in enumerate(states, 1)]
    for i, (_, t, b, dy) in enumerate(states, 1):
        if dy == 0:
            out.append(f'    <shape from="{i}" to="{i}" y="4"><circle r="{radius}" fill="{shadow}" stroke="{OUTLINE}" '
                       f'stroke-width="3"/></shape>')
        out.append(f'    <shape name="_mcFace" from="{i}" to="{i}" y="{dy}"><circle r="{radius}" fill="linear(90, {t} 0, {b} 255)" '
                   f'stroke="{OUTLINE}" stroke-width="3"/><ellipse x="{-radius * 0.6:.1f}" y="{-radius * 0.82:.1f}" '
                   f'w="{radius * 1.2:.1f}" h="{radius * 0.45:.1f}" fill="#ffffff66"/>{icon}</shape>')
    out.append('  </symbol>')
    return out


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (min(255, int(c + (255 - c) * amount)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def panel(x, y, w, h, ribbon=True):
    """A cream panel with its inset and, optionally, a coral title ribbon along its top."""
    s = [f'<rect x="{x}" y="{y + 8}" w="{w}" h="{h}" r="30" fill="#2a180f40"/>',
         f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="30" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="4"/>']
    if ribbon:
        s.append(f'<rect x="{x + 14}" y="{y + 62}" w="{w - 28}" h="{h - 76}" r="20" fill="{CREAM_LIGHT}" stroke="{CREAM_EDGE}" stroke-width="2.5"/>')
        s.append(f'<rect x="{x + 4}" y="{y + 4}" w="{w - 8}" h="52" r="26" fill="linear(90, #ffb3a5 0, #ff8676 255)"/>')
        s.append(f'<rect x="{x + 24}" y="{y + 10}" w="{w - 48}" h="13" r="6.5" fill="#ffffff4d"/>')
        s.append(paw(x + 40, y + 34, 13, "#ffffff55") + paw(x + w - 40, y + 34, 13, "#ffffff55"))
    else:
        s.append(f'<rect x="{x + 14}" y="{y + 14}" w="{w - 28}" h="{h - 28}" r="20" fill="{CREAM_LIGHT}" stroke="{CREAM_EDGE}" stroke-width="2.5"/>')
    return "".join(s)


def star(cx, cy, r, fill, stroke=OUTLINE, width=2.5):
    import math
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return f'<path d="M {" L ".join(pts)} Z" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'


def heart(cx, cy, s, fill, stroke=OUTLINE, width=2.5):
    return (f'<path d="M {cx} {cy + s * 0.9} C {cx - s * 1.3} {cy} {cx - s * 0.8} {cy - s * 0.9} {cx} {cy - s * 0.35} '
            f'C {cx + s * 0.8} {cy - s * 0.9} {cx + s * 1.3} {cy} {cx} {cy + s * 0.9} Z" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{width}"/>')


def cat_face(cx, cy, r, fur, dark, eyes="open"):
    """A round cat head, front on, radius r."""
    s = [f'<path d="M {cx - r * 0.85} {cy - r * 0.3} L {cx - r * 0.9} {cy - r * 1.25} L {cx - r * 0.2} {cy - r * 0.85} Z" '
         f'fill="{fur}" stroke="{OUTLINE}" stroke-width="2.5"/>',
         f'<path d="M {cx + r * 0.85} {cy - r * 0.3} L {cx + r * 0.9} {cy - r * 1.25} L {cx + r * 0.2} {cy - r * 0.85} Z" '
         f'fill="{fur}" stroke="{OUTLINE}" stroke-width="2.5"/>',
         f'<ellipse x="{cx - r}" y="{cy - r * 0.9}" w="{2 * r}" h="{1.75 * r:.1f}" fill="linear(90, {fur} 0, {dark} 255)" '
         f'stroke="{OUTLINE}" stroke-width="2.5"/>']
    for ex in (-0.4, 0.4):
        if eyes == "open":
            s.append(f'<circle cx="{cx + ex * r:.1f}" cy="{cy - r * 0.05:.1f}" r="{r * 0.14:.1f}" fill="{OUTLINE}"/>')
            s.append(f'<circle cx="{cx + ex * r - r * 0.05:.1f}" cy="{cy - r * 0.1:.1f}" r="{r * 0.05:.1f}" fill="#ffffff"/>')
        else:
            s.append(f'<path d="M {cx + ex * r - r * 0.17:.1f} {cy:.1f} Q {cx + ex * r:.1f} {cy - r * 0.2:.1f} '
                     f'{cx + ex * r + r * 0.17:.1f} {cy:.1f}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
    s.append(f'<path d="M {cx - r * 0.1:.1f} {cy + r * 0.22:.1f} L {cx + r * 0.1:.1f} {cy + r * 0.22:.1f} L {cx} {cy + r * 0.34:.1f} Z" '
             f'fill="#ff8a8a"/>')
    s.append(f'<ellipse x="{cx - r * 0.8:.1f}" y="{cy + r * 0.2:.1f}" w="{r * 0.3:.1f}" h="{r * 0.16:.1f}" fill="#ff9f9f88"/>'
             f'<ellipse x="{cx + r * 0.5:.1f}" y="{cy + r * 0.2:.1f}" w="{r * 0.3:.1f}" h="{r * 0.16:.1f}" fill="#ff9f9f88"/>')
    return "".join(s)


def house(x, y, wall, roof, w=110, h=80):
    """A cottage standing on (x, y), the middle of its foot, its window lit."""
    left = x - w / 2
    return (f'<rect x="{left}" y="{y - h}" w="{w}" h="{h}" r="8" fill="{wall}" '
            f'stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M {left - 14} {y - h + 10} L {x} {y - h - 48} L {left + w + 14} {y - h + 10} Z" '
            f'fill="{roof}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="{left + w * 0.32:.1f}" cy="{y - h * 0.58:.1f}" r="{w * 0.12:.1f}" fill="#ffe08a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<rect x="{left + w * 0.6:.1f}" y="{y - h * 0.62:.1f}" w="{w * 0.25:.1f}" h="{h * 0.62:.1f}" r="8" fill="#c9835f" '
            f'stroke="{OUTLINE}" stroke-width="2.5"/>')
