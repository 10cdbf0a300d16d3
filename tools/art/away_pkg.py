#!/usr/bin/env python3
"""Writes assets/images/ui/Away.pkg: the "while you were away" page that tells, room by room,
what happened while the player was away, drawn to docs/art.md (section "Away").

Its lettering comes from the text table at run time, so the package holds no language frames.
    python3 tools/art/away_pkg.py > assets/images/ui/Away.pkg
"""
from shell_draw import OUTLINE, INK, COATS, CREAM_EDGE, panel, pill_button, sitting_cat, star, heart

# The page is drawn for the 1136 x 720 screen; its panel is centred on it.
PX, PY, PW, PH = 238, 112, 660, 500
ROWS = 5
ROW_TOP, ROW_STEP = 286, 48
ICONS = ["food", "litter", "tv", "gift", "hungry", "play", "heart"]


def icon_art(kind):
    """One icon about its centre, about 40 px across."""
    if kind == "food":
        return (f'<ellipse x="-16" y="-14" w="10" h="8" fill="#c98a4b" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<ellipse x="-4" y="-17" w="10" h="8" fill="#e0a860" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<ellipse x="7" y="-14" w="10" h="8" fill="#c98a4b" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<path d="M -20 -8 L 20 -8 Q 18 14 0 14 Q -18 14 -20 -8 Z" fill="linear(90, #ff9f7a 0, #ff7a5c 255)" '
                f'stroke="{OUTLINE}" stroke-width="3"/><rect x="-14" y="-4" w="28" h="5" r="2.5" fill="#ffffff66"/>')
    if kind == "litter":
        return (f'<ellipse x="-13" y="-12" w="12" h="9" fill="#b08a6a" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<ellipse x="2" y="-13" w="12" h="10" fill="#9c7758" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<rect x="-20" y="-6" w="40" h="18" r="6" fill="linear(90, #8fd0f0 0, #5aa9e6 255)" '
                f'stroke="{OUTLINE}" stroke-width="3"/><rect x="-15" y="-3" w="30" h="4" r="2" fill="#ffffff66"/>')
    if kind == "tv":
        return (f'<path d="M -8 -20 L 0 -12 L 8 -20" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<rect x="-20" y="-12" w="40" h="28" r="7" fill="#ffd77a" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<rect x="-15" y="-7" w="30" h="18" r="4" fill="#bfe7ff" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<path d="M -4 -4 L 6 2 L -4 8 Z" fill="#ff8676"/>' + star(14, -14, 6, "#fff07a", width=2))
    if kind == "gift":
        return (f'<rect x="-17" y="-6" w="34" h="22" r="4" fill="#ff9fc0" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<rect x="-20" y="-12" w="40" h="9" r="3" fill="#ffb8d2" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<rect x="-3" y="-12" w="6" h="28" fill="#8fd48f" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<path d="M 0 -12 Q -14 -24 -10 -12 M 0 -12 Q 14 -24 10 -12" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    if kind == "hungry":
        return (f'<path d="M -18 0 Q -4 -14 10 0 Q -4 14 -18 0 Z" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<path d="M 10 0 L 20 -9 L 20 9 Z" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<circle cx="-9" cy="-2" r="2.2" fill="{OUTLINE}"/>')
    if kind == "play":
        return (f'<circle r="16" fill="#c9a0f0" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<path d="M -12 -8 Q 0 2 12 -9 M -14 2 Q 0 12 14 1 M -6 -14 Q 4 0 -2 15" fill="none" stroke="#8f62c4" stroke-width="2.5"/>'
                f'<path d="M 12 10 Q 22 16 18 22" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
    return heart(0, 0, 15, "#ff8a9a", width=3)


def icons():
    out = [f'  <symbol name="McAwayIcon" frames="{len(ICONS)}" play="false">']
    out += [f'    <label frame="{i}" name="{k}"/>' for i, k in enumerate(ICONS, 1)]
    out.append(f'    <shape from="1" to="{len(ICONS)}"><circle r="23" fill="#ffffff" stroke="{CREAM_EDGE}" stroke-width="2.5"/></shape>')
    out += [f'    <shape from="{i}" to="{i}">{icon_art(k)}</shape>' for i, k in enumerate(ICONS, 1)]
    out.append('  </symbol>')
    return out


def labelled_pill(name, w, h, top, bottom, shadow):
    """A pill button whose label the screen writes (one field over every state)."""
    out = pill_button(name, w, h, top, bottom, shadow)
    out.insert(-1, f'    <text name="_txtLabel" font="enCatName" size="21" bold="true" fill="#ffffff" align="center" '
                   f'x="{-w / 2 + 8}" y="{-h / 2 + 11}" width="{w - 16}" height="30"><key frame="3" y="{-h / 2 + 15}"/></text>')
    return out


def dreaming_cat():
    """The picture on the left: a cat asleep on a cushion under a night window."""
    wx, wy = PX + 36, PY + 84
    s = [f'    <shape name="_mcWindow"><rect x="{wx}" y="{wy}" w="130" h="110" r="16" fill="linear(90, #5b5b9e 0, #8f7ec4 255)" '
         f'stroke="{OUTLINE}" stroke-width="3"/>'
         f'<circle cx="{wx + 88}" cy="{wy + 38}" r="18" fill="#fff3c4" stroke="{OUTLINE}" stroke-width="2.5"/>'
         f'<circle cx="{wx + 97}" cy="{wy + 31}" r="15" fill="#6f68ab"/>'
         + star(wx + 34, wy + 30, 7, "#fff07a", width=2) + star(wx + 56, wy + 76, 5, "#fff07a", width=2)
         + star(wx + 106, wy + 84, 4, "#fff07a", width=2)
         + f'<path d="M {wx + 65} {wy} L {wx + 65} {wy + 110} M {wx} {wy + 55} L {wx + 130} {wy + 55}" stroke="{OUTLINE}" stroke-width="3"/>'
         f'</shape>',
         f'    <shape name="_mcCushion"><ellipse x="{PX + 24}" y="{PY + 318}" w="156" h="42" fill="linear(90, #ffb3a5 0, #ff8676 255)" '
         f'stroke="{OUTLINE}" stroke-width="3"/></shape>']
    fur, dark, belly = COATS["Ginger"]
    s += sitting_cat("_mcSleeper", PX + 102, PY + 334, fur, dark, belly, scale=0.62, eyes="closed")[1:]
    for k, (dx, dy, size) in enumerate(((150, 232, 22), (170, 210, 17), (188, 192, 13))):
        s.append(f'    <text name="_mcZ{k + 1}" font="enCatName" size="{size}" bold="true" fill="#8f7ec4" '
                 f'x="{PX + dx}" y="{PY + dy}" width="30" height="30">z</text>')
    return s


def ui_away():
    out = ['  <symbol name="UiAway">',
           f'    <shape name="_mcPanel">{panel(PX, PY, PW, PH)}</shape>',
           f'    <text name="_txtTitle" font="enCatName" size="26" bold="true" fill="#ffffff" align="center" '
           f'x="{PX + 70}" y="{PY + 12}" width="{PW - 140}" height="36"></text>']
    out += dreaming_cat()
    out.append(f'    <text name="_txtAway" size="19" fill="{INK}" x="{PX + 200}" y="{PY + 72}" width="{PW - 230}" '
               f'height="56" wrap="true" multiline="true"></text>')
    out.append(f'    <shape name="_mcRoomTag"><rect x="{PX + 196}" y="{PY + 132}" w="{PW - 226}" h="38" r="19" fill="#ffe6c4" '
               f'stroke="{CREAM_EDGE}" stroke-width="2.5"/></shape>')
    out.append(f'    <text name="_txtRoom" font="enCatName" size="20" bold="true" fill="{OUTLINE}" x="{PX + 214}" '
               f'y="{PY + 138}" width="{PW - 260}" height="30"></text>')
    for i in range(ROWS):
        y = ROW_TOP + ROW_STEP * i
        out.append(f'    <use name="_mcIcon{i}" symbol="McAwayIcon" x="{PX + 226}" y="{y + 22}" visible="false"/>')
        out.append(f'    <text name="_txtLine{i}" size="17" fill="{INK}" x="{PX + 258}" y="{y + 4}" width="{PW - 284}" '
                   f'height="44" wrap="true" multiline="true"></text>')
    out.append(f'    <text name="_txtPage" font="enCatName" size="20" bold="true" fill="#c9a27e" align="center" '
               f'x="{PX + 34}" y="{PY + PH - 62}" width="140" height="30"></text>')
    out.append(f'    <use name="_btnSkip" symbol="BtnAwaySkip" x="{PX + 330}" y="{PY + PH - 48}"/>')
    out.append(f'    <use name="_btnNext" symbol="BtnAwayNext" x="{PX + 510}" y="{PY + PH - 48}"/>')
    out.append('  </symbol>')
    return out


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Generated by tools/art/away_pkg.py; edit that, not this. -->',
           '<package name="Away">']
    out += icons()
    out += labelled_pill("BtnAwaySkip", 156, 52, "#9fd8ff", "#5aa9e6", "#3b82c0")
    out += labelled_pill("BtnAwayNext", 176, 52, "#a8e6a1", "#5cc28a", "#3e9a68")
    out += ui_away()
    out.append('</package>')
    print("\n".join(out))


if __name__ == "__main__":
    main()
