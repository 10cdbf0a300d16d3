#!/usr/bin/env python3
"""Writes assets/images/ui/Room.pkg: the room screen UiRoom (a room per room kind, the
furniture, the empty-room prompt, the hint tags), the emotion bubble UiEmotion and the two
growth scenes UiTransform1 and UiTransform2, drawn to docs/art.md (section "Room").
    python3 tools/art/room_pkg.py > assets/images/ui/Room.pkg
    python3 tools/art/room_pkg.py --review /tmp/roomrev   # review-only packages for tools/art/room_sheets.sh
"""
import math
import sys

import room_backs

OUTLINE = "#6b4a3a"
LANGS = ["en", "zh_CN", "zh_TW", "ja"]

# Where the furniture stands in the 1136 x 720 design area: each piece's origin is the point
# where it touches the floor, so sorting by y draws nearer things over farther ones.
TOY = (380, 400)
TV = (780, 345)
TOILET = (240, 480)
FOOD = (610, 585)
TELEPORT = (965, 340)
STICK = (700, 400)
CELL = (568, 450)
EMPTY_TAG = (568, 140)
# Hint tags, placed on their object at these offsets (the screen bobs them 10 px).
TAG_OFFSETS = {"_btnEmptyToyTag": (TOY, (4, -140)), "_btnEmptyVideoTag": (TV, (12, -150)),
               "_btnEmptyFoodTag": (FOOD, (5, -100)), "_btnClearLitterTag": (TOILET, (6, -160))}

TAG_TEXT = {
    "McTagToy": {"en": "Play with me!", "zh_CN": "陪我玩吧！", "zh_TW": "陪我玩吧！", "ja": "あそんで！"},
    "McTagVideo": {"en": "Put on a video", "zh_CN": "放个视频吧", "zh_TW": "放個影片吧", "ja": "ビデオみたい！"},
    "McTagFood": {"en": "I'm hungry!", "zh_CN": "我饿了！", "zh_TW": "我餓了！", "ja": "おなかすいた！"},
    "McTagLitter": {"en": "Clean me up!", "zh_CN": "该清理了！", "zh_TW": "該清理了！", "ja": "おそうじして！"},
}
TAG_COLOUR = {"McTagToy": ("#ffcf70", "#ff9f43"), "McTagVideo": ("#9fd8ff", "#5aa9e6"),
              "McTagFood": ("#ffa493", "#ff7a6b"), "McTagLitter": ("#a8e6a1", "#5cc28a")}
EMPTY_TEXT = {"en": "Tap to place a block", "zh_CN": "点这里放入方块", "zh_TW": "點這裡放入方塊", "ja": "ブロックをおこう"}

EMOTIONS = ["None", "Sleep", "FindCoin", "Happy1", "Happy2", "Hungry", "Reject1", "Reject2", "Reject3", "AskPlay1"]


def font_for(lang, size):
    return ("enCatName", size) if lang == "en" else ("wqy", size - 2)


def labels(names):
    return [f'    <label frame="{i}" name="{n}"/>' for i, n in enumerate(names, 1)]


def shape(items, name=None, **attrs):
    a = f' name="{name}"' if name else ""
    a += "".join(f' {k}="{v}"' for k, v in attrs.items())
    body = "".join(items) if isinstance(items, list) else items
    return f'    <shape{a}>{body}</shape>'


def paw(cx, cy, s, fill):
    toes = [(-0.62, -0.78), (-0.21, -1.05), (0.21, -1.05), (0.62, -0.78)]
    parts = [f'<ellipse x="{cx - s * 0.55:.1f}" y="{cy - s * 0.35:.1f}" w="{s * 1.1:.1f}" h="{s * 0.9:.1f}" fill="{fill}"/>']
    for tx, ty in toes:
        parts.append(f'<ellipse x="{cx + tx * s - s * 0.2:.1f}" y="{cy + ty * s - s * 0.24:.1f}" '
                     f'w="{s * 0.4:.1f}" h="{s * 0.48:.1f}" fill="{fill}"/>')
    return "".join(parts)


def shadow(w, h=None, dy=0):
    h = h or w * 0.22
    return f'<ellipse x="{-w / 2}" y="{-h / 2 + dy}" w="{w}" h="{h}" fill="#3a201433"/>'


def sparkle(x, y, r, fill="#fff6c8"):
    return (f'<path d="M {x} {y - r} Q {x + r * 0.18} {y - r * 0.18} {x + r} {y} Q {x + r * 0.18} {y + r * 0.18} {x} {y + r} '
            f'Q {x - r * 0.18} {y + r * 0.18} {x - r} {y} Q {x - r * 0.18} {y - r * 0.18} {x} {y - r} Z" fill="{fill}"/>')


# ---------------------------------------------------------------- backgrounds

def room_back():
    out = [f'  <symbol name="McRoomBack" frames="{len(room_backs.ROOMS)}" play="false">']
    out += labels([r["id"] for r in room_backs.ROOMS])
    # One shape per room: it is rasterised once and then drawn as a single picture a frame.
    for i, t in enumerate(room_backs.ROOMS, 1):
        out.append(shape(room_backs.room_drawing(t), "_mcRoom", **{"from": i, "to": i}))
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- furniture

def toy_stand():
    """A scratching post with a platform; the spring toy on top (_mcStick) wags from its root."""
    out = ['  <symbol name="McToyStick">',
           shape(f'<path d="M 0 0 Q -8 -14 4 -22 Q 16 -30 6 -40" fill="none" stroke="{OUTLINE}" stroke-width="5"/>'
                 f'<path d="M 0 0 Q -8 -14 4 -22 Q 16 -30 6 -40" fill="none" stroke="#d8d0c8" stroke-width="2.5"/>'
                 f'<circle cx="6" cy="-48" r="11" fill="linear(90, #ffb3c8 0, #ff7bb0 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<circle cx="2" cy="-52" r="3.5" fill="#ffffff88"/>'
                 f'<path d="M 14 -54 l 10 -6 M 15 -48 l 12 0 M 13 -42 l 10 5" stroke="#ff7bb0" stroke-width="2.5"/>'),
           '  </symbol>',
           '  <symbol name="McRoomToy">',
           shape(shadow(120, 26)),
           shape(f'<ellipse x="-54" y="-16" w="108" h="28" fill="linear(90, #c98a5a 0, #a86a40 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<ellipse x="-46" y="-14" w="92" h="16" fill="#e0a878"/>', "_mcBase"),
           shape(f'<rect x="-17" y="-104" w="34" h="98" fill="#e8d2a8" stroke="{OUTLINE}" stroke-width="3"/>'
                 + "".join(f'<path d="M -17 {y} Q 0 {y + 6} 17 {y}" fill="none" stroke="#c8a878" stroke-width="3"/>' for y in range(-96, -8, 9))
                 + f'<path d="M -12 -60 l 6 8 M -6 -40 l 5 9" stroke="#a88858" stroke-width="2"/>', "_mcPost"),
           shape(f'<rect x="-46" y="-118" w="92" h="20" r="10" fill="linear(90, #ffd2a0 0, #f0a870 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="-36" y="-115" w="72" h="6" r="3" fill="#ffffff55"/>', "_mcTop"),
           # A ball hanging off the platform's edge.
           shape(f'<path d="M -36 -100 L -36 -68" stroke="#8a6a4a" stroke-width="2"/><circle cx="-36" cy="-60" r="9" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<path d="M -42 -64 Q -36 -58 -30 -64" fill="none" stroke="#ffffff" stroke-width="2"/>', "_mcBall"),
           '    <use name="_mcStick" symbol="McToyStick" x="30" y="-114" scale="0.6"/>',
           '  </symbol>']
    return out


