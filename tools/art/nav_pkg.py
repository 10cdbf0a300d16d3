#!/usr/bin/env python3
"""Writes assets/images/ui/Navigation.pkg: the navigation bar UiMenu (six menu buttons with their
labels and badges, the back button), the goods menu UiGoodsMenu, the lobby UiLobby with its room
tile UiLobbyRoom and the leader mark McLeader, drawn to docs/art.md (section "Navigation").
    python3 tools/art/nav_pkg.py > assets/images/ui/Navigation.pkg
    python3 tools/art/nav_pkg.py --review /tmp/navrev    # review-only packages for tools/art/nav_sheets.sh
"""
import os
import sys

from screen_kit import (COCOA, CREAM, CREAM_EDGE, LANGS, OUTLINE, holder, labels,
                        boxed_lettering as lettering, lighten, num, package, paw, numbered_shape as shape,
                        star_of_radii as star, state_button, text_run as text)

# ---------------------------------------------------------------- the bar
# The bar is drawn in the design area's x (0..1136; a 960 screen sees 88..1048) with its origin
# 120 above the bottom of the screen. The sliding part rests at y 28 with the buttons and at 88
# without them: in the second state only its top 32 px show, so everything below y 32 of it (the
# labels, the badges) is then under the screen's edge.
BACK_AT = (150, 56)
BACK_LABEL_AT = (150, 104)
MENU_X = [300, 436, 572, 708, 844, 980]
BUTTON_Y = 34
LABEL_Y = 76

MENU = [  # button, symbol, label clip, label symbol, colour, words
    ("_btnStorage", "BtnMenuStorage", "_mcTxtDepot", "McTxtMenuDepot", "#ffb36b",
     {"en": "Storage", "zh_CN": "仓库", "zh_TW": "倉庫", "ja": "そうこ"}),
    ("_btnAlbum", "BtnMenuAlbum", "_mcTxtAlbum", "McTxtMenuAlbum", "#ff8fbd",
     {"en": "Album", "zh_CN": "图鉴", "zh_TW": "圖鑑", "ja": "ずかん"}),
    ("_btnFriends", "BtnMenuFriends", "_mcTxtFriend", "McTxtMenuFriend", "#5cc28a",
     {"en": "Friends", "zh_CN": "好友", "zh_TW": "好友", "ja": "ともだち"}),
    ("_btnCompose", "BtnMenuCompose", "_mcTxtCompose", "McTxtMenuCompose", "#b68af5",
     {"en": "Compose", "zh_CN": "合成", "zh_TW": "合成", "ja": "ごうせい"}),
    ("_btnShop", "BtnMenuShop", "_mcTxtShop", "McTxtMenuShop", "#ffc94d",
     {"en": "Shop", "zh_CN": "商店", "zh_TW": "商店", "ja": "ショップ"}),
    ("_btnStory", "BtnMenuStory", "_mcTxtStory", "McTxtMenuStory", "#5aa9e6",
     {"en": "Story", "zh_CN": "故事", "zh_TW": "故事", "ja": "ストーリー"}),
]
BACK_WORDS = {"en": "Back", "zh_CN": "返回", "zh_TW": "返回", "ja": "もどる"}

