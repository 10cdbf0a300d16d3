#!/usr/bin/env python3
"""Writes assets/images/ui/Title.pkg: the title screen (a warm hillside at dusk with two cats,
the logo, the bobbing start button, the settings button) and the account panel, drawn to
docs/art.md. Lettering that depends on the language has four frames: en, zh_CN, zh_TW, ja.
    python3 tools/art/title_pkg.py > assets/images/ui/Title.pkg
"""

OUTLINE = "#6b4a3a"
LANGS = ["en", "zh_CN", "zh_TW", "ja"]
W, H = 1136, 720

START = {"en": "START", "zh_CN": "开始游戏", "zh_TW": "開始遊戲", "ja": "スタート"}
OPTION = {"en": "Settings", "zh_CN": "设置", "zh_TW": "設定", "ja": "せってい"}
SLOGAN = {"en": "a little town of cats", "zh_CN": "猫咪小镇的日常", "zh_TW": "貓咪小鎮的日常", "ja": "ねこたちの ちいさな まち"}


def font_for(lang, size):
    """Latin lettering in the rounded face; the other scripts one size smaller in the body face."""
    return ('enCatName', size) if lang == "en" else ('wqy', size - 2)


def outlined_text(name, text, font, size, fill, edge, x, y, w, h, frame=None, width=2.4):
    """A text with a ring of the edge colour drawn under it, for lettering on a busy picture."""
    span = f' from="{frame}" to="{frame}"' if frame else ""
    out = []
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1), (-0.7, -0.7), (0.7, -0.7), (-0.7, 0.7), (0.7, 0.7), (0, 1.6)):
        out.append(f'    <text{span} font="{font}" size="{size}" bold="true" fill="{edge}" align="center" '
                   f'x="{x + dx * width:.1f}" y="{y + dy * width:.1f}" width="{w}" height="{h}">{text}</text>')
    name_attr = f' name="{name}"' if name else ""
    out.append(f'    <text{name_attr}{span} font="{font}" size="{size}" bold="true" fill="{fill}" align="center" '
               f'x="{x}" y="{y}" width="{w}" height="{h}">{text}</text>')
    return out


def paw(cx, cy, s, fill):
    toes = [(-0.62, -0.78), (-0.21, -1.05), (0.21, -1.05), (0.62, -0.78)]
    parts = [f'<ellipse x="{cx - s * 0.55:.1f}" y="{cy - s * 0.35:.1f}" w="{s * 1.1:.1f}" h="{s * 0.9:.1f}" fill="{fill}"/>']
    for tx, ty in toes:
        parts.append(f'<ellipse x="{cx + tx * s - s * 0.2:.1f}" y="{cy + ty * s - s * 0.24:.1f}" '
                     f'w="{s * 0.4:.1f}" h="{s * 0.48:.1f}" fill="{fill}"/>')
    return "".join(parts)