def teaser_stick():
    """The wand one toy is played with: origin at the end of its handle, where it turns."""
    return ['  <symbol name="McTeaserStick">',
            shape(f'<path d="M 0 0 L -80 -120" stroke="{OUTLINE}" stroke-width="9"/><path d="M 0 0 L -80 -120" stroke="#c98a5a" stroke-width="5"/>'
                  f'<path d="M 2 2 L -12 -20" stroke="{OUTLINE}" stroke-width="13"/><path d="M 2 2 L -12 -20" stroke="#ff9f43" stroke-width="9"/>'
                  f'<path d="M -80 -120 Q -120 -110 -130 -70" fill="none" stroke="#8a6a4a" stroke-width="2"/>'
                  # a feather mouse at the end of the string
                  f'<ellipse x="-146" y="-74" w="30" h="20" fill="#d8d0e0" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<circle cx="-142" cy="-72" r="5" fill="#ffb3c8" stroke="{OUTLINE}" stroke-width="1.5"/><circle cx="-138" cy="-64" r="2" fill="{OUTLINE}"/>'
                  f'<path d="M -118 -62 Q -100 -40 -112 -30 Q -122 -44 -118 -62 Z" fill="#ff7bb0" stroke="{OUTLINE}" stroke-width="2"/>'
                  f'<path d="M -120 -60 Q -92 -58 -90 -44 Q -108 -46 -120 -60 Z" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>'),
            '  </symbol>']


def tv():
    out = ['  <symbol name="McTvVideo">', '  </symbol>',
           '  <symbol name="McTvContent">', '    <use name="_mcTvVideo" symbol="McTvVideo"/>', '  </symbol>',
           '  <symbol name="McTvScreen">',
           shape(f'<rect x="-68" y="-44" w="136" h="88" r="12" fill="linear(90, #dff4ff 0, #9fd0f0 255)"/>'
                 f'<circle cx="0" cy="0" r="40" fill="#ffffff33"/>'),
           '    <use name="_mcTvContent" symbol="McTvContent"/>',
           shape(f'<path d="M -58 -34 L -30 -34 L -58 -10 Z" fill="#ffffff55"/>', "_mcGloss"),
           '  </symbol>',
           '  <symbol name="McTvTime">',
           shape(f'<rect x="-50" y="-12" w="100" h="24" r="8" fill="#2a3a4a" stroke="{OUTLINE}" stroke-width="2"/>'),
           '    <text name="_txtTime" font="Ba93" size="16" fill="#8ff0a8" align="center" x="-48" y="-11" width="96" height="22">00:00:00</text>',
           '  </symbol>',
           '  <symbol name="McTvOK" frames="60">',
           shape(f'<circle r="17" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<path d="M -8 0 L -2 7 L 9 -7" fill="none" stroke="#ffffff" stroke-width="4.5"/>', "_mcBadge", tween="true")
           .replace('</shape>', '<key frame="30" scale="1.15"/><key frame="60" scale="1"/></shape>'),
           '  </symbol>',
           '  <symbol name="McRoomTV" frames="2" play="false">',
           *labels(["on", "off"]),
           shape(shadow(190, 30)),
           # The cabinet (a little video player, where the countdown shows) and its legs.
           shape(f'<rect x="-80" y="-6" w="10" h="8" fill="#8a5a3a" stroke="{OUTLINE}" stroke-width="2"/><rect x="70" y="-6" w="10" h="8" fill="#8a5a3a" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<rect x="-92" y="-44" w="184" h="40" r="8" fill="linear(90, #d8a070 0, #b87a50 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="-84" y="-40" w="168" h="6" r="3" fill="#ffffff40"/>'
                 f'<circle cx="-72" cy="-22" r="5" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="1.5"/><circle cx="72" cy="-22" r="5" fill="#ff9fb8" stroke="{OUTLINE}" stroke-width="1.5"/>', "_mcCabinet"),
           # The set: rounded body with cat ears on top.
           shape(f'<path d="M -64 -132 L -58 -152 L -40 -138 Z M 64 -132 L 58 -152 L 40 -138 Z" fill="#ffb36b" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<path d="M -60 -136 L -57 -146 L -48 -139 Z M 60 -136 L 57 -146 L 48 -139 Z" fill="#ffd0d0"/>'
                 f'<rect x="-84" y="-146" w="168" h="102" r="22" fill="linear(90, #ffcf8a 0, #ff9f5a 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
                 f'<rect x="-72" y="-140" w="144" h="8" r="4" fill="#ffffff55"/>', "_mcBody"),
           shape(f'<rect x="-72" y="-138" w="144" h="88" r="14" fill="#3a2a30" stroke="{OUTLINE}" stroke-width="2.5"/>', "_mcBezel"),
           '    <use name="_mcTvScreen" symbol="McTvScreen" y="-94"/>',
           # Off: the glass goes dark over whatever picture is left in it.
           shape(f'<rect x="-68" y="-138" w="136" h="88" r="12" fill="linear(90, #4a5a6a 0, #2a3340 255)"/>'
                 f'<path d="M -58 -128 L -26 -128 L -58 -100 Z" fill="#ffffff22"/><circle cx="0" cy="-94" r="3" fill="#ffffff33"/>',
                 "_mcOff", **{"from": 2, "to": 2}),
           '    <use name="_mcTVTime" symbol="McTvTime" y="-24" from="1" to="1"/>',
           '    <use name="_mcTVOK" symbol="McTvOK" x="70" y="-132" from="1" to="1"/>',
           '  </symbol>']
    return out


