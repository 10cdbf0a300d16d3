#!/usr/bin/env python3
"""Review-only packages for the care, collection and friends art: the screens as a player sees
them (filled in, with cats and pictures), in one language.
    python3 tools/art/care_coll_review.py FOLDER LANG
writes FOLDER/{Care,Collection,Friends}.pkg (the shipped packages with the lettering of LANG on
every frame) and FOLDER/CareCollReview.pkg; tools/art/care_coll_sheets.sh renders them."""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from screen_kit import LANGS, package, shape, sparkle  # noqa: E402

SAMPLES = {
    "en": {"video": "Goldfish Bowl", "descript": "Bubbles rise and fins flutter: a calm video for curious kittens.",
           "tile": ["Yarn Ball", "Teaser Wand", "Fish Crackers", "Comet Video"], "kind": "Orange Shorthair",
           "kinds": ["Orange Shorthair", "Lantern Tabby", "Red Shorthair", "Sakura Angora", "Blush Munchkin", "Inkwell Bombay"],
           "cat": "Tomato", "friends": ["Mika", "Leo", "Sora"], "attr": ["Animals", "Nature", "Culture"],
           "descript2": "Warm as a sunny windowsill, it naps wherever the light falls."},
    "ja": {"video": "きんぎょばち", "descript": "あわがのぼって、ひれがゆれる。こねこのためのしずかなビデオ。",
           "tile": ["けいとだま", "ねこじゃらし", "おさかなせんべい", "ほうきぼしビデオ"], "kind": "オレンジショートヘア",
           "kinds": ["オレンジ", "ランタン", "レッド", "さくら", "マンチカン", "ボンベイ"],
           "cat": "トマト", "friends": ["ミカ", "レオ", "ソラ"], "attr": ["どうぶつ", "しぜん", "ぶんか"],
           "descript2": "ひなたのまどべのようにあたたかく、ひかりのあるところでねむる。"},
}


def lettering_of(text, lang):
    """Every four-language clip shows `lang` on all its frames."""
    i = LANGS.index(lang) + 1

    def keep(m):
        return m.group(0).replace(f'from="{i}" to="{i}"', 'from="1" to="4"') if m.group(1) == str(i) else ""
    text = re.sub(r'    <text from="(\d)" to="\1"[^\n]*</text>\n', keep, text)
    return text


def fill(text, sym, new, fills=None, drop=(), subs=()):
    """A copy of one symbol under a new name, with text fields filled and children dropped."""
    m = re.search(rf'  <symbol name="{sym}"[^>]*>.*?\n  </symbol>\n', text, re.S)
    body = m.group(0).replace(f'<symbol name="{sym}"', f'<symbol name="{new}"', 1)
    body = re.sub(r'<use (?![^>]*external)', '<use external="true" ', body)
    for name, value in (fills or {}).items():
        body = re.sub(rf'(<text name="{name}"[^>]*>)[^<]*(</text>)', lambda mm: mm.group(1) + value + mm.group(2), body)
    for name in drop:
        body = re.sub(rf'    <[^\n]*name="{name}"[^\n]*\n', "", body)
    for a, b in subs:
        body = body.replace(a, b)
    return body


def u(symbol, x=0, y=0, scale=1, **kw):
    extra = "".join(f' {k}="{v}"' for k, v in kw.items())
    return f'    <use symbol="{symbol}" external="true" x="{x}" y="{y}" scale="{scale}"{extra}/>'


def view(name, lines):
    # What a 960 x 640 screen sees of the design area, darkened as under a pop-up.
    return [f'  <symbol name="{name}">', shape('<rect x="88" y="40" w="960" h="640" fill="#7a5a48"/>'
                                              '<rect x="88" y="40" w="960" h="640" fill="#1e120ca0"/>'), *lines, '  </symbol>']