def scenery():
    out = []
    # Evening sky, light above.
    out.append(f'    <shape name="_mcSky"><rect x="0" y="0" w="{W}" h="{H}" '
               f'fill="linear(90, #ffe3b8 0, #ffd0a6 110, #ffc4a8 200, #f9b8a8 255)"/></shape>')
    # The low sun and its glow.
    out.append('    <shape name="_mcSun"><circle cx="300" cy="330" r="150" fill="#fff1c855"/>'
               '<circle cx="300" cy="330" r="104" fill="#fff3cf88"/>'
               f'<circle cx="300" cy="330" r="70" fill="linear(90, #fff8dc 0, #ffe08a 255)" stroke="#f7c56a" stroke-width="3"/></shape>')
    # Soft clouds.
    for cx, cy, s in ((340, 110, 0.9), (990, 110, 0.8), (900, 260, 0.55)):
        out.append(f'    <shape name="_mcCloud" x="{cx}" y="{cy}" scale="{s}">'
                   f'<ellipse x="-90" y="-20" w="180" h="56" fill="#fffaf0" stroke="#f3d3b8" stroke-width="3"/>'
                   f'<circle cx="-30" cy="-24" r="34" fill="#fffaf0"/><circle cx="26" cy="-30" r="40" fill="#fffaf0"/>'
                   f'<ellipse x="-86" y="-18" w="172" h="50" fill="#fffaf0"/>'
                   f'<ellipse x="-60" y="-44" w="70" h="16" fill="#ffffff"/></shape>')
    # Far hills, then near hills, each the darker tone below.
    out.append('    <shape name="_mcHillsFar"><path d="M 0 470 Q 180 380 380 440 Q 560 490 760 410 Q 960 340 1136 420 '
               'L 1136 720 L 0 720 Z" fill="linear(90, #c9e6a6 0, #a9d68e 255)" stroke="#8bb872" stroke-width="3"/></shape>')
    # A cottage on the far hill, the window lit.
    out.append('    <shape name="_mcHouse" x="760" y="318">'
               f'<rect x="0" y="30" w="110" h="80" r="8" fill="linear(90, #fff6e6 0, #f3dcc0 255)" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<path d="M -14 40 L 55 -16 L 124 40 Z" fill="linear(90, #ff9f7a 0, #e96f55 255)" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<rect x="76" y="-8" w="16" h="30" fill="#d98a6a" stroke="{OUTLINE}" stroke-width="2.5"/>'
               f'<circle cx="36" cy="64" r="14" fill="#ffe08a" stroke="{OUTLINE}" stroke-width="2.5"/>'
               f'<path d="M 22 64 L 50 64 M 36 50 L 36 78" stroke="{OUTLINE}" stroke-width="2"/>'
               f'<rect x="66" y="60" w="28" h="50" r="10" fill="#c9835f" stroke="{OUTLINE}" stroke-width="2.5"/>'
               f'<circle cx="88" cy="86" r="2.5" fill="{OUTLINE}"/></shape>')
    out.append('    <shape name="_mcHillsNear"><path d="M 0 560 Q 240 480 520 540 Q 760 590 960 520 Q 1060 490 1136 510 '
               'L 1136 720 L 0 720 Z" fill="linear(90, #9fd37f 0, #78bd67 255)" stroke="#5f9f55" stroke-width="3"/></shape>')
    # Little flowers in the grass.
    flowers = []
    for x, y, c in ((120, 600, "#ffb3c8"), (200, 640, "#fff0a0"), (470, 600, "#ffffff"), (660, 630, "#ffb3c8"),
                    (980, 600, "#fff0a0"), (1060, 650, "#ffffff"), (860, 660, "#ffb3c8"), (330, 670, "#fff0a0")):
        petals = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="5" fill="{c}" stroke="{OUTLINE}" stroke-width="1.5"/>'
                         for dx, dy in ((0, -6), (6, 0), (0, 6), (-6, 0)))
        flowers.append(petals + f'<circle cx="{x}" cy="{y}" r="3.5" fill="#ffcf70"/>')
    out.append(f'    <shape name="_mcFlowers">{"".join(flowers)}</shape>')
    # Paw prints walking up the hill.
    prints = "".join(paw(x, y, 10, "#6aa85a66") for x, y in ((560, 700), (600, 676), (650, 690), (690, 664)))
    out.append(f'    <shape name="_mcPrints">{prints}</shape>')
    return out


