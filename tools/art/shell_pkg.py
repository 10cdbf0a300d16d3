#!/usr/bin/env python3
"""Writes assets/images/ui/Shell.pkg: the settings screen and its credits, the tutorial screen
(guide and tap hint), the story screen, the rating dialog and the house advertisements' frames,
drawn to docs/art.md (section "Shell").
    python3 tools/art/shell_pkg.py > assets/images/ui/Shell.pkg
    python3 tools/art/shell_pkg.py --review DIR     # also review packages for the sheets
"""
import math
import os
import sys

from shell_draw import (OUTLINE, INK, COATS, LANGS, CREAM, lang_labels, font_for, lang_clip, pill_button,
                        round_button, panel, paw, star, heart, cat_face, sitting_cat, outlined_text)

W, H = 1136, 720

BACK = {"en": "Back", "zh_CN": "返回", "zh_TW": "返回", "ja": "もどる"}
CREDITS = {"en": "Credits", "zh_CN": "制作人员", "zh_TW": "製作團隊", "ja": "クレジット"}
SET_TITLE = {"en": "Settings", "zh_CN": "设置", "zh_TW": "設定", "ja": "せってい"}
SOUND = {"en": "Sound", "zh_CN": "音效", "zh_TW": "音效", "ja": "こうかおん"}
MUSIC = {"en": "Music", "zh_CN": "音乐", "zh_TW": "音樂", "ja": "おんがく"}
LANGUAGE = {"en": "Language", "zh_CN": "语言", "zh_TW": "語言", "ja": "げんご"}
FOLLOW = {"en": "Follow us", "zh_CN": "关注我们", "zh_TW": "關注我們", "ja": "フォローしてね"}
RECOVERY = {"en": "Recovery code", "zh_CN": "恢复码", "zh_TW": "恢復碼", "ja": "復元コード"}
RECOVERY_NEW = {"en": "New code", "zh_CN": "换新码", "zh_TW": "換新碼", "ja": "作り直す"}

# The language buttons, each named in its own language, so they read the same in every frame.
LANG_BUTTONS = [("_btnLang_en", "English", "enCatName", 22), ("_btnLang_ch", "简体中文", "wqy", 20),
                ("_btnLang_tw", "繁體中文", "wqy", 20), ("_btnLang_ja", "日本語", "wqy", 20)]
LANG_X = [328, 488, 648, 808]
LANG_Y = 366
SEL_OFFSET = 70          # the marker goes at the chosen button's x minus this
SOUND_AT, MUSIC_AT = (470, 232), (790, 232)
LINKS_Y = 494
LINK_X = [418, 518, 618, 718]
BACK_AT, CREDIT_AT, ID_Y = (190, 626), (950, 610), 574
# The recovery row under the player ID, between the back and credits buttons: its label, the
# code (four groups of five) on a cream slip, and a small button that makes a new code.
RECOVERY_Y = 636
RECOVERY_LABEL_X, RECOVERY_CODE_X, RECOVERY_CODE_W = 284, 442, 288
RECOVERY_NEW_AT = (786, RECOVERY_Y)
CREDITS_SHOWN_Y = 535

# The credits: drawn round the point they grow out of (the credits button), so that at full
# size, at (950, 535), they sit in the middle of the screen.
CR_X, CR_Y, CR_W, CR_H = -762, -432, 744, 472

# The tutorial's guide: its origin is where the screen slides it to; it is drawn to the right of
# the origin, facing right (towards the panel); the screen mirrors it for the other side.
ROLE_FEET = (352, 400)
ROLE_SCALE = 1.15

# The story movie's picture, 912 x 551, drawn from (110, 80) of the movie clip; the buttons sit
# 850 right of and 530 below the movie's origin.
MOVIE_OFF = (110, 80)


def speaker(muted):
    s = (f'<path d="M -16 -8 L -6 -8 L 6 -18 L 6 18 L -6 8 L -16 8 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>')
    if muted:
        s += f'<path d="M 12 -8 L 26 8 M 26 -8 L 12 8" stroke="{OUTLINE}" stroke-width="4"/>'
    else:
        s += (f'<path d="M 12 -8 Q 18 0 12 8 M 17 -14 Q 28 0 17 14" fill="none" stroke="#ffffff" stroke-width="4"/>'
              f'<path d="M 12 -8 Q 18 0 12 8 M 17 -14 Q 28 0 17 14" fill="none" stroke="{OUTLINE}" stroke-width="1.2"/>')
    return s