def toilet():
    out = ['  <symbol name="McRoomToilet" frames="3" play="false">', *labels(["some", "clean", "full"]),
           shape(shadow(180, 30)),
           # Back rim and sand.
           shape(f'<path d="M -78 -50 Q 0 -76 78 -50 L 70 -34 L -70 -34 Z" fill="#9fd0c0" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<ellipse x="-68" y="-58" w="136" h="30" fill="linear(90, #fff0d0 0, #f0dca8 255)"/>'
                 + "".join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="#d8c090"/>' for x, y in ((-40, -46), (-10, -50), (20, -44), (46, -48), (0, -40), (-56, -42))),
                 "_mcSand"),
           # Lumps for "some" and a heap for "full".
           shape(f'<ellipse x="-34" y="-54" w="18" h="11" fill="#c8a878" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<ellipse x="16" y="-50" w="15" h="10" fill="#c8a878" stroke="{OUTLINE}" stroke-width="2"/>',
                 "_mcLitter", **{"from": 1, "to": 1}),
           shape(f'<path d="M 64 -60 L 70 -88" stroke="#c8a878" stroke-width="3"/>'
                 + sparkle(-30, -66, 9) + sparkle(34, -72, 6) + sparkle(2, -60, 5, "#ffffff"),
                 "_mcClean", **{"from": 2, "to": 2}),
           shape(f'<ellipse x="-46" y="-62" w="26" h="16" fill="#c8a878" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<ellipse x="-14" y="-66" w="30" h="18" fill="#bb9a6a" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<ellipse x="20" y="-60" w="24" h="15" fill="#c8a878" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<ellipse x="-28" y="-54" w="20" h="12" fill="#bb9a6a" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<path d="M -30 -78 q -8 -10 0 -20 q 8 -10 0 -20 M 0 -84 q -8 -10 0 -20 q 8 -10 0 -20 M 30 -76 q -8 -10 0 -20 q 8 -10 0 -20" '
                 f'fill="none" stroke="#9ab86a" stroke-width="3.5"/>'
                 f'<circle cx="-48" cy="-106" r="3" fill="{OUTLINE}"/><circle cx="46" cy="-112" r="3" fill="{OUTLINE}"/>',
                 "_mcLitter", **{"from": 3, "to": 3}),
           # The front of the tray.
           shape(f'<path d="M -84 -46 L 84 -46 L 76 -4 Q 0 6 -76 -4 Z" fill="linear(90, #8fdcc8 0, #5cc2a6 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
                 f'<path d="M -74 -40 L 74 -40" stroke="#ffffff66" stroke-width="5"/>'
                 + paw(0, -18, 11, "#ffffff88"), "_mcTray"),
           '  </symbol>']
    return out


def food_bowl():
    return ['  <symbol name="McFoodInside">', '  </symbol>',
            '  <symbol name="BtnRoomOK" frames="60">',
            shape(f'<path d="M -6 22 L 0 32 L 6 22 Z" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<circle r="22" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<circle r="15" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<path d="M -7 0 L -2 6 L 8 -6" fill="none" stroke="#ffffff" stroke-width="4"/>', "_mcFace", tween="true")
            .replace('</shape>', '<key frame="30" y="-6"/><key frame="60" y="0"/></shape>'),
            '  </symbol>',
            '  <symbol name="McRoomFood">',
            shape(shadow(120, 22)),
            # The inside of the bowl, then the food holder, then the front, so food sits in it.
            shape(f'<ellipse x="-50" y="-46" w="100" h="28" fill="#8a5a4a" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<ellipse x="-42" y="-42" w="84" h="20" fill="#b07a5a"/>', "_mcBowlBack"),
            '    <use name="_mcFoodInside" symbol="McFoodInside" y="-34"/>',
            shape(f'<path d="M -52 -33 Q -50 -4 -30 0 L 30 0 Q 50 -4 52 -33 Q 0 -22 -52 -33 Z" '
                  f'fill="linear(90, #ff9fb8 0, #ff7b9c 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
                  f'<path d="M -42 -26 Q 0 -16 42 -26" fill="none" stroke="#ffffff66" stroke-width="4"/>'
                  + paw(0, -10, 8, "#ffffffaa"), "_mcBowlFront"),
            '    <use name="_btnOK" symbol="BtnRoomOK" y="-74"/>',
            '  </symbol>']


def teleport():
    """A magic door at the wall: the cat stands on its pad, 105 below the origin, and rises into it."""
    ring = []
    for k in range(8):
        a = math.radians(k * 45)
        ring.append(sparkle(34 * math.cos(a), 34 * math.sin(a), 7 if k % 2 else 10, "#fff6c8"))
    return ['  <symbol name="McTeleportSwirl" frames="120">',
            shape(f'<circle r="46" fill="#c8a0ff55"/><circle r="30" fill="#ffffff55"/>' + "".join(ring), "_mcRing", tween="true")
            .replace('</shape>', '<key frame="120" rotation="360"/></shape>'),
            '  </symbol>',
            '  <symbol name="McRoomTeleport" frames="60">',
            shape(f'<ellipse x="-80" y="82" w="160" h="48" fill="#3a201422"/>'
                  f'<ellipse x="-74" y="84" w="148" h="42" fill="linear(90, #e6d0ff 0, #a880e8 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<ellipse x="-56" y="92" w="112" h="26" fill="#fff6ff88"/>', "_mcPad"),
            # Light falling from the door onto the pad.
            shape(f'<path d="M -46 2 L 46 2 L 74 104 L -74 104 Z" fill="linear(90, #d8b8ff66 0, #e8d8ff22 255)"/>', "_mcBeam"),
            shape(f'<ellipse x="-52" y="94" w="104" h="22" fill="#ffffff"/>', "_mcPadGlow", alpha="0.3", tween="true")
            .replace('</shape>', '<key frame="30" alpha="0.8"/><key frame="60" alpha="0.3"/></shape>'),
            # Pillars and the arch.
            shape(f'<path d="M -66 4 L -66 -130 Q -66 -196 0 -196 Q 66 -196 66 -130 L 66 4 L 46 4 L 46 -128 Q 46 -176 0 -176 Q -46 -176 -46 -128 L -46 4 Z" '
                  f'fill="linear(0, #fff0a0 0, #ffd04d 128, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
                  f'<rect x="-74" y="-4" w="36" h="12" r="4" fill="#f0a81e" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="38" y="-4" w="36" h="12" r="4" fill="#f0a81e" stroke="{OUTLINE}" stroke-width="3"/>'
                  + sparkle(0, -186, 12, "#ffffff"), "_mcArch"),
            shape(f'<path d="M -46 4 L -46 -128 Q -46 -176 0 -176 Q 46 -176 46 -128 L 46 4 Z" fill="linear(90, #6a4ab8 0, #b888ff 200, #e8d0ff 255)"/>', "_mcDoor"),
            '    <use name="_mcSwirl" symbol="McTeleportSwirl" y="-90"/>',
            shape("".join(sparkle(x, y, 6) for x, y in ((-30, -40), (24, -140), (10, -20))), "_mcTwinkle", alpha="0", tween="true")
            .replace('</shape>', '<key frame="20" alpha="1"/><key frame="40" alpha="0"/><key frame="60" alpha="0"/></shape>'),
            '  </symbol>']