def cat(name, x, y, fur, dark, belly, scale=1.0, flip=False, eyes="open"):
    """A cat sitting, facing us, its feet at (x, y)."""
    sx = -scale if flip else scale
    s = []
    # Tail curling round the side.
    s.append(f'<path d="M 52 -20 Q 110 -30 96 -90 Q 90 -118 70 -110" fill="none" stroke="{OUTLINE}" stroke-width="20" />')
    s.append(f'<path d="M 52 -20 Q 110 -30 96 -90 Q 90 -118 70 -110" fill="none" stroke="{fur}" stroke-width="14" />')
    # Body and belly.
    s.append(f'<ellipse x="-62" y="-120" w="124" h="124" fill="linear(90, {fur} 0, {dark} 255)" stroke="{OUTLINE}" stroke-width="3.5"/>')
    s.append(f'<ellipse x="-34" y="-92" w="68" h="84" fill="{belly}"/>')
    # Front paws.
    s.append(f'<ellipse x="-40" y="-18" w="34" h="22" fill="{belly}" stroke="{OUTLINE}" stroke-width="3"/>')
    s.append(f'<ellipse x="6" y="-18" w="34" h="22" fill="{belly}" stroke="{OUTLINE}" stroke-width="3"/>')
    # Ears.
    s.append(f'<path d="M -58 -168 L -62 -232 L -14 -196 Z" fill="{fur}" stroke="{OUTLINE}" stroke-width="3.5"/>')
    s.append(f'<path d="M 58 -168 L 62 -232 L 14 -196 Z" fill="{fur}" stroke="{OUTLINE}" stroke-width="3.5"/>')
    s.append('<path d="M -50 -180 L -53 -218 L -24 -196 Z" fill="#ffb3b3"/>')
    s.append('<path d="M 50 -180 L 53 -218 L 24 -196 Z" fill="#ffb3b3"/>')
    # Head.
    s.append(f'<ellipse x="-72" y="-214" w="144" h="118" fill="linear(90, {fur} 0, {dark} 255)" stroke="{OUTLINE}" stroke-width="3.5"/>')
    s.append(f'<ellipse x="-40" y="-150" w="80" h="50" fill="{belly}"/>')
    # Forehead stripes.
    s.append(f'<path d="M -14 -212 L -10 -190 M 0 -214 L 0 -188 M 14 -212 L 10 -190" stroke="{dark}" stroke-width="5"/>')
    # Eyes.
    if eyes == "open":
        for ex in (-30, 30):
            s.append(f'<ellipse x="{ex - 11}" y="-170" w="22" h="26" fill="{OUTLINE}"/>')
            s.append(f'<circle cx="{ex - 4}" cy="-162" r="5" fill="#ffffff"/>')
            s.append(f'<circle cx="{ex + 4}" cy="-152" r="2.2" fill="#ffffff"/>')
    else:
        for ex in (-30, 30):
            s.append(f'<path d="M {ex - 13} -156 Q {ex} -170 {ex + 13} -156" fill="none" stroke="{OUTLINE}" stroke-width="4"/>')
    # Blush, nose, mouth, whiskers.
    s.append('<ellipse x="-58" y="-142" w="22" h="12" fill="#ff9f9f88"/><ellipse x="36" y="-142" w="22" h="12" fill="#ff9f9f88"/>')
    s.append(f'<path d="M -7 -140 L 7 -140 L 0 -132 Z" fill="#ff8a8a" stroke="{OUTLINE}" stroke-width="2"/>')
    s.append(f'<path d="M -12 -126 Q -6 -120 0 -128 Q 6 -120 12 -126" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
    s.append(f'<path d="M -44 -136 L -80 -142 M -44 -128 L -80 -124 M 44 -136 L 80 -142 M 44 -128 L 80 -124" '
             f'stroke="{OUTLINE}" stroke-width="2"/>')
    shadow = f'    <shape name="{name}Shadow" x="{x}" y="{y}" scaleX="{sx}" scaleY="{scale}"><ellipse x="-80" y="-14" w="180" h="28" fill="#5f9f5580"/></shape>'
    body = f'    <shape name="{name}" x="{x}" y="{y}" scaleX="{sx}" scaleY="{scale}">{"".join(s)}</shape>'
    return [shadow, body]


def logo_symbol():
    out = ['  <symbol name="McTitleLogo" frames="4" play="false">']
    for i, lang in enumerate(LANGS, 1):
        out.append(f'    <label frame="{i}" name="{lang}"/>')
    # The name is the same everywhere; a ribbon under it carries the line of each language.
    out.append(f'    <shape name="_mcRibbon" y="118">'
               f'<path d="M -250 12 L -214 -6 L -214 34 Z" fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<path d="M 250 12 L 214 -6 L 214 34 Z" fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<rect x="-214" y="-22" w="428" h="50" r="18" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<rect x="-200" y="-16" w="400" h="12" r="6" fill="#ffffff4d"/></shape>')
    out += outlined_text(None, "Pawbury", "enCatName", 104, "#ffa64d", OUTLINE, -340, -12, 680, 130, width=5)
    out.append(f'    <text font="enCatName" size="104" bold="true" fill="#ffe9b0" align="center" x="-340" y="-15" '
               f'width="680" height="130" alpha="0.45">Pawbury</text>')
    out.append(f'    <shape name="_mcPaw" x="262" y="20" rotation="18">{paw(0, 0, 26, "#ff9f43")}</shape>')
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 24)
        out.append(f'    <text name="_txtSlogan" from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="#ffffff" '
                   f'align="center" x="-200" y="{104 if lang == "en" else 106}" width="400" height="34">{SLOGAN[lang]}</text>')
    out.append('  </symbol>')
    return out