def note(muted):
    s = (f'<path d="M -6 12 L -6 -16 L 14 -20 L 14 8" fill="none" stroke="{OUTLINE}" stroke-width="4"/>'
         f'<ellipse x="-18" y="6" w="16" h="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
         f'<ellipse x="2" y="2" w="16" h="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>')
    if muted:
        s += f'<path d="M -20 -20 L 22 22" stroke="#ffffff" stroke-width="7"/><path d="M -20 -20 L 22 22" stroke="{OUTLINE}" stroke-width="3.5"/>'
    return s


def link_icons():
    globe = (f'<circle r="15" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
             f'<ellipse x="-7" y="-15" w="14" h="30" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'
             f'<path d="M -15 0 L 15 0 M -12 -8 L 12 -8 M -12 8 L 12 8" stroke="{OUTLINE}" stroke-width="2"/>')
    thumb = (f'<path d="M -14 -2 L -6 -2 L -6 16 L -14 16 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
             f'<path d="M -4 -2 L 2 -14 Q 8 -18 8 -10 L 6 -4 L 14 -4 Q 18 -2 16 4 L 12 16 L -4 16 Z" fill="#ffffff" '
             f'stroke="{OUTLINE}" stroke-width="2.5"/>')
    bird = (f'<ellipse x="-14" y="-10" w="26" h="22" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M 10 -4 L 18 -1 L 10 3 Z" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<circle cx="4" cy="-3" r="2.2" fill="{OUTLINE}"/><path d="M -10 2 Q -2 10 4 2" fill="none" stroke="{OUTLINE}" stroke-width="2"/>')
    mail = (f'<rect x="-15" y="-11" w="30" h="22" r="4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M -14 -9 L 0 3 L 14 -9" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
    return [("_btnFansWeb", "BtnSettingWeb", globe, "#9fd8ff", "#5aa9e6", "#3b82c0"),
            ("_btnFansFB", "BtnSettingFans", thumb, "#b7c6ff", "#7b8fe6", "#5a6cc0"),
            ("_btnFansTwitter", "BtnSettingBird", bird, "#a8e6e1", "#5cc2b8", "#3e9a92"),
            ("_btnMailTo", "BtnSettingMail", mail, "#ffa493", "#ff7a6b", "#d9584b")]


def setting_symbols():
    out = []
    back_arrow = f'<path d="M -58 0 L -44 -13 L -44 -5 L -32 -5 L -32 5 L -44 5 L -44 13 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
    out += pill_button("BtnSettingBack", 170, 60, "#9fd8ff", "#5aa9e6", "#3b82c0", back_arrow)
    out += pill_button("BtnSettingCredit", 200, 60, "#ffcf70", "#ff9f43", "#d9772b", star(-70, 0, 14, "#ffffff"))
    # The lettering sits right of the icon, over the button; it does not take touches.
    out += lang_clip("McTxtSettingBack", BACK, 24, "#ffffff", OUTLINE, w=110, h=34)
    out += lang_clip("McTxtSettingCredits", CREDITS, 24, "#ffffff", OUTLINE, w=140, h=34)
    out += pill_button("BtnSettingRecoveryNew", 100, 40, "#a8e6e1", "#5cc2b8", "#3e9a92")
    out += lang_clip("McTxtSettingRecoveryNew", RECOVERY_NEW, 18, "#ffffff", OUTLINE, w=90, h=28)
    # The row's label, right-aligned before the code, one frame per language.
    out.append('  <symbol name="McTxtSettingRecovery" frames="4" play="false">')
    out += lang_labels()
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 18)
        out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="{INK}" align="right" '
                   f'x="0" y="-15" width="150" height="30">{RECOVERY[lang]}</text>')
    out.append('  </symbol>')
    for name, on, muted_icon in (("Sound", speaker(False), speaker(True)), ("Music", note(False), note(True))):
        out += round_button(f"BtnSetting{name}On", 36, "#a8e6a1", "#5cc28a", "#3e9a68", on)
        out += round_button(f"BtnSetting{name}Off", 36, "#efe6da", "#cbbcaa", "#9f8f7c", muted_icon)
    for name, label, font, size in LANG_BUTTONS:
        sym = "BtnSettingLang" + name.split("_")[-1].capitalize()
        btn = pill_button(sym, 140, 52, "#fffdf7", "#ffe9c8", "#e0c49e")
        # The language's own name, the same in every state; pressed, it drops with the face.
        btn.insert(-1, f'    <text name="_txtLabel" font="{font}" size="{size}" bold="true" fill="{INK}" align="center" '
                       f'x="-66" y="-15" width="132" height="30">{label}<key frame="3" y="-11"/></text>')
        out += btn
    for _, sym, icon, t, b, sh in link_icons():
        out += round_button(sym, 30, t, b, sh, icon)
    # The marker under the chosen language: drawn from 70 left of the button's origin.
    out.append('  <symbol name="McSettingSel" frames="60">')
    out.append(f'    <shape name="_mcGlow" x="{SEL_OFFSET}" tween="true"><rect x="-82" y="-36" w="164" h="72" r="36" fill="#ffcf70" '
               f'stroke="{OUTLINE}" stroke-width="3"/><key frame="30" scale="1.05"/><key frame="60" scale="1"/></shape>')
    out.append(f'    <shape x="{SEL_OFFSET}" y="40">{paw(0, 0, 12, "#ff9f43")}</shape>')
    out.append('  </symbol>')
    # All of the panel's lettering, one frame per language.
    out.append('  <symbol name="McTxtLangSet" frames="4" play="false">')
    out += lang_labels()
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 32)
        out += outlined_text("_txtTitle", SET_TITLE[lang], font, size, "#ffffff", "#d9584b", 368, 108, 400, 44, frame=i, width=1.6)
        for texts, x, y, w, align in ((SOUND, 250, 216, 170, "right"), (MUSIC, 570, 216, 170, "right"),
                                      (LANGUAGE, 368, 292, 400, "center"), (FOLLOW, 368, 424, 400, "center")):
            font, size = font_for(lang, 24)
            out.append(f'    <text from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="{INK}" align="{align}" '
                       f'x="{x}" y="{y}" width="{w}" height="34">{texts[lang]}</text>')
    out.append('  </symbol>')
    # The panel with the controls, in the screen's coordinates.
    out.append('  <symbol name="McSetContent">')
    out.append(f'    <shape name="_mcPanel">{panel(198, 98, 740, 470)}'
               f'<path d="M 250 322 L 886 322 M 250 454 L 886 454" stroke="#f0dcc0" stroke-width="3"/></shape>')
    out.append('    <use name="_mcTxtLangSet" symbol="McTxtLangSet" mouse="false"/>')
    out.append(f'    <use name="_mcSel" symbol="McSettingSel" x="{LANG_X[0] - SEL_OFFSET}" y="{LANG_Y}" mouse="false"/>')
    for (name, _, _, _), x in zip(LANG_BUTTONS, LANG_X):
        sym = "BtnSettingLang" + name.split("_")[-1].capitalize()
        out.append(f'    <use name="{name}" symbol="{sym}" x="{x}" y="{LANG_Y}"/>')
    out.append(f'    <use name="_btnSound" symbol="BtnSettingSoundOn" x="{SOUND_AT[0]}" y="{SOUND_AT[1]}"/>')
    out.append(f'    <use name="_btnMute" symbol="BtnSettingSoundOff" x="{SOUND_AT[0]}" y="{SOUND_AT[1]}" visible="false"/>')
    out.append(f'    <use name="_btnMusic" symbol="BtnSettingMusicOn" x="{MUSIC_AT[0]}" y="{MUSIC_AT[1]}"/>')
    out.append(f'    <use name="_btnMusicMute" symbol="BtnSettingMusicOff" x="{MUSIC_AT[0]}" y="{MUSIC_AT[1]}" visible="false"/>')
    for (name, sym, _, _, _, _), x in zip(link_icons(), LINK_X):
        out.append(f'    <use name="{name}" symbol="{sym}" x="{x}" y="{LINKS_Y}"/>')
    out.append('  </symbol>')
    # The screen, drawn for the design area from its top left.
    out.append('  <symbol name="UiSetting">')
    out.append(f'    <shape name="_mcBackground"><rect x="0" y="0" w="{W}" h="{H}" fill="linear(90, #fff3dd 0, #ffe2c4 255)"/></shape>')
    marks = "".join(paw(x, y, s, "#f6d5b3") for x, y, s in ((140, 130, 18), (120, 420, 14), (1010, 170, 20), (1020, 420, 15),
                                                             (560, 660, 12), (760, 670, 10), (330, 60, 12)))
    out.append(f'    <shape name="_mcPaws">{marks}</shape>')
    out.append('    <use name="_mcSetContent" symbol="McSetContent"/>')
    out.append(f'    <use name="_btnBack" symbol="BtnSettingBack" x="{BACK_AT[0]}" y="{BACK_AT[1]}"/>')
    out.append(f'    <use name="_mcTxtBack" symbol="McTxtSettingBack" x="{BACK_AT[0] + 14}" y="{BACK_AT[1]}" mouse="false"/>')
    out.append(f'    <use name="_btnCredit" symbol="BtnSettingCredit" x="{CREDIT_AT[0]}" y="{CREDIT_AT[1]}"/>')
    out.append(f'    <use name="_mcTxtCredits" symbol="McTxtSettingCredits" x="{CREDIT_AT[0] + 16}" y="{CREDIT_AT[1]}" mouse="false"/>')
    # The player ID is long (an account id is 256 random bits): two lines across the whole gap.
    out.append(f'    <text name="_txtID" font="Ba93" size="13" fill="{INK}" align="center" wrap="true" multiline="true" '
               f'x="288" y="{ID_Y}" width="552" height="40">ID:</text>')
    out.append(f'    <use name="_mcTxtRecovery" symbol="McTxtSettingRecovery" x="{RECOVERY_LABEL_X}" y="{RECOVERY_Y}" mouse="false"/>')
    out.append(f'    <shape name="_mcRecoverySlip"><rect x="{RECOVERY_CODE_X}" y="{RECOVERY_Y - 17}" w="{RECOVERY_CODE_W}" h="34" r="10" '
               f'fill="#fffdf7" stroke="{OUTLINE}" stroke-width="2.5"/></shape>')
    out.append(f'    <text name="_txtRecoveryCode" font="Ba93" size="15" fill="{INK}" align="center" x="{RECOVERY_CODE_X + 4}" '
               f'y="{RECOVERY_Y - 13}" width="{RECOVERY_CODE_W - 8}" height="26">-</text>')
    out.append(f'    <use name="_btnRecoveryNew" symbol="BtnSettingRecoveryNew" x="{RECOVERY_NEW_AT[0]}" y="{RECOVERY_NEW_AT[1]}"/>')
    out.append(f'    <use name="_mcTxtRecoveryNew" symbol="McTxtSettingRecoveryNew" x="{RECOVERY_NEW_AT[0]}" y="{RECOVERY_NEW_AT[1]}" mouse="false"/>')
    out.append('  </symbol>')
    return out


