#!/usr/bin/env python3
"""Writes assets/images/ui/StorageBlock.pkg: the block storage pop-up UiStorageBlock (the large
picture of the chosen block with its name, the place and buy buttons, the strip window with its
selection marker, arrows and page dots), drawn to docs/art.md (section "Room").
    python3 tools/art/storageblock_pkg.py > assets/images/ui/StorageBlock.pkg
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_kit import LANGS, OUTLINE, font_for, labels, paw  # noqa: E402

# The screen is drawn in the 1136 x 720 design area, from its top left, like the room screen.
PANEL = (118, 84, 900, 580)
STRIP_HOME = (140, 445)     # where the paged list keeps the strip; a page is 850 wide
DEMO = (430, 150)           # top centre of the large picture
NAME = (430, 368)
BUTTON = (770, 262)
# The ribbon sits on the panel's left shoulder: the coin bar covers the top edge from x 590 on.
TITLE_X = 338

TITLE = {"en": "Blocks", "zh_CN": "方块", "zh_TW": "方塊", "ja": "ブロック"}
PLACE = {"en": "Place", "zh_CN": "放入", "zh_TW": "放入", "ja": "おく"}
BUY = {"en": "Buy", "zh_CN": "购买", "zh_TW": "購買", "ja": "かう"}


def lettered_button(name, words, top, bottom, shadow, w=200, h=64):
    """A pill button whose label has a frame per language; it is drawn about its centre."""
    x, y, r = -w / 2, -h / 2, h / 2
    out = [f'  <symbol name="{name}" frames="4" play="false">', *labels(LANGS),
           f'    <shape name="_mcShadow" y="5"><rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="{shadow}" stroke="{OUTLINE}" stroke-width="3"/></shape>',
           f'    <shape name="_mcFace"><rect x="{x}" y="{y}" w="{w}" h="{h}" r="{r}" fill="linear(90, {top} 0, {bottom} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<rect x="{x + 14}" y="{y + 6}" w="{w - 28}" h="{h * 0.36:.1f}" r="{h * 0.18:.1f}" fill="#ffffff55"/>'
           f'{paw(x + 34, 6, 12, "#ffffff88")}</shape>']
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 28)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="#ffffff" align="center" '
                   f'x="{x + 50}" y="{y + 14}" width="{w - 70}" height="38">{words[lang]}</text>')
    out.append('  </symbol>')
    return out


def arrow(name, direction):
    s = -1 if direction == "left" else 1
    return [f'  <symbol name="{name}">',
            f'    <shape y="4"><circle r="24" fill="#d9772b" stroke="{OUTLINE}" stroke-width="3"/></shape>',
            f'    <shape name="_mcFace"><circle r="24" fill="linear(90, #ffcf70 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse x="-14" y="-20" w="28" h="11" fill="#ffffff66"/>'
            f'<path d="M {-6 * s} -12 L {8 * s} 0 L {-6 * s} 12 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/></shape>',
            '  </symbol>']


def title():
    out = ['  <symbol name="McStorageBlockTitle" frames="4" play="false">', *labels(LANGS),
           f'    <shape><path d="M -186 8 L -160 -8 L -160 26 Z M 186 8 L 160 -8 L 160 26 Z" fill="#e0614f" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<rect x="-160" y="-26" w="320" h="52" r="16" fill="linear(90, #ffa493 0, #ff7a6b 255)" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<rect x="-146" y="-20" w="292" h="12" r="6" fill="#ffffff4d"/></shape>']
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 28)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="#ffffff" align="center" '
                   f'x="-140" y="-19" width="280" height="38">{TITLE[lang]}</text>')
    out.append('  </symbol>')
    return out


def ui_storage_block():
    px, py, pw, ph = PANEL
    sx, sy = STRIP_HOME
    dx, dy = DEMO
    nx, ny = NAME
    bx, by = BUTTON
    out = ['  <symbol name="McStorageBlockContent">', '  </symbol>',
           '  <symbol name="McStorageBlockPicDemo">', '  </symbol>',
           '  <symbol name="McStorageBlockPagePoint">', '  </symbol>',
           # The marker sits under a tile; its origin is the tile's top left (a tile is a block
           # picture of about 80 x 96 with its price below it).
           '  <symbol name="McStorageBlockSelect" frames="60">',
           f'    <shape name="_mcGlow" tween="true"><rect x="-12" y="-10" w="104" h="134" r="16" fill="#fff0a0" stroke="#ffb14f" stroke-width="4"/>'
           f'<rect x="-4" y="-2" w="88" h="30" r="10" fill="#ffffff88"/>'
           f'<key tween="true" frame="30" alpha="0.7"/><key frame="60" alpha="1"/></shape>',
           '  </symbol>',
           '  <symbol name="McStorageBlockName">',
           f'    <shape><rect x="-160" y="-22" w="320" h="44" r="22" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="3"/></shape>',
           '    <text name="_txtName" font="enCatName" size="22" bold="true" fill="#4a3728" align="center" x="-150" y="-15" width="300" height="32"></text>',
           '  </symbol>']
    out += title()
    out += lettered_button("BtnStorageBlockOK", PLACE, "#a8e6a1", "#5cc28a", "#3e9a68")
    out += lettered_button("BtnStorageBlockBuy", BUY, "#ffcf70", "#ff9f43", "#d9772b")
    out += arrow("BtnStorageBlockArrowLeft", "left") + arrow("BtnStorageBlockArrowRight", "right")
    prints = "".join(paw(x, y, s, "#f3dcc0") for x, y, s in ((190, 170, 18), (250, 330, 14), (640, 170, 14), (960, 180, 18), (900, 360, 14)))
    out += ['  <symbol name="UiStorageBlock">',
            f'    <shape name="_mcShadow" y="8"><rect x="{px}" y="{py}" w="{pw}" h="{ph}" r="30" fill="#2a180f55"/></shape>',
            f'    <shape name="_mcBack"><rect x="{px}" y="{py}" w="{pw}" h="{ph}" r="30" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="{px + 14}" y="{py + 14}" w="{pw - 28}" h="{ph - 28}" r="20" fill="#fffdf7" stroke="#f0dcc0" stroke-width="2.5"/>{prints}</shape>',
            f'    <use name="_mcTitle" symbol="McStorageBlockTitle" x="{TITLE_X}" y="{py + 2}"/>',
            # The stage the large picture stands on.
            f'    <shape name="_mcPicBack"><circle cx="{dx}" cy="{dy + 96}" r="118" fill="linear(90, #fff0d0 0, #ffe0b0 255)" stroke="#f0dcc0" stroke-width="4"/>'
            f'<ellipse x="{dx - 90}" y="{dy + 160}" w="180" h="34" fill="#f0c890" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse x="{dx - 70}" y="{dy + 164}" w="140" h="16" fill="#ffffff66"/></shape>',
            f'    <use name="_mcPicDemo" symbol="McStorageBlockPicDemo" x="{dx}" y="{dy}"/>',
            f'    <use name="_mcName" symbol="McStorageBlockName" x="{nx}" y="{ny}"/>',
            f'    <use name="_btnOK" symbol="BtnStorageBlockOK" x="{bx}" y="{by}"/>',
            f'    <use name="_btnBuy" symbol="BtnStorageBlockBuy" x="{bx}" y="{by}"/>',
            # The window the strip of tiles moves in.
            f'    <shape name="_mcStripBack"><rect x="{sx - 8}" y="{sy - 18}" w="866" h="160" r="20" fill="#f6e8d2" stroke="#e6cfae" stroke-width="3"/></shape>',
            f'    <use name="_mcSelect" symbol="McStorageBlockSelect" x="{sx}" y="{sy}"/>',
            f'    <use name="_mcContent" symbol="McStorageBlockContent" x="{sx}" y="{sy}"/>',
            f'    <use name="_btnArrowLeft" symbol="BtnStorageBlockArrowLeft" x="{sx - 26}" y="{sy + 62}"/>',
            f'    <use name="_btnArrowRight" symbol="BtnStorageBlockArrowRight" x="{sx + 850 + 24}" y="{sy + 62}"/>',
            # The page dots, centred under the strip.
            f'    <use name="_mcPagePoint" symbol="McStorageBlockPagePoint" x="{sx + 425}" y="{sy + 166}"/>',
            '  </symbol>']
    return out


def main():
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Generated by tools/art/storageblock_pkg.py; edit that, not this. -->',
             '<package name="StorageBlock">']
    parts += ui_storage_block()
    parts.append('</package>')
    print("\n".join(parts))


if __name__ == "__main__":
    main()