def start_button():
    w, h = 280, 84
    out = ['  <symbol name="BtnTitleStart" frames="4" play="false">']
    for i, lang in enumerate(LANGS, 1):
        out.append(f'    <label frame="{i}" name="{lang}"/>')
    out.append(f'    <shape name="_mcShadow" y="6"><rect x="{-w / 2}" y="{-h / 2}" w="{w}" h="{h}" r="{h / 2}" fill="#d9772b" '
               f'stroke="{OUTLINE}" stroke-width="3.5"/></shape>')
    out.append(f'    <shape name="_mcFace"><rect x="{-w / 2}" y="{-h / 2}" w="{w}" h="{h}" r="{h / 2}" '
               f'fill="linear(90, #ffd98a 0, #ffb14f 140, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
               f'<rect x="{-w / 2 + 20}" y="{-h / 2 + 8}" w="{w - 40}" h="26" r="13" fill="#ffffff66"/>'
               f'{paw(-w / 2 + 44, 8, 16, "#ffffff99")}{paw(w / 2 - 44, 8, 16, "#ffffff99")}</shape>')
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 40)
        out += outlined_text("_txtLabel", START[lang], font, size, "#ffffff", "#c2622a", -110, -25, 220, 52, frame=i,
                             width=2)
    out.append('  </symbol>')
    return out


GEAR = ("M -5 -22 L 5 -22 L 6 -15 L 12 -12 L 18 -16 L 24 -9 L 19 -3 L 21 4 L 27 7 L 24 16 L 17 15 L 12 21 "
        "L 14 27 L 5 30 L 2 24 L -5 24 L -8 30 L -17 26 L -14 20 L -19 14 L -26 16 L -29 7 L -22 4 L -21 -3 "
        "L -26 -9 L -20 -16 L -13 -12 L -6 -15 Z")


def setting_button():
    out = ['  <symbol name="BtnTitleSetting" frames="3" play="false">',
           '    <label frame="1" name="up"/>', '    <label frame="2" name="over"/>', '    <label frame="3" name="down"/>']
    for i, (colour, dy) in enumerate((("#5aa9e6", 0), ("#7dbdf0", 0), ("#5aa9e6", 3)), 1):
        if dy == 0:
            out.append(f'    <shape from="{i}" to="{i}" y="4"><circle r="34" fill="#3b82c0" stroke="{OUTLINE}" stroke-width="3"/></shape>')
        out.append(f'    <shape name="_mcFace" from="{i}" to="{i}" y="{dy}"><circle r="34" fill="linear(90, #bfe4ff 0, {colour} 255)" '
                   f'stroke="{OUTLINE}" stroke-width="3"/><ellipse x="-20" y="-28" w="40" h="16" fill="#ffffff66"/>'
                   f'<path d="{GEAR}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                   f'<circle cx="-1" cy="4" r="8" fill="#7dbdf0" stroke="{OUTLINE}" stroke-width="2.5"/></shape>')
    out.append('  </symbol>')
    return out


def option_label():
    out = ['  <symbol name="McTitleOption" frames="4" play="false">']
    for i, lang in enumerate(LANGS, 1):
        out.append(f'    <label frame="{i}" name="{lang}"/>')
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 20)
        out += outlined_text(None, OPTION[lang], font, size, "#ffffff", OUTLINE, -70, 0, 140, 28, frame=i, width=1.8)
    out.append('  </symbol>')
    return out