GLYPHS = {
    # white pictures on the round buttons, drawn about (0, 0) within about 36 x 36
    "BtnMenuStorage": f'<path d="M -16 -4 L 16 -4 L 14 16 L -14 16 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      f'<path d="M -18 -12 L 18 -12 L 18 -3 L -18 -3 Z" fill="#ffe6c8" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      f'<rect x="-5" y="-7" w="10" h="10" r="3" fill="#ffb36b" stroke="{OUTLINE}" stroke-width="2"/>',
    "BtnMenuAlbum": f'<path d="M 0 -10 Q -10 -16 -18 -12 L -18 14 Q -10 10 0 16 Q 10 10 18 14 L 18 -12 Q 10 -16 0 -10 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                    f'<path d="M 0 -10 L 0 16" stroke="{OUTLINE}" stroke-width="2"/>' + paw(-9, 4, 7, "#ff8fbd") + star(9, 1, 6, 2.6, "#ffd04d", sw=1.2),
    "BtnMenuFriends": f'<path d="M -18 10 L -18 -8 L -13 -16 L -9 -10 L -3 -10 L 1 -16 L 4 -8 L 4 10 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      f'<path d="M -3 14 L -3 -2 L 1 -10 L 5 -4 L 11 -4 L 15 -10 L 19 -2 L 19 14 Z" fill="#ffe6c8" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      f'<circle cx="-12" cy="-1" r="1.8" fill="{OUTLINE}"/><circle cx="-4" cy="-1" r="1.8" fill="{OUTLINE}"/>'
                      f'<circle cx="4" cy="4" r="1.8" fill="{OUTLINE}"/><circle cx="12" cy="4" r="1.8" fill="{OUTLINE}"/>'
                      f'<path d="M 6 9 Q 8 11 10 9" fill="none" stroke="{OUTLINE}" stroke-width="1.6"/>',
    "BtnMenuCompose": f'<path d="M -6 -16 L 6 -16 L 6 -6 L 16 12 Q 17 17 12 17 L -12 17 Q -17 17 -16 12 L -6 -6 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      f'<path d="M -11 6 L 11 6 L 14 12 Q 14 14 12 14 L -12 14 Q -14 14 -14 12 Z" fill="#d8b8ff"/>'
                      f'<circle cx="-3" cy="10" r="2" fill="#ffffff"/><circle cx="4" cy="8" r="1.5" fill="#ffffff"/>' + star(12, -12, 6, 2.6, "#ffd04d", sw=1.2),
    "BtnMenuShop": f'<path d="M -11 -14 L 11 -14 L 18 -4 L 0 17 L -18 -4 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                   f'<path d="M -18 -4 L 18 -4 M -11 -14 L -6 -4 L 0 17 M 11 -14 L 6 -4 L 0 17" fill="none" stroke="#ff7bc8" stroke-width="1.8"/>',
    "BtnMenuStory": f'<rect x="-18" y="-13" w="36" h="26" r="5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                    + "".join(f'<rect x="{x}" y="-10" w="4" h="4" fill="{OUTLINE}"/><rect x="{x}" y="6" w="4" h="4" fill="{OUTLINE}"/>' for x in (-15, -7, 1, 9))
                    + f'<path d="M -4 -4 L 6 0 L -4 4 Z" fill="#5aa9e6" stroke="{OUTLINE}" stroke-width="1.6"/>',
    "BtnMenuBack": f'<path d="M 10 -16 L 15 -11 L 4 0 L 15 11 L 10 16 L -6 0 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>',
}


def round_menu_button(name, colour, r=30):
    def face(st):
        c = lighten(colour, 0.25) if st == "over" else colour
        return (f'<circle r="{r}" fill="linear(90, {lighten(c, 0.4)} 0, {c} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<ellipse x="{-r * 0.6:.1f}" y="{-r * 0.85:.1f}" w="{r * 1.2:.1f}" h="{r * 0.5:.1f}" fill="#ffffff55"/>'
                + GLYPHS[name])
    return state_button(name, face, f'<circle cy="4" r="{r}" fill="{lighten(OUTLINE, 0.3)}" stroke="{OUTLINE}" stroke-width="3"/>', drop=3)


def badge(name):
    return [f'  <symbol name="{name}">',
            shape(f'<circle cy="2" r="13" fill="#c8463c"/><circle r="13" fill="linear(90, #ff9c8a 0, #f0505a 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<ellipse x="-7" y="-11" w="14" h="6" fill="#ffffff55"/>'),
            text("", "Ba93", 14, "#ffffff", -13, -9, 26, 18, name="_txtNum"),
            '  </symbol>']