def review(pk, lang):
    s = SAMPLES[lang]
    care, coll, fr = pk["Care"], pk["Collection"], pk["Friends"]
    out = []
    # TV screen: a video playing, its picture at 1.5x in the glass, with its icons.
    out.append(fill(care, "UiNowTv", "RvNowTvScreen", {"_txtName": s["video"], "_txtDescript": s["descript"], "_txtTime": "01:24:36"}))
    out += view("RvNowTv", [u("RvNowTvScreen"), u("G_V0001", 372, 312, 1.5), u("McNowTvPlay", 372, 312),
                            u("McVidColor_Blue", 576, 392), u("McVidColor_Green", 612, 392),
                            u("McVidStatues_Animal", 576, 436), u("McVidStatues_Nature", 612, 436)])
    # Toilet: five litters left of six.
    out.append(fill(care, "UiToilet", "RvToiletScreen", {"_txtNow": "5"}))
    stars = [("BtnLitterStar1", 420, 280, 1.6), ("BtnLitterStar2", 610, 330, 2.2), ("BtnLitterStar3", 800, 270, 1.2),
             ("BtnLitterStar1", 720, 440, 1.9), ("BtnLitterStar3", 470, 430, 1.4)]
    out += view("RvToilet", [u("RvToiletScreen")] + [u(n, x, y, sc) for n, x, y, sc in stars])
    # Compose: two tiles ready, two not, with one, two and three ingredients.
    tiles = []
    layouts = {1: [(302, 96)], 2: [(250, 96), (354, 96)], 3: [(302, 60), (250, 134), (354, 134)]}
    recipes = [("G_T0001", ["P_D0011", "P_D0014"], True, "2"), ("G_T0002", ["P_D0002", "P_D0003", "P_D0012"], False, ""),
               ("G_F0001", ["P_D0001"], True, "1"), ("G_V0002", ["P_D0023", "P_D0031", "P_D0024"], False, "")]
    for i, (prod, ings, ready, owned) in enumerate(recipes):
        n = len(ings)
        drop = [f"_mcCompose_{k}" for k in range(n, 3)] + ([] if ready else ["_btnOk", "_mcJigsaw"]) + ([] if owned else ["_McStr"])
        subs = [(f'name="_mcCompose_{k}" symbol="McComposeSlot" x="{a}" y="{b}"', f'name="_mcCompose_{k}" symbol="McComposeSlot" x="{layouts[n][k][0]}" y="{layouts[n][k][1]}"')
                for k, (a, b) in enumerate([(302, 60), (250, 134), (354, 134)]) if k < n]
        out.append(fill(coll, "McComposeList", f"RvTile{i}", {"_txtTitle": s["tile"][i]}, drop, subs))
        x, y = 130 + 440 * (i // 2), 175 + 210 * (i % 2)
        tiles += [u(f"RvTile{i}", x, y), u(prod, x + 80, y + 82, 0.8)]
        tiles += [u(p, x + layouts[n][k][0], y + layouts[n][k][1], 0.7) for k, p in enumerate(ings)]
    out += view("RvCompose", [u("UiCompose")] + tiles + [u("McPagePointNow", 558, 630), u("McPagePoint", 578, 630)])
    # Album: found kinds (with their portraits), unknown ones with their stars; one new.
    kinds = ["C0101", "C0102", "C0103", "C0201", "C0202", "C0602"]
    cards = []
    for i in range(12):
        x, y = 132 + 230 * (i // 3), 168 + 10 + 140 * (i % 3)
        if i < 6 and i % 2 == 0:
            nm = f"RvFound{i}"
            out.append(fill(coll, "UiAlbumNormal", nm, {"_txtName": s["kinds"][i]}, [] if i == 2 else ["_mcNew"],
                            [('name="_mcPic" symbol="McAlbumPic"', f'name="_mcPic" symbol="Cat2D_{kinds[i]}" scale="1.2"')]))
            cards.append(u(nm, x, y))
        else:
            nm = f"RvUnknown{i}"
            keep = 1 + i % 4
            out.append(fill(coll, "UiAlbumUnknown", nm, {"_txtName": s["kinds"][i % 6]}, [f"_mcStar{k}" for k in range(1, 5) if k != keep]))
            cards.append(u(nm, x, y))
    out.append(fill(coll, "UiAlbum", "RvAlbumScreen", drop=["_btnArrowLeft"], subs=[('<text name="_txtCount"', '<text name="_txtCount"')]))
    out += view("RvAlbum", [u("RvAlbumScreen")] + cards + [u("McPagePointNow", 558, 636), u("McPagePoint", 578, 636)])
    # A found kind's page: its star sign, the cat, and the videos that raise it.
    out.append(fill(coll, "UiAlbumContent", "RvAlbumPageScreen", {"_txtNameSystem": s["kind"], "_txtDescript": s["descript2"], "_txtFindDate": "2026/12/24"},
                    ["_mcStar_1", "_mcStar_3", "_mcStar_4"]))
    rows = []
    for k, (icon, word) in enumerate(zip(["_mcAnimal", "_mcNatrue", "_mcCulture"], s["attr"])):
        nm = f"RvAttr{k}"
        out.append(fill(coll, "McAlbumAttribute", nm, {"_txtName": word, "_txtValue": str(3 - k)},
                        [i for i in ["_mcHumanities", "_mcCulture", "_mcAnimal", "_mcPlant", "_mcElement", "_mcNatrue", "_mcFaith"] if i != icon]))
        rows.append(u(nm, 150 + 220 * (k // 2), 520 + 58 * (k % 2)))
    out += view("RvAlbumPage", [u("RvAlbumPageScreen"), u("CatStar_C0101", 250, 280), u("C0101_Sit", 478, 470, 0.6)] + rows)
    # The cat's page with the strip over it, the adult in the spotlight.
    out.append(fill(coll, "UICatContent", "RvCatPageScreen", {"_txtCatName": s["cat"], "_txtCatType": s["kind"]}))
    out += view("RvCatPage", [u("RvCatPageScreen"), u("C0101_Normal", 560, 520, 0.75), u("UiCatAbality"), u("BtnLeader", 500, 112)])
    # Friends: three friends with their leader cats and four invitations.
    fcards = []
    for i in range(7):
        x = 140 + i * 850 / 7
        if i < 3:
            nm = f"RvFriend{i}"
            out.append(fill(fr, "McFriend", nm, {"_txtName": s["friends"][i], "_txtCatCount": str(4 + i * 3)},
                            [f"_mcStar_{k}" for k in range(1, 5) if k != i + 1]))
            cat = ["C0001_Normal", "C0602_Normal", "C0201_Normal"][i]
            fcards += [u(nm, f"{x:.1f}", 170, rotation=0), u(cat, f"{x + 56:.1f}", 502, 0.65 if i == 0 else 0.4)]
        else:
            fcards.append(u("McFriendUnKnow", f"{x:.1f}", 170))
    out.append(fill(fr, "UiFriend", "RvFriendScreen", {"_txtFriendNum": "3"}))
    out += view("RvFriends", [u("RvFriendScreen")] + fcards + [u("McPagePointNow", 568, 612)])
    # The room's scenes: the yarn ball dropped and the cat facing it; stroking; the head shake;
    # gifts and dug-up coins on the floor.
    room = [u("McRoomBack", 0, 0)]
    out.append(fill(fr, "RoomGameCoin", "RvCoinLying", subs=[('name="_mcCoin" from="1" to="1"', 'name="_mcCoinUp" from="2" to="2"'),
                                                            ('name="_mcCoin" from="2" to="2"', 'name="_mcCoin" from="1" to="2"')]))
    out += view("RvRoomBall", room + [u("McToyYarnBall", 400, 320), u("C0101_Swoop", 650, 350, 0.75)])
    out += view("RvRoomStroke", room + [u("C0001_Normal", 568, 450, 1.2), u("McStrokeHand", 568, 450, 1),
                                        u("C0101_Normal", 800, 520, 0.75), u("McShakeHead", 800, 520, 1)])
    out += view("RvRoomGifts", room + [u("C0001_Normal", 560, 470, 1.2), u("BtnLitterStar4", 420, 520, 1.2), u("BtnLitterStar4", 700, 580, 1.45),
                                       u("RvCoinLying", 465, 415), u("RvCoinLying", 780, 470), u("RoomGameCoin", 655, 380)])
    if lang != "en":
        # The screens give kinds' names the language's name font, and in Japanese lift a card's
        # name by 10.
        out = [o.replace('font="enCatName"', 'font="jaCatName"') for o in out]
    if lang == "ja":
        out = [re.sub(r'(<symbol name="Rv(?:Found|Unknown)\d+">.*?<text name="_txtName" [^>]*?y=")(\d+)', lambda m: m.group(1) + str(int(m.group(2)) - 10), o, flags=re.S)
               for o in out]
    return out


def main():
    folder, lang = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    pk = {}
    for name, gen in (("Care", "care_pkg.py"), ("Collection", "collection_pkg.py"), ("Friends", "friends_pkg.py")):
        pk[name] = lettering_of(subprocess.run([sys.executable, os.path.join(HERE, gen)], capture_output=True, text=True, check=True).stdout, lang)
        with open(os.path.join(folder, name + ".pkg"), "w", encoding="utf-8") as f:
            f.write(pk[name])
    with open(os.path.join(folder, "CareCollReview.pkg"), "w", encoding="utf-8") as f:
        f.write(package("CareCollReview", "tools/art/care_coll_review.py", review(pk, lang)))


if __name__ == "__main__":
    main()
