#!/usr/bin/env python3
"""Writes assets/images/ui/Teach.pkg: the ten tutorial panels, each a friendly sentence or two and
a small picture, in four language frames, with the "TeachClick" spot where the tap hint lands;
drawn to docs/art.md (section "Shell").
    python3 tools/art/teach_pkg.py > assets/images/ui/Teach.pkg
"""
import math

from shell_draw import (OUTLINE, INK, COATS, LANGS, CREAM_EDGE, lang_labels, font_for, panel, paw, star, heart,
                        cat_face, house, sitting_cat)

# Panel: drawn about its centre, PW x PH; the hint's spot at MARK.
PW, PH = 460, 320
MARK = (176, 122)

STEPS = [
    ("TeachNew",
     {"en": "Your first room!", "zh_CN": "你的第一个房间", "zh_TW": "你的第一個房間", "ja": "はじめての おへや"},
     {"en": "This is your cat's home. Feed it, play with it and keep its litter box clean!",
      "zh_CN": "这里是猫咪的家。喂它吃饭、陪它玩耍，别忘了清理猫砂盆！",
      "zh_TW": "這裡是貓咪的家。餵牠吃飯、陪牠玩耍，別忘了清理貓砂盆！",
      "ja": "ここは ねこの おうち。ごはんを あげて、いっしょに あそんで、トイレも きれいにしてね！"}),
    ("TeachVisit",
     {"en": "A friend's room", "zh_CN": "好友的房间", "zh_TW": "好友的房間", "ja": "ともだちの おへや"},
     {"en": "You're visiting a friend! Say hello to their cat and leave a little gift.",
      "zh_CN": "你正在拜访好友！和他的猫咪打个招呼，留下一份小礼物吧。",
      "zh_TW": "你正在拜訪好友！和他的貓咪打個招呼，留下一份小禮物吧。",
      "ja": "ともだちの おうちに きたよ！ねこに あいさつして、プレゼントを おいていこう。"}),
    ("TeachTouch",
     {"en": "Video time!", "zh_CN": "看电视啦！", "zh_TW": "看電視囉！", "ja": "テレビの じかん！"},
     {"en": "Your cat is watching a video. When the countdown ends, tap the TV to see what it learned.",
      "zh_CN": "猫咪正在看视频。倒计时结束后，点一下电视看看它学到了什么。",
      "zh_TW": "貓咪正在看影片。倒數結束後，點一下電視看看牠學到了什麼。",
      "ja": "ねこが ビデオを みているよ。カウントが おわったら、テレビを タップしてね。"}),
    ("TeachEat",
     {"en": "A new kitten!", "zh_CN": "小猫出生啦！", "zh_TW": "小貓出生囉！", "ja": "こねこが うまれた！"},
     {"en": "Your block hatched into a kitten. Give it good food and watch it grow!",
      "zh_CN": "方块孵出了一只小猫。给它好吃的，看着它慢慢长大吧！",
      "zh_TW": "方塊孵出了一隻小貓。給牠好吃的，看著牠慢慢長大吧！",
      "ja": "ブロックから こねこが うまれたよ。おいしい ごはんで 大きく そだてよう！"}),
    ("TeachFirstCat",
     {"en": "All grown up!", "zh_CN": "长大成猫啦！", "zh_TW": "長大成貓囉！", "ja": "おとなに なったね！"},
     {"en": "Your first cat is an adult. Every kind you raise joins your album, so try raising more!",
      "zh_CN": "你的第一只猫长大了！养大的品种都会收进图鉴，多养几只吧！",
      "zh_TW": "你的第一隻貓長大了！養大的品種都會收進圖鑑，多養幾隻吧！",
      "ja": "はじめての ねこが おとなに なったよ。そだてた しゅるいは ずかんに のるよ！"}),
    ("TeachLitter",
     {"en": "Litter time", "zh_CN": "清理猫砂", "zh_TW": "清理貓砂", "ja": "トイレ そうじ"},
     {"en": "Clean the litter box to find items and coins. A tidy box makes a happy cat!",
      "zh_CN": "清理猫砂盆能找到道具和金币。猫砂盆干净，猫咪也开心！",
      "zh_TW": "清理貓砂盆能找到道具和金幣。貓砂盆乾淨，貓咪也開心！",
      "ja": "トイレを そうじすると アイテムや コインが みつかるよ。ねこも ごきげん！"}),
    ("TeachCollection",
     {"en": "Make something new", "zh_CN": "合成新道具", "zh_TW": "合成新道具", "ja": "アイテムを つくろう"},
     {"en": "Put parts together to make new goods for your cats. Try a recipe!",
      "zh_CN": "把零件组合起来，为猫咪做出新道具。试试配方吧！",
      "zh_TW": "把零件組合起來，為貓咪做出新道具。試試配方吧！",
      "ja": "パーツを くみあわせて、ねこの ための 新しい アイテムを つくろう！"}),
    ("TeachAlbum",
     {"en": "The cat album", "zh_CN": "猫咪图鉴", "zh_TW": "貓咪圖鑑", "ja": "ねこずかん"},
     {"en": "Every kind of cat you raise gets a page here. Can you fill them all?",
      "zh_CN": "你养大的每一种猫都会记在这里。能全部集齐吗？",
      "zh_TW": "你養大的每一種貓都會記在這裡。能全部集齊嗎？",
      "ja": "そだてた ねこは ここに のるよ。ぜんぶ あつめられるかな？"}),
    ("TeachStatus",
     {"en": "Your cat's page", "zh_CN": "猫咪资料", "zh_TW": "貓咪資料", "ja": "ねこの ようす"},
     {"en": "See how your cat is feeling, and give it a name of its own.",
      "zh_CN": "看看猫咪现在的心情，再给它取个好听的名字吧。",
      "zh_TW": "看看貓咪現在的心情，再幫牠取個好聽的名字吧。",
      "ja": "ねこの きもちを チェックして、すてきな なまえを つけてあげよう。"}),
    ("TeachFriend",
     {"en": "Friends", "zh_CN": "好友", "zh_TW": "好友", "ja": "ともだち"},
     {"en": "Visit your friends' rooms and meet their cats. There may be gifts waiting!",
      "zh_CN": "去好友的房间串门，见见他们的猫咪。说不定还有礼物哦！",
      "zh_TW": "去好友的房間串門子，見見他們的貓咪。說不定還有禮物喔！",
      "ja": "ともだちの おへやに あそびに いって、ねこに あおう。プレゼントが あるかも！"}),
]


