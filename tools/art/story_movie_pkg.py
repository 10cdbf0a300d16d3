#!/usr/bin/env python3
"""Writes assets/images/ui/Quimby_land_movie.pkg: the story, a 45 s introduction to the town and
its cats at 60 frames a second, drawn to docs/art.md (section "Shell").

Everything is a handful of shapes and small reused symbols moving on keyframes of one
timeline, so any frame (the story's Skip jumps to the last) shows the right picture; only loops
whose phase does not matter (walking legs, wobbles, twinkles) run inside their own symbols.
The only lettering is the town's name, the same in every language.
    python3 tools/art/story_movie_pkg.py > assets/images/ui/Quimby_land_movie.pkg
"""
import math

from shell_draw import OUTLINE, COATS, paw, star, heart, house, sitting_cat, outlined_text

MW, MH = 912, 551
OX, OY = 110, 80            # the picture is drawn from here in the movie clip
FRAMES = 2700               # 45 s at 60 fps
GROUND = 470                # where the near hill's path runs


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def props(d):
    out = []
    for k, v in d.items():
        if k in ("x",):
            v = v + OX
        elif k in ("y",):
            v = v + OY
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def child(kind, name, body, frm, to, start, keys=(), tween=True, **attrs):
    """A child of the movie, present on frames frm..to, with its properties at frm (picture
    coordinates) and keys [(frame, {prop: value})]; body is the symbol of a use or the items of a shape."""
    head = f'name="{name}" ' if name else ""
    span = f'from="{frm}" to="{to}" '
    tw = ' tween="true"' if tween and keys else ""
    extra = "".join(f' {k}="{v}"' for k, v in attrs.items())
    keys_xml = "".join(f'<key frame="{f}" {props(p)}/>' for f, p in keys)
    if kind == "use":
        return f'    <use {head}symbol="{body}" {span}{props(start)}{tw}{extra}>{keys_xml}</use>'
    return f'    <shape {head}{span}{props(start)}{tw}{extra}>{body}{keys_xml}</shape>'


def pop(frame, to_scale=1.0, over=24):
    """Keys of a pop-in: from nothing to a little over full size and back."""
    return [(frame + int(over * 0.6), {"scale": to_scale * 1.15}), (frame + over, {"scale": to_scale})]


# ---- symbols -------------------------------------------------------------------------------

def sky():
    return ['  <symbol name="McStorySky">',
            f'    <shape><rect x="0" y="0" w="{MW}" h="{MH}" fill="linear(90, #bfe6ff 0, #dff3ff 150, #fff3dc 255)"/></shape>',
            '  </symbol>',
            '  <symbol name="McStoryNight">',
            f'    <shape><rect x="0" y="0" w="{MW}" h="{MH}" fill="#3b2a6e40"/></shape>',
            '  </symbol>',
            '  <symbol name="McStoryDusk">',
            f'    <shape><rect x="0" y="0" w="{MW}" h="{MH}" fill="linear(90, #3b3a6e 0, #8a6aa8 130, #ffb38a 255)"/></shape>',
            '  </symbol>']


def sun_moon():
    return ['  <symbol name="McStorySun">',
            '    <shape><circle r="96" fill="#fff6cf55"/><circle r="66" fill="#fff3cf88"/>'
            '<circle r="44" fill="linear(90, #fff8dc 0, #ffe08a 255)" stroke="#f7c56a" stroke-width="3"/></shape>',
            '  </symbol>',
            '  <symbol name="McStoryMoon">',
            '    <shape><circle r="70" fill="#fff6cf22"/><circle r="38" fill="#fff6d8" stroke="#e8d9a0" stroke-width="3"/>'
            '<circle cx="-12" cy="-8" r="7" fill="#efe2b0"/><circle cx="10" cy="12" r="5" fill="#efe2b0"/></shape>',
            '  </symbol>']


