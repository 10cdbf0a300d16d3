#!/usr/bin/env python3
"""Writes assets/images/ui/Friends.pkg: the friends screen UiFriend with its friend card McFriend
and invitation card McFriendUnKnow, the coin a cat digs up in the room (RoomGameCoin) and the
gift a visitor leaves there (BtnLitterStar4), drawn to docs/art.md (section "Friends").
    python3 tools/art/friends_pkg.py > assets/images/ui/Friends.pkg
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_kit import (OUTLINE, INK, TITLE_X, holder, keyed, labels, lettering, package, panel, paw,  # noqa: E402
                        ribbon, shape, sparkle, star, star_path, stars_row, text, use, inset)

FRIENDS_TITLE = {"en": "Friends", "zh_CN": "好友", "zh_TW": "好友", "ja": "フレンド"}
INVITE = {"en": "Invite", "zh_CN": "邀请", "zh_TW": "邀請", "ja": "さそう"}

STRIP_HOME = (140, 170)     # a page is 850 wide, seven cards of 850 / 7
CARD = (112, 364)
PIC = (56, 14)              # the hanging picture's pin
CAT = (56, 332)             # where the card's cat figure stands


def cards():
    w, h = CARD
    px, py = PIC
    cx, cy = CAT
    out = holder("McFriendHolder")
    # The friend's picture hangs from a pin (its origin), so turning it swings it.
    out += ['  <symbol name="McFriendPic">',
            shape(f'<path d="M 0 0 L -22 14 M 0 0 L 22 14" stroke="{OUTLINE}" stroke-width="2"/>'
                  f'<rect x="-38" y="12" w="76" h="76" r="12" fill="linear(90, #ffcf8a 0, #ff9f5a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="-31" y="19" w="62" h="62" r="8" fill="#fff6e6"/>' + paw(0, 56, 16, "#f0dcc0"), "_mcFrame"),
            use("McFriendHolder", "_mcDemo", x=-30, y=20),
            shape(f'<circle cx="0" cy="0" r="5" fill="#ff7a6b" stroke="{OUTLINE}" stroke-width="2"/>', "_mcPin"),
            '  </symbol>']
    for n in range(1, 5):
        out += stars_row(f"McFriendStars{n}", n, 9, 20)
    back = (f'<rect x="0" y="5" w="{w}" h="{h}" r="14" fill="#e0c8a0"/>',
            f'<rect x="0" y="0" w="{w}" h="{h}" r="14" fill="linear(90, #fffdf7 0, #ffeedd 255)" stroke="{OUTLINE}" stroke-width="3"/>')
    out += ['  <symbol name="McFriend">',
            shape(back[0], "_mcShadow"),
            shape(back[1] + f'<ellipse x="{cx - 46}" y="{cy - 14}" w="92" h="28" fill="linear(90, #ffe0a0 0, #f0c070 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<rect x="8" y="104" w="{w - 16}" h="28" r="14" fill="#fff0dc" stroke="#f0dcc0" stroke-width="2"/>'
                  + paw(36, 150, 10, "#ff9f43"), "_mcBack"),
            use("McFriendPic", "_mcPic", x=px, y=py),
            text("_txtName", 10, 107, w - 20, 24, 16, "wqy", INK, "center", "", bold="true"),
            text("_txtCatCount", 48, 136, 52, 26, 20, "Ba93", INK, "left", "0", bold="true"),
            *[use(f"McFriendStars{n}", f"_mcStar_{n}", x=w / 2, y=184) for n in range(1, 5)],
            use("McFriendHolder", "_mcCat", x=cx, y=cy),
            '  </symbol>']
    out += lettering("McFriendTxtInvite", INVITE, 100, 30, 20, "#5cc28a")
    out += ['  <symbol name="McFriendUnKnow">',
            shape(back[0].replace("#e0c8a0", "#d8ccb8"), "_mcShadow"),
            shape(f'<rect x="0" y="0" w="{w}" h="{h}" r="14" fill="#f6efe4" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="8" y="8" w="{w - 16}" h="{h - 16}" r="10" fill="none" stroke="#d8c4a4" stroke-width="2.5"/>'
                  # an envelope with a heart, and a plus
                  f'<rect x="20" y="120" w="72" h="50" r="6" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<path d="M 20 124 L 56 150 L 92 124" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<path d="M 56 160 C 46 150 50 142 56 148 C 62 142 66 150 56 160 Z" fill="#ff7a8a" stroke="{OUTLINE}" stroke-width="1.5"/>'
                  f'<circle cx="56" cy="232" r="26" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<path d="M 56 218 L 56 246 M 42 232 L 70 232" stroke="#ffffff" stroke-width="6"/>'
                  + paw(56, 64, 20, "#eadcc6"), "_mcBack"),
            use("McFriendTxtInvite", "_mcTxtInvite", x=w / 2, y=296),
            '  </symbol>']
    return out


def screen():
    sx, sy = STRIP_HOME
    out = ribbon("McFriendTitle", FRIENDS_TITLE, 300)
    out += holder("McFriendStrip") + holder("McFriendPoints")
    out += ['  <symbol name="McFriendNum">',
            shape(f'<rect x="-90" y="-22" w="180" h="44" r="22" fill="linear(90, #8a6450 0, #6b4a3a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="-70" y="-17" w="140" h="9" r="4.5" fill="#ffffff22"/>'
                  # two heads: friends
                  f'<circle cx="-62" cy="-4" r="8" fill="#ffe6c4" stroke="{OUTLINE}" stroke-width="2"/><path d="M -74 14 Q -62 0 -50 14 Z" fill="#ffe6c4" stroke="{OUTLINE}" stroke-width="2"/>'
                  f'<circle cx="-46" cy="-2" r="7" fill="#ffc4dc" stroke="{OUTLINE}" stroke-width="2"/><path d="M -56 15 Q -46 3 -36 15 Z" fill="#ffc4dc" stroke="{OUTLINE}" stroke-width="2"/>'),
            text("_txtFriendNum", -28, -14, 104, 30, 22, "Ba93", "#ffffff", "center", "0", bold="true"),
            '  </symbol>']
    out += ['  <symbol name="UiFriend">',
            *panel(100, 88, 936, 572, prints=((990, 150, 14), (150, 620, 12), (990, 620, 12))),
            use("McFriendTitle", "_mcTitle", x=TITLE_X, y=90),
            shape(inset(sx - 16, sy - 14, 882, 396, "#f6e8d2", "#e6cfae", 22), "_mcStripBack"),
            use("McFriendStrip", "_mcContent", x=sx, y=sy),
            use("McFriendPoints", "_mcPagePoint", x=568, y=612),
            use("McFriendNum", "_mcFriendNum", x=880, y=136),
            '  </symbol>']
    return out


def room_coin():
    """A dug-up Gcoin: frame 1 upright (falling, flying to the coin bar), frame 2 lying on the
    floor; origin where it touches the floor. `_mcSound` is its glint."""
    face = (f'<circle cx="0" cy="-18" r="17" fill="linear(90, #fff0a0 0, #ffd04d 120, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="0" cy="-18" r="11.5" fill="none" stroke="#e09a16" stroke-width="2"/>'
            + paw(0, -14, 8, "#e09a16") + f'<path d="M -11 -26 Q -7 -33 0 -34" fill="none" stroke="#ffffff" stroke-width="2.4"/>')
    lying = (f'<ellipse x="-20" y="-8" w="40" h="14" fill="#c98a12" stroke="{OUTLINE}" stroke-width="2.5"/>'
             f'<ellipse x="-20" y="-13" w="40" h="16" fill="linear(90, #fff0a0 0, #ffd04d 130, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
             f'<ellipse x="-12" y="-10" w="24" h="9" fill="none" stroke="#e09a16" stroke-width="1.8"/>'
             f'<path d="M -12 -9 Q -6 -12 2 -12" fill="none" stroke="#ffffff" stroke-width="2"/>')
    return ['  <symbol name="RoomGameCoin" frames="2" play="false">', *labels(["fly", "lie"]),
            shape('<ellipse x="-18" y="-5" w="36" h="10" fill="#3a201433"/>', "_mcShadow"),
            shape(face, "_mcCoin", from_=1, to=1),
            shape(lying, "_mcCoin", from_=2, to=2),
            shape(sparkle(0, 0, 9, "#ffffff") + sparkle(-18, 8, 4, "#fff6c8"), "_mcSound", x=14, y=-30),
            '  </symbol>']


def gift_star():
    """A visitor's gift lying in the leader room: a wrapped box with a star on top, origin on the
    floor under it; 56 wide, 70 tall at scale 1 (shown at 1 to 1.5). Twinkles, 60 frames."""
    box = (f'<rect x="-24" y="-44" w="48" h="42" r="6" fill="linear(90, #ffc4dc 0, #ff8fbd 255)" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<rect x="-28" y="-54" w="56" h="14" r="5" fill="linear(90, #ffd8e8 0, #ffa4c8 255)" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<rect x="-5" y="-54" w="10" h="52" fill="#ffd04d" stroke="{OUTLINE}" stroke-width="2"/>'
           f'<rect x="-20" y="-50" w="14" h="5" r="2.5" fill="#ffffff88"/>')
    return ['  <symbol name="BtnLitterStar4" frames="60">',
            shape('<ellipse x="-30" y="-7" w="60" h="14" fill="#3a201433"/>', "_mcShadow"),
            shape(box, "_mcBox"),
            keyed(shape(f'<path d="{star_path(0, 0, 15)}" fill="linear(90, #fff0a0 0, #ffd04d 130, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                        f'<circle cx="-4" cy="-1" r="1.6" fill="{OUTLINE}"/><circle cx="4" cy="-1" r="1.6" fill="{OUTLINE}"/>', "_mcStar", y=-62, tween="true"),
                  [{"frame": 30, "y": -66, "rotation": 8}, {"frame": 60, "y": -62, "rotation": 0}]),
            keyed(shape(sparkle(0, 0, 6, "#ffffff"), "_mcTwinkle", x=24, y=-74, alpha=0, tween="true"),
                  [{"frame": 20, "alpha": 1, "scale": 1.2}, {"frame": 40, "alpha": 0, "scale": 0.6}]),
            '  </symbol>']


def main():
    symbols = cards() + screen() + room_coin() + gift_star()
    sys.stdout.write(package("Friends", "tools/art/friends_pkg.py", symbols))


if __name__ == "__main__":
    main()