def main_menu():
    out = ['  <symbol name="UiMainMenu">']
    out += scenery()
    out += cat("_mcCatGinger", 320, 655, "#ffbe6b", "#f29a45", "#fff3dc", scale=0.95)
    out += cat("_mcCatGrey", 840, 662, "#c9c4cf", "#9d97a8", "#ffffff", scale=0.78, flip=True, eyes="happy")
    # A ball of yarn between them.
    out.append(f'    <shape name="_mcYarn" x="452" y="640"><circle r="22" fill="linear(90, #b3d8ff 0, #7fb2f0 255)" '
               f'stroke="{OUTLINE}" stroke-width="3"/><path d="M -16 -8 Q 0 -20 16 -10 M -18 4 Q 0 -8 18 2 M -12 14 Q 2 2 14 14" '
               f'fill="none" stroke="#5a8fd0" stroke-width="2.5"/><path d="M 20 8 Q 44 22 70 12" fill="none" stroke="#7fb2f0" '
               f'stroke-width="3"/></shape>')
    out.append('    <use name="_mcLogo" symbol="McTitleLogo" x="568" y="150"/>')
    out.append('    <use name="_btnStart" symbol="BtnTitleStart" x="568" y="510"/>')
    out.append('    <use name="_btnSetting" symbol="BtnTitleSetting" x="1000" y="586"/>')
    out.append('    <use name="_mcTxtOption" symbol="McTitleOption" x="1000" y="624" mouse="false"/>')
    out.append(f'    <text name="_txtVersion" font="Ba93" size="16" fill="#6b4a3a" align="left" x="108" y="650" '
               f'width="240" height="24">ver : </text>')
    out.append('  </symbol>')
    return out


def login_user():
    out = ['  <symbol name="UiLoginUserGuest">',
           # A guest's picture: a cat face on cream, the size of a small profile picture.
           f'    <shape><circle r="30" fill="linear(90, #fff6e6 0, #ffe3c0 255)"/>'
           f'<path d="M -22 -6 L -24 -30 L -8 -18 Z M 22 -6 L 24 -30 L 8 -18 Z" fill="#ffbe6b" stroke="{OUTLINE}" stroke-width="2.5"/>'
           f'<ellipse x="-24" y="-22" w="48" h="42" fill="#ffbe6b" stroke="{OUTLINE}" stroke-width="2.5"/>'
           f'<circle cx="-9" cy="-3" r="3.5" fill="{OUTLINE}"/><circle cx="9" cy="-3" r="3.5" fill="{OUTLINE}"/>'
           f'<path d="M -3 5 L 3 5 L 0 8 Z" fill="#ff8a8a"/>'
           f'<path d="M -5 11 Q -2 14 0 11 Q 2 14 5 11" fill="none" stroke="{OUTLINE}" stroke-width="1.8"/></shape>',
           '  </symbol>',
           '  <symbol name="UiLoginUser">',
           f'    <shape name="_mcShadow" y="4"><circle r="40" fill="#6b4a3a55"/></shape>',
           f'    <shape name="_mcFrame"><circle r="40" fill="linear(90, #ffffff 0, #f0dcc0 255)" stroke="{OUTLINE}" stroke-width="3.5"/></shape>',
           '    <use name="_mcDemo" symbol="UiLoginUserGuest"/>',
           f'    <shape name="_mcRing"><circle r="31" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/></shape>',
           # The little blue tag says the account can be linked.
           f'    <shape name="_mcLink" x="28" y="28"><circle r="13" fill="linear(90, #9fd8ff 0, #5aa9e6 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
           f'<path d="M -6 0 L 6 0 M 0 -6 L 0 6" stroke="#ffffff" stroke-width="3.5"/></shape>',
           '  </symbol>']
    return out


def main():
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Generated by tools/art/title_pkg.py; edit that, not this. -->',
             '<package name="Title">']
    parts += logo_symbol()
    parts += start_button()
    parts += setting_button()
    parts += option_label()
    parts += main_menu()
    parts += login_user()
    parts.append('</package>')
    print("\n".join(parts))


if __name__ == "__main__":
    main()