def cloud():
    return ['  <symbol name="McStoryCloud">',
            '    <shape><ellipse x="-90" y="-20" w="180" h="56" fill="#fffaf0" stroke="#e3d3c0" stroke-width="3"/>'
            '<circle cx="-30" cy="-24" r="34" fill="#fffaf0"/><circle cx="26" cy="-30" r="40" fill="#fffaf0"/>'
            '<ellipse x="-86" y="-18" w="172" h="50" fill="#fffaf0"/><ellipse x="-60" y="-44" w="70" h="16" fill="#ffffff"/></shape>',
            '  </symbol>']


def twinkle():
    return ['  <symbol name="McStoryTwinkle" frames="80">',
            f'    <shape name="_mcStar" tween="true" alpha="0.3" scale="0.6">{star(0, 0, 9, "#fff6c0", "#e8d9a0", 1.5)}'
            '<key frame="40" alpha="1" scale="1"/><key frame="80" alpha="0.3" scale="0.6"/></shape>',
            '  </symbol>']


def town():
    hills_far = (f'<path d="M 0 330 Q 140 250 300 300 Q 460 350 620 280 Q 780 220 {MW} 290 L {MW} {MH} L 0 {MH} Z" '
                 f'fill="linear(90, #c9e6a6 0, #a9d68e 255)" stroke="#8bb872" stroke-width="3"/>')
    hills_near = (f'<path d="M 0 430 Q 200 380 420 420 Q 640 460 {MW} 400 L {MW} {MH} L 0 {MH} Z" '
                  f'fill="linear(90, #9fd37f 0, #78bd67 255)" stroke="#5f9f55" stroke-width="3"/>'
                  f'<path d="M 0 500 Q 300 450 520 480 Q 720 505 {MW} 470 L {MW} 520 Q 700 548 500 528 Q 260 505 0 545 Z" '
                  f'fill="#f3dfb8" stroke="#d9bf8e" stroke-width="2.5"/>')
    houses = "".join(house(x, y, wall, roof, w, h) for x, y, wall, roof, w, h in (
        (170, 318, "#fff6e6", "#ff9f7a", 90, 66), (300, 312, "#ffe9f2", "#b66af5", 80, 60),
        (560, 300, "#fffdf7", "#7fb2f0", 100, 72), (700, 262, "#fff3dc", "#5cc28a", 84, 62),
        (820, 284, "#fff6e6", "#ff7a6b", 76, 56)))
    trees = "".join(f'<rect x="{x - 6}" y="{y - 40}" w="12" h="40" fill="#c9835f" stroke="{OUTLINE}" stroke-width="2.5"/>'
                    f'<circle cx="{x}" cy="{y - 56}" r="{r}" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                    for x, y, r in ((80, 350, 30), (430, 330, 26), (640, 300, 22), (880, 420, 32)))
    flowers = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{c}" stroke="{OUTLINE}" stroke-width="1.5"/>'
                      for x, y, c in ((60, 470, "#ffb3c8"), (140, 520, "#fff0a0"), (380, 510, "#ffffff"), (610, 520, "#ffb3c8"),
                                      (760, 450, "#fff0a0"), (860, 520, "#ffffff"), (250, 455, "#ffb3c8")))
    return ['  <symbol name="McStoryTown">',
            f'    <shape name="_mcHillsFar">{hills_far}</shape>',
            f'    <shape name="_mcHouses">{trees}{houses}</shape>',
            f'    <shape name="_mcHillsNear">{hills_near}{flowers}</shape>',
            '  </symbol>']


