#!/usr/bin/env python3
"""Writes assets/images/ui/Shop.pkg: the storage and shop screen UiStorageAndShop and the coin
exchange UiStore with its row tile McShopList and selection McSelBg, drawn to docs/art.md
(section "Shop"). The type icons, video icons, framed pictures and exchange pictures are those
of Icons.pkg; the coins and digits those of Common.pkg.
    python3 tools/art/shop_pkg.py > assets/images/ui/Shop.pkg
    python3 tools/art/shop_pkg.py --review /tmp/shoprev    # review-only packages
"""
import os
import sys

from screen_kit import (COCOA, LANGS, OUTLINE, holder, boxed_lettering as lettering, package,
                        panel_items as panel, paw, state_pill as pill_button, ribbon_items as ribbon,
                        round_arrow, numbered_shape as shape, text_run as text)

# Both screens are drawn in the 1136 x 720 design area from its top left.
PANEL = (118, 84, 900, 580)
STRIP_HOME = (185, 450)     # the paged list's home; tiles 135 apart, six to a window of 810
TILE = (120, 130)           # a tile's box from its top left, inside the strip
DEMO = (330, 196)           # _mcDemoBmp's origin: the large picture's centre in storage mode
TITLE_AT = (330, 88)

TITLES = {
    "_mcTxtCube": ("McTxtStrgCube", {"en": "Blocks", "zh_CN": "方块", "zh_TW": "方塊", "ja": "ブロック"}),
    "_mcTxtVidio": ("McTxtStrgVideo", {"en": "Videos", "zh_CN": "视频", "zh_TW": "影片", "ja": "ビデオ"}),
    "_mcTxtFood": ("McTxtStrgFood", {"en": "Food", "zh_CN": "食物", "zh_TW": "食物", "ja": "フード"}),
    "_mcTxtToy": ("McTxtStrgToy", {"en": "Toys", "zh_CN": "玩具", "zh_TW": "玩具", "ja": "おもちゃ"}),
}
BUTTONS = [  # child, symbol, label symbol, colours, words
    ("_btnSell", "BtnStrgSell", "McTxtStrgSell", ("#9fd8ff", "#5aa9e6", "#3b82c0"),
     {"en": "Sell", "zh_CN": "出售", "zh_TW": "出售", "ja": "うる"}),
    ("_btnUse", "BtnStrgUse", "McTxtStrgUse", ("#a8e6a1", "#5cc28a", "#3e9a68"),
     {"en": "Use", "zh_CN": "使用", "zh_TW": "使用", "ja": "つかう"}),
    ("_btnBuy", "BtnStrgBuy", "McTxtStrgBuy", ("#ffcf70", "#ff9f43", "#d9772b"),
     {"en": "Buy", "zh_CN": "购买", "zh_TW": "購買", "ja": "かう"}),
]
BUTTON_AT = (880, 396)
STORE_TITLE = {"en": "Coin Exchange", "zh_CN": "金币兑换", "zh_TW": "金幣兌換", "ja": "コイン交換"}


def title_clip(sym, words, lang):
    out = lettering(sym, words, (-130, -19, 260, 38), 28, fill="#ffffff", edge="#c8463c", lang=lang)
    return out