def credits_symbol():
    cx = CR_X + CR_W / 2
    role_icons = [
        # art: a brush; code: a gear-like cog; music: a note; thanks: a heart.
        f'<path d="M -8 10 L 8 -10 L 12 -6 L -4 14 Z" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>'
        f'<path d="M -8 10 Q -16 12 -14 18 Q -8 18 -4 14 Z" fill="#ff7a8a" stroke="{OUTLINE}" stroke-width="2"/>',
        f'<path d="M -12 -6 L -4 0 L -12 6 M 12 -6 L 4 0 L 12 6 M 3 -10 L -3 10" fill="none" stroke="{OUTLINE}" stroke-width="3"/>',
        f'<path d="M -3 8 L -3 -12 L 10 -14 L 10 4" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
        f'<ellipse x="-12" y="3" w="11" h="9" fill="{OUTLINE}"/><ellipse x="1" y="0" w="11" h="9" fill="{OUTLINE}"/>',
        heart(0, 0, 11, "#ff7a8a", width=2),
    ]
    rows = [("Mia Hollis  ·  Ren Takagi", role_icons[0]), ("Lu Wen  ·  Sam Ortega  ·  Ida Brandt", role_icons[1]),
            ("Noor Haddad", role_icons[2]), ("every cat of Pawbury", role_icons[3])]
    out = ['  <symbol name="McCreadts">']
    out.append(f'    <shape name="_mcPanel">{panel(CR_X, CR_Y, CR_W, CR_H)}</shape>')
    out += outlined_text("_txtTitle", "Pawbury", "enCatName", 34, "#ffffff", "#d9584b", cx - 200, CR_Y + 8, 400, 46, width=1.6)
    for k, (names, icon) in enumerate(rows):
        y = CR_Y + 110 + k * 62
        out.append(f'    <shape x="{cx - 250}" y="{y + 16}"><circle r="22" fill="#fff1dc" stroke="{OUTLINE}" stroke-width="2.5"/>{icon}</shape>')
        out.append(f'    <text font="enCatName" size="24" bold="true" fill="{INK}" align="left" x="{cx - 212}" y="{y}" '
                   f'width="470" height="34">{names}</text>')
    out.append(f'    <text font="enCatName" size="16" fill="#8a6a55" align="center" x="{cx - 250}" y="{CR_Y + CR_H - 44}" '
               f'width="500" height="24">© 2026 the Pawbury team</text>')
    fur, dark, belly = COATS["Ginger"]
    out += [s.replace("#5f9f5580", "#6b4a3a33") for s in sitting_cat("_mcCatA", cx + 250, CR_Y + CR_H - 22, fur, dark, belly, 0.42)]
    fur, dark, belly = COATS["Grey"]
    out += [s.replace("#5f9f5580", "#6b4a3a33") for s in sitting_cat("_mcCatB", cx + 170, CR_Y + CR_H - 22, fur, dark, belly, 0.32,
                                                                     flip=True, eyes="happy")]
    out.append('  </symbol>')
    return out