def room():
    planks = "".join(f'<path d="M 0 {y} L {MW} {y}" stroke="#c98a5a" stroke-width="2"/>' for y in (410, 450, 500))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#ffd6c0"/>' for x in range(40, MW, 80) for y in (60, 160, 260)
                   if not (300 < x < 620 and y < 300))
    return ['  <symbol name="McStoryRoom">',
            f'    <shape><rect x="0" y="0" w="{MW}" h="370" fill="linear(90, #ffe6d2 0, #ffd4b8 255)"/>{dots}'
            f'<rect x="0" y="370" w="{MW}" h="{MH - 370}" fill="linear(90, #f2c48a 0, #dca46a 255)"/>{planks}'
            f'<path d="M 0 370 L {MW} 370" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="330" y="60" w="250" h="190" r="14" fill="linear(90, #bfe6ff 0, #e8f6ff 255)" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M 455 60 L 455 250 M 330 155 L 580 155" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M 310 50 Q 340 160 318 262 L 300 262 L 300 50 Z M 600 50 Q 570 160 592 262 L 610 262 L 610 50 Z" '
            f'fill="#ff9f7a" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse x="250" y="420" w="420" h="90" fill="#ffe08a" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse x="276" y="432" w="368" h="66" fill="none" stroke="#f0a81e" stroke-width="3"/>'
            f'<rect x="90" y="150" w="120" h="14" r="5" fill="#c9835f" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="130" cy="136" r="14" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<rect x="160" y="118" w="28" h="32" r="5" fill="#a8e6a1" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<rect x="720" y="100" w="110" h="90" r="10" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
            f'{paw(775, 150, 20, "#ffb3a5")}</shape>',
            '  </symbol>']


def walking_cat(coat):
    """Side view, facing right, origin on the ground between the feet; legs swing on a 24-frame loop."""
    fur, dark, belly = COATS[coat]
    far = dark
    out = [f'  <symbol name="McStoryCatWalk{coat}" frames="24">']

    def leg(name, x, colour, phase):
        a, b = (22, -22) if phase else (-22, 22)
        return (f'    <shape name="{name}" x="{x}" y="-34" rotation="{a}" tween="true">'
                f'<rect x="-6" y="0" w="12" h="34" r="6" fill="{colour}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<ellipse x="-8" y="26" w="18" h="10" fill="{belly}" stroke="{OUTLINE}" stroke-width="2"/>'
                f'<key frame="12" rotation="{b}"/><key frame="24" rotation="{a}"/></shape>')
    out.append(leg("_mcLegBackFar", -20, far, True))
    out.append(leg("_mcLegFrontFar", 30, far, False))
    out.append(f'    <shape name="_mcTail" x="-38" y="-52" rotation="-10" tween="true">'
               f'<path d="M 0 0 Q -30 -10 -28 -50" fill="none" stroke="{OUTLINE}" stroke-width="14"/>'
               f'<path d="M 0 0 Q -30 -10 -28 -50" fill="none" stroke="{fur}" stroke-width="9"/>'
               f'<key frame="12" rotation="10"/><key frame="24" rotation="-10"/></shape>')
    out.append(f'    <shape name="_mcBody" tween="true"><ellipse x="-46" y="-70" w="92" h="44" fill="linear(90, {fur} 0, {dark} 255)" '
               f'stroke="{OUTLINE}" stroke-width="3"/><ellipse x="-24" y="-46" w="56" h="18" fill="{belly}"/>'
               f'<path d="M -14 -68 L -10 -56 M 0 -70 L 2 -57 M 14 -68 L 12 -56" stroke="{dark}" stroke-width="4"/>'
               f'<key frame="6" y="-2"/><key frame="12" y="0"/><key frame="18" y="-2"/><key frame="24" y="0"/></shape>')
    out.append(leg("_mcLegBackNear", -30, fur, False))
    out.append(leg("_mcLegFrontNear", 22, fur, True))
    head = (f'<path d="M -16 -14 L -20 -44 L 0 -26 Z" fill="{fur}" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M 14 -18 L 22 -46 L 26 -16 Z" fill="{fur}" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<ellipse x="-26" y="-30" w="56" h="48" fill="linear(90, {fur} 0, {dark} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse x="4" y="-4" w="26" h="18" fill="{belly}"/>'
            f'<ellipse x="6" y="-14" w="8" h="10" fill="{OUTLINE}"/><circle cx="8" cy="-12" r="2" fill="#ffffff"/>'
            f'<path d="M 26 -2 L 31 -2 L 28 2 Z" fill="#ff8a8a"/><ellipse x="-8" y="0" w="12" h="7" fill="#ff9f9f88"/>')
    out.append(f'    <shape name="_mcHead" x="40" y="-74" tween="true">{head}'
               f'<key frame="6" y="-76"/><key frame="12" y="-74"/><key frame="18" y="-76"/><key frame="24" y="-74"/></shape>')
    out.append('  </symbol>')
    return out