def ui_menu(lang=None, status=1):
    out = []
    for btn, sym, _, lsym, colour, words in MENU:
        out += round_menu_button(sym, colour)
        out += lettering(lsym, words, (-52, -11, 104, 22), 16, fill=COCOA, lang=lang)
    out += round_menu_button("BtnMenuBack", "#5aa9e6", r=34)
    out += lettering("McTxtMenuBack", BACK_WORDS, (-50, -11, 100, 22), 16, fill="#ffffff", edge="#3b82c0", lang=lang)
    out += badge("McMenuBadge")
    plate = (f'<rect x="40" y="4" w="1056" h="140" r="34" fill="#6b4a3a40"/>'
             f'<rect x="40" y="0" w="1056" h="140" r="34" fill="linear(90, #fff6e6 0, #ffe8c8 255)" stroke="{OUTLINE}" stroke-width="4"/>'
             f'<rect x="60" y="8" w="1016" h="14" r="7" fill="#ffffff99"/>'
             f'<path d="M 40 30 L 1096 30" stroke="{CREAM_EDGE}" stroke-width="2.5"/>'
             + "".join(paw(x, 16, 7, "#f0d2b0") for x in (250, 370, 504, 640, 776, 912, 1046)))
    out += ['  <symbol name="McMenuBack">', shape(plate, "_mcPlate")]
    if status == 1:
        for (btn, sym, _, _, _, _), x in zip(MENU, MENU_X):
            out.append(f'    <use name="{btn}" symbol="{sym}" x="{x}" y="{BUTTON_Y}"/>')
    for (_, _, lab, lsym, _, _), x in zip(MENU, MENU_X):
        out.append(f'    <use name="{lab}" symbol="{lsym}" x="{x}" y="{LABEL_Y}" mouse="false"/>')
    out.append(f'    <use name="_mcAlbumNum" symbol="McMenuBadge" x="{MENU_X[1] + 26}" y="48" mouse="false"/>')
    out.append(f'    <use name="_mcComposeNum" symbol="McMenuBadge" x="{MENU_X[3] + 26}" y="48" mouse="false"/>')
    out.append('  </symbol>')
    out += ['  <symbol name="UiMenu">',
            f'    <use name="_mcBack" symbol="McMenuBack" y="{28 if status == 1 else 88}"/>',
            f'    <use name="_btnBack" symbol="BtnMenuBack" x="{BACK_AT[0]}" y="{BACK_AT[1]}"/>',
            f'    <use name="_mcTxtBack" symbol="McTxtMenuBack" x="{BACK_LABEL_AT[0]}" y="{BACK_LABEL_AT[1]}" mouse="false"/>',
            '  </symbol>']
    return out


# ---------------------------------------------------------------- the goods menu
# Drawn in the design area; the screen slides the cards to y 176 and their labels to 266.
GOODS_X = [238, 458, 678, 898]
GOODS = [("_btnTypeCube", "BtnGoodsCube", "_mcTxtBlock", "McTxtGoodsBlock", "#ffa493",
          {"en": "Blocks", "zh_CN": "方块", "zh_TW": "方塊", "ja": "ブロック"}),
         ("_btnTypeFilm", "BtnGoodsFilm", "_mcTxtVedio", "McTxtGoodsVideo", "#9fd8ff",
          {"en": "Videos", "zh_CN": "视频", "zh_TW": "影片", "ja": "ビデオ"}),
         ("_btnTypeFood", "BtnGoodsFood", "_mcTxtFood", "McTxtGoodsFood", "#ffcf70",
          {"en": "Food", "zh_CN": "食物", "zh_TW": "食物", "ja": "フード"}),
         ("_btnTypeToy", "BtnGoodsToy", "_mcTxtToy", "McTxtGoodsToy", "#a8e6a1",
          {"en": "Toys", "zh_CN": "玩具", "zh_TW": "玩具", "ja": "おもちゃ"})]
CARD_W, CARD_H = 180, 160