def teach_symbols():
    out = []
    # The guide: the town's mayor cat in a little hat, waving with the paw nearest the panel.
    hx, feet = ROLE_FEET
    neck = feet - 96 * ROLE_SCALE      # the bottom of the title cat's head
    top = feet - 214 * ROLE_SCALE      # and its top
    fur, dark, belly = COATS["Cream"]
    out.append('  <symbol name="McTeachRoleArm" frames="90">')
    out.append(f'    <shape name="_mcPaw" tween="true" rotation="-10"><path d="M 0 0 Q 30 -20 44 -70" fill="none" stroke="{OUTLINE}" '
               f'stroke-width="26"/><path d="M 0 0 Q 30 -20 44 -70" fill="none" stroke="{fur}" stroke-width="20"/>'
               f'<circle cx="45" cy="-76" r="17" fill="{belly}" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<circle cx="40" cy="-80" r="4" fill="#ffb3b3"/><circle cx="50" cy="-80" r="4" fill="#ffb3b3"/>'
               f'<key frame="22" rotation="14"/><key frame="45" rotation="-10"/><key frame="67" rotation="14"/><key frame="90" rotation="-10"/></shape>')
    out.append('  </symbol>')
    out.append('  <symbol name="McTeachRole" frames="120">')
    body = sitting_cat("_mcBody", hx, feet, fur, dark, belly, ROLE_SCALE)
    out += [s.replace("#5f9f5580", "#00000000") for s in body]
    out.append(f'    <shape name="_mcScarf"><path d="M {hx - 66} {neck - 8:.1f} Q {hx} {neck + 24:.1f} {hx + 66} {neck - 8:.1f} '
               f'L {hx + 62} {neck + 12:.1f} Q {hx} {neck + 44:.1f} {hx - 62} {neck + 12:.1f} Z" '
               f'fill="linear(90, #ff8676 0, #e0614f 255)" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<path d="M {hx + 18} {neck + 22:.1f} L {hx + 38} {neck + 74:.1f} L {hx + 10} {neck + 68:.1f} Z" fill="#e0614f" '
               f'stroke="{OUTLINE}" stroke-width="3"/></shape>')
    out.append(f'    <shape name="_mcHat" x="{hx - 4}" y="{top + 6:.1f}" rotation="-8" scale="0.8"><ellipse x="-58" y="-8" w="116" h="22" '
               f'fill="#5a5266" stroke="{OUTLINE}" stroke-width="3"/><rect x="-36" y="-62" w="72" h="60" r="10" '
               f'fill="linear(90, #6d6480 0, #4a4356 255)" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<rect x="-36" y="-22" w="72" h="12" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>'
               f'{star(0, -40, 9, "#fff0a0", width=2)}</shape>')
    out.append(f'    <use name="_mcArm" symbol="McTeachRoleArm" x="{hx + 58}" y="{neck + 40:.1f}"/>')
    out.append(f'    <shape name="_mcSpark" x="{hx + 150}" y="{top:.1f}" tween="true" alpha="0">{star(0, 0, 12, "#fff0a0")}'
               f'<key frame="30" alpha="1" scale="1.2"/><key frame="60" alpha="0" scale="0.6"/><key frame="120" alpha="0"/></shape>')
    out.append('  </symbol>')
    # The tap hint: its origin is the fingertip; rings spread from it.
    out.append('  <symbol name="McTeachClick" frames="60">')
    for k, delay in enumerate((1, 30)):
        out.append(f'    <shape name="_mcRing{k + 1}" tween="true" scale="0.3" alpha="0"><circle r="26" fill="none" stroke="#ffffff" stroke-width="5"/>'
                   f'<circle r="26" fill="none" stroke="#ff9f43" stroke-width="2.5"/>'
                   + (f'<key frame="{delay}" scale="0.3" alpha="1"/>' if delay > 1 else '')
                   + f'<key frame="{delay + (29 if delay == 1 else 29)}" scale="1.4" alpha="0"/>'
                   + ('<key frame="60" alpha="0"/>' if delay == 1 else '') + '</shape>')
    out.append(f'    <shape name="_mcHand" tween="true" x="6" y="6"><path d="M 0 0 Q 8 -4 16 4 L 30 18 Q 40 10 48 18 Q 60 14 66 26 '
               f'Q 78 26 80 40 L 80 64 Q 78 86 54 88 L 36 88 Q 20 86 12 70 L 2 44 Q -2 34 8 34 Q 14 34 18 42 L 22 48 L 4 16 Q -4 6 0 0 Z" '
               f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/><circle cx="56" cy="66" r="8" fill="#ffb3b3"/>'
               f'<circle cx="40" cy="52" r="4" fill="#ffb3b3"/><circle cx="54" cy="44" r="4" fill="#ffb3b3"/><circle cx="68" cy="50" r="4" fill="#ffb3b3"/>'
               f'<key frame="15" x="12" y="12"/><key frame="30" x="6" y="6"/><key frame="45" x="12" y="12"/><key frame="60" x="6" y="6"/></shape>')
    out.append('  </symbol>')
    out.append('  <symbol name="UiTeach">')
    # Covers the whole logical screen however it is stretched, so nothing beneath takes a press.
    out.append('    <shape name="_mcCover"><rect x="-200" y="-200" w="1536" h="1120" fill="#1e120c73"/></shape>')
    out.append('    <use name="_mcRole" symbol="McTeachRole" x="-150" y="120" mouse="false"/>')
    out.append('    <use name="_mcTeachClick" symbol="McTeachClick" x="656" y="442" mouse="false"/>')
    out.append('  </symbol>')
    return out