def sitting(coat, scale, eyes="open", name=None):
    fur, dark, belly = COATS[coat]
    body = sitting_cat("_mcCat", 0, 0, fur, dark, belly, scale, False, eyes)
    body = [s.replace("#5f9f5580", "#3a5a2a33") for s in body]
    return [f'  <symbol name="{name or "McStoryCatSit" + coat}">'] + body + ['  </symbol>']


def block():
    egg = (f'<path d="M -40 0 Q -50 -70 -24 -96 Q 0 -116 24 -96 Q 50 -70 40 0 Z" fill="linear(90, #fff3c4 0, #ffd98a 255)" '
           f'stroke="{OUTLINE}" stroke-width="3"/><circle cx="-16" cy="-34" r="7" fill="#ffb3c8"/><circle cx="14" cy="-60" r="6" fill="#b3d8ff"/>'
           f'<circle cx="18" cy="-22" r="5" fill="#a8e6a1"/><ellipse x="-30" y="-96" w="22" h="14" fill="#ffffff88"/>')
    return ['  <symbol name="McStoryBlock" frames="60">',
            '    <shape name="_mcShadow"><ellipse x="-44" y="-8" w="88" h="16" fill="#6b4a3a33"/></shape>',
            f'    <shape name="_mcEgg" tween="true" rotation="-6">{egg}<key frame="15" rotation="6"/><key frame="30" rotation="-6"/>'
            '<key frame="45" rotation="6"/><key frame="60" rotation="-6"/></shape>',
            '  </symbol>']


def props_symbols():
    bowl = (f'<ellipse x="-36" y="-28" w="72" h="18" fill="#c98a5a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="-12" cy="-26" r="6" fill="#e0a060"/><circle cx="4" cy="-28" r="6" fill="#d98a50"/><circle cx="16" cy="-24" r="5" fill="#e0a060"/>'
            f'<path d="M -36 -19 Q 0 12 36 -19 Z" fill="linear(90, #7fc6ff 0, #4e9be0 255)" stroke="{OUTLINE}" stroke-width="2.5"/>')
    yarn = (f'<circle cx="0" cy="-22" r="22" fill="linear(90, #ffc4ec 0, #ff7bc8 255)" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M -16 -30 Q 0 -42 16 -32 M -20 -18 Q 0 -30 20 -20 M -12 -6 Q 2 -16 14 -6" fill="none" stroke="#d95fa8" stroke-width="2.5"/>')
    flash = '<circle r="60" fill="#ffffffcc"/><circle r="36" fill="#ffffff"/>'
    rays = "".join(f'<path d="M {math.cos(a) * 50:.1f} {math.sin(a) * 50:.1f} L {math.cos(a) * 90:.1f} {math.sin(a) * 90:.1f}" '
                   f'stroke="#fff0a0" stroke-width="8"/>' for a in (k * math.pi / 6 for k in range(12)))
    wings = (f'<ellipse x="-18" y="-12" w="18" h="22" fill="#ffc4ec" stroke="{OUTLINE}" stroke-width="2"/>'
             f'<ellipse x="0" y="-12" w="18" h="22" fill="#ffc4ec" stroke="{OUTLINE}" stroke-width="2"/>')
    return ['  <symbol name="McStoryBowl">', f'    <shape>{bowl}</shape>', '  </symbol>',
            '  <symbol name="McStoryYarn">', f'    <shape>{yarn}</shape>', '  </symbol>',
            '  <symbol name="McStoryFlash">', f'    <shape>{rays}{flash}</shape>', '  </symbol>',
            '  <symbol name="McStoryHeart">', f'    <shape>{heart(0, 0, 14, "#ff7a8a")}</shape>', '  </symbol>',
            '  <symbol name="McStorySparkle">', f'    <shape>{star(0, 0, 14, "#fff0a0")}</shape>', '  </symbol>',
            '  <symbol name="McStoryButterfly" frames="20">',
            f'    <shape name="_mcWings" tween="true">{wings}<key frame="10" scaleX="0.3"/><key frame="20" scaleX="1"/></shape>',
            f'    <shape><rect x="-2" y="-12" w="4" h="20" r="2" fill="{OUTLINE}"/></shape>',
            '  </symbol>']