BIG_ICONS = {
    "BtnGoodsCube": f'<path d="M -40 -18 L 0 -38 L 40 -18 L 0 2 Z" fill="#ffd0e4" stroke="{OUTLINE}" stroke-width="3"/>'
                    f'<path d="M -40 -18 L 0 2 L 0 46 L -40 26 Z" fill="linear(90, #ff9c94 0, #f0505a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                    f'<path d="M 40 -18 L 0 2 L 0 46 L 40 26 Z" fill="linear(90, #ffc98a 0, #ff9a3c 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                    f'<circle cx="-26" cy="12" r="3" fill="{OUTLINE}"/><circle cx="-14" cy="18" r="3" fill="{OUTLINE}"/>'
                    f'<path d="M -24 24 Q -20 28 -16 26" fill="none" stroke="{OUTLINE}" stroke-width="2"/>',
    "BtnGoodsFilm": f'<path d="M -12 -30 L -22 -44 M 12 -30 L 22 -44" stroke="{OUTLINE}" stroke-width="3.5"/>'
                    f'<circle cx="-22" cy="-44" r="5" fill="#ffa493" stroke="{OUTLINE}" stroke-width="2.5"/><circle cx="22" cy="-44" r="5" fill="#ffa493" stroke="{OUTLINE}" stroke-width="2.5"/>'
                    f'<rect x="-48" y="-30" w="96" h="70" r="16" fill="linear(90, #ffd27a 0, #f5a93c 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                    f'<rect x="-38" y="-21" w="62" h="52" r="9" fill="linear(90, #b0dcff 0, #5aa9f0 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                    f'<path d="M -14 -6 L 6 5 L -14 16 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
                    f'<circle cx="35" cy="-8" r="4" fill="{OUTLINE}"/><circle cx="35" cy="8" r="4" fill="{OUTLINE}"/>',
    "BtnGoodsFood": f'<path d="M -44 4 L 44 4 Q 40 40 0 40 Q -40 40 -44 4 Z" fill="linear(90, #9fd8ff 0, #5aa9e6 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                    f'<ellipse x="-44" y="-6" w="88" h="20" fill="#ffe6c8" stroke="{OUTLINE}" stroke-width="3"/>'
                    f'<path d="M -26 -4 Q -20 -40 8 -34 Q 32 -30 26 -4 Z" fill="linear(90, #ffb08a 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                    f'<path d="M -10 -26 L 12 -14 M -14 -14 L 6 -4" stroke="#ffffff88" stroke-width="3"/>' + paw(0, 24, 11, "#ffffff88"),
    "BtnGoodsToy": f'<circle cx="0" cy="6" r="34" fill="linear(90, #ffb3c8 0, #ff7bb0 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<path d="M -30 -8 Q 0 10 30 -8 M -32 14 Q 0 34 32 14 M -12 -26 Q 8 6 -4 40 M 16 -24 Q 30 8 14 38" fill="none" stroke="#ffd8e6" stroke-width="3"/>'
                   f'<path d="M 26 28 Q 44 40 40 50" fill="none" stroke="#ff7bb0" stroke-width="3.5"/>'
                   f'<ellipse x="-20" y="-20" w="18" h="10" fill="#ffffff77"/>',
}


def goods_card(name, colour):
    x, y = -CARD_W / 2, -CARD_H / 2

    def face(st):
        c = lighten(colour, 0.3) if st == "over" else colour
        return (f'<rect x="{num(x)}" y="{num(y)}" w="{CARD_W}" h="{CARD_H}" r="28" fill="linear(90, {CREAM} 0, #ffe8c8 255)" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<rect x="{num(x + 12)}" y="{num(y + 12)}" w="{CARD_W - 24}" h="{CARD_H - 36}" r="20" fill="linear(90, {lighten(c, 0.55)} 0, {c} 255)" stroke="{CREAM_EDGE}" stroke-width="2.5"/>'
                f'<rect x="{num(x + 24)}" y="{num(y + 18)}" w="{CARD_W - 48}" h="16" r="8" fill="#ffffff66"/>'
                + f'<g>{BIG_ICONS[name]}</g>'.replace('<g>', '').replace('</g>', ''))
    return state_button(name, face, f'<rect x="{num(x)}" y="{num(y + 6)}" w="{CARD_W}" h="{CARD_H}" r="28" fill="#6b4a3a55"/>')


def goods_label(name, words, lang=None):
    out = lettering(name, words, (-80, -15, 160, 30), 24, fill="#ffffff", edge="#c2622a", lang=lang)
    out.insert(2 + (1 if lang else 4), shape(f'<rect x="-88" y="-21" w="176" h="44" r="22" fill="#d9772b"/>'
                                             f'<rect x="-88" y="-24" w="176" h="44" r="22" fill="linear(90, #ffcf70 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3"/>'))
    return out