def harvest_tv():
    """Sparkles and notes rising round the cat when a video's result is collected; 2 s, then empty."""
    # Frame 1 shows nothing and the clip holds it until played, so the drawn one in UiRoom
    # never shows by itself; gotoAndPlay(1) runs the effect.
    out = ['  <symbol name="McHarvestTV" frames="120" play="false">', '    <stop frame="120"/>',
           shape(f'<ellipse x="-70" y="-20" w="140" h="40" fill="none" stroke="#fff0a0" stroke-width="6"/>', "_mcRing",
                 scale="0.3", alpha="0", tween="true", **{"from": 1, "to": 119})
           .replace('</shape>', '<key frame="4" alpha="1"/><key frame="40" scale="1.3" alpha="0"/><key frame="119" scale="1.3" alpha="0"/></shape>'),
           shape('<circle r="60" fill="#fff6c866"/>', "_mcGlow", y="-45", scale="0.2", alpha="0", tween="true", **{"from": 1, "to": 119})
           .replace('</shape>', '<key frame="4" alpha="0.9"/><key frame="30" scale="1.2" alpha="0.6"/><key frame="100" scale="1.4" alpha="0"/><key frame="119" alpha="0"/></shape>')]
    bits = [(-50, "#ffcf70", "star"), (40, "#9fd8ff", "note"), (-20, "#ffb3c8", "heart"), (56, "#a8e6a1", "star"),
            (0, "#fff0a0", "star"), (-60, "#c8a0ff", "note"), (24, "#ffb3c8", "heart")]
    for i, (x, c, kind) in enumerate(bits):
        start = 6 + i * 10
        if kind == "star":
            item = room_backs.star(0, 0, 11, c, OUTLINE)
        elif kind == "note":
            item = (f'<ellipse x="-9" y="-4" w="14" h="10" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
                    f'<path d="M 4 0 L 4 -22 Q 10 -18 14 -12" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
        else:
            item = room_backs.heart(0, 0, 8, c).replace('/>', f' stroke="{OUTLINE}" stroke-width="2"/>')
        out.append(shape(item, None, x=x, y=-10, alpha="0", scale="0.6", tween="true", **{"from": start, "to": 119})
                   .replace('</shape>', f'<key frame="{start + 8}" alpha="1" scale="1"/><key frame="{min(118, start + 50)}" x="{x * 1.2:.0f}" y="-130" alpha="0"/>'
                            f'<key frame="119" y="-130" alpha="0"/></shape>'))
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- tags and the empty-room prompt

def tag(name, w=170):
    """A little sign on a pointer; origin at the pointer's tip, the sign above it."""
    top, bottom = TAG_COLOUR[name]
    h = 46
    out = [f'  <symbol name="{name}" frames="4" play="false">', *labels(LANGS),
           shape(f'<path d="M -10 {-12} L 0 0 L 10 -12 Z" fill="{bottom}" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="{-w / 2}" y="{-12 - h}" w="{w}" h="{h}" r="{h / 2}" fill="linear(90, {top} 0, {bottom} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="{-w / 2 + 12}" y="{-8 - h}" w="{w - 24}" h="12" r="6" fill="#ffffff55"/>'
                 f'<path d="M -8 -15 L 0 -5 L 8 -15 Z" fill="{bottom}"/>', "_mcSign")]
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 20)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="#ffffff" align="center" '
                   f'x="{-w / 2 + 6}" y="{-12 - h + 9}" width="{w - 12}" height="30">{TAG_TEXT[name][lang]}</text>')
    out.append('  </symbol>')
    return out


def empty_prompt():
    out = ['  <symbol name="McEmptyBlockCell" frames="90">',
           # A beam of light from above onto a glowing spot; origin at the spot's centre.
           shape(f'<path d="M -34 -290 L 34 -290 L 110 0 L -110 0 Z" fill="linear(90, #fff8d000 0, #fff8d066 255)"/>', "_mcBeam"),
           shape(f'<ellipse x="-124" y="-40" w="248" h="80" fill="#fff6c866"/>'
                 f'<ellipse x="-110" y="-34" w="220" h="68" fill="#fffdf7dd" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<ellipse x="-88" y="-25" w="176" h="50" fill="none" stroke="#ff9f43" stroke-width="5"/>'
                 f'<path d="M -16 0 L 16 0 M 0 -10 L 0 10" stroke="#ff9f43" stroke-width="7"/>', "_mcSpot", tween="true")
           .replace('</shape>', '<key frame="45" scale="1.08"/><key frame="90" scale="1"/></shape>'),
           shape("".join(sparkle(x, y, r) for x, y, r in ((-80, -70, 10), (70, -120, 8), (30, -40, 6), (-40, -160, 7))),
                 "_mcSparkle", alpha="0.2", tween="true")
           .replace('</shape>', '<key frame="45" alpha="1"/><key frame="90" alpha="0.2"/></shape>'),
           '  </symbol>',
           '  <symbol name="McEmptyBlockTag" frames="4" play="false">', *labels(LANGS),
           # A hanging sign; origin at the middle of its top edge.
           shape(f'<path d="M -110 0 L -80 -40 M 110 0 L 80 -40" stroke="#8a6a4a" stroke-width="3"/>'
                 f'<rect x="-180" y="0" w="360" h="72" r="22" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="4"/>'
                 f'<rect x="-170" y="8" w="340" h="56" r="16" fill="#fffdf7" stroke="#f0dcc0" stroke-width="2.5"/>'
                 # a little block on the left, an arrow down to the spot on the right
                 f'<rect x="-158" y="18" w="38" h="36" r="10" fill="linear(90, #ffd98a 0, #ffa64d 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<circle cx="-146" cy="34" r="3" fill="{OUTLINE}"/><circle cx="-132" cy="34" r="3" fill="{OUTLINE}"/>'
                 f'<path d="M 136 28 L 150 42 L 164 28" fill="none" stroke="#ff9f43" stroke-width="5"/>', "_mcSign")]
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 21)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="#4a3728" align="center" '
                   f'x="-114" y="20" width="244" height="34">{EMPTY_TEXT[lang]}</text>')
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- the room screen

def ui_room():
    out = ['  <symbol name="UiRoom">', '    <use name="_mcRoomBack" symbol="McRoomBack"/>']
    for name, sym, (x, y) in (("_mcTeleport", "McRoomTeleport", TELEPORT), ("_mcTV", "McRoomTV", TV),
                              ("_mcToy", "McRoomToy", TOY), ("_mcToilet", "McRoomToilet", TOILET),
                              ("_mcFood", "McRoomFood", FOOD), ("_mcStick", "McTeaserStick", STICK),
                              ("_mcHarvestTV", "McHarvestTV", CELL),
                              ("_btnEmptyBlockCell", "McEmptyBlockCell", CELL),
                              ("_btnEmptyBlockTag", "McEmptyBlockTag", EMPTY_TAG)):
        out.append(f'    <use name="{name}" symbol="{sym}" x="{x}" y="{y}"/>')
    for name, sym in (("_btnEmptyToyTag", "McTagToy"), ("_btnEmptyVideoTag", "McTagVideo"),
                      ("_btnEmptyFoodTag", "McTagFood"), ("_btnClearLitterTag", "McTagLitter")):
        (ox, oy), (dx, dy) = TAG_OFFSETS[name]
        out.append(f'    <use name="{name}" symbol="{sym}" x="{ox + dx}" y="{oy + dy}"/>')
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- emotion bubble

