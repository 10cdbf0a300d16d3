#!/usr/bin/env python3
"""Writes assets/images/ui/Collection.pkg: the compose screen UiCompose and its recipe tile
McComposeList, the album UiAlbum with its cards UiAlbumNormal and UiAlbumUnknown, the kind's
page UiAlbumContent with McAlbumAttribute and McCatUnKnow, the cat's status strip
UiCatAbality, the leader button BtnLeader and the cat's page UICatContent, drawn to
docs/art.md (section "Collection").
    python3 tools/art/collection_pkg.py > assets/images/ui/Collection.pkg
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_kit import (OUTLINE, INK, TITLE_X, arrow_button, heart, holder, inset, keyed, lettering,  # noqa: E402
                        package, panel, paw, ribbon, shape, sparkle, star, star_path, stars_row, text, use)

COMPOSE_TITLE = {"en": "Compose", "zh_CN": "合成", "zh_TW": "合成", "ja": "ごうせい"}
ALBUM_TITLE = {"en": "Cats Album", "zh_CN": "猫咪图鉴", "zh_TW": "貓咪圖鑑", "ja": "ねこ図鑑"}
FOUND_ON = {"en": "Found", "zh_CN": "发现日", "zh_TW": "發現日", "ja": "発見日"}
STATUS = {"en": "Status", "zh_CN": "状态", "zh_TW": "狀態", "ja": "ステータス"}
LEADER = {"en": "Leader", "zh_CN": "队长", "zh_TW": "隊長", "ja": "リーダー"}   # the words of the leader mark

# Every screen is drawn in the 1136 x 720 design area from its top left.
COMPOSE_HOME = (130, 175)       # the strip's home; tile i at (440 * (i // 2), 210 * (i % 2))
TILE = (420, 196)
SLOTS3 = [(302, 60), (250, 134), (354, 134)]    # three ingredients, a triangle
ALBUM_LIST = (132, 168)         # _mcList; cards at (230 * (i // 3), 10 + 140 * (i % 3))
CARD = (184, 130)
CONTENT_SKY = (250, 280)        # the kind's CatStar clip, radius 104 round this point
CONTENT_CAT = (478, 470)        # the page's figure and the silhouette stand here
CONTENT_VIDEOS = (150, 520)     # row k at (220 * (k // 2), 58 * (k % 2))
SPOTLIGHT = (560, 520)

ATTRS = [  # icon child, Icons.pkg symbol
    ("_mcHumanities", "McVidStatues_Humanities"), ("_mcCulture", "McVidStatues_Culture"),
    ("_mcAnimal", "McVidStatues_Animal"), ("_mcPlant", "McVidStatues_Plant"),
    ("_mcElement", "McVidStatues_Element"), ("_mcNatrue", "McVidStatues_Nature"),
    ("_mcFaith", "McVidStatues_Faith")]

# The cat page's seven panels: outer clip, inner panel, icon, place (left column animal,
# culture, element, faith; right column humanities, nature, plant).
CAT_PANELS = [
    ("_mcAnimail", "_mcAttrAnimail", "McVidStatues_Animal", (120, 236)),
    ("_mcCulture", "_mcAttCulture", "McVidStatues_Culture", (120, 320)),
    ("_mcElement", "_mcAttrElement", "McVidStatues_Element", (120, 404)),
    ("_mcFaith", "_mcAttrFaith", "McVidStatues_Faith", (120, 488)),
    ("_mcHumanities", "_mcAttrHumanities", "McVidStatues_Humanities", (796, 236)),
    ("_mcNature", "_mcAttrNature", "McVidStatues_Nature", (796, 320)),
    ("_mcPlant", "_mcAttrPlant", "McVidStatues_Plant", (796, 404)),
]
NAME_COLOUR, PLACEHOLDER_COLOUR = INK, "#b8a090"


# ---------------------------------------------------------------- compose

def compose():
    w, h = TILE
    out = holder("McComposeHolder")
    out += ['  <symbol name="McComposeSlot">',
            shape(f'<circle r="32" fill="#fff6e6" stroke="#e6cfae" stroke-width="3"/><circle r="24" fill="#f6e8d2"/>', "_mcSocket"),
            shape(f'<rect x="-26" y="22" w="52" h="22" r="11" fill="#8a6450" stroke="{OUTLINE}" stroke-width="2"/>', "_mcRateBack"),
            text("_txtRate", -24, 23, 48, 20, 16, "Ba93", "#ffffff", "center", "0", bold="true"),
            '  </symbol>',
            '  <symbol name="McComposeOwned">',
            shape(f'<rect x="-30" y="-14" w="60" h="28" r="14" fill="linear(90, #9fd8ff 0, #5aa9e6 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<path d="M -22 -4 L -14 -4 L -12 8 L -24 8 Z M -21 -4 Q -18 -10 -15 -4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>'),
            text("_txtStrNum", -10, -11, 36, 22, 16, "Ba93", "#ffffff", "center", "1", bold="true"),
            '  </symbol>',
            '  <symbol name="McComposeReady">',
            shape(f'<circle r="20" fill="#3e9a68" stroke="{OUTLINE}" stroke-width="3"/>', y=3),
            shape(f'<circle r="20" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<path d="M -9 0 L -2 8 L 10 -8" fill="none" stroke="#ffffff" stroke-width="5"/>'),
            '  </symbol>',
            '  <symbol name="McComposeJigsaw" frames="60">',
            keyed(shape(f'<path d="M -16 -16 L -4 -16 Q -6 -26 2 -26 Q 10 -26 8 -16 L 16 -16 L 16 -4 Q 26 -6 26 2 Q 26 10 16 8 L 16 16 L -16 16 Z" '
                        f'fill="linear(90, #fff0a0 0, #ffd04d 130, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                        + sparkle(-6, -4, 5, "#ffffff"), "_mcPiece", rotation=-10, tween="true"),
                  [{"frame": 30, "rotation": 10, "scale": 1.1}, {"frame": 60, "rotation": -10, "scale": 1}]),
            '  </symbol>']
    cx, cy = 80, 82
    tile = ['  <symbol name="McComposeList">',
            shape(f'<rect x="0" y="5" w="{w}" h="{h}" r="14" fill="#e6cfae"/>', "_mcShadow"),
            shape(f'<rect x="0" y="0" w="{w}" h="{h}" r="14" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="8" y="8" w="144" h="{h - 16}" r="12" fill="#fff0dc" stroke="#f0dcc0" stroke-width="2"/>'
                  f'<circle cx="{cx}" cy="{cy}" r="50" fill="linear(90, #fffaf0 0, #ffe6c4 255)" stroke="#f0dcc0" stroke-width="3"/>'
                  + inset(196, 10, 214, h - 20, "#f6efe4", "#ecdcc4", 12)
                  # the arrow from the ingredients to the product
                  + f'<path d="M 190 96 L 172 82 L 172 90 L 162 90 L 162 102 L 172 102 L 172 110 Z" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2.5"/>',
                  "_mcBack"),
            use("McComposeHolder", "_mcTradeItem", x=cx, y=cy),
            text("_txtTitle", 12, 140, 136, 44, 16, "wqy", INK, "center", "", wrap="true", multiline="true"),
            use("McComposeOwned", "_McStr", x=122, y=30),
            *[use("McComposeSlot", f"_mcCompose_{k}", x=x, y=y) for k, (x, y) in enumerate(SLOTS3)],
            use("McComposeJigsaw", "_mcJigsaw", x=30, y=34),
            use("McComposeReady", "_btnOk", x=388, y=32),
            '  </symbol>']
    out += tile
    out += ribbon("McComposeTitle", COMPOSE_TITLE, 300)
    out += holder("McComposeStrip") + holder("McComposePoints")
    sx, sy = COMPOSE_HOME
    out += ['  <symbol name="UiCompose">',
            *panel(100, 88, 936, 572, prints=((150, 150, 14), (990, 150, 14), (150, 620, 12))),
            use("McComposeTitle", "_mcTitle", x=TITLE_X, y=90),
            shape(inset(sx - 14, sy - 14, 888, 434, "#f6e8d2", "#e6cfae", 22), "_mcListBack"),
            use("McComposeStrip", "_mcList", x=sx, y=sy),
            use("McComposePoints", "_mcPagePoint", x=568, y=630),
            '  </symbol>']
    return out


# ---------------------------------------------------------------- album

def cat_silhouette():
    """A kind not found yet: a sitting cat's shape with a question mark, facing left, origin
    on the ground between its feet, 92 px tall at scale 1."""
    body = ('<path d="M -30 0 Q -40 -30 -24 -52 Q -34 -62 -30 -80 L -36 -96 L -20 -86 Q -8 -92 4 -86 L 18 -96 L 14 -78 '
            'Q 24 -62 12 -50 Q 34 -36 30 -10 Q 46 -14 50 -30 Q 58 -28 52 -14 Q 44 2 26 0 Z"')
    return ['  <symbol name="McCatUnKnow">',
            shape('<ellipse x="-44" y="-8" w="100" h="16" fill="#3a201433"/>'),
            shape(f'{body} fill="linear(90, #a8b0c4 0, #6f7890 255)" stroke="{OUTLINE}" stroke-width="3"/>', "_mcShape"),
            shape(f'<path d="M -15 -40 Q -15 -54 -2 -54 Q 11 -54 11 -43 Q 11 -34 0 -31 L 0 -24" fill="none" stroke="#ffffff" stroke-width="5"/>'
                  f'<circle cx="0" cy="-15" r="3.5" fill="#ffffff"/>', "_mcMark"),
            '  </symbol>']


def album_cards():
    w, h = CARD
    out = holder("McAlbumPic")
    out += ['  <symbol name="McAlbumNew" frames="60">',
            keyed(shape(f'<path d="{star_path(0, 0, 20, 0.62, 8)}" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                        + heart(0, 0, 6, "#ffffff", OUTLINE, 1.5), "_mcBurst", tween="true"),
                  [{"frame": 30, "scale": 1.12, "rotation": 12}, {"frame": 60, "scale": 1, "rotation": 0}]),
            '  </symbol>']
    for n in range(1, 5):
        out += stars_row(f"McAlbumStars{n}", n, 10, 22)
    # The plate is tall enough for the name where it sits and 10 higher, where the Japanese
    # name font puts it.
    name_plate = (f'<rect x="10" y="{h - 37}" w="{w - 20}" h="33" r="14" fill="#ffffffdd" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out += ['  <symbol name="UiAlbumNormal">',
            shape(f'<rect x="0" y="4" w="{w}" h="{h - 4}" r="14" fill="#e0c8a0"/>', "_mcShadow"),
            shape(f'<rect x="0" y="0" w="{w}" h="{h - 4}" r="14" fill="linear(90, #fffaf0 0, #ffe6c4 255)" stroke="{OUTLINE}" stroke-width="3"/>', "_mcBack"),
            use("McAlbumPic", "_mcPic", x=20, y=0),
            shape(name_plate, "_mcNamePlate"),
            text("_txtName", 12, h - 30, w - 24, 22, 15, "enCatName", INK, "center", "", bold="true"),
            use("McAlbumNew", "_mcNew", x=w - 22, y=21),
            '  </symbol>']
    out += ['  <symbol name="UiAlbumUnknown">',
            shape(f'<rect x="0" y="4" w="{w}" h="{h - 4}" r="14" fill="#b8bccb"/>', "_mcShadow"),
            shape(f'<rect x="0" y="0" w="{w}" h="{h - 4}" r="14" fill="linear(90, #eef0f6 0, #d4d8e4 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<circle cx="{w / 2}" cy="58" r="40" fill="#c4cad8"/>'
                  + "".join(sparkle(x, y, r, "#ffffff") for x, y, r in ((30, 30, 6), (156, 54, 5), (140, 22, 4))), "_mcBack"),
            use("McCatUnKnow", "_mcShape", x=w / 2 - 4, y=92, scale=0.8),
            *[use(f"McAlbumStars{n}", f"_mcStar{n}", x=w / 2, y=16) for n in range(1, 5)],
            shape(name_plate.replace("#ffffffdd", "#f4f5fa"), "_mcNamePlate"),
            text("_txtName", 12, h - 30, w - 24, 22, 15, "enCatName", "#6f7890", "center", "", bold="true"),
            '  </symbol>']
    return out


def album():
    lx, ly = ALBUM_LIST
    out = album_cards()
    out += ribbon("McAlbumTitle", ALBUM_TITLE, 320)
    out += arrow_button("BtnAlbumArrowLeft", "left") + arrow_button("BtnAlbumArrowRight", "right")
    out += ['  <symbol name="McAlbumGround">',
            # all but invisible, so a drag can start anywhere on the strip; the code stretches it
            shape('<rect x="0" y="0" w="873" h="440" fill="#ffffff03"/>'),
            '  </symbol>',
            '  <symbol name="McAlbumCats">', use("McAlbumGround", "_mcGround"), '  </symbol>',
            '  <symbol name="McAlbumList">', use("McAlbumCats", "_mcCats"), '  </symbol>',
            '  <symbol name="McAlbumNum">',
            shape(f'<rect x="-150" y="-22" w="300" h="44" r="22" fill="linear(90, #8a6450 0, #6b4a3a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="-128" y="-17" w="256" h="9" r="4.5" fill="#ffffff22"/>'
                  + paw(-124, 4, 12, "#ffe6c4") + star(16, 0, 12, width=2)),
            text("_txtCount", -108, -14, 100, 30, 22, "Ba93", "#ffffff", "center", "0/0", bold="true"),
            text("_txtStar", 32, -14, 104, 30, 22, "Ba93", "#ffe27a", "center", "0/0", bold="true"),
            '  </symbol>',
            '  <symbol name="UiAlbum">',
            *panel(84, 88, 968, 572, prints=((130, 140, 14), (1006, 140, 14), (130, 624, 12), (1006, 624, 12))),
            use("McAlbumTitle", "_mcTitle", x=TITLE_X, y=90),
            shape(inset(lx - 16, ly - 4, 906, 450, "#f6e8d2", "#e6cfae", 22), "_mcListBack"),
            use("McAlbumList", "_mcList", x=lx, y=ly),
            use("BtnAlbumArrowLeft", "_btnArrowLeft", x=lx - 38, y=ly + 220),
            use("BtnAlbumArrowRight", "_btnArrowRight", x=lx + 873 + 36, y=ly + 220),
            use("McAlbumNum", "_mcAlbumNum", x=880, y=128),
            '  </symbol>']
    return out


def album_content():
    sx, sy = CONTENT_SKY
    cx, cy = CONTENT_CAT
    vx, vy = CONTENT_VIDEOS
    out = holder("McAlbumHolder")
    out += lettering("McAlbumFound", FOUND_ON, 96, 28, 18, INK)
    row = ['  <symbol name="McAlbumAttribute">',
           shape(f'<rect x="0" y="0" w="206" h="48" r="24" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<rect x="148" y="8" w="50" h="32" r="16" fill="#8a6450"/>', "_mcBack")]
    row += [use(sym, name, external=True, x=8, y=8) for name, sym in ATTRS]
    row += [text("_txtName", 46, 12, 100, 24, 16, "wqy", INK, "left", ""),
            text("_txtValue", 150, 11, 46, 26, 20, "Ba93", "#ffffff", "center", "0", bold="true"),
            '  </symbol>']
    out += row
    out += ['  <symbol name="McAlbumCatCount">',
            shape(f'<rect x="-48" y="-20" w="96" h="40" r="20" fill="linear(90, #ffcf70 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  + paw(-26, 4, 11, "#ffffffaa") + f'<path d="M -8 -6 L 4 6 M 4 -6 L -8 6" stroke="#ffffff" stroke-width="3"/>'),
            text("_txtCatCount", 6, -14, 38, 28, 22, "Ba93", "#ffffff", "center", "1", bold="true"),
            '  </symbol>']
    out += ['  <symbol name="UiAlbumContent">',
            *panel(84, 88, 968, 580, prints=((1006, 140, 14), (130, 630, 12))),
            use("McAlbumTitle", "_mcTitle", x=TITLE_X, y=90),
            # the night sky's frame and the stage the kind stands on
            shape(f'<circle cx="{sx}" cy="{sy}" r="114" fill="#2a2f55" stroke="{OUTLINE}" stroke-width="4"/>'
                  f'<ellipse x="{cx - 80}" y="{cy - 18}" w="160" h="36" fill="linear(90, #ffe6c4 0, #f0c890 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<ellipse x="{cx - 58}" y="{cy - 13}" w="116" h="11" fill="#ffffff66"/>', "_mcStage"),
            use("McAlbumHolder", "_mcCatStar", x=sx, y=sy),
            use("McAlbumHolder", "_mcCat", x=cx, y=cy),
            shape(inset(590, 128, 420, 50, "#fff0dc", "#f0dcc0", 16) + inset(590, 224, 420, 116, "#fffaf0", "#f0dcc0", 16)
                  + inset(590, 352, 420, 48, "#fffaf0", "#f0dcc0", 16) + inset(vx - 14, vy - 12, 896, 132, "#f6e8d2", "#e6cfae", 20), "_mcInfoBack"),
            text("_txtNameSystem", 606, 136, 388, 36, 28, "enCatName", INK, "center", "", bold="true"),
            *[use(f"McAlbumStars{n}", f"_mcStar_{n}", x=800, y=200) for n in range(1, 5)],
            text("_txtDescript", 606, 232, 388, 102, 17, "wqy", INK, "left", "", wrap="true", multiline="true"),
            use("McAlbumFound", "_mcTxtFound", x=656, y=376),
            text("_txtFindDate", 704, 362, 160, 28, 20, "Ba93", INK, "left", "...", bold="true"),
            use("McAlbumCatCount", "_mcCatCount", x=950, y=376),
            use("McAlbumHolder", "_mcVideos", x=vx, y=vy),
            '  </symbol>']
    return out


# ---------------------------------------------------------------- the cat's strip and page

def dial(name, bg, txt, top, bottom, icon):
    inner = f"{name}Bg"
    return ['  <symbol name="' + f"McCatDial{inner}" + '">',
            shape(f'<circle r="35" fill="linear(90, {top} 0, {bottom} 255)"/>', "_mcDial"),
            use("McCatHolder", "_mcSectorMask"),
            '  </symbol>',
            f'  <symbol name="McCatDial{name}">',
            shape(f'<circle r="44" fill="#6b4a3a55"/>', y=4),
            shape(f'<circle r="44" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="3.5"/><circle r="36" fill="#e9dccb"/>', "_mcRing"),
            use(f"McCatDial{inner}", bg),
            shape(f'<circle r="25" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="2.5"/>' + icon, "_mcCap"),
            text(txt, -24, -2, 48, 24, 18, "Ba93", INK, "center", "0", bold="true"),
            '  </symbol>']


def cat_ability():
    heart_icon = heart(0, -11, 6, "#ff7a8a", OUTLINE, 1.5)
    fish = (f'<path d="M -9 -12 Q -2 -19 6 -12 L 11 -16 L 11 -7 L 6 -11 Q -2 -4 -9 -12 Z" fill="#ffb36b" stroke="{OUTLINE}" stroke-width="1.5"/>')
    out = holder("McCatHolder")
    out += dial("_mcRelationship", "_mcRelationshipBg", "_txtRelationship", "#ffc3cf", "#ff7a8a", heart_icon)
    out += dial("_mcHunger", "_mcHungerBg", "_txtHunger", "#ffe0a0", "#ff9f43", fish)
    out += lettering("McCatTxtStatus", STATUS, 104, 30, 20)
    out += ['  <symbol name="BtnCatContent">',
            shape(f'<rect x="-76" y="-24" w="152" h="48" r="24" fill="#3b82c0" stroke="{OUTLINE}" stroke-width="3"/>', y=4),
            shape(f'<rect x="-76" y="-24" w="152" h="48" r="24" fill="linear(90, #9fd8ff 0, #5aa9e6 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="-64" y="-19" w="128" h="10" r="5" fill="#ffffff55"/>'
                  f'<path d="M -62 8 L -62 -10 L -56 -4 L -48 -4 L -42 -10 L -42 8 Q -52 14 -62 8 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>', "_mcFace"),
            use("McCatTxtStatus", "_mcTxtStatus", x=16, y=0),
            '  </symbol>']
    # The button takes the leader mark's place in the bar (McLeader, drawn with the lobby), so it
    # has the mark's footprint: origin at its left end, 126 x 40 to the right of it.
    out += lettering("McLeaderTxtPrime", LEADER, 84, 26, 18)
    crown = (f'<path d="M 8 6 L 6 -10 L 14 -3 L 21 -14 L 28 -3 L 36 -10 L 34 6 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
             f'<path d="M 9 6 L 33 6" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out += ['  <symbol name="BtnLeader">',
            shape(f'<rect x="0" y="-20" w="126" h="40" r="20" fill="#d9772b" stroke="{OUTLINE}" stroke-width="3"/>', y=4),
            shape(f'<rect x="0" y="-20" w="126" h="40" r="20" fill="linear(90, #ffcf70 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="12" y="-16" w="102" h="8" r="4" fill="#ffffff55"/>' + crown, "_mcFace"),
            use("McLeaderTxtPrime", "_txtPrime", x=80, y=1),
            '  </symbol>']
    out += ['  <symbol name="UiCatAbality">',
            shape(f'<rect x="92" y="62" w="212" h="100" r="50" fill="#fff6e6cc" stroke="{OUTLINE}" stroke-width="3"/>', "_mcBack"),
            use("McCatDial_mcRelationship", "_mcRelationship", x=148, y=112),
            use("McCatDial_mcHunger", "_mcHunger", x=248, y=112),
            use("BtnCatContent", "_btnCatContent", x=392, y=112),
            '  </symbol>']
    return out


def cat_content():
    out = []
    for outer, inner, icon, _ in CAT_PANELS:
        out += [f'  <symbol name="McCatAttr{inner}">',
                shape(f'<rect x="0" y="4" w="220" h="64" r="20" fill="#6b4a3a44"/>'),
                shape(f'<rect x="0" y="0" w="220" h="64" r="20" fill="linear(90, #fffdf7 0, #ffeedd 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                      f'<rect x="152" y="12" w="56" h="40" r="20" fill="#8a6450"/>', "_mcBack"),
                use(icon, "_mcIcon", external=True, x=10, y=16),
                text("_txtName", 48, 20, 102, 26, 16, "wqy", INK, "left", ""),
                text("_txtNum", 154, 17, 52, 30, 22, "Ba93", "#ffffff", "center", "0", bold="true"),
                '  </symbol>',
                f'  <symbol name="McCatPanel{outer}">', use(f"McCatAttr{inner}", inner), '  </symbol>']
    out += ['  <symbol name="McCatContentHit">', shape('<rect x="0" y="0" w="1136" h="720" fill="#ffffff02"/>'), '  </symbol>']
    out += ['  <symbol name="McCatNamePlate">',
            shape(f'<rect x="-180" y="-30" w="360" h="60" r="30" fill="#6b4a3a55"/>', y=5),
            shape(f'<rect x="-180" y="-30" w="360" h="60" r="30" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="3.5"/>'
                  f'<rect x="-164" y="-24" w="328" h="12" r="6" fill="#ffffff"/>'
                  # a pencil: the name can be edited
                  f'<path d="M 146 10 L 164 -8 L 170 -2 L 152 16 L 144 18 Z" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>', "_mcBack"),
            '  </symbol>']
    # Curtains, a floor and the spotlight the cat walks into, over the dimmed room.
    curtain = lambda x, s: (f'<path d="M {x} 0 L {x + s * 190} 0 Q {x + s * 120} 220 {x + s * 150} 520 Q {x + s * 80} 560 {x} 560 Z" '
                            f'fill="linear(0, #c2456a 0, #8a2a4a 255)" stroke="{OUTLINE}" stroke-width="4"/>'
                            f'<path d="M {x + s * 60} 0 Q {x + s * 40} 260 {x + s * 70} 540 M {x + s * 120} 0 Q {x + s * 90} 240 {x + s * 116} 530" fill="none" stroke="#ffffff33" stroke-width="6"/>')
    out += ['  <symbol name="UICatContent">',
            shape('<rect x="0" y="0" w="1136" h="720" fill="#1e120ca0"/>'
                  '<ellipse x="150" y="470" w="836" h="150" fill="#3a2a4a" stroke="#6b4a3a" stroke-width="4"/>'
                  '<ellipse x="200" y="484" w="736" h="110" fill="#4a3a5c"/>'
                  + curtain(0, 1) + curtain(1136, -1)
                  + f'<path d="M 0 0 L 1136 0 L 1136 64 Q 852 96 568 64 Q 284 96 0 64 Z" fill="linear(90, #e0607f 0, #b03a5a 255)" stroke="{OUTLINE}" stroke-width="4"/>',
                  "_mcStageBack"),
            use("McSpotlight", "_mcSpotlight", external=True, x=SPOTLIGHT[0], y=SPOTLIGHT[1]),
            use("McCatNamePlate", "_mcNamePlate", x=568, y=196),
            text("_txtCatName", 408, 178, 320, 38, 26, "wqy", NAME_COLOUR, "center", "", input="true", maxChars="12", bold="true"),
            text("_txtCatType", 408, 236, 320, 30, 22, "enCatName", "#fff6e6", "center", ""),
            *[use(f"McCatPanel{outer}", outer, x=x, y=y) for outer, _, _, (x, y) in CAT_PANELS],
            '  </symbol>']
    return out


def main():
    symbols = []
    symbols += compose()
    symbols += cat_silhouette()
    symbols += album()
    symbols += album_content()
    symbols += cat_ability()
    symbols += cat_content()
    sys.stdout.write(package("Collection", "tools/art/collection_pkg.py", symbols))


if __name__ == "__main__":
    main()