def logo():
    out = ['  <symbol name="McStoryLogo">']
    out += outlined_text(None, "Pawbury", "enCatName", 96, "#ffa64d", OUTLINE, -320, -60, 640, 120, width=5)
    out.append('    <text font="enCatName" size="96" bold="true" fill="#ffe9b0" align="center" x="-320" y="-63" width="640" '
               'height="120" alpha="0.45">Pawbury</text>')
    out.append(f'    <shape name="_mcPaw" x="250" y="-20" rotation="18">{paw(0, 0, 24, "#ff9f43")}</shape>')
    out.append('  </symbol>')
    return out


def border():
    # A frame round the picture, inside it, so the movie reads as a storybook page.
    return ['  <symbol name="McStoryBorder">',
            f'    <shape><rect x="3" y="3" w="{MW - 6}" h="{MH - 6}" r="18" fill="none" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<rect x="10" y="10" w="{MW - 20}" h="{MH - 20}" r="14" fill="none" stroke="#ffffff88" stroke-width="3"/></shape>',
            '  </symbol>']


# ---- the timeline --------------------------------------------------------------------------

def movie():
    c = []
    T = FRAMES
    # Sky, dusk and night.
    c.append(child("use", "_mcSky", "McStorySky", 1, T, {"x": 0, "y": 0}))
    c.append(child("use", "_mcDusk", "McStoryDusk", 2100, T, {"x": 0, "y": 0, "alpha": 0},
                   [(2300, {"alpha": 1}), (T, {"alpha": 1})]))
    for k, (x, y) in enumerate(((90, 60), (200, 130), (330, 50), (600, 70), (720, 140), (830, 60), (470, 120), (130, 200))):
        c.append(child("use", f"_mcStar{k + 1}", "McStoryTwinkle", 2200, T, {"x": x, "y": y, "alpha": 0},
                       [(2300 + k * 10, {"alpha": 1}), (T, {"alpha": 1})]))
    c.append(child("use", "_mcSun", "McStorySun", 1, 2300, {"x": 720, "y": 330},
                   [(300, {"y": 110}), (2100, {"y": 110}), (2300, {"y": 330, "alpha": 0})]))
    c.append(child("use", "_mcMoon", "McStoryMoon", 2240, T, {"x": 760, "y": 300, "alpha": 0},
                   [(2440, {"y": 100, "alpha": 1}), (T, {"y": 96, "alpha": 1})]))
    for k, (x, y, s, dx) in enumerate(((160, 90, 0.8, 120), (520, 60, 0.6, -100), (780, 190, 0.5, -80))):
        c.append(child("use", f"_mcCloud{k + 1}", "McStoryCloud", 1, T, {"x": x, "y": y, "scale": s},
                       [(1350, {"x": x + dx}), (T, {"x": x})]))
    c.append(child("use", "_mcTown", "McStoryTown", 1, T, {"x": 0, "y": 0}))
    # Evening falls on the town too, a little less than on the sky.
    c.append(child("use", "_mcNight", "McStoryNight", 2100, T, {"x": 0, "y": 0, "alpha": 0},
                   [(2300, {"alpha": 1}), (T, {"alpha": 1})]))

    # 1. Morning over the town: the name pops up.
    c.append(child("use", "_mcLogo", "McStoryLogo", 60, 520, {"x": 456, "y": 130, "scale": 0},
                   pop(60, 1, 36) + [(430, {"scale": 1, "alpha": 1}), (500, {"scale": 0.9, "alpha": 0})]))
    c.append(child("use", "_mcButterfly", "McStoryButterfly", 1, 1060, {"x": 120, "y": 420},
                   [(200, {"x": 260, "y": 360}), (400, {"x": 380, "y": 430}), (600, {"x": 520, "y": 350}),
                    (800, {"x": 700, "y": 420}), (1060, {"x": 820, "y": 340})]))

    # 2. The cats of the town: one walks by, one comes the other way, one sits and watches.
    c.append(child("use", "_mcCatWalk1", "McStoryCatWalkGinger", 480, 1040, {"x": 120, "y": GROUND, "alpha": 0},
                   [(520, {"x": 160, "alpha": 1}), (1000, {"x": 640, "alpha": 1}), (1040, {"x": 680, "alpha": 0})]))
    c.append(child("use", "_mcCatWalk2", "McStoryCatWalkBlack", 600, 1080, {"x": 820, "y": GROUND + 40, "scaleX": -1, "alpha": 0},
                   [(640, {"x": 780, "alpha": 1}), (1040, {"x": 380, "alpha": 1}), (1080, {"x": 340, "alpha": 0})]))
    c.append(child("use", "_mcCatSit1", "McStoryCatSitGrey", 560, 1080, {"x": 250, "y": 440, "scale": 0},
                   pop(560, 1, 30) + [(820, {"scale": 1, "scaleY": 1}), (850, {"scaleY": 0.94}), (880, {"scaleY": 1})]))
    c.append(child("use", "_mcHeart1", "McStoryHeart", 880, 1040, {"x": 270, "y": 300, "alpha": 0},
                   [(900, {"alpha": 1}), (1040, {"y": 220, "alpha": 0})]))

    # 3. A new home: a block wobbles, bursts and a kitten is there.
    c.append(child("use", "_mcRoom", "McStoryRoom", 1040, 2160, {"x": 0, "y": 0, "alpha": 0},
                   [(1100, {"alpha": 1}), (2100, {"alpha": 1}), (2160, {"alpha": 0})]))
    c.append(child("use", "_mcBlock", "McStoryBlock", 1110, 1330, {"x": 456, "y": 470, "scale": 0},
                   pop(1110, 1.3, 30) + [(1260, {"scale": 1.3}), (1300, {"scaleX": 1.5, "scaleY": 1.1}),
                                               (1330, {"scaleX": 1.1, "scaleY": 1.6})]))
    c.append(child("use", "_mcFlash1", "McStoryFlash", 1310, 1390, {"x": 456, "y": 390, "scale": 0.2},
                   [(1340, {"scale": 1.4, "alpha": 1}), (1390, {"scale": 1.6, "alpha": 0})]))
    c.append(child("use", "_mcKitten", "McStoryKitten", 1330, 2080, {"x": 456, "y": 470, "scale": 0.3},
                   [(1355, {"scale": 1.15}), (1375, {"scale": 1}),
                    (1480, {"y": 470}), (1500, {"y": 440}), (1520, {"y": 470}), (1540, {"y": 440}), (1560, {"y": 470}),
                    (1640, {"x": 456}), (1720, {"x": 560}), (1760, {"y": 476, "scaleY": 0.92}), (1780, {"y": 470, "scaleY": 1}),
                    (1800, {"y": 476, "scaleY": 0.92}), (1820, {"y": 470, "scaleY": 1}), (1840, {"y": 476, "scaleY": 0.92}),
                    (1860, {"y": 470, "scaleY": 1}), (1960, {"scale": 1}), (2000, {"scale": 1.3, "alpha": 1}),
                    (2040, {"scale": 1.5, "alpha": 0}), (2080, {"alpha": 0})]))
    for k in range(3):
        f = 1400 + k * 40
        c.append(child("use", f"_mcHeart{k + 2}", "McStoryHeart", f, f + 160, {"x": 420 + k * 36, "y": 370, "alpha": 0, "scale": 0.6},
                       [(f + 20, {"alpha": 1, "scale": 1}), (f + 160, {"y": 250 - k * 10, "alpha": 0})]))

    # 4. Growing up: a bowl, a good meal, and the kitten becomes a cat.
    c.append(child("use", "_mcBowl", "McStoryBowl", 1600, 2100, {"x": 640, "y": 480, "scale": 0},
                   pop(1600, 1.2, 24) + [(2060, {"scale": 1.2, "alpha": 1}), (2100, {"alpha": 0})]))
    for k, (x, y) in enumerate(((520, 360), (600, 330), (480, 300), (640, 280))):
        f = 1900 + k * 20
        c.append(child("use", f"_mcSpark{k + 1}", "McStorySparkle", f, f + 100, {"x": x, "y": y, "scale": 0, "rotation": 0},
                       [(f + 30, {"scale": 1.2, "rotation": 90}), (f + 100, {"scale": 0, "rotation": 180})]))
    c.append(child("use", "_mcFlash2", "McStoryFlash", 1990, 2070, {"x": 560, "y": 390, "scale": 0.2},
                   [(2020, {"scale": 1.4, "alpha": 1}), (2070, {"scale": 1.6, "alpha": 0})]))
    c.append(child("use", "_mcAdult", "McStoryCatSitGinger", 2020, 2160, {"x": 560, "y": 480, "scale": 0.6},
                   [(2045, {"scale": 1.55}), (2065, {"scale": 1.4}), (2100, {"scale": 1.4, "alpha": 1}), (2160, {"alpha": 0})]))
    c.append(child("use", "_mcYarn", "McStoryYarn", 1660, 2100, {"x": 200, "y": 480, "alpha": 0},
                   [(1690, {"alpha": 1})] + [(1690 + 40 * k, {"y": 480 if k % 2 else 430}) for k in range(1, 10)]
                   + [(2100, {"alpha": 0})]))

    # 5. Evening: the town's cats come together on the hill, and the name again.
    # They sit left of the corner where the Skip and OK buttons stand, so the last frame hides none.
    for k, (sym, x, y, s, f) in enumerate((("McStoryCatSitGrey", 140, 470, 0.9, 2180), ("McStoryCatSitGinger", 272, 490, 1.05, 2220),
                                           ("McStoryKitten", 380, 505, 0.75, 2260), ("McStoryCatSitBlack", 492, 490, 1.0, 2300),
                                           ("McStoryCatSitCream", 606, 470, 0.9, 2340))):
        c.append(child("use", f"_mcFriend{k + 1}", sym, f, T, {"x": x, "y": y, "scale": 0},
                       pop(f, s, 30) + [(T, {"scale": s})]))
    for k, (x, y) in enumerate(((250, 330), (660, 320))):
        f = 2380 + k * 30
        c.append(child("use", f"_mcHeartEnd{k + 1}", "McStoryHeart", f, f + 200, {"x": x, "y": y, "alpha": 0},
                       [(f + 20, {"alpha": 1}), (f + 200, {"y": y - 90, "alpha": 0})]))
    c.append(child("use", "_mcLogoEnd", "McStoryLogo", 2440, T, {"x": 456, "y": 170, "scale": 0},
                   pop(2440, 1, 36) + [(T, {"scale": 1})]))
    c.append(child("use", "_mcBorder", "McStoryBorder", 1, T, {"x": 0, "y": 0}))
    return c


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- Generated by tools/art/story_movie_pkg.py; edit that, not this. -->',
           '<package name="Quimby_land_movie">']
    out += sky() + sun_moon() + cloud() + twinkle() + town() + room() + block()
    for coat in ("Ginger", "Black"):
        out += walking_cat(coat)
    for coat in ("Ginger", "Grey", "Black", "Cream"):
        out += sitting(coat, 0.5)
    out += sitting("Grey", 0.48, eyes="happy", name="McStoryKitten")
    out += props_symbols() + logo() + border()
    # Scene labels, for reviewing and for the preview's check of every labelled frame.
    scenes = [(1, "town"), (480, "cats"), (1100, "home"), (1600, "grow"), (2160, "evening"), (FRAMES, "end")]
    out.append(f'  <symbol name="McStoryMovie" frames="{FRAMES}">')
    out += [f'    <label frame="{f}" name="{n}"/>' for f, n in scenes]
    out.append(f'    <stop frame="{FRAMES}"/>')
    out += movie()
    out.append('  </symbol>')
    out.append('  <symbol name="Quimby_land_movie">')
    out.append('    <use name="_mcMovie" symbol="McStoryMovie"/>')
    out.append('  </symbol>')
    out.append('</package>')
    print("\n".join(out))


if __name__ == "__main__":
    main()