def ui_goods_menu(lang=None):
    out = []
    for btn, sym, lab, lsym, colour, words in GOODS:
        out += goods_card(sym, colour)
        out += goods_label(lsym, words, lang)
    out.append('  <symbol name="UiGoodsMenu">')
    for (btn, sym, _, _, _, _), x in zip(GOODS, GOODS_X):
        out.append(f'    <use name="{btn}" symbol="{sym}" x="{x}" y="176"/>')
    for (_, _, lab, lsym, _, _), x in zip(GOODS, GOODS_X):
        out.append(f'    <use name="{lab}" symbol="{lsym}" x="{x}" y="266" mouse="false"/>')
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- the lobby
# Tiles are 280 x 180 from their top left, in columns 296 apart and rows 192 apart; the list's
# home is (120, 185), so a page shows three columns (x 120..1008) of two rows (y 185..557).
TILE_W, TILE_H = 280, 180
ROW_STEP = 192
HOME = (120, 185)
FLOOR_Y = 104


def mini_room(wall, wall_dot, floor, plank, lit=True):
    """A small room seen from the front: wall, window, floor; the cat stands at x 130, y 100..130."""
    w, h = TILE_W, TILE_H
    win = "linear(90, #cdeeff 0, #9fd8ff 255)" if lit else "#c8c0b8"
    return (f'<rect x="0" y="0" w="{w}" h="{h}" r="14" fill="{wall}"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{wall_dot}"/>' for x in range(20, w, 40) for y in (18, 50, 82) if (x // 40 + y // 32) % 2 == 0)
            + f'<rect x="190" y="22" w="62" h="54" r="8" fill="{win}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M 221 22 L 221 76 M 190 49 L 252 49" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M 0 {FLOOR_Y} L {w} {FLOOR_Y} L {w} {h - 14} Q {w} {h} {w - 14} {h} L 14 {h} Q 0 {h} 0 {h - 14} Z" fill="{floor}"/>'
            + "".join(f'<path d="M 0 {y} L {w} {y}" stroke="{plank}" stroke-width="2"/>' for y in (124, 146, 166))
            + f'<path d="M 0 {FLOOR_Y} L {w} {FLOOR_Y}" stroke="{plank}" stroke-width="3"/>')


def tile_frame(body):
    return (body + f'<rect x="0" y="0" w="{TILE_W}" h="{TILE_H}" r="14" fill="none" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="6" y="6" w="{TILE_W - 12}" h="10" r="5" fill="#ffffff44"/>')


def lobby_backs():
    room = mini_room("linear(90, #ffe3c8 0, #ffd2b0 255)", "#ffc49a", "linear(90, #e0a878 0, #c98a5a 255)", "#b8784a")
    cushion = (f'<ellipse x="80" y="118" w="100" h="26" fill="linear(90, #ffc4dc 0, #ff8fbd 255)" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<ellipse x="92" y="120" w="76" h="12" fill="#ffe6f0"/>')
    lock = (mini_room("#d8d0c8", "#c8bcb0", "#b8aca0", "#a0948a", lit=False)
            + f'<rect x="0" y="0" w="{TILE_W}" h="{TILE_H}" r="14" fill="#6b4a3a33"/>'
            f'<path d="M 124 84 L 124 70 Q 124 50 140 50 Q 156 50 156 70 L 156 84" fill="none" stroke="{OUTLINE}" stroke-width="9"/>'
            f'<path d="M 124 84 L 124 70 Q 124 50 140 50 Q 156 50 156 70 L 156 84" fill="none" stroke="#e8e0d8" stroke-width="4"/>'
            f'<rect x="112" y="82" w="56" h="46" r="10" fill="linear(90, #ffe27a 0, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="140" cy="100" r="6" fill="{OUTLINE}"/><path d="M 140 104 L 140 116" stroke="{OUTLINE}" stroke-width="5"/>')
    empty = (room + f'<ellipse x="80" y="118" w="100" h="26" fill="none" stroke="#b8784a" stroke-width="3" />'
             + paw(130, 131, 12, "#b8784a88"))
    sale = (mini_room("linear(90, #fff6c8 0, #ffe89a 255)", "#ffd870", "linear(90, #ffd27a 0, #f5a93c 255)", "#d98a2b")
            + f'<circle cx="140" cy="70" r="36" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="3.5"/>'
            f'<path d="M 140 50 L 140 90 M 120 70 L 160 70" stroke="#ffffff" stroke-width="9"/>'
            f'<path d="M 140 50 L 140 90 M 120 70 L 160 70" stroke="{OUTLINE}" stroke-width="1.5" fill="none"/>'
            + star(88, 44, 10, 4, "#fff7b0") + star(196, 34, 8, 3.4, "#fff7b0") + star(204, 96, 6, 2.6, "#fff7b0")
            + f'<rect x="70" y="136" w="140" h="32" r="16" fill="#6b4a3a99"/>')
    cat = room + cushion
    return {"McLobbyRoomLock": tile_frame(lock), "McLobbyRoomEmpty": tile_frame(empty),
            "McLobbyRoomCat": tile_frame(cat),
            "McLobbyRoomSale": tile_frame(sale)}


STATE_ICONS = [  # child, symbol, centre, bubble colour, picture
    ("_mcFoodState", "McLobbyFoodState", (246, 28), "#ffcf70",
     f'<path d="M -10 0 L 10 0 Q 9 9 0 9 Q -9 9 -10 0 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
     f'<path d="M -7 -3 Q -2 -10 5 -6 M -3 -6 L 2 -2" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'),
    ("_mcLitterState", "McLobbyLitterState", (208, 28), "#a8e6a1",
     f'<path d="M -11 -1 L 11 -1 L 9 9 L -9 9 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
     f'<path d="M -5 -4 q -3 -4 0 -8 M 3 -4 q -3 -4 0 -8" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'),
    ("_mcMovieState", "McLobbyMovieState", (170, 28), "#9fd8ff",
     f'<rect x="-11" y="-8" w="22" h="16" r="4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
     f'<path d="M -5 0 L -1 4 L 6 -4" fill="none" stroke="#3e9a68" stroke-width="3"/>'),
    ("_mcMovieEmpty", "McLobbyMovieEmpty", (170, 28), "#ffa493",
     f'<rect x="-11" y="-8" w="22" h="16" r="4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
     f'<path d="M 0 -5 L 0 1" stroke="#e0614f" stroke-width="3"/><circle cx="0" cy="5" r="1.8" fill="#e0614f"/>'),
]


def state_icon(sym, colour, pic):
    return [f'  <symbol name="{sym}" frames="60">',
            shape(f'<circle cy="2" r="16" fill="#6b4a3a55"/><circle r="16" fill="linear(90, {lighten(colour, 0.4)} 0, {colour} 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<path d="M -4 14 L 0 21 L 4 14 Z" fill="{colour}" stroke="{OUTLINE}" stroke-width="2"/>' + pic,
                  "_mcIcon", tween="true").replace('</shape>', '<key frame="30" y="-3"/><key frame="60" y="0"/></shape>'),
            '  </symbol>']


LEADER_WORDS = {"en": "Leader", "zh_CN": "队长", "zh_TW": "隊長", "ja": "リーダー"}


def leader(lang=None):
    out = lettering("McLeaderText", LEADER_WORDS, (14, -12, 96, 24), 18, fill="#ffffff", edge="#b8542a", lang=lang)
    out += ['  <symbol name="McLeader">',
            shape(f'<path d="M 8 -14 L 118 -14 L 108 0 L 118 14 L 8 14 Z" fill="#b8542a" transform="" stroke="{OUTLINE}" stroke-width="3"/>'.replace(' transform=""', '')
                  + f'<path d="M 4 -18 L 112 -18 L 102 -2 L 112 14 L 4 14 Z" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<path d="M 10 -13 L 100 -13" stroke="#ffffff66" stroke-width="4"/>', "_mcRibbon", y=4),
            shape(f'<path d="M -16 4 L -20 -16 L -9 -7 L 0 -20 L 9 -7 L 20 -16 L 16 4 Z" fill="linear(90, #fff0a0 0, #ffd04d 120, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<rect x="-17" y="3" w="34" h="7" r="3" fill="#f0a81e" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<circle cx="0" cy="-4" r="3" fill="#ff7bc8" stroke="{OUTLINE}" stroke-width="1.5"/>', "_mcCrown", x=4, y=-10, rotation=-12),
            '    <use name="_txtPrime" symbol="McLeaderText" x="0" y="2"/>',
            '  </symbol>']
    return out


def ui_lobby_room():
    backs = lobby_backs()
    out = []
    for name, body in backs.items():
        out += [f'  <symbol name="{name}">', shape(body), '  </symbol>']
    out += holder("McLobbyCatHolder")
    out += ['  <symbol name="McLobbyRoomBack" frames="4" play="false">', *labels(["lock", "empty", "cat", "sale"])]
    for i, name in enumerate(backs, 1):
        out.append(f'    <use symbol="{name}" from="{i}" to="{i}"/>')
    out.append('    <use name="_mcBack" symbol="McLobbyCatHolder"/>')
    out.append('  </symbol>')
    for _, sym, _, colour, pic in STATE_ICONS:
        out += state_icon(sym, colour, pic)
    out += ['  <symbol name="UiLobbyRoom">',
            '    <use name="_mcRoomBack" symbol="McLobbyRoomBack"/>',
            text("", "enCatName", 16, COCOA, 12, 8, 150, 22, name="_txtName", align="left"),
            text("", "Ba93", 20, "#ffffff", 80, 140, 120, 26, name="_txtTime")]
    for child, sym, (cx, cy), _, _ in STATE_ICONS:
        out.append(f'    <use name="{child}" symbol="{sym}" x="{cx}" y="{cy}" mouse="false"/>')
    # the offer's currency sits left of the price
    out.append('    <use name="_mcCoin" symbol="McCoinNum" external="true" x="80" y="138"/>')
    out.append('    <use name="_mcKCoin" symbol="McKCoin" external="true" x="80" y="139"/>')
    out.append('  </symbol>')
    return out


def lobby_background():
    w, h = 1136, 720
    wall = (f'<rect x="0" y="0" w="{w}" h="{h}" fill="linear(90, #fff3dc 0, #ffe2bc 255)"/>'
            + "".join(f'<rect x="{x - 11}" y="0" w="22" h="{h}" fill="#ffeacc"/>' for x in range(40, w, 88))
            + "".join(paw(x, y, 16, "#f8d8b4") for x, y in ((150, 130), (330, 104), (800, 120), (980, 150), (1080, 560), (60, 600))))
    floor = (f'<path d="M 0 600 L {w} 600 L {w} {h} L 0 {h} Z" fill="linear(90, #e0a878 0, #c98a5a 255)"/>'
             f'<path d="M 0 600 L {w} 600" stroke="{OUTLINE}" stroke-width="4"/>'
             + "".join(f'<path d="M 0 {y} L {w} {y}" stroke="#b8784a" stroke-width="2"/>' for y in (630, 664, 700)))
    # a shelf behind the list on which the tiles seem to stand
    shelf = (f'<rect x="96" y="165" w="944" h="410" r="30" fill="#f6e0c2" stroke="#e6c8a0" stroke-width="4"/>'
             f'<rect x="108" y="175" w="920" h="10" r="5" fill="#ffffff66"/>')
    return wall + floor + shelf


def ui_lobby():
    out = holder("McLobbyContent") + holder("McLobbyPageDots")
    out += ['  <symbol name="UiLobby">',
            shape(lobby_background(), "_mcBg"),
            f'    <use name="_mcContent" symbol="McLobbyContent" x="{HOME[0]}" y="{HOME[1]}"/>',
            '    <use name="_mcPagePoint" symbol="McLobbyPageDots" x="568" y="574"/>',
            '  </symbol>']
    return out


def symbols(lang=None, status=1):
    return ui_menu(lang, status) + ui_goods_menu(lang) + ui_lobby_room() + leader(lang) + ui_lobby()


# ---------------------------------------------------------------- review

def review_lobby():
    """The lobby as the screen lays it out: three rooms with cats, an empty room, the offer and a
    locked tile, with the leader mark on the first and a few state icons."""
    out = ['  <symbol name="ReviewLobbyTiles">']
    kinds = ["McLobbyRoomCat", "McLobbyRoomCat", "McLobbyRoomCat", "McLobbyRoomEmpty", "McLobbyRoomSale", "McLobbyRoomLock"]
    cats = [("C0101_Sit", 0.45, 130), ("C0001_Sit", 0.6, 110), ("B0001_Normal", 0.6, 100)]
    for k, kind in enumerate(kinds):
        x = HOME[0] + 296 * (k // 2)
        y = HOME[1] + ROW_STEP * (k % 2)
        out.append(f'    <use symbol="{kind}" x="{x}" y="{y}"/>')
        if k < len(cats):
            sym, sc, cy = cats[k]
            out.append(f'    <use symbol="{sym}" external="true" x="{x + 130}" y="{y + cy}" scale="{sc}"/>')
        if k == 0:
            out.append(f'    <use symbol="McLobbyMovieState" x="{x + 170}" y="{y + 28}"/>')
            out.append(f'    <use symbol="McLobbyFoodState" x="{x + 246}" y="{y + 28}"/>')
            out.append(text("01:05:00", "Ba93", 20, "#ffffff", x + 80, y + 140, 120, 26))
        if k == 1:
            out.append(f'    <use symbol="McLobbyLitterState" x="{x + 208}" y="{y + 28}"/>')
            out.append(f'    <use symbol="McLobbyMovieEmpty" x="{x + 170}" y="{y + 28}"/>')
        if k == 4:
            out.append(f'    <use symbol="McCoinNum" external="true" x="{x + 80}" y="{y + 138}"/>')
            out.append(text("3000", "Ba93", 20, "#ffffff", x + 80, y + 140, 120, 26))
    out.append(f'    <use symbol="McLeader" x="{HOME[0] - 20}" y="{HOME[1] + 35}"/>')
    for i in range(2):
        out.append(f'    <use symbol="{"McPagePointNow" if i == 0 else "McPagePoint"}" external="true" x="{561 + 14 * i}" y="574"/>')
    out.append('  </symbol>')
    # with the coin bar and the navigation bar as the screen shows them
    out += ['  <symbol name="ReviewLobby">', '    <use symbol="UiLobby"/>', '    <use symbol="ReviewLobbyTiles"/>',
            '    <use symbol="UiPlayerCoin" external="true" y="40"/>', '    <use symbol="UiMenu" y="560"/>', '  </symbol>']
    out += ['  <symbol name="ReviewGoodsMenu">', '    <use symbol="UiLobby"/>', '    <use symbol="ReviewLobbyTiles"/>',
            '    <use symbol="McBlack" external="true"/>', '    <use symbol="UiGoodsMenu"/>',
            '    <use symbol="UiPlayerCoin" external="true" y="40"/>', '    <use symbol="UiMenu" y="560"/>', '  </symbol>']
    return out


def review_bar(status):
    """The bar over the bottom of a 960 x 640 screen (design x 88..1048), both states."""
    return [f'  <symbol name="ReviewBar{status}">',
            '    <use symbol="UiLobby"/>',
            '    <use symbol="UiPlayerCoin" external="true" y="40"/>',
            '    <use symbol="UiMenu" y="560"/>',
            '  </symbol>']


def write_review(folder):
    for lang in LANGS:
        d = os.path.join(folder, lang)
        os.makedirs(d, exist_ok=True)
        for status in (1, 2):
            syms = symbols(lang, status) + review_bar(status) + review_lobby()
            body = package(f"NavReview{status}", "tools/art/nav_pkg.py --review", syms)
            # badges with numbers in them, as the bar shows them
            body = body.replace('name="_txtNum" font="Ba93" size="14" bold="true" fill="#ffffff" align="center" x="-13" y="-9" width="26" height="18"></text>',
                                'name="_txtNum" font="Ba93" size="14" bold="true" fill="#ffffff" align="center" x="-13" y="-9" width="26" height="18">3</text>')
            with open(os.path.join(d, f"NavReview{status}.pkg"), "w", encoding="utf-8") as f:
                f.write(body)


def main():
    if "--review" in sys.argv:
        write_review(sys.argv[sys.argv.index("--review") + 1])
        return
    sys.stdout.write(package("Navigation", "tools/art/nav_pkg.py", symbols()))


if __name__ == "__main__":
    main()