def ui_storage_and_shop(lang=None):
    px, py, pw, ph = PANEL
    sx, sy = STRIP_HOME
    tw, th = TILE
    out = []
    for child, (sym, words) in TITLES.items():
        out += title_clip(sym, words, lang)
    for child, sym, lsym, (t, b, s), words in BUTTONS:
        out += lettering(lsym, words, (-70, -17, 140, 34), 28, lang=lang)
        out += pill_button(sym, t, b, s, 180, 60, label_use=f'    <use name="_mcLabel" symbol="{lsym}" x="0" y="0" mouse="false"/>')
    out += round_arrow("BtnStrgArrowLeft", "left") + round_arrow("BtnStrgArrowRight", "right")
    out += holder("McStrgHolder")
    # the chosen tile's marker, about its centre
    out += ['  <symbol name="McStrgSel" frames="60">',
            shape(f'<rect x="{-tw / 2 - 6}" y="{-th / 2 - 6}" w="{tw + 12}" h="{th + 12}" r="18" fill="#fff0a0" stroke="#ffb14f" stroke-width="4"/>'
                  f'<rect x="{-tw / 2 + 4}" y="{-th / 2 + 2}" w="{tw - 8}" h="24" r="10" fill="#ffffff88"/>',
                  "_mcGlow", tween="true").replace('</shape>', '<key tween="true" frame="30" alpha="0.7"/><key frame="60" alpha="1"/></shape>'),
            '  </symbol>']
    # a tile's card, for the screen to put under each tile's picture (optional)
    out += ['  <symbol name="McStrgCell">',
            shape(f'<rect x="0" y="0" w="{tw}" h="{th}" r="14" fill="#fffdf7" stroke="#e6cfae" stroke-width="3"/>'
                  f'<rect x="8" y="{th - 34}" w="{tw - 16}" h="26" r="13" fill="#f0dcc0"/>'),
            '  </symbol>']
    out += ['  <symbol name="McStrgDescript">',
            text("", "enCatName", 26, COCOA, 0, 0, 460, 34, name="_txtName", align="left"),
            text("", "wqy", 18, COCOA, 0, 44, 460, 110, name="_txtDescript", align="left", bold=False,
                 extra=' wrap="true" multiline="true"'),
            '  </symbol>']
    out += ['  <symbol name="McStrgDemo">', '    <use name="_mcDemoBmp" symbol="McStrgHolder"/>', '  </symbol>']
    out += ['  <symbol name="McStrgVideoTime">',
            shape(f'<rect x="0" y="0" w="150" h="30" r="10" fill="#2a3a4a" stroke="{OUTLINE}" stroke-width="2.5"/>'
                  f'<circle cx="17" cy="15" r="9" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/><path d="M 17 9 L 17 15 L 21 18" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'),
            text("00:00:00", "Ba93", 18, "#8ff0a8", 32, 3, 112, 24, name="_txtTime", bold=False),
            '  </symbol>']
    # storage mode: a blue band under the title and the sale price plate beside the Sell button
    out += ['  <symbol name="McStrgStorageType">',
            shape(f'<rect x="{px + 8}" y="{py + 8}" w="{pw - 16}" h="{ph - 16}" r="24" fill="none" stroke="#9fd8ff" stroke-width="5"/>'
                  f'<rect x="600" y="376" w="176" h="40" r="20" fill="#6b4a3a" stroke="{OUTLINE}" stroke-width="3"/>'
                  f'<rect x="614" y="377" w="148" h="8" r="4" fill="#ffffff22"/>'),
            '    <use symbol="McCoinNum" external="true" x="606" y="381"/>',
            '    <use name="_mcSellPrice" symbol="McStrgHolder" x="644" y="382"/>',
            '  </symbol>']
    # use mode: a striped shop awning across the top of the panel
    stripes = "".join(f'<path d="M {x} {py + 6} L {x + 50} {py + 6} L {x + 50} {py + 46} Q {x + 25} {py + 62} {x} {py + 46} Z" '
                      f'fill="{"#ffa493" if i % 2 == 0 else "#fffdf7"}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                      for i, x in enumerate(range(px + 50, px + pw - 50, 50)))
    out += ['  <symbol name="McStrgShopType">', shape(stripes), '  </symbol>']
    prints = ((180, 640, 14), (1000, 120, 16), (960, 640, 14))
    out += ['  <symbol name="McStrgBg">',
            shape(panel(px, py, pw, ph, prints)
                  # the stage behind the large picture and the strip's window
                  + f'<rect x="{px + 40}" y="{py + 36}" w="344" h="312" r="24" fill="linear(90, #fff0d0 0, #ffe0b0 255)" stroke="#f0dcc0" stroke-width="3"/>'
                  f'<rect x="{sx - 12}" y="{sy - 12}" w="834" h="{th + 24}" r="20" fill="#f6e8d2" stroke="#e6cfae" stroke-width="3"/>'
                  f'<rect x="{px + 400}" y="{py + 36}" w="470" h="240" r="20" fill="#fffaf0" stroke="#f0dcc0" stroke-width="2.5"/>'),
            '  </symbol>']
    out += ['  <symbol name="UiStorageAndShop">',
            '    <use name="_mcBg" symbol="McStrgBg"/>',
            # where the TV of a video stands in use mode; the other pictures bring their own shadow
            shape(f'<ellipse x="{DEMO[0] - 120}" y="{DEMO[1] + 214}" w="240" h="26" fill="#f0c890" stroke="#e6c8a0" stroke-width="3"/>',
                  "_mcStageShadow"),
            '    <use name="_mcStorageType" symbol="McStrgStorageType"/>',
            '    <use name="_mcShopType" symbol="McStrgShopType"/>',
            f'    <use name="_mcDemo" symbol="McStrgDemo" x="{DEMO[0]}" y="{DEMO[1]}"/>',
            shape(ribbon(300, 0), "_mcTitleRibbon", x=TITLE_AT[0], y=TITLE_AT[1])]
    for child, (sym, _) in TITLES.items():
        out.append(f'    <use name="{child}" symbol="{sym}" x="{TITLE_AT[0]}" y="{TITLE_AT[1]}" mouse="false"/>')
    out.append(f'    <use name="_mcIconTitle" symbol="McStrgHolder" x="{TITLE_AT[0] - 140}" y="{TITLE_AT[1] - 22}"/>')
    out += [f'    <use name="_mcDescript" symbol="McStrgDescript" x="{px + 420}" y="{py + 56}"/>',
            f'    <use name="_mcVideoTime" symbol="McStrgVideoTime" x="{px + 420}" y="{py + 192}"/>',
            f'    <use name="_mcAttrColor" symbol="McStrgHolder" x="{px + 420}" y="{py + 234}"/>',
            f'    <use name="_mcAttrIconContent" symbol="McStrgHolder" x="{px + 860}" y="{py + 234}"/>',
            f'    <use name="_mcIconList" symbol="McStrgHolder" x="{sx - 40}" y="{sy - 34}"/>',
            f'    <use name="_mcSel" symbol="McStrgSel" x="{sx + tw / 2:.0f}" y="{sy + th / 2:.0f}"/>',
            f'    <use name="_mcContent" symbol="McStrgHolder" x="{sx}" y="{sy}"/>',
            f'    <use name="_btnArrowLeft" symbol="BtnStrgArrowLeft" x="{sx - 40}" y="{sy + th / 2:.0f}"/>',
            f'    <use name="_btnArrowRight" symbol="BtnStrgArrowRight" x="{sx + 810 + 26}" y="{sy + th / 2:.0f}"/>',
            f'    <use name="_mcPagePoint" symbol="McStrgHolder" x="568" y="{sy + th + 28}"/>']
    for child, sym, _, _, _ in BUTTONS:
        out.append(f'    <use name="{child}" symbol="{sym}" x="{BUTTON_AT[0]}" y="{BUTTON_AT[1]}"/>')
    out.append('  </symbol>')
    return out


# ---------------------------------------------------------------- the coin exchange
LIST_HOME = (130, 190)      # columns 440 apart, rows 180: two columns of two rows to a page
ROW_W, ROW_H = 420, 164
STORE_PANEL = (108, 112, 920, 520)


def shop_list():
    out = ['  <symbol name="McShopListBack">',
           shape(f'<rect x="0" y="4" w="{ROW_W}" h="{ROW_H}" r="14" fill="#6b4a3a33"/>'
                 f'<rect x="0" y="0" w="{ROW_W}" h="{ROW_H}" r="14" fill="linear(90, #fffdf7 0, #fff0dc 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<circle cx="64" cy="82" r="44" fill="linear(90, #fff6c8 0, #ffe08a 255)" stroke="#f0c860" stroke-width="3"/>'
                 + paw(380, 140, 10, "#f3dcc0")),
           '  </symbol>',
           '  <symbol name="McSelBg" frames="60">',
           shape(f'<rect x="-6" y="-6" w="{ROW_W + 12}" h="{ROW_H + 12}" r="18" fill="#ffd04d" stroke="{OUTLINE}" stroke-width="3"/>'
                 f'<rect x="0" y="0" w="{ROW_W}" h="{ROW_H}" r="14" fill="linear(90, #fffbe0 0, #fff0a0 255)" stroke="#f0a81e" stroke-width="3"/>'
                 f'<circle cx="64" cy="82" r="44" fill="#ffffff" stroke="#f0c860" stroke-width="3"/>', "_mcFrame"),
           shape(f'<rect x="10" y="6" w="{ROW_W - 20}" h="20" r="10" fill="#ffffff"/>', "_mcShine", tween="true", alpha=0.8)
           .replace('</shape>', '<key tween="true" frame="30" alpha="0.2"/><key frame="60" alpha="0.8"/></shape>'),
           '  </symbol>',
           '  <symbol name="McShopList">',
           '    <use name="_mcBackNormal" symbol="McShopListBack"/>',
           '    <use name="_mcPic" symbol="McShopHolder" x="64" y="86"/>',
           '    <use name="_mcKirakiraType" symbol="McKCoin" external="true" x="128" y="22" scale="1.2"/>',
           '    <use name="_mcGcoinType" symbol="McCoinNum" external="true" x="128" y="22" scale="1.2"/>',
           text("", "Ba93", 28, COCOA, 168, 22, 90, 36, name="_txtTitle", align="left"),
           shape(f'<path d="M 0 -8 L 18 -8 L 18 -16 L 34 0 L 18 16 L 18 8 L 0 8 Z" fill="linear(90, #a8e6a1 0, #5cc28a 255)" stroke="{OUTLINE}" stroke-width="2.5"/>',
                 "_mcArrow", x=262, y=40),
           '    <use name="_mcGcoin" symbol="McCoinNum" external="true" x="318" y="22" scale="1.2"/>',
           '    <use name="_mcKirakira" symbol="McKCoin" external="true" x="318" y="22" scale="1.2"/>',
           text("", "wqy", 18, COCOA, 128, 80, 276, 70, name="_txtPrice", align="left", bold=False, extra=' wrap="true" multiline="true"'),
           '  </symbol>']
    return out


def ui_store(lang=None):
    x, y, w, h = STORE_PANEL
    out = holder("McShopHolder") + shop_list()
    out += lettering("McTxtStoreTitle", STORE_TITLE, (-150, -19, 300, 38), 28, fill="#ffffff", edge="#c8463c", lang=lang)
    out += ['  <symbol name="UiStore">',
            shape(panel(x, y, w, h, ((160, 600, 14), (990, 580, 14))), "_mcBg"),
            shape(ribbon(320), "_mcTitleRibbon", x=340, y=y + 4),
            '    <use name="_mcTitle" symbol="McTxtStoreTitle" x="340" y="116" mouse="false"/>',
            f'    <use name="_mcShopList" symbol="McShopHolder" x="{LIST_HOME[0]}" y="{LIST_HOME[1]}"/>',
            '    <use name="_mcPagePoint" symbol="McShopHolder" x="568" y="575"/>',
            '  </symbol>']
    return out


def symbols(lang=None):
    return ui_storage_and_shop(lang) + ui_store(lang)


# ---------------------------------------------------------------- review
GOODS = {"V": ["G_V0001", "G_V0002", "G_V0003", "G_V0004", "G_V0005", "G_V0006"],
         "F": ["G_F0001", "G_F0002", "G_F0003"], "T": ["G_T0001", "G_T0002"]}


def review(kind, mode):
    """The screen as it shows goods of one kind: tiles, marker, a large picture, the details."""
    sx, sy = STRIP_HOME
    tw, th = TILE
    hide = {"_mcShopType"} if mode == 0 else {"_mcStorageType"}
    hide |= {c for c in TITLES if TITLES[c][0] != {"V": "McTxtStrgVideo", "F": "McTxtStrgFood", "T": "McTxtStrgToy"}[kind]}
    hide |= {"_btnUse", "_btnBuy"} if mode == 0 else {"_btnSell", "_btnBuy"}
    if kind != "V" or mode == 0:
        hide.add("_mcVideoTime")
    body = "\n".join(ui_storage_and_shop_screen_lines())
    for c in hide:
        body = body.replace(f'name="{c}" ', f'name="{c}" visible="false" ')
    body = body.replace('name="UiStorageAndShop"', f'name="ReviewStrg{kind}{mode}"')
    lines = body.split("\n")[:-1]
    lines[1:1] = ['    <use symbol="UiLobby" external="true"/>', '    <use symbol="McBlack" external="true"/>']
    lines.append('    <use symbol="UiPlayerCoin" external="true" y="40"/>')
    icon = {"V": "McIconVideo", "F": "McIconFood", "T": "McIconToy"}[kind]
    lines.append(f'    <use symbol="{icon}" external="true" x="{TITLE_AT[0] - 140}" y="{TITLE_AT[1] - 22}"/>')
    lines.append(f'    <use symbol="{icon}" external="true" x="{sx - 40}" y="{sy - 34}" scale="0.8"/>')
    for i, g in enumerate(GOODS[kind]):
        lines.append(f'    <use symbol="McStrgCell" x="{sx + 135 * i}" y="{sy}"/>')
    for i, g in enumerate(GOODS[kind]):
        lines.append(f'    <use symbol="{g}" external="true" x="{sx + 135 * i + 60}" y="{sy + 50}"/>')
        if mode == 0 or i < 2:
            lines.append(text(str(3 - i % 3), "Ba93", 18, "#8a6450", sx + 135 * i + 80, sy + 99, 30, 22, align="right"))
        else:
            lines.append(f'    <use symbol="McCoinNum" external="true" x="{sx + 135 * i + 14}" y="{sy + 100}" scale="0.7"/>')
            lines.append(text(str(100 * (i + 1)), "Ba93", 18, "#c98a12", sx + 135 * i + 38, sy + 99, 60, 22, align="left"))
    if mode == 0:
        lines.append(f'    <use symbol="{GOODS[kind][0]}" external="true" x="{DEMO[0]}" y="{DEMO[1]}" scale="1.5"/>')
    elif kind == "V":
        # the framed picture at 1.2 with its bottom 240 below the holder's origin
        lines.append(f'    <use symbol="McDemo_VideoType" external="true" x="{DEMO[0]}" y="{DEMO[1] + 240 - 74}" scale="1.2"/>')
        lines.append(f'    <use symbol="{GOODS[kind][0]}" external="true" x="{DEMO[0]}" y="{DEMO[1] + 240 - 74 - 4}" scale="1.1"/>')
    else:
        frame, bottom = ("McDemo_FoodType", 100) if kind == "F" else ("McDemo_ToyType", 130)
        lines.append(f'    <use symbol="{frame}" external="true" x="{DEMO[0] - (130 if kind == "F" else 0)}" y="{DEMO[1] + bottom - 150}"/>')
        lines.append(f'    <use symbol="{GOODS[kind][0]}" external="true" x="{DEMO[0]}" y="{DEMO[1] + bottom - 90}" scale="1.2"/>')
    if mode == 0:
        lines.append(text("40", "Ba93", 22, "#ffe27a", 644, 383, 100, 28, align="left"))
    lines.append(text("Sunny Garden" if kind == "V" else "Tuna Treat", "enCatName", 26, COCOA, 538, 140, 460, 34, align="left"))
    lines.append(text("A calm video of flowers swaying in the sun. Cats who watch it grow gentle.", "wqy", 18, COCOA, 538, 184, 440, 90,
                      align="left", bold=False, extra=' wrap="true" multiline="true"'))
    if kind == "V":
        for i, c in enumerate(("Red", "Yellow", "Green")):
            lines.append(f'    <use symbol="McVidColor_{c}" external="true" x="{538 + 43 * i}" y="318"/>')
        for i, a in enumerate(("Nature", "Plant")):
            lines.append(f'    <use symbol="McVidStatues_{a}" external="true" x="{978 - 32 - 47 * i}" y="318"/>')
    lines.append('    <use symbol="UiMenu" external="true" y="560"/>')
    lines.append('  </symbol>')
    return lines


def ui_storage_and_shop_screen_lines():
    lines = ui_storage_and_shop()
    start = lines.index('  <symbol name="UiStorageAndShop">')
    return lines[start:]


def review_store():
    x0, y0 = LIST_HOME
    rows = [("pawbury_Gcoin_1", "10", "10 Kcoin for 1,000 Gcoin"), ("pawbury_Gcoin_2", "30", "30 Kcoin for 3,300 Gcoin (10% bonus)"),
            ("pawbury_Gcoin_3", "60", "60 Kcoin for 7,000 Gcoin (16% bonus)"), ("pawbury_Gcoin_4", "120", "120 Kcoin for 15,000 Gcoin (25% bonus)")]
    out = ['  <symbol name="ReviewShopRow">', *[l.replace('name="_mcGcoinType" ', 'name="_mcGcoinType" visible="false" ')
                                                  .replace('name="_mcKirakira" ', 'name="_mcKirakira" visible="false" ')
                                                  for l in shop_list()[-10:-1] if '_mcBackNormal' not in l], '  </symbol>']
    out += ['  <symbol name="ReviewStore">', '    <use symbol="UiLobby" external="true"/>', '    <use symbol="McBlack" external="true"/>',
            '    <use symbol="UiStore"/>']
    for i, (pic, price, content) in enumerate(rows):
        x, y = x0 + 440 * (i // 2), y0 + 180 * (i % 2)
        if i == 1:
            out.append(f'    <use symbol="McSelBg" x="{x}" y="{y}"/>')
        out.append(f'    <use symbol="{"McShopListBack" if i != 1 else "McShopHolder"}" x="{x}" y="{y}"/>')
        out.append(f'    <use symbol="ReviewShopRow" x="{x}" y="{y}"/>')
        out.append(f'    <use symbol="{pic}" external="true" x="{x + 64}" y="{y + 86}" scale="0.6"/>')
        out.append(text(price, "Ba93", 28, COCOA, x + 168, y + 22, 90, 36, align="left"))
        out.append(text(content, "wqy", 18, COCOA, x + 128, y + 80, 276, 70, align="left", bold=False, extra=' wrap="true" multiline="true"'))
    out.append('    <use symbol="McPagePointNow" external="true" x="568" y="575"/>')
    out += ['    <use symbol="UiPlayerCoin" external="true" y="40"/>', '    <use symbol="UiMenu" external="true" y="560"/>', '  </symbol>']
    return out


def write_review(folder):
    for lang in LANGS:
        d = os.path.join(folder, lang)
        os.makedirs(d, exist_ok=True)
        syms = symbols(lang)
        for kind in GOODS:
            for mode in (0, 2):
                syms += review(kind, mode)
        syms += review_store()
        with open(os.path.join(d, "ShopReview.pkg"), "w", encoding="utf-8") as f:
            f.write(package("ShopReview", "tools/art/shop_pkg.py --review", syms))


def main():
    if "--review" in sys.argv:
        write_review(sys.argv[sys.argv.index("--review") + 1])
        return
    sys.stdout.write(package("Shop", "tools/art/shop_pkg.py", symbols()))


if __name__ == "__main__":
    main()