def shapes(*parts, name=None, x=0, y=0, extra=""):
    n = f' name="{name}"' if name else ""
    return f'    <shape{n} x="{x}" y="{y}"{extra}>{"".join(parts)}</shape>'


def cat_at(x, y, coat, scale, flip=False, eyes="open"):
    fur, dark, belly = COATS[coat]
    # The title's cat casts its shadow on grass; here the ground is a floor.
    return [line.replace("#5f9f5580", "#6b4a3a33") for line in sitting_cat("_mcCat", x, y, fur, dark, belly, scale, flip, eyes)]


def bowl(x, y):
    return (f'<ellipse x="{x - 26}" y="{y - 14}" w="52" h="14" fill="#c98a5a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M {x - 26} {y - 7} Q {x} {y + 16} {x + 26} {y - 7} Z" fill="linear(90, #7fc6ff 0, #4e9be0 255)" '
            f'stroke="{OUTLINE}" stroke-width="2.5"/>')


def pictures():
    """Each picture about its centre, inside about 170 x 180."""
    pics = {}
    room_back = (f'<rect x="-84" y="-86" w="168" h="112" fill="linear(90, #ffe0c8 0, #ffd0b0 255)"/>'
                 f'<rect x="-84" y="26" w="168" h="60" fill="linear(90, #f2c48a 0, #dca46a 255)"/>'
                 f'<rect x="-50" y="-66" w="50" h="44" r="6" fill="#bfe6ff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                 f'<path d="M -25 -66 L -25 -22 M -50 -44 L 0 -44" stroke="{OUTLINE}" stroke-width="2"/>'
                 f'<rect x="-84" y="-86" w="168" h="172" r="14" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    pics["TeachNew"] = [shapes(room_back), *cat_at(20, 70, "Ginger", 0.4), shapes(bowl(-48, 74))]
    pics["TeachVisit"] = [shapes(f'<ellipse x="-80" y="50" w="160" h="30" fill="#a9d68e"/>', house(0, 66, "#fff6e6", "#7fb2f0", 120, 86)),
                          shapes(heart(44, -70, 18, "#ff7a8a")),
                          shapes(f'<rect x="-78" y="26" w="40" h="36" r="5" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2.5"/>'
                                 f'<rect x="-62" y="26" w="8" h="36" fill="#ff7a6b"/>'
                                 f'<path d="M -58 26 Q -72 10 -64 8 Q -58 8 -58 26 Q -52 10 -46 12 Q -44 20 -58 26" '
                                 f'fill="#ff7a6b" stroke="{OUTLINE}" stroke-width="2"/>')]
    pics["TeachTouch"] = [shapes(f'<rect x="-70" y="-74" w="140" h="104" r="14" fill="linear(90, #c9835f 0, #a96a4a 255)" '
                                 f'stroke="{OUTLINE}" stroke-width="3"/><rect x="-56" y="-62" w="112" h="78" r="8" '
                                 f'fill="linear(90, #bfe8ff 0, #86c8f0 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                                 f'<path d="M -30 -24 Q -6 -44 18 -24 Q -6 -4 -30 -24 Z M 18 -24 L 32 -36 L 32 -12 Z" '
                                 f'fill="#ff9f43" stroke="{OUTLINE}" stroke-width="2"/><circle cx="-14" cy="-27" r="3" fill="{OUTLINE}"/>'
                                 f'<path d="M -40 30 L -48 52 M 40 30 L 48 52" stroke="{OUTLINE}" stroke-width="4"/>'),
                          shapes(f'<circle cx="54" cy="52" r="26" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
                                 f'<path d="M 54 34 L 54 52 L 66 58" fill="none" stroke="{OUTLINE}" stroke-width="3.5"/>'),
                          shapes(cat_face(-30, 66, 24, *COATS["Grey"][:2]))]
    egg = (f'<path d="M -56 6 L -36 -6 L -20 8 L 0 -8 L 20 8 L 36 -6 L 56 6 Q 62 84 0 86 Q -62 84 -56 6 Z" '
           f'fill="linear(90, #fff3c4 0, #ffd98a 255)" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<circle cx="-24" cy="44" r="8" fill="#ffb3c8"/><circle cx="22" cy="58" r="6" fill="#b3d8ff"/>')
    cap = (f'<path d="M -34 -52 L -22 -60 L -10 -52 L 2 -62 L 14 -52 L 26 -60 L 34 -52 Q 30 -92 0 -92 Q -30 -92 -34 -52 Z" '
           f'fill="linear(90, #fff3c4 0, #ffd98a 255)" stroke="{OUTLINE}" stroke-width="3"/>')
    pics["TeachEat"] = [shapes(cat_face(0, -10, 40, *COATS["Ginger"][:2])), shapes(egg), shapes(cap, extra=' rotation="-14"'),
                        shapes(star(-60, -70, 10, "#fff0a0"), star(62, -56, 8, "#fff0a0"))]
    pics["TeachFirstCat"] = [*cat_at(0, 84, "Ginger", 0.62, eyes="happy"),
                             shapes(f'<path d="M -26 -84 L -26 -110 L -12 -96 L 0 -116 L 12 -96 L 26 -110 L 26 -84 Z" '
                                    f'fill="linear(90, #fff0a0 0, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'),
                             shapes(star(-66, -50, 10, "#fff0a0"), star(68, -70, 12, "#fff0a0"), star(70, 10, 7, "#fff0a0"))]
    pics["TeachLitter"] = [shapes(f'<path d="M -78 20 L 78 20 L 66 70 L -66 70 Z" fill="linear(90, #9fd8ff 0, #5aa9e6 255)" '
                                  f'stroke="{OUTLINE}" stroke-width="3"/><path d="M -70 22 Q -30 4 0 16 Q 34 2 70 22 Z" fill="#f3e2c0" '
                                  f'stroke="{OUTLINE}" stroke-width="2.5"/>'),
                           shapes(f'<circle cx="34" cy="-12" r="20" fill="linear(90, #fff0a0 0, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
                                  f'<circle cx="34" cy="-12" r="12" fill="none" stroke="#f0a81e" stroke-width="2.5"/>'),
                           shapes(f'<rect x="-60" y="-70" w="18" h="70" r="6" fill="#ff9f7a" stroke="{OUTLINE}" stroke-width="2.5" />'
                                  f'<path d="M -76 -6 L -26 -6 L -34 24 L -68 24 Z" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2.5"/>',
                                  extra=' rotation="-20"'),
                           shapes(star(64, -56, 9, "#ffffff"), star(-6, -46, 7, "#ffffff"))]
    yarn = (f'<circle cx="-52" cy="-40" r="26" fill="linear(90, #ffc4ec 0, #ff7bc8 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M -70 -50 Q -52 -62 -32 -48 M -74 -36 Q -52 -48 -28 -32 M -66 -22 Q -50 -32 -34 -20" fill="none" '
            f'stroke="#d95fa8" stroke-width="2.5"/>')
    bell = (f'<path d="M 28 -20 Q 28 -64 52 -64 Q 76 -64 76 -20 Z" fill="linear(90, #fff0a0 0, #f0a81e 255)" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="52" cy="-18" r="7" fill="#f0a81e" stroke="{OUTLINE}" stroke-width="2"/>')
    plus = f'<path d="M -8 -40 L 8 -40 M 0 -48 L 0 -32" stroke="{OUTLINE}" stroke-width="5"/>'
    toy = (f'<circle cx="0" cy="56" r="30" fill="linear(90, #ffc4ec 0, #ff7bc8 255)" stroke="{OUTLINE}" stroke-width="3"/>'
           f'<path d="M -22 40 Q 0 28 22 40 M -28 56 Q 0 44 28 56" fill="none" stroke="#d95fa8" stroke-width="2.5"/>'
           f'<path d="M -10 82 Q 0 92 10 82 L 0 100 Z" fill="#f0a81e" stroke="{OUTLINE}" stroke-width="2"/>')
    pics["TeachCollection"] = [shapes(yarn, bell, plus), shapes(f'<path d="M -8 -6 L 8 -6 L 8 4 L 18 4 L 0 20 L -18 4 L -8 4 Z" '
                                                              f'fill="#a8e6a1" stroke="{OUTLINE}" stroke-width="2.5"/>'),
                               shapes(toy, y=-30), shapes(star(60, 30, 9, "#fff0a0"), star(-58, 34, 7, "#fff0a0"))]
    book = (f'<path d="M 0 -58 Q -40 -76 -84 -62 L -84 62 Q -40 48 0 66 Z" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M 0 -58 Q 40 -76 84 -62 L 84 62 Q 40 48 0 66 Z" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M -84 62 Q -40 48 0 66 Q 40 48 84 62 L 84 74 Q 40 60 0 78 Q -40 60 -84 74 Z" fill="#ff8676" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<rect x="14" y="-46" w="56" h="40" r="6" fill="#e7e2ee" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<rect x="14" y="4" w="56" h="40" r="6" fill="#e7e2ee" stroke="{CREAM_EDGE}" stroke-width="2"/>'
            f'<path d="M 32 30 L 42 18 L 52 30" fill="none" stroke="#b8aec8" stroke-width="3"/>'
            f'<rect x="-70" y="-46" w="56" h="40" r="6" fill="#ffe3b8" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<rect x="-70" y="4" w="56" h="40" r="6" fill="#d9f0ff" stroke="{OUTLINE}" stroke-width="2"/>')
    pics["TeachAlbum"] = [shapes(book), shapes(cat_face(-42, -24, 14, *COATS["Ginger"][:2])),
                          shapes(cat_face(-42, 26, 14, *COATS["Grey"][:2])), shapes(cat_face(42, -24, 14, *COATS["Black"][:2])),
                          shapes(star(74, -72, 10, "#fff0a0"))]
    bars = "".join(f'<rect x="-6" y="{y}" w="76" h="12" r="6" fill="#efe6da" stroke="{OUTLINE}" stroke-width="2"/>'
                   f'<rect x="-6" y="{y}" w="{w}" h="12" r="6" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
                   for y, w, c in ((-40, 60, "#ff7a8a"), (-16, 40, "#ffcf70"), (8, 66, "#5cc28a")))
    icons = heart(-20, -34, 8, "#ff7a8a", width=1.8) + star(-20, -10, 8, "#ffcf70", width=1.8) + \
        f'<circle cx="-20" cy="14" r="7" fill="#5cc28a" stroke="{OUTLINE}" stroke-width="1.8"/>'
    pics["TeachStatus"] = [shapes(f'<rect x="-84" y="-78" w="168" h="160" r="14" fill="#fffdf7" stroke="{OUTLINE}" stroke-width="3"/>'
                                  f'<rect x="-84" y="-78" w="168" h="30" r="14" fill="#9fd8ff" stroke="{OUTLINE}" stroke-width="3"/>'),
                           shapes(cat_face(-52, -10, 26, *COATS["Ginger"][:2])), shapes(icons, bars, x=20),
                           shapes(f'<rect x="-66" y="40" w="132" h="30" r="15" fill="#ffcf70" stroke="{OUTLINE}" stroke-width="2.5"/>'
                                  f'<path d="M -40 55 L 40 55" stroke="#ffffff" stroke-width="5"/>'
                                  f'<path d="M 46 64 L 62 44 L 68 50 L 52 70 L 44 72 Z" fill="#ff8676" stroke="{OUTLINE}" stroke-width="2"/>')]
    pics["TeachFriend"] = [shapes(f'<ellipse x="-84" y="40" w="168" h="40" fill="#a9d68e"/>'),
                           shapes(cat_face(-40, 10, 34, *COATS["Ginger"][:2], eyes="happy")),
                           shapes(cat_face(42, 14, 32, *COATS["Black"][:2], eyes="happy")),
                           shapes(heart(0, -56, 16, "#ff7a8a"), heart(-30, -76, 8, "#ffb3c8", width=2), heart(34, -80, 9, "#ffb3c8", width=2))]
    return pics


def mark_symbol():
    # Where the tap hint's fingertip lands: a dashed ring, hidden by the screen when it opens.
    dashes = "".join(f'<path d="M {14 * math.cos(a / 8 * 6.2832):.1f} {14 * math.sin(a / 8 * 6.2832):.1f} '
                     f'L {20 * math.cos(a / 8 * 6.2832):.1f} {20 * math.sin(a / 8 * 6.2832):.1f}" '
                     f'stroke="#ff7a6b" stroke-width="3"/>' for a in range(8))
    return ['  <symbol name="McTeachClickMark">',
            f'    <shape><circle r="8" fill="#ff7a6b88" stroke="#ff7a6b" stroke-width="2"/>{dashes}</shape>',
            '  </symbol>']


def wrap_ready(text, lang):
    # Japanese is written with spaces between phrases for reading, but the text field breaks
    # lines at spaces, which would start lines with commas; without them it breaks anywhere.
    return text.replace(" ", "") if lang == "ja" else text


def panel_symbol(step, title, body, pic):
    out = [f'  <symbol name="Mc{step}" frames="4" play="false">'] + lang_labels()
    x, y = -PW / 2, -PH / 2
    out.append(f'    <shape name="_mcPanel">{panel(x, y, PW, PH)}</shape>')
    out.append(f'    <shape name="_mcPicBack"><rect x="-214" y="-84" w="184" h="196" r="14" fill="#fff1dc" stroke="{CREAM_EDGE}" '
               f'stroke-width="2.5"/></shape>')
    out.append(f'    <use name="_mcPicture" symbol="McPic{step}" x="-122" y="14"/>')
    for i, lang in enumerate(LANGS, 1):
        font, size = font_for(lang, 28)
        out.append(f'    <text name="_txtTitle" from="{i}" to="{i}" font="{font}" size="{size}" bold="true" fill="#ffffff" '
                   f'align="center" x="{x + 60}" y="{y + 12}" width="{PW - 120}" height="40">{title[lang]}</text>')
        font, size = font_for(lang, 22)
        out.append(f'    <text name="_txtBody" from="{i}" to="{i}" font="{font}" size="{size}" fill="{INK}" align="left" wrap="true" '
                   f'multiline="true" x="-14" y="-74" width="228" height="170">{wrap_ready(body[lang], lang)}</text>')
    out.append(f'    <shape name="_mcTapPaws" x="120" y="{MARK[1]}">{paw(0, 0, 8, "#f0dcc0")}{paw(-26, 6, 7, "#f0dcc0")}</shape>')
    out.append(f'    <use name="TeachClick" symbol="McTeachClickMark" x="{MARK[0]}" y="{MARK[1]}"/>')
    out.append('  </symbol>')
    return out


def main():
    pics = pictures()
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Generated by tools/art/teach_pkg.py; edit that, not this. -->',
             '<package name="Teach">']
    parts += mark_symbol()
    for step, title, body in STEPS:
        parts.append(f'  <symbol name="McPic{step}">')
        parts += pics[step]
        parts.append('  </symbol>')
        parts += panel_symbol(step, title, body, pics[step])
    # The package's root: the screen takes each panel out of it by its step name. Laid out in a
    # grid only so that the root itself previews as an overview.
    parts.append('  <symbol name="Teach">')
    for k, (step, _, _) in enumerate(STEPS):
        parts.append(f'    <use name="{step}" symbol="Mc{step}" x="{(k % 5) * (PW + 20) + PW / 2}" y="{(k // 5) * (PH + 20) + PH / 2}"/>')
    parts.append('  </symbol>')
    parts.append('</package>')
    print("\n".join(parts))


if __name__ == "__main__":
    main()