BUBBLE = (-34, -224)   # centre of the bubble, drawn for a cat facing left (the figure's own way)


def bubble(fill="#fffdf7"):
    bx, by = BUBBLE
    return (f'<circle cx="{bx + 26}" cy="{by + 52}" r="6" fill="{fill}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="{bx + 36}" cy="{by + 70}" r="4" fill="{fill}" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="{bx}" cy="{by}" r="46" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<ellipse x="{bx - 30}" y="{by - 38}" w="34" h="14" fill="#ffffff"/>')


def emotion_icon(name):
    """The moving picture in the bubble, as (items, keys) pieces: each a child with its own keys."""
    bx, by = BUBBLE
    pieces = []
    if name == "Sleep":
        moon = f'<circle cx="0" cy="0" r="22" fill="#ffe08a" stroke="{OUTLINE}" stroke-width="3"/><circle cx="11" cy="-8" r="19" fill="#fffdf7"/>'
        pieces.append((moon, bx - 4, by + 2, [(30, 'rotation="-12"'), (60, 'rotation="0"')]))
        pieces.append((room_backs.star(0, 0, 9, "#ffcf70", OUTLINE), bx + 22, by - 20, [(30, 'alpha="0.2" scale="0.7"'), (60, 'alpha="1" scale="1"')]))
        pieces.append((room_backs.star(0, 0, 6, "#ffcf70", OUTLINE), bx + 18, by + 18, [(30, 'alpha="1" scale="1"'), (60, 'alpha="0.2" scale="0.7"')]))
    elif name == "FindCoin":
        coin = (f'<circle r="24" fill="linear(90, #fff0a0 0, #ffd04d 128, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<circle r="16" fill="none" stroke="#f0a81e" stroke-width="2.5"/>' + paw(0, 4, 9, "#f0a81e"))
        pieces.append((coin, bx, by + 2, [(15, 'scaleX="0.15"'), (30, 'scaleX="1"'), (45, 'scaleX="0.15"'), (60, 'scaleX="1"')]))
        pieces.append((sparkle(0, 0, 10, "#fff6c8").replace('/>', f' stroke="{OUTLINE}" stroke-width="1.5"/>'), bx + 26, by - 24,
                       [(30, 'scale="0.4"'), (60, 'scale="1"')]))
    elif name == "Happy1":
        h = room_backs.heart(0, 0, 17, "#ff6b81").replace('/>', f' stroke="{OUTLINE}" stroke-width="3"/>') + '<ellipse x="-14" y="-14" w="10" h="7" fill="#ffffff99"/>'
        pieces.append((h, bx, by + 4, [(10, 'scale="1.25"'), (20, 'scale="1"'), (30, 'scale="1.25"'), (40, 'scale="1"'), (60, 'scale="1"')]))
    elif name == "Happy2":
        for dx, start in ((-12, 0), (14, 30)):
            h = room_backs.heart(0, 0, 10, "#ff9fb8").replace('/>', f' stroke="{OUTLINE}" stroke-width="2.5"/>')
            if start == 0:
                # already on its way up on the first frame, so the bubble is never empty
                keys = [(30, f'y="{by - 26}" alpha="0"'), (31, f'y="{by + 24}" alpha="0"'), (50, f'y="{by + 10}" alpha="1"'), (60, f'y="{by + 4}" alpha="1"')]
                pieces.append((h, bx + dx, by + 4, keys, 0, 'alpha="1"'))
            else:
                keys = [(30, f'y="{by + 24}" alpha="0"'), (40, f'y="{by + 14}" alpha="1"'), (60, f'y="{by - 26}" alpha="0"')]
                pieces.append((h, bx + dx, by + 24, keys, start))
    elif name == "Hungry":
        fish = (f'<path d="M -22 0 L 14 0" stroke="{OUTLINE}" stroke-width="4"/>'
                + "".join(f'<path d="M {x} -10 L {x} 10" stroke="{OUTLINE}" stroke-width="3"/>' for x in (-12, -4, 4))
                + f'<path d="M 12 0 L 26 -12 L 26 12 Z" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
                + f'<path d="M -22 0 L -34 -10 L -34 10 Z" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/><circle cx="18" cy="-2" r="2.5" fill="{OUTLINE}"/>')
        pieces.append((fish, bx + 2, by, [(15, 'rotation="-10"'), (30, 'rotation="0"'), (45, 'rotation="10"'), (60, 'rotation="0"')]))
    elif name == "Reject1":
        drop = f'<path d="M 0 -14 Q 10 2 6 8 Q 0 14 -6 8 Q -10 2 0 -14 Z" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="2.5"/>'
        pieces.append((drop, bx + 20, by - 22, [(40, f'y="{by - 6}"'), (60, f'y="{by - 22}"')]))
        for k, dx in enumerate((-22, -8, 6)):
            pieces.append((f'<circle r="4.5" fill="{OUTLINE}"/>', bx + dx, by + 14, [(10 + k * 12, 'alpha="1"'), (60, 'alpha="1"')], 0,
                           'alpha="1"' if k == 0 else 'alpha="0"'))
    elif name == "Reject2":
        vein = "".join(f'<path d="M {sx * 6} {sy * 18} Q {sx * 6} {sy * 6} {sx * 18} {sy * 6}" fill="none" stroke="#ff4a4a" stroke-width="6"/>'
                       for sx in (-1, 1) for sy in (-1, 1))
        pieces.append((vein, bx, by, [(15, 'scale="1.2"'), (30, 'scale="1"'), (45, 'scale="1.2"'), (60, 'scale="1"')]))
    elif name == "Reject3":
        cloud = (f'<circle cx="-12" cy="-4" r="14" fill="#8a94a8" stroke="{OUTLINE}" stroke-width="2.5"/><circle cx="8" cy="-10" r="16" fill="#8a94a8" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<ellipse x="-28" y="-6" w="56" h="20" fill="#8a94a8" stroke="{OUTLINE}" stroke-width="2.5"/><ellipse x="-24" y="-10" w="48" h="14" fill="#8a94a8"/>')
        bolt = f'<path d="M 2 0 L -8 16 L 0 16 L -6 30 L 10 10 L 2 10 L 8 0 Z" fill="#ffd04d" stroke="{OUTLINE}" stroke-width="2"/>'
        pieces.append((cloud, bx, by - 8, [(30, f'x="{bx + 3}"'), (60, f'x="{bx}"')]))
        pieces.append((bolt, bx, by + 4, [(8, 'alpha="1"'), (16, 'alpha="0"'), (36, 'alpha="0"'), (42, 'alpha="1"'), (50, 'alpha="0"'), (60, 'alpha="0"')], 0, 'alpha="0"'))
    elif name == "AskPlay1":
        yarn = (f'<circle r="18" fill="linear(90, #b3d8ff 0, #7fb2f0 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<path d="M -13 -6 Q 0 -16 13 -8 M -14 4 Q 0 -6 14 2 M -9 12 Q 2 2 11 12" fill="none" stroke="#5a8fd0" stroke-width="2.5"/>')
        pieces.append((f'<path d="M 0 0 Q 14 16 30 10" fill="none" stroke="#7fb2f0" stroke-width="3"/>', bx + 10, by + 14, []))
        pieces.append((yarn, bx - 4, by + 8, [(15, f'y="{by - 14}" scaleY="1"'), (28, f'y="{by + 8}" scaleY="0.85"'), (32, f'y="{by + 8}" scaleY="1"'),
                                              (45, f'y="{by - 14}"'), (60, f'y="{by + 8}"')]))
    return pieces


