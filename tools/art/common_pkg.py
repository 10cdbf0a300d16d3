#!/usr/bin/env python3
"""Writes assets/images/ui/Common.pkg: the shared pieces every screen uses (buttons, panels,
the backdrop, page dots, digit clips, coin icons), drawn to docs/art.md.

The package is committed; run this again after changing a colour or a size here:
    python3 tools/art/common_pkg.py > assets/images/ui/Common.pkg
"""

OUTLINE = "#6b4a3a"
CREAM = "#fff6e6"
CREAM_LIGHT = "#fffdf7"
CREAM_EDGE = "#f0dcc0"

BUTTONS = {
    # name: (top, bottom, shadow) for the normal state; "over" is lighter, "down" sits lower.
    "BtnOrange": ("#ffcf70", "#ff9f43", "#d9772b"),
    "BtnGreen": ("#a8e6a1", "#5cc28a", "#3e9a68"),
    "BtnBlue": ("#9fd8ff", "#5aa9e6", "#3b82c0"),
    "BtnGrey": ("#efe6da", "#cbbcaa", "#9f8f7c"),
}


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (min(255, int(c + (255 - c) * amount)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def button(name, top, bottom, shadow, w=200, h=64):
    x, y, r = -w / 2, -h / 2, h / 2
    states = [("up", top, bottom, 0, True), ("over", lighten(top, 0.25), lighten(bottom, 0.2), 0, True),
              ("down", bottom, top, 4, False)]
    out = [f'  <symbol name="{name}" frames="3" play="false">']
    for i, (label, _, _, _, _) in enumerate(states, 1):
        out.append(f'    <label frame="{i}" name="{label}"/>')
    for i, (label, t, b, dy, lifted) in enumerate(states, 1):
        if lifted:
            out.append(f'    <shape name="_mcShadow" from="{i}" to="{i}" y="5"><rect x="{x}" y="{y}" w="{w}" h="{h}" '
                       f'r="{r}" fill="{shadow}" stroke="{OUTLINE}" stroke-width="3"/></shape>')
        out.append(f'    <shape name="_mcFace" from="{i}" to="{i}" y="{dy}">'
                   f'<rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="linear(90, {t} 0, {b} 255)" '
                   f'stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<rect x="{x + 14}" y="{y + 6}" w="{w - 28}" h="{h * 0.36:.1f}" r="{h * 0.18:.1f}" fill="#ffffff55"/>'
                   f'</shape>')
    out.append('  </symbol>')
    return "\n".join(out)


def round_button(name, glyph_path, colour):
    states = [("up", colour, 0), ("over", lighten(colour, 0.25), 0), ("down", colour, 3)]
    out = [f'  <symbol name="{name}" frames="3" play="false">']
    for i, (label, _, _) in enumerate(states, 1):
        out.append(f'    <label frame="{i}" name="{label}"/>')
    for i, (label, c, dy) in enumerate(states, 1):
        if dy == 0:
            out.append(f'    <shape from="{i}" to="{i}" y="4"><circle r="28" fill="{lighten(OUTLINE, 0.3)}" '
                       f'stroke="{OUTLINE}" stroke-width="3"/></shape>')
        out.append(f'    <shape name="_mcFace" from="{i}" to="{i}" y="{dy}">'
                   f'<circle r="28" fill="linear(90, {lighten(c, 0.35)} 0, {c} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<ellipse x="-16" y="-23" w="32" h="14" fill="#ffffff66"/>'
                   f'<path d="{glyph_path}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/></shape>')
    out.append('  </symbol>')
    return "\n".join(out)


def panel(name, w, h, ribbon):
    x, y = -w / 2, -h / 2
    out = [f'  <symbol name="{name}">',
           f'    <shape name="_mcShadow" y="8"><rect x="{x}" y="{y}" w="{w}" h="{h}" r="30" fill="#6b4a3a40"/></shape>',
           f'    <shape name="_mcBack"><rect x="{x}" y="{y}" w="{w}" h="{h}" r="30" fill="{CREAM}" '
           f'stroke="{OUTLINE}" stroke-width="4"/>'
           f'<rect x="{x + 14}" y="{y + 14}" w="{w - 28}" h="{h - 28}" r="20" fill="{CREAM_LIGHT}" '
           f'stroke="{CREAM_EDGE}" stroke-width="2.5"/></shape>']
    if ribbon:
        rw = min(320, w * 0.55)
        out.append(f'    <shape name="_mcRibbon" y="{y + 4}">'
                   f'<path d="M {-rw / 2 - 26} 8 L {-rw / 2} -8 L {-rw / 2} 26 Z" fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<path d="M {rw / 2 + 26} 8 L {rw / 2} -8 L {rw / 2} 26 Z" fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<rect x="{-rw / 2}" y="-26" w="{rw}" h="52" r="16" fill="linear(90, #ffa493 0, #ff7a6b 255)" '
                   f'stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<rect x="{-rw / 2 + 12}" y="-20" w="{rw - 24}" h="14" r="7" fill="#ffffff4d"/></shape>')
        out.append(f'    <text name="_txtTitle" font="enCatName" size="26" bold="true" fill="#ffffff" align="center" '
                   f'x="{-rw / 2}" y="{y - 14}" width="{rw}" height="36"></text>')
    out.append('  </symbol>')
    return "\n".join(out)


def digits(name, fill, edge, size=26):
    """Ten frames Num0..Num9: the digit in `fill` ringed by `edge`, drawn from its top left."""
    out = [f'  <symbol name="{name}" frames="10" play="false">']
    for d in range(10):
        out.append(f'    <label frame="{d + 1}" name="Num{d}"/>')
    for d in range(10):
        f = d + 1
        for dx, dy in ((-1.6, 0), (1.6, 0), (0, -1.6), (0, 1.6), (-1.1, -1.1), (1.1, -1.1), (-1.1, 1.1), (1.1, 1.1), (1.2, 2.8)):
            out.append(f'    <text from="{f}" to="{f}" font="Ba93" size="{size}" bold="true" fill="{edge}" align="center" '
                       f'x="{dx}" y="{dy}" width="22" height="{size * 1.3:.0f}">{d}</text>')
        out.append(f'    <text name="_txtDigit" from="{f}" to="{f}" font="Ba93" size="{size}" bold="true" fill="{fill}" '
                   f'align="center" width="22" height="{size * 1.3:.0f}">{d}</text>')
    out.append('  </symbol>')
    return "\n".join(out)


COIN = f'''  <symbol name="McCoinNum">
    <shape name="_mcRim"><circle cx="15" cy="16" r="14" fill="#c98a12"/></shape>
    <shape name="_mcCoin"><circle cx="15" cy="14" r="14" fill="linear(90, #fff0a0 0, #ffd04d 120, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>
      <circle cx="15" cy="14" r="9.5" fill="none" stroke="#e09a16" stroke-width="2"/>
      <ellipse x="11.5" y="13" w="7" h="6" fill="#e09a16"/>
      <ellipse x="9" y="9" w="3.6" h="4.2" fill="#e09a16"/><ellipse x="13.2" y="7.2" w="3.6" h="4.2" fill="#e09a16"/>
      <ellipse x="17.4" y="9" w="3.6" h="4.2" fill="#e09a16"/>
      <path d="M 6 9 Q 9 3 15 2.5" fill="none" stroke="#ffffff" stroke-width="2.2"/></shape>
  </symbol>'''

KCOIN = f'''  <symbol name="McKCoin">
    <shape name="_mcGem"><path d="M 8 4 L 22 4 L 29 12 L 15 28 L 1 12 Z" fill="linear(90, #ffc4ec 0, #ff7bc8 130, #b66af5 255)" stroke="{OUTLINE}" stroke-width="2.5"/>
      <path d="M 1 12 L 29 12 M 8 4 L 11 12 L 15 28 M 22 4 L 19 12 L 15 28" fill="none" stroke="#ffffff99" stroke-width="1.4"/>
      <path d="M 9.5 6.5 L 12 6.5 L 10.5 10 Z" fill="#ffffff"/></shape>
    <shape name="_mcSpark" x="25" y="2"><path d="M 0 -5 Q 1 -1 5 0 Q 1 1 0 5 Q -1 1 -5 0 Q -1 -1 0 -5 Z" fill="#fff7b0" stroke="{OUTLINE}" stroke-width="1.2"/></shape>
  </symbol>'''

PAGE_DOTS = f'''  <symbol name="McPagePoint">
    <shape><circle r="5" fill="#ead7bd" stroke="#b89a80" stroke-width="1.5"/></shape>
  </symbol>
  <symbol name="McPagePointNow">
    <shape><circle r="6.5" fill="linear(90, #ffc36b 0, #ff8f3a 255)" stroke="{OUTLINE}" stroke-width="2"/>
      <circle cx="-2" cy="-2.5" r="1.8" fill="#ffffffaa"/></shape>
  </symbol>'''

BACKDROP = '''  <symbol name="McBlack">
    <shape><rect x="0" y="0" w="1136" h="720" fill="#1e120ca0"/></shape>
  </symbol>'''

CLOSE = "M -9 -13 L 0 -4 L 9 -13 L 13 -9 L 4 0 L 13 9 L 9 13 L 0 4 L -9 13 L -13 9 L -4 0 L -13 -9 Z"
BACK = "M 8 -15 L 12 -11 L 1 0 L 12 11 L 8 15 L -7 0 Z"


def main():
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Generated by tools/art/common_pkg.py; edit that, not this. -->',
             '<package name="Common">']
    for name, (t, b, s) in BUTTONS.items():
        parts.append(button(name, t, b, s))
    parts.append(round_button("BtnRoundClose", CLOSE, "#ff7a6b"))
    parts.append(round_button("BtnRoundBack", BACK, "#5aa9e6"))
    parts.append(panel("PanelLarge", 760, 500, True))
    parts.append(panel("PanelSmall", 520, 320, False))
    parts.append(BACKDROP)
    parts.append(PAGE_DOTS)
    parts.append(digits("NumberCoin", "#ffe27a", OUTLINE))
    parts.append(digits("NumberKCoin", "#ffb8ea", OUTLINE))
    parts.append(digits("NumStrgCoin", "#ffffff", "#8a6450", 22))
    parts.append(COIN)
    parts.append(KCOIN)
    parts.append('</package>')
    print("\n".join(parts))


if __name__ == "__main__":
    main()
