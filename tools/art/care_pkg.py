#!/usr/bin/env python3
"""Writes assets/images/ui/Care.pkg: the TV screen UiNowTv, the toilet screen UiToilet with its
litter stars and their star effect, and the pieces the room's care scenes put on the room
(the yarn ball of the ball toy, the stroking hand, the head-shake swish, the spotlight), drawn
to docs/art.md (section "Care").
    python3 tools/art/care_pkg.py > assets/images/ui/Care.pkg
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_kit import (OUTLINE, INK, TITLE_X, heart, holder, keyed, labels, lettering,  # noqa: E402
                        package, panel, pill_button, ribbon, shape, sparkle, star, star_path, text, use, inset)

NOW_TV_TITLE = {"en": "Now Showing", "zh_CN": "正在播放", "zh_TW": "正在播放", "ja": "ほうそう中"}
SPEED_UP = {"en": "Speed up", "zh_CN": "加速", "zh_TW": "加速", "ja": "はやおくり"}
STOP = {"en": "Stop", "zh_CN": "停止", "zh_TW": "停止", "ja": "ストップ"}
TOILET_TITLE = {"en": "Litter Box", "zh_CN": "猫砂盆", "zh_TW": "貓砂盆", "ja": "トイレ"}
TOILET_LEFT = {"en": "Left", "zh_CN": "剩余", "zh_TW": "剩餘", "ja": "のこり"}

# The TV screen, in the 1136 x 720 design area from its top left (placed like the room screen).
TV_PANEL = (168, 104, 800, 512)
TV_GLASS = (372, 322)          # centre of the big TV's glass: the video picture's centre
TIME = (372, 486)
BTN_SPEED, BTN_STOP = (660, 540), (866, 540)

# The toilet screen: litter stars are put at x 360..859, y 245..469, at 1 to 2.5 times.
TOILET_PANEL = (168, 96, 800, 540)
TRAY = (286, 182, 628, 354)
COUNTER = (568, 582)

LITTER_STARS = {  # name: (star top, bottom, clump, clump shade)
    "BtnLitterStar1": ("#fff0a0", "#f0a81e", "#efd9b0", "#d8bc8c"),
    "BtnLitterStar2": ("#ffd0ec", "#ff7bc8", "#ecd6c0", "#d4b898"),
    "BtnLitterStar3": ("#cdeeff", "#5aa9e6", "#e6dcc6", "#cbbd9e"),
}


# ---------------------------------------------------------------- the TV screen

def big_tv():
    """The TV of the TV screen: frame 1 lit, frame 2 dark; drawn in design coordinates."""
    gx, gy = TV_GLASS
    body = (f'<path d="M {gx - 118} {gy - 96} L {gx - 108} {gy - 140} L {gx - 76} {gy - 108} Z M {gx + 118} {gy - 96} L {gx + 108} {gy - 140} L {gx + 76} {gy - 108} Z" '
            f'fill="#ffb36b" stroke="{OUTLINE}" stroke-width="3.5"/>'
            f'<path d="M {gx - 110} {gy - 104} L {gx - 105} {gy - 126} L {gx - 88} {gy - 110} Z M {gx + 110} {gy - 104} L {gx + 105} {gy - 126} L {gx + 88} {gy - 110} Z" fill="#ffd0d0"/>'
            f'<rect x="{gx - 150}" y="{gy - 118}" w="300" h="228" r="36" fill="linear(90, #ffcf8a 0, #ff9f5a 255)" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="{gx - 132}" y="{gy - 110}" w="264" h="12" r="6" fill="#ffffff55"/>'
            f'<rect x="{gx - 128}" y="{gy - 98}" w="256" h="176" r="22" fill="#3a2a30" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="{gx - 120}" cy="{gy + 94}" r="7" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<circle cx="{gx + 120}" cy="{gy + 94}" r="7" fill="#ff9fb8" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<rect x="{gx - 100}" y="{gy + 108}" w="20" h="22" r="6" fill="#b87a50" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{gx + 80}" y="{gy + 108}" w="20" h="22" r="6" fill="#b87a50" stroke="{OUTLINE}" stroke-width="3"/>')
    glass_on = (f'<rect x="{gx - 118}" y="{gy - 88}" w="236" h="156" r="16" fill="linear(90, #e6f7ff 0, #9fd0f0 255)"/>'
                f'<circle cx="{gx}" cy="{gy - 10}" r="70" fill="#ffffff33"/>')
    glass_off = (f'<rect x="{gx - 118}" y="{gy - 88}" w="236" h="156" r="16" fill="linear(90, #4a5a6a 0, #2a3340 255)"/>'
                 f'<path d="M {gx - 104} {gy - 76} L {gx - 50} {gy - 76} L {gx - 104} {gy - 30} Z" fill="#ffffff22"/>')
    return ['  <symbol name="McNowTvSet" frames="2" play="false">', *labels(["on", "off"]),
            shape(f'<ellipse x="{gx - 170}" y="{gy + 118}" w="340" h="30" fill="#3a201433"/>'),
            shape(body, "_mcBody"),
            shape(glass_on, "_mcGlass", from_=1, to=1),
            shape(glass_off, "_mcOff", from_=2, to=2),
            '  </symbol>']


def gloss_over_glass():
    gx, gy = TV_GLASS
    return shape(f'<path d="M {gx - 108} {gy - 78} L {gx - 56} {gy - 78} L {gx - 108} {gy - 34} Z" fill="#ffffff55"/>', "_mcGloss", mouse="false")


def now_tv():
    px, py, pw, ph = TV_PANEL
    gx, gy = TV_GLASS
    tx, ty = TIME
    gem = (f'<path d="M {-84} {-10} L {-70} {-10} L {-63} {-2} L {-77} {14} L {-91} {-2} Z" fill="linear(90, #ffc4ec 0, #ff7bc8 130, #b66af5 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
           f'<path d="M -91 -2 L -63 -2" stroke="#ffffff99" stroke-width="1.4"/>')
    stop = f'<rect x="-84" y="-10" w="20" h="20" r="4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
    out = []
    out += big_tv()
    # The play mark over the video picture: the code puts the picture under it.
    out += ['  <symbol name="McNowTvPlay" frames="60">',
            keyed(shape(f'<circle r="30" fill="#ffffff88" stroke="{OUTLINE}" stroke-width="3"/>'
                        f'<path d="M -9 -15 L 16 0 L -9 15 Z" fill="#ff9f43" stroke="{OUTLINE}" stroke-width="2.5"/>', "_mcMark", tween="true"),
                  [{"frame": 30, "scale": 1.08, "alpha": 0.8}, {"frame": 60, "scale": 1, "alpha": 1}]),
            '  </symbol>',
            '  <symbol name="McNowTvStop">',
            use("McNowTvPlay", "_mcPlay"),
            '  </symbol>']
    out += holder("McNowTvIcons")
    out += ribbon("McNowTvTitle", NOW_TV_TITLE, 320)
    out += pill_button("BtnNowTvSpeedUp", SPEED_UP, "orange", 196, 64, gem, 24)
    out += pill_button("BtnNowTvStop", STOP, "blue", 196, 64, stop, 24)
    notes = "".join(f'<ellipse x="{x}" y="{y}" w="14" h="10" fill="#f3dcc0"/><path d="M {x + 13} {y + 4} L {x + 13} {y - 18}" stroke="#f3dcc0" stroke-width="3"/>'
                    for x, y in ((210, 560), (920, 170), (900, 430)))
    out += ['  <symbol name="UiNowTv">',
            *panel(px, py, pw, ph, prints=((212, 170, 16), (930, 560, 14))),
            shape(notes),
            use("McNowTvTitle", "_mcTitle", x=TITLE_X, y=py + 2),
            use("McNowTvSet", "_mcTV"),
            use("McNowTvStop", "_McStopTv", x=gx, y=gy - 10),
            gloss_over_glass(),
            # The countdown under the set, on a little display like the room TV's player.
            shape(f'<rect x="{tx - 110}" y="{ty - 22}" w="220" h="44" r="14" fill="#2a3a4a" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="{tx - 100}" y="{ty - 16}" w="200" h="8" r="4" fill="#ffffff1a"/>', "_mcTimeBack"),
            text("_txtTime", tx - 100, ty - 16, 200, 34, 26, "Ba93", "#8ff0a8", "center", "00:00:00"),
            # Name and description on the right, then the colour and attribute icons.
            shape(inset(560, 168, 380, 52, "#fff0dc", "#f0dcc0", 16) + inset(560, 232, 380, 140, "#fffaf0", "#f0dcc0", 16)
                  + inset(560, 384, 380, 92, "#fffaf0", "#f0dcc0", 16), "_mcInfoBack"),
            text("_txtName", 576, 178, 348, 34, 24, "wqy", INK, "left", "", bold="true"),
            text("_txtDescript", 576, 242, 348, 122, 18, "wqy", INK, "left", "", wrap="true", multiline="true"),
            use("McNowTvIcons", "_mcAttrColor", x=576, y=392),
            # Attribute icons are laid right to left from the box's right edge, as in the shop.
            use("McNowTvIcons", "_mcAttrIconContent", x=924, y=436),
            use("BtnNowTvSpeedUp", "_btnSpeedUp", x=BTN_SPEED[0], y=BTN_SPEED[1]),
            use("BtnNowTvStop", "_btnStop", x=BTN_STOP[0], y=BTN_STOP[1]),
            '  </symbol>']
    return out


# ---------------------------------------------------------------- the toilet screen

def litter_star(name, top, bottom, clump, shade):
    """A litter clump with a star pressed into it, about its centre, 48 x 44 at scale 1."""
    return [f'  <symbol name="{name}">',
            shape(f'<ellipse x="-24" y="6" w="48" h="16" fill="#6b4a3a33"/>'),
            shape(f'<path d="M -22 12 Q -26 -2 -14 -6 Q -10 -16 0 -12 Q 12 -18 16 -6 Q 27 -2 22 12 Q 0 20 -22 12 Z" fill="{clump}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<circle cx="-12" cy="8" r="2" fill="{shade}"/><circle cx="12" cy="10" r="2.4" fill="{shade}"/><circle cx="2" cy="12" r="1.6" fill="{shade}"/>', "_mcClump"),
            shape(f'<path d="{star_path(0, -8, 17)}" fill="linear(90, {top} 0, {bottom} 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<path d="M -5 -16 Q -2 -20 2 -18" fill="none" stroke="#ffffff" stroke-width="2.4"/>'
                  f'<circle cx="-4" cy="-8" r="1.6" fill="{OUTLINE}"/><circle cx="4" cy="-8" r="1.6" fill="{OUTLINE}"/>'
                  f'<path d="M -2 -4 Q 0 -2 2 -4" fill="none" stroke="{OUTLINE}" stroke-width="1.4"/>', "_mcStar"),
            shape(sparkle(18, -22, 5, "#ffffff"), "_mcTwinkle"),
            '  </symbol>']


def star_effect():
    """The burst where a litter star was picked up: empty on frame 1 (held until played) and
    on its last frame, where it stops; 48 frames, 0.8 s."""
    out = ['  <symbol name="McToiletStar" frames="48" play="false">', '    <stop frame="48"/>',
           keyed(shape('<circle r="40" fill="#fff6c8aa"/>', "_mcFlash", scale="0.2", alpha="0", tween="true", from_=2, to=47),
                 [{"frame": 6, "scale": 1, "alpha": 1}, {"frame": 24, "scale": 1.4, "alpha": 0}, {"frame": 47, "alpha": 0}]),
           keyed(shape(f'<circle r="34" fill="none" stroke="#ffd04d" stroke-width="5"/>', "_mcRing", scale="0.3", alpha="1", tween="true", from_=2, to=47),
                 [{"frame": 22, "scale": 1.8, "alpha": 0}, {"frame": 47, "alpha": 0}])]
    colours = ["#ffd04d", "#ff9fd0", "#9fd8ff", "#a8e6a1", "#ffd04d", "#c8a0ff", "#ffb36b", "#ff9fd0"]
    import math
    for k, c in enumerate(colours):
        a = math.radians(k * 45 - 90)
        ex, ey = 70 * math.cos(a), 70 * math.sin(a) + 10
        out.append(keyed(shape(f'<path d="{star_path(0, 0, 10)}" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>', None,
                               scale="0.4", rotation="0", tween="true", from_=2, to=47),
                         [{"frame": 8, "x": f"{ex * 0.5:.1f}", "y": f"{ey * 0.5:.1f}", "scale": 1.1},
                          {"frame": 34, "x": f"{ex:.1f}", "y": f"{ey + 20:.1f}", "scale": 0.7, "rotation": 180, "alpha": 0},
                          {"frame": 47, "alpha": 0}]))
    out.append(keyed(shape(sparkle(0, 0, 22, "#ffffff"), "_mcCore", scale="0.2", tween="true", from_=2, to=47),
                     [{"frame": 8, "scale": 1.2}, {"frame": 20, "scale": 0, "alpha": 0}, {"frame": 47, "alpha": 0}]))
    out.append('  </symbol>')
    return out


def toilet_screen():
    px, py, pw, ph = TOILET_PANEL
    tx, ty, tw, th = TRAY
    cx, cy = COUNTER
    grains = "".join(f'<circle cx="{tx + 30 + (k * 53) % (tw - 60)}" cy="{ty + 40 + (k * 37) % (th - 80)}" r="{2 + k % 3}" fill="#d8bc8c"/>'
                     for k in range(40))
    out = []
    out += ribbon("McToiletTitle", TOILET_TITLE, 320)
    out += lettering("McToiletLeft", TOILET_LEFT, 110, 30, 22, INK)
    out += ['  <symbol name="UiToilet">',
            *panel(px, py, pw, ph, prints=((212, 160, 16), (926, 600, 14), (930, 150, 12))),
            use("McToiletTitle", "_mcTitle", x=TITLE_X, y=py + 2),
            # The open tray seen from above: a rim round a bed of sand, where the stars lie.
            shape(f'<rect x="{tx - 18}" y="{ty - 18}" w="{tw + 36}" h="{th + 36}" r="44" fill="linear(90, #ffd0a0 0, #ffae70 255)" stroke="{OUTLINE}" stroke-width="4"/>'
                  f'<rect x="{tx - 6}" y="{ty - 12}" w="{tw + 12}" h="10" r="5" fill="#ffffff55"/>'
                  f'<rect x="{tx}" y="{ty}" w="{tw}" h="{th}" r="30" fill="linear(90, #fff0d0 0, #f3dcb0 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'{grains}'
                  f'<path d="M {tx + 40} {ty + 60} Q {tx + 160} {ty + 40} {tx + 280} {ty + 64} M {tx + 330} {ty + 290} Q {tx + 450} {ty + 270} {tx + 580} {ty + 296}" fill="none" stroke="#e8cc9c" stroke-width="3"/>',
                  "_mcTray"),
            # Litters left of the box's capacity.
            shape(f'<rect x="{cx - 170}" y="{cy - 26}" w="340" h="52" r="26" fill="#fff0dc" stroke="{OUTLINE}" stroke-width="3"/>'
                  + star(cx - 140, cy, 14, width=2)
                  + f'<path d="M {cx + 18} {cy - 16} L {cx + 2} {cy + 16}" stroke="{OUTLINE}" stroke-width="4"/>', "_mcCounter"),
            use("McToiletLeft", "_mcTxtLeft", x=cx - 72, y=cy),
            text("_txtNow", cx - 44, cy - 19, 40, 38, 30, "Ba93", "#ff7a6b", "right", "0", bold="true"),
            text("_txtMax", cx + 26, cy - 19, 60, 38, 30, "Ba93", INK, "left", "6", bold="true"),
            use("McToiletStar", "_mcStar", x=568, y=357),
            '  </symbol>']
    return out


# ---------------------------------------------------------------- pieces of the room's scenes

def yarn_ball():
    """The ball toy's picture: dropped onto the floor at (400, 320) and swooped at. Drawn from
    its top left, 64 x 60, so it lies on the floor (y 320..380) left of the cat."""
    wind = "".join(f'<path d="M {a} Q {b} {c}" fill="none" stroke="#c64f86" stroke-width="2.2"/>' for a, b, c in (
        ("12 18", "32 6", "54 20"), ("8 30", "30 14", "58 32"), ("10 44", "34 26", "56 46"), ("20 52", "28 30", "44 12"), ("36 54", "46 34", "48 10")))
    return ['  <symbol name="McToyYarnBall" frames="40">',
            shape('<ellipse x="6" y="50" w="56" h="12" fill="#3a201433"/>', "_mcShadow"),
            keyed(shape(f'<circle cx="32" cy="32" r="26" fill="linear(90, #ffb3d6 0, #ff7bb0 255)" stroke="{OUTLINE}" stroke-width="3"/>{wind}'
                        f'<path d="M 16 20 Q 22 12 30 10" fill="none" stroke="#ffffff" stroke-width="3"/>', "_mcBall", tween="true"),
                  [{"frame": 20, "rotation": 6}, {"frame": 40, "rotation": 0}]),
            shape(f'<path d="M 54 44 Q 70 50 64 58 Q 58 64 72 62" fill="none" stroke="#c64f86" stroke-width="2.5"/>', "_mcThread"),
            '  </symbol>']


def stroke_hand():
    """A hand stroking the cat's head, over the figure, origin the figure's (between its feet);
    one stroke a second, hearts rising. Sized for a cat about 100-110 px tall on screen."""
    # Seen from the side, palm down, the fingers curving over the head.
    fingers = "".join(f'<path d="M {x} -8 Q {x + 3} 14 {x + 10} 14 Q {x + 17} 14 {x + 15} -6" fill="#ffe0c8" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      for x in (-4, 8, 20))
    hand = (fingers + f'<path d="M -30 -10 Q -30 -26 -10 -26 L 26 -24 Q 40 -22 40 -8 Q 40 4 28 4 L -22 4 Q -30 4 -30 -10 Z" fill="#ffe0c8" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M -22 -18 Q 0 -22 24 -18" fill="none" stroke="#ffffff" stroke-width="2.5"/>'
            f'<rect x="-58" y="-24" w="30" h="26" r="8" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="3"/>')
    out = ['  <symbol name="McStrokeHand" frames="60">',
           keyed(shape(hand, "_mcHand", x=-22, y=-100, rotation=-8, tween="true"),
                 [{"frame": 30, "x": 22, "y": -95, "rotation": 8}, {"frame": 60, "x": -22, "y": -100, "rotation": -8}])]
    for k, (x, c) in enumerate(((-40, "#ff7a8a"), (36, "#ffb3c8"), (4, "#ff9fd0"))):
        s = 1 + k * 12
        out.append(keyed(shape(heart(0, 0, 8, c), None, x=x, y=-120, alpha=0, scale=0.5, tween="true"),
                         [{"frame": s + 6, "alpha": 1, "scale": 1}, {"frame": s + 30, "y": -170, "alpha": 0}]))
    out.append('  </symbol>')
    return out


def shake_head():
    """Swish marks either side of the head while the cat shakes it; origin the figure's, 18 frames
    (one 300 ms turn), the same both ways, so it reads the same when the figure is mirrored."""
    # Wide enough to clear the head whichever way the figure faces (it is off the origin).
    arc = lambda s: (f'<path d="M {s * 54} -110 Q {s * 68} -94 {s * 54} -78" fill="none" stroke="{OUTLINE}" stroke-width="3.5"/>'
                     f'<path d="M {s * 68} -118 Q {s * 86} -94 {s * 68} -70" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    return ['  <symbol name="McShakeHead" frames="18">',
            keyed(shape(arc(-1) + arc(1), "_mcSwish", tween="true"), [{"frame": 9, "alpha": 0.2}, {"frame": 18, "alpha": 1}]),
            keyed(shape(f'<path d="M 0 -12 Q 7 -2 7 3 Q 7 10 0 10 Q -7 10 -7 3 Q -7 -2 0 -12 Z" fill="linear(90, #dff4ff 0, #9fd0f0 255)" stroke="{OUTLINE}" stroke-width="2"/>',
                        "_mcDrop", x=-30, y=-128, tween="true"), [{"frame": 9, "y": -122}, {"frame": 18, "y": -128}]),
            '  </symbol>']


def spotlight():
    """The spot the cat stands in on its information page, origin on the floor at its middle;
    a pool 220 x 64 and a soft beam from 430 above; 90 frames, shimmering."""
    out = ['  <symbol name="McSpotlight" frames="90">',
           keyed(shape('<path d="M -60 -430 L 60 -430 L 120 0 L -120 0 Z" fill="linear(90, #fff6c800 0, #fff6c866 255)"/>', "_mcBeam", tween="true"),
                 [{"frame": 45, "alpha": 0.75}, {"frame": 90, "alpha": 1}]),
           shape('<ellipse x="-110" y="-32" w="220" h="64" fill="#fff0a0aa" stroke="#ffd04d" stroke-width="3"/>'
                 '<ellipse x="-76" y="-20" w="152" h="40" fill="#fffbe0cc"/>', "_mcPool")]
    for k, (x, y) in enumerate(((-90, -40), (96, -60), (-60, -150), (70, -210), (-20, -300))):
        s = 1 + k * 8
        out.append(keyed(shape(sparkle(0, 0, 7, "#ffffff"), None, x=x, y=y, alpha=0.2, tween="true"),
                         [{"frame": s + 20, "alpha": 1}, {"frame": s + 45, "alpha": 0.2}]))
    out.append('  </symbol>')
    return out


def main():
    symbols = []
    symbols += now_tv()
    for name, colours in LITTER_STARS.items():
        symbols += litter_star(name, *colours)
    symbols += star_effect()
    symbols += toilet_screen()
    symbols += yarn_ball() + stroke_hand() + shake_head() + spotlight()
    sys.stdout.write(package("Care", "tools/art/care_pkg.py", symbols))


if __name__ == "__main__":
    main()