def emotion_parts(name):
    """The two animated parts of one emotion: the bubble (90 frames) and its picture (60 frames)."""
    out = []
    b1, b2 = f"McEmotion{name}Bubble", f"McEmotion{name}Icon"
    if name == "None":
        return [f'  <symbol name="{b1}" frames="90">', '  </symbol>', f'  <symbol name="{b2}" frames="60">', '  </symbol>']
    fill = {"Reject3": "#e4e8f0", "Happy1": "#fff0f4", "Happy2": "#fff0f4"}.get(name, "#fffdf7")
    bx, by = BUBBLE
    # The bubble breathes about its own centre: the child sits at the centre and is drawn around it.
    items = (f'<circle cx="26" cy="52" r="6" fill="{fill}" stroke="{OUTLINE}" stroke-width="3"/>'
             f'<circle cx="36" cy="70" r="4" fill="{fill}" stroke="{OUTLINE}" stroke-width="2.5"/>'
             f'<circle cx="0" cy="0" r="46" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>'
             f'<ellipse x="-30" y="-38" w="34" h="14" fill="#ffffff"/>')
    out += [f'  <symbol name="{b1}" frames="90">',
            shape(items, "_mcBubble", x=bx, y=by, tween="true").replace('</shape>', '<key frame="45" scaleX="1.05" scaleY="0.96"/><key frame="90" scaleX="1" scaleY="1"/></shape>'),
            '  </symbol>',
            f'  <symbol name="{b2}" frames="60">']
    for piece in emotion_icon(name):
        items, x, y, keys = piece[:4]
        first = piece[5] if len(piece) > 5 else ('alpha="0"' if len(piece) > 4 else "")
        ks = "".join(f'<key frame="{f}" {a}/>' for f, a in keys if f > 1)
        tween = ' tween="true"' if ks else ""
        extra = f" {first}" if first else ""
        out.append(f'    <shape x="{x}" y="{y}"{tween}{extra}>{items}{ks}</shape>')
    out.append('  </symbol>')
    return out


def ui_emotion():
    out = []
    for name in EMOTIONS:
        out += emotion_parts(name)
    out += [f'  <symbol name="UiEmotion" frames="{len(EMOTIONS)}" play="false">', *labels(EMOTIONS)]
    for i, name in enumerate(EMOTIONS, 1):
        out.append(f'    <use name="_mcEmotion1" symbol="McEmotion{name}Bubble" from="{i}" to="{i}"/>')
        out.append(f'    <use name="_mcEmotion2" symbol="McEmotion{name}Icon" from="{i}" to="{i}"/>')
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- growth scenes

def holder(name):
    return [f'  <symbol name="{name}">', '  </symbol>']