def story_symbols():
    out = []
    skip_icon = (f'<path d="M -30 -12 L -16 0 L -30 12 Z M -16 -12 L -2 0 L -16 12 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<rect x="2" y="-12" w="6" h="24" r="2" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out += pill_button("BtnStorySkip", 120, 52, "#9fd8ff", "#5aa9e6", "#3b82c0", skip_icon, icon_dx=12)
    ok_icon = f'<path d="M -18 0 L -6 12 L 18 -12" fill="none" stroke="{OUTLINE}" stroke-width="10"/>' \
              f'<path d="M -18 0 L -6 12 L 18 -12" fill="none" stroke="#ffffff" stroke-width="5"/>'
    out += pill_button("BtnStoryOk", 120, 52, "#a8e6a1", "#5cc28a", "#3e9a68", ok_icon)
    bx, by = -86 + 850, -35 + 530   # where they go for a 960 x 640 screen
    out.append('  <symbol name="UiStory">')
    # The same dark as the mat round the movie's picture, so the movie's edges never show.
    out.append('    <shape name="_mcBack"><rect x="-200" y="-200" w="1536" h="1120" fill="#1e120c"/></shape>')
    out.append(f'    <use name="_btnSkip" symbol="BtnStorySkip" x="{bx}" y="{by}"/>')
    out.append(f'    <use name="_btnOk" symbol="BtnStoryOk" x="{bx}" y="{by}" visible="false"/>')
    out.append('  </symbol>')
    return out


def rate_symbols():
    out = []
    for name, t, b, sh in (("BtnRateNow", "#ffcf70", "#ff9f43", "#d9772b"), ("BtnRateLater", "#9fd8ff", "#5aa9e6", "#3b82c0"),
                           ("BtnRateNever", "#efe6da", "#cbbcaa", "#9f8f7c")):
        btn = pill_button(name, 168, 56, t, b, sh)
        fill = INK if name == "BtnRateNever" else "#ffffff"
        btn.insert(-1, f'    <text name="_txtLabel" size="20" bold="true" fill="{fill}" align="center" x="-78" y="-14" width="156" '
                       f'height="30"><key frame="3" y="-10"/></text>')
        out += btn
    out.append('  <symbol name="McRateStars" frames="90">')
    for k in range(5):
        x = (k - 2) * 46
        first = f'<key frame="{1 + k * 8}" scale="1"/>' if k else ""
        gold = "linear(90, #fff0a0 0, #ffd04d 128, #f0a81e 255)"
        out.append(f'    <shape name="_mcStar{k + 1}" x="{x}" tween="true">{star(0, 0, 19, gold, width=3)}{first}'
                   f'<key frame="{9 + k * 8}" scale="1.25"/><key frame="{17 + k * 8}" scale="1"/><key frame="90" scale="1"/></shape>')
    out.append('  </symbol>')
    out.append('  <symbol name="UiRateBox">')
    out.append(f'    <shape name="_mcPanel">{panel(-280, -180, 560, 360)}</shape>')
    out.append('    <text name="_txtTitle" font="enCatName" size="26" bold="true" fill="#ffffff" align="center" x="-210" y="-170" '
               'width="420" height="38"></text>')
    out.append('    <use name="_mcStars" symbol="McRateStars" y="-76" mouse="false"/>')
    out.append(f'    <text name="_txtMessage" size="20" fill="{INK}" align="center" wrap="true" multiline="true" x="-240" y="-44" '
               f'width="480" height="84"></text>')
    for name, sym, x in (("_btnRateNow", "BtnRateNow", -180), ("_btnRateLater", "BtnRateLater", 0), ("_btnRateNever", "BtnRateNever", 180)):
        out.append(f'    <use name="{name}" symbol="{sym}" x="{x}" y="104"/>')
    out.append('  </symbol>')
    return out


def ad_symbols():
    out = []
    tag = (f'<rect x="-20" y="-11" w="40" h="22" r="11" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2"/>')
    out.append('  <symbol name="McAdMark">')
    out.append(f'    <shape>{tag}</shape>')
    out.append('    <text font="enCatName" size="14" bold="true" fill="#ffffff" align="center" x="-20" y="-9" width="40" height="18">AD</text>')
    out.append('  </symbol>')
    out.append('  <symbol name="McAdHolder">')
    out.append('  </symbol>')
    out.append('  <symbol name="UiAdBanner">')
    out.append(f'    <shape name="_mcFrame"><rect x="0" y="0" w="640" h="100" r="14" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<rect x="6" y="6" w="628" h="88" r="9" fill="#f0dcc0"/>{paw(320, 56, 18, "#e7c9a6")}</shape>')
    out.append('    <use name="_mcAdPic" symbol="McAdHolder" x="6" y="6"/>')
    out.append('    <use name="_mcAdMark" symbol="McAdMark" x="610" y="18" mouse="false"/>')
    out.append('  </symbol>')
    out.append('  <symbol name="UiAdInterstitial">')
    out.append('    <shape name="_mcCover"><rect x="-568" y="-360" w="1136" h="720" fill="#1e120ca0"/></shape>')
    out.append(f'    <shape name="_mcFrame"><rect x="-384" y="-246" w="768" h="500" r="24" fill="#2a180f40"/>'
               f'<rect x="-384" y="-254" w="768" h="500" r="24" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="4"/>'
               f'<rect x="-370" y="-240" w="740" h="472" r="14" fill="#f0dcc0"/>{paw(0, -4, 40, "#e7c9a6")}</shape>')
    out.append('    <use name="_mcAdPic" symbol="McAdHolder" x="-360" y="-230"/>')
    out.append('    <use name="_mcAdMark" symbol="McAdMark" x="-336" y="-212" mouse="false"/>')
    out.append('    <use name="_btnClose" symbol="BtnRoundClose" external="true" x="372" y="-242"/>')
    out.append('  </symbol>')
    return out


def package():
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Generated by tools/art/shell_pkg.py; edit that, not this. -->',
             '<package name="Shell">']
    parts += setting_symbols()
    parts += credits_symbol()
    parts += teach_symbols()
    parts += story_symbols()
    parts += rate_symbols()
    parts += ad_symbols()
    parts.append('</package>')
    return "\n".join(parts) + "\n"


def main():
    sys.stdout.write(package())
    if len(sys.argv) == 3 and sys.argv[1] == "--review":
        import shell_review
        shell_review.write(sys.argv[2])


if __name__ == "__main__":
    main()