def rays(name, r, colour, n=12, frames=240):
    wedge = "".join(
        f'<path d="M 0 0 L {r * math.cos(math.radians(a - 7)):.1f} {r * math.sin(math.radians(a - 7)):.1f} '
        f'L {r * math.cos(math.radians(a + 7)):.1f} {r * math.sin(math.radians(a + 7)):.1f} Z" fill="{colour}"/>'
        for a in range(0, 360, 360 // n))
    return [f'  <symbol name="{name}" frames="{frames}">',
            shape(wedge, "_mcRays", tween="true").replace('</shape>', f'<key frame="{frames}" rotation="90"/></shape>'),
            '  </symbol>']


def ui_transform1():
    """Hatching or growing a tail: the old figure squashes, a flash, the new one pops out.
    The scene is placed at the figure's position minus (92, 87), so (92, 87) is the figure's spot."""
    cx, cy = 92, 87
    out = holder("McTransformHolder") + rays("McTransformRays1", 150, "#fff6c855", 10, 90)
    out += ['  <symbol name="UiTransform1" frames="90">', '    <stop frame="90"/>',
            f'    <use name="_mcRays" symbol="McTransformRays1" x="{cx}" y="{cy - 45}" alpha="0" tween="true"><key frame="30" alpha="1"/>'
            f'<key frame="75" alpha="1"/><key frame="90" alpha="0"/></use>',
            shape('<circle r="70" fill="#fff6c888"/>', "_mcGlow", x=cx, y=cy - 45, scale="0.3", tween="true")
            .replace('</shape>', '<key frame="40" scale="1.2"/><key frame="90" scale="0.9"/></shape>'),
            f'    <use name="_mcBlock" symbol="McTransformHolder" x="{cx}" y="{cy}" from="1" to="48" tween="true">'
            '<key frame="8" scaleX="1.12" scaleY="0.88"/><key frame="16" scaleX="0.9" scaleY="1.12"/><key frame="24" scaleX="1.15" scaleY="0.85"/>'
            '<key frame="32" scaleX="0.88" scaleY="1.15"/><key frame="40" scaleX="1.2" scaleY="0.8"/><key frame="48" scaleX="0.6" scaleY="1.3" alpha="0.4"/></use>',
            f'    <use name="_mcCat" symbol="McTransformHolder" x="{cx}" y="{cy}" from="49" to="90" scale="0.5" tween="true">'
            '<key frame="60" scale="1.15"/><key frame="68" scale="0.95"/><key frame="74" scale="1"/></use>',
            shape('<circle r="60" fill="#ffffff55"/><circle r="48" fill="#ffffff99"/><circle r="36" fill="#ffffff"/>', "_mcFlash", x=cx, y=cy - 45, scale="0.2", alpha="0", tween="true", **{"from": 36, "to": 72})
            .replace('</shape>', '<key frame="46" scale="1.2" alpha="1"/><key frame="52" scale="1.4" alpha="0.9"/><key frame="72" scale="1.8" alpha="0"/></shape>')]
    for k in range(8):
        a = math.radians(k * 45 + 20)
        x1, y1 = cx + 90 * math.cos(a), cy - 45 + 80 * math.sin(a)
        out.append(shape(sparkle(0, 0, 10 if k % 2 else 14), None, x=cx, y=cy - 45, alpha="0", tween="true", **{"from": 46, "to": 90})
                   .replace('</shape>', f'<key frame="50" alpha="1"/><key frame="80" x="{x1:.0f}" y="{y1:.0f}" alpha="1" scale="0.8"/><key frame="90" alpha="0"/></shape>'))
    out.append('  </symbol>')
    return out


def ui_transform2():
    """Becoming an adult: a pop-up over the black backdrop, placed at (493, 363). The cat stands at
    P; its name shows on a ribbon below from frame 120; the last frame waits for a touch."""
    px, py = 75, 70
    out = rays("McTransformRays2", 330, "#ffe9a04d", 16, 360)
    out += ['  <symbol name="McCatNameCard">',
            shape(f'<path d="M -200 8 L -170 -10 L -170 30 Z M 200 8 L 170 -10 L 170 30 Z" fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="-170" y="-26" w="340" h="56" r="18" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
                  f'<rect x="-156" y="-20" w="312" h="14" r="7" fill="#ffffff4d"/>'
                  + paw(-140, 6, 12, "#ffffff66") + paw(140, 6, 12, "#ffffff66")),
            '    <text name="_txtCatName" font="enCatName" size="30" bold="true" fill="#ffffff" align="center" x="-120" y="-19" width="240" height="40"></text>',
            '  </symbol>',
            '  <symbol name="UiTransform2" frames="180">', '    <stop frame="180"/>',
            # Catches the touch that closes the scene anywhere on the screen.
            shape('<rect x="-493" y="-363" w="1136" h="720" fill="#ffffff01"/>', "_mcHit"),
            f'    <use name="_mcRays" symbol="McTransformRays2" x="{px}" y="{py - 70}" alpha="0" scale="0.4" tween="true">'
            '<key frame="70" alpha="1" scale="1"/></use>',
            shape(f'<circle r="170" fill="#fff6c833"/><circle r="120" fill="#fff6c844"/>', "_mcGlow", x=px, y=py - 70),
            shape(f'<ellipse x="-120" y="-26" w="240" h="52" fill="linear(90, #fff6e6 0, #f0dcc0 255)" stroke="{OUTLINE}" stroke-width="4"/>'
                  f'<ellipse x="-96" y="-18" w="192" h="26" fill="#ffffff88"/>', "_mcStage", x=px, y=py),
            f'    <use name="_mcCat1" symbol="McTransformHolder" x="{px}" y="{py}" scale="1.5" from="1" to="80" tween="true">'
            '<key frame="20" scaleX="1.6" scaleY="1.4"/><key frame="30" scaleX="1.4" scaleY="1.6"/><key frame="40" scaleX="1.65" scaleY="1.35"/>'
            '<key frame="50" scaleX="1.35" scaleY="1.65"/><key frame="60" scaleX="1.7" scaleY="1.3"/><key frame="80" scaleX="1" scaleY="1.9" alpha="0.3"/></use>',
            f'    <use name="_mcCat2" symbol="McTransformHolder" x="{px}" y="{py}" from="81" to="180" scale="0.6" tween="true">'
            '<key frame="96" scale="1.75"/><key frame="104" scale="1.45"/><key frame="110" scale="1.5"/></use>',
            shape('<circle r="80" fill="#ffffff55"/><circle r="64" fill="#ffffff88"/><circle r="48" fill="#ffffff"/>', "_mcFlash", x=px, y=py - 70, scale="0.2", alpha="0", tween="true", **{"from": 66, "to": 112})
            .replace('</shape>', '<key frame="80" scale="2.2" alpha="1"/><key frame="86" scale="2.6" alpha="0.95"/><key frame="112" scale="3.4" alpha="0"/></shape>'),
            f'    <use name="_mcCatName" symbol="McCatNameCard" x="{px}" y="{py + 70}" from="120" to="180" scale="0.3" tween="true">'
            '<key frame="130" scale="1.1"/><key frame="136" scale="1"/></use>']
    for k in range(14):
        x0 = px - 300 + k * 46
        start = 84 + (k * 7) % 30
        colour = ("#ffcf70", "#ffb3c8", "#9fd8ff", "#a8e6a1", "#c8a0ff")[k % 5]
        out.append(shape(room_backs.star(0, 0, 9 + k % 3 * 3, colour, OUTLINE), None, x=x0, y=py - 260, alpha="0", tween="true", **{"from": start, "to": 180})
                   .replace('</shape>', f'<key frame="{start + 6}" alpha="1"/><key frame="{min(179, start + 60)}" x="{x0 + (k % 3 - 1) * 30}" y="{py - 30 + (k * 13) % 60}" rotation="{(k % 2 * 2 - 1) * 180}" alpha="1"/>'
                            f'<key frame="180" y="{py + 10 + (k * 13) % 60}" alpha="0"/></shape>'))
    # A paw bobbing under the name: touch to go on.
    out.append(shape(paw(0, 0, 16, "#ffffffcc"), "_mcTouch", x=px, y=py + 140, alpha="0", tween="true", **{"from": 140, "to": 180})
               .replace('</shape>', f'<key frame="150" alpha="1" y="{py + 136}"/><key frame="165" y="{py + 144}"/><key frame="180" y="{py + 136}" alpha="1"/></shape>'))
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- review

def review():
    """A room per kind with all furniture and a kitten and an adult on the floor (not shipped)."""
    out = []
    for t in room_backs.ROOMS:
        out.append(f'  <symbol name="Review{t["id"]}">')
        out.append(shape(room_backs.room_drawing(t), "_mcRoom"))
        for name, sym, (x, y) in (("_mcTeleport", "McRoomTeleport", TELEPORT), ("_mcTV", "McRoomTV", TV),
                                  ("_mcToy", "McRoomToy", TOY), ("_mcToilet", "McRoomToilet", TOILET)):
            out.append(f'    <use name="{name}" symbol="{sym}" external="true" x="{x}" y="{y}"/>')
        out.append('    <use symbol="C0001_Normal" external="true" x="470" y="430" scale="1.2"/>')
        out.append('    <use symbol="C0101_Walk" external="true" x="630" y="480" scale="0.75" scaleX="-0.75"/>')
        out.append(f'    <use symbol="McRoomFood" external="true" x="{FOOD[0]}" y="{FOOD[1]}"/>')
        if t["id"] == "0001":
            for name, sym in (("_btnEmptyToyTag", "McTagToy"), ("_btnEmptyVideoTag", "McTagVideo"),
                              ("_btnEmptyFoodTag", "McTagFood"), ("_btnClearLitterTag", "McTagLitter")):
                (ox, oy), (dx, dy) = TAG_OFFSETS[name]
                out.append(f'    <use symbol="{sym}" external="true" x="{ox + dx}" y="{oy + dy}"/>')
        out.append('  </symbol>')
    return out


def review_more():
    """Every emotion on a kitten and an adult, and each room empty with its prompt (not shipped)."""
    out = []
    for name in EMOTIONS[1:]:
        out.append(f'  <symbol name="ReviewEmotion{name}">')
        out.append(shape('<rect x="0" y="0" w="360" h="260" fill="#ffe9cf"/><rect x="0" y="200" w="360" h="60" fill="#e7b47e"/>'))
        for sym, x, s_fig, s_bub in (("C0001_Normal", 110, 1.0, 0.5), ("C0101_Normal", 260, 0.75, 1.0)):
            out.append(f'    <use symbol="{sym}" external="true" x="{x}" y="220" scale="{s_fig}"/>')
            for part in ("Bubble", "Icon"):
                out.append(f'    <use symbol="McEmotion{name}{part}" external="true" x="{x}" y="220" scale="{s_fig * s_bub}"/>')
        out.append('  </symbol>')
    for t in room_backs.ROOMS:
        out.append(f'  <symbol name="ReviewEmpty{t["id"]}">')
        out.append(shape(room_backs.room_drawing(t), "_mcRoom"))
        out.append(f'    <use symbol="McEmptyBlockCell" external="true" x="{CELL[0]}" y="{CELL[1]}"/>')
        out.append(f'    <use symbol="McEmptyBlockTag" external="true" x="{EMPTY_TAG[0]}" y="{EMPTY_TAG[1]}"/>')
        out.append('  </symbol>')
    return out


def review_storage_block():
    """The block storage over the backdrop with a page of tiles: three owned, five for sale."""
    out = ['  <symbol name="ReviewStorageBlock">',
           shape('<rect x="0" y="0" w="1136" h="720" fill="#1e120ca0"/>'),
           '    <use symbol="UiStorageBlock" external="true"/>']
    for i in range(8):
        x, y, s = 140 + i * 106.25, 445, 0.8 if i < 3 else 0.75
        # A tile is the block captured from (-52, -116), 100 x 120, at its scale.
        out.append(f'    <use symbol="B0001_Normal" external="true" x="{x + 52 * s:.1f}" y="{y + 116 * s:.1f}" scale="{s}"/>')
        if i >= 3:
            out.append(f'    <text font="Ba93" size="18" fill="#6b4a3a" align="right" x="{x}" y="{y + 92}" width="60" height="24">{300 + i * 50}</text>')
            out.append(f'    <use symbol="McCoinNum" external="true" x="{x + 62}" y="{y + 92}"/>')
    out.append(f'    <use symbol="B0001_Normal" external="true" x="430" y="{150 + 116 * 1.5}" scale="1.5"/>')
    out.append('  </symbol>')
    return out


def review_scenes():
    """Both growth scenes with cats in their holders, in a room and over the backdrop."""
    out = []
    for name, sym, scale in (("ReviewHolderBlock", "B0001_Normal", 1), ("ReviewHolderKitten", "C0001_Normal", 1.2),
                             ("ReviewHolderAdult", "C0101_Normal", 0.75)):
        out += [f'  <symbol name="{name}">', f'    <use symbol="{sym}" external="true" scale="{scale}"/>', '  </symbol>']

    def scene(lines, old, new):
        body = "\n".join(lines[lines.index(next(l for l in lines if l.startswith('  <symbol name="UiTransform'))):])
        body = body.replace('symbol="McTransformRays', 'external="true" symbol="McTransformRays')
        body = body.replace('symbol="McCatNameCard"', 'external="true" symbol="McCatNameCard"')
        for child, holder in zip(old, new):
            body = body.replace(f'name="{child}" symbol="McTransformHolder"', f'name="{child}" symbol="{holder}"')
        return body

    t1 = scene(ui_transform1(), ["_mcBlock", "_mcCat"], ["ReviewHolderBlock", "ReviewHolderKitten"])
    t2 = scene(ui_transform2(), ["_mcCat1", "_mcCat2"], ["ReviewHolderKitten", "ReviewHolderAdult"])
    # What the screen fills in, and the backdrop the scene opens over.
    card = next(i for i, l in enumerate(ui_transform2()) if 'name="McCatNameCard"' in l)
    out += [l.replace('McCatNameCard', 'ReviewCatNameCard').replace('height="40"></text>', 'height="40">Tomato</text>')
            for l in ui_transform2()[card:card + 4]]
    t2 = t2.replace('external="true" symbol="McCatNameCard"', 'symbol="ReviewCatNameCard"')
    t2 = t2.replace('    <stop frame="180"/>', '    <stop frame="180"/>\n' + shape('<rect x="-493" y="-363" w="1136" h="720" fill="#1e120ca0"/>'))
    t1 = t1.replace('    <stop frame="90"/>', '    <stop frame="90"/>\n' + shape(
        "".join(room_backs.room_items(room_backs.ROOMS[1])[0][1] + room_backs.room_items(room_backs.ROOMS[1])[1][1]), None,
        x=92 - CELL[0], y=87 - CELL[1]))
    out.append(t1.replace('name="UiTransform1"', 'name="ReviewTransform1Scene"'))
    out.append(t2.replace('name="UiTransform2"', 'name="ReviewTransform2Scene"'))
    return out


def package(name, symbols):
    return "\n".join(['<?xml version="1.0" encoding="UTF-8"?>', f'<package name="{name}">', *symbols, '</package>'])


def shipped():
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Generated by tools/art/room_pkg.py; edit that, not this. -->',
             '<package name="Room">']
    parts += room_back()
    parts += toy_stand() + teaser_stick() + tv() + toilet() + food_bowl() + teleport() + harvest_tv()
    for name in TAG_TEXT:
        parts += tag(name)
    parts += empty_prompt()
    parts += ui_room()
    parts += ui_emotion()
    parts += ui_transform1()
    parts += ui_transform2()
    parts.append('</package>')
    # Every key moves smoothly on to the next one.
    return "\n".join(parts).replace("<key frame=", '<key tween="true" frame=')


def write_review(folder):
    """Review-only packages (they use Room.pkg, StorageBlock.pkg and the cat packages)."""
    import os
    import re
    os.makedirs(folder, exist_ok=True)
    more = review_more()
    emotions = [line for line in "\n".join(more).split("  </symbol>") if 'name="ReviewEmotion' in line]
    empty = [line for line in "\n".join(more).split("  </symbol>") if 'name="ReviewEmpty' in line]
    # Every symbol of the room package but the rooms themselves, for a sheet of the parts.
    parts = re.sub(r'  <symbol name="(McRoomBack|UiRoom)".*?</symbol>\n', '', shipped(), flags=re.S)
    files = {"RoomReview.pkg": package("RoomReview", review()),
             "RoomReviewEmotions.pkg": package("RoomReviewEmotions", [e + "  </symbol>" for e in emotions]),
             "RoomReviewEmpty.pkg": package("RoomReviewEmpty", [e + "  </symbol>" for e in empty]),
             "RoomParts.pkg": parts.replace('<package name="Room">', '<package name="RoomParts">'),
             "StorageBlockReview.pkg": package("StorageBlockReview", review_storage_block()),
             "RoomReviewScenes.pkg": package("RoomReviewScenes", review_scenes()).replace("<key frame=", '<key tween="true" frame=')}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text + "\n")


def main():
    if "--review" in sys.argv:
        write_review(sys.argv[sys.argv.index("--review") + 1])
        return
    print(shipped())


if __name__ == "__main__":
    main()
