"""Review-only packages for the shell's sheets (never shipped): the shell's screens as a player
sees them on a 960 x 640 screen, with the code's parts filled in (the rating dialog's texts, a
house advertisement's picture), one copy of the Shell and Teach packages per language.

The preview shows the first frame of nested clips, so each language's copy moves that
language's lettering to frame 1 of every four-frame symbol.
    python3 tools/art/shell_pkg.py --review DIR > /dev/null
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REVIEW_LANGS = ["en", "ja", "zh_CN", "zh_TW"]
ORDER = ["en", "zh_CN", "zh_TW", "ja"]

RATE = {
    "en": ("Enjoying Pawbury?", "If your cats make you smile, would you leave us a rating? It only takes a moment.",
           "Rate now", "Maybe later", "No, thanks"),
    "ja": ("ゲームを楽しんでいますか？", "ねこたちに癒されたら、ぜひ評価をお願いします！すぐに終わりますよ。",
           "今すぐ評価する", "あとで", "今後表示しない"),
}

# Which side the guide comes from, step by step.
LEFT = {"TeachNew", "TeachEat", "TeachLitter"}


def first_frame(text, lang):
    """Swaps the frames of `lang` and "en" in every four-frame symbol."""
    k = ORDER.index(lang) + 1
    if k == 1:
        return text

    def swap(m):
        block = m.group(0)
        block = block.replace('from="1" to="1"', "@@").replace(f'from="{k}" to="{k}"', 'from="1" to="1"')
        return block.replace("@@", f'from="{k}" to="{k}"')
    return re.sub(r'<symbol name="[^"]*" frames="4".*?</symbol>', swap, text, flags=re.S)


def fill_rate(text, lang):
    title, message, now, later, never = RATE.get(lang, RATE["en"])
    text = text.replace('name="_txtTitle" font="enCatName" size="26" bold="true" fill="#ffffff" align="center" x="-210" '
                        'y="-170" width="420" height="38"></text>',
                        f'name="_txtTitle" size="24" bold="true" fill="#ffffff" align="center" x="-210" y="-168" width="420" '
                        f'height="38">{title}</text>')
    text = re.sub(r'(name="_txtMessage"[^>]*>)</text>', lambda m: m.group(1) + message + "</text>", text)
    for sym, label in (("BtnRateNow", now), ("BtnRateLater", later), ("BtnRateNever", never)):
        text = re.sub(r'(<symbol name="' + sym + r'".*?name="_txtLabel"[^>]*>)(<key)',
                      lambda m: m.group(1) + label + m.group(2), text, flags=re.S)
    return text


def promo(w, h):
    """A stand-in for a house advertisement's picture, drawn from its top left."""
    return (f'<rect x="0" y="0" w="{w}" h="{h}" r="8" fill="linear(90, #b3e0ff 0, #ffd6f0 255)"/>'
            f'<circle cx="{min(w, h) * 0.4:.0f}" cy="{h * 0.5:.0f}" r="{min(w, h) * 0.3:.0f}" fill="#ffcf70" stroke="#6b4a3a" stroke-width="3"/>'
            f'<circle cx="{w - min(w, h) * 0.34:.0f}" cy="{h * 0.5:.0f}" r="{min(w, h) * 0.24:.0f}" fill="#a8e6a1" stroke="#6b4a3a" stroke-width="3"/>')


def review_package():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<package name="ShellReview">']
    room = '    <use symbol="McRoomBack" external="true" x="-88" y="-40"/>'
    out += ['  <symbol name="ReviewSetting">', '    <use symbol="UiSetting" external="true" x="-88" y="-40"/>', '  </symbol>']
    out += ['  <symbol name="ReviewCredits">', '    <use symbol="UiSetting" external="true" x="-88" y="-40"/>',
            '    <use symbol="McCreadts" external="true" x="862" y="495"/>', '  </symbol>']
    steps = ["TeachNew", "TeachVisit", "TeachTouch", "TeachEat", "TeachFirstCat", "TeachLitter", "TeachCollection",
             "TeachAlbum", "TeachStatus", "TeachFriend"]
    for step in steps:
        role = ('    <use symbol="McTeachRole" external="true" x="-150" y="120"/>' if step in LEFT else
                '    <use symbol="McTeachRole" external="true" x="1280" y="120" scaleX="-1"/>')
        out += [f'  <symbol name="Review{step}">', room,
                '    <shape><rect x="-88" y="-40" w="1136" h="720" fill="#1e120c73"/></shape>', role,
                f'    <use symbol="Mc{step}" external="true" x="480" y="320"/>',
                '    <use symbol="McTeachClick" external="true" x="656" y="442"/>', '  </symbol>']
    out += ['  <symbol name="ReviewRate">', room, '    <use symbol="McBlack" external="true" x="-88" y="-40"/>',
            '    <use symbol="UiRateBox" external="true" x="480" y="320"/>', '  </symbol>']
    out += ['  <symbol name="ReviewBanner">', room, '    <use symbol="UiAdBanner" external="true" x="160" y="540"/>',
            f'    <shape x="166" y="546">{promo(628, 88)}</shape>',
            '    <text font="enCatName" size="26" bold="true" fill="#6b4a3a" align="center" x="166" y="572" width="628" height="36">'
            'New cats in the shop!</text>', '  </symbol>']
    out += ['  <symbol name="ReviewInterstitial">', room, '    <use symbol="UiAdInterstitial" external="true" x="480" y="320"/>',
            f'    <shape x="120" y="90">{promo(720, 460)}</shape>',
            '    <text font="enCatName" size="40" bold="true" fill="#6b4a3a" align="center" x="120" y="290" width="720" height="60">'
            'Play our other games!</text>',
            '    <use symbol="BtnRoundClose" external="true" x="852" y="78"/>', '  </symbol>']
    out.append('</package>')
    return "\n".join(out) + "\n"


def write(directory):
    os.makedirs(directory, exist_ok=True)
    shell = subprocess.run([sys.executable, os.path.join(HERE, "shell_pkg.py")], capture_output=True, text=True, check=True).stdout
    teach = subprocess.run([sys.executable, os.path.join(HERE, "teach_pkg.py")], capture_output=True, text=True, check=True).stdout
    for lang in REVIEW_LANGS:
        os.makedirs(os.path.join(directory, lang), exist_ok=True)
        with open(os.path.join(directory, lang, "Shell.pkg"), "w") as f:
            f.write(fill_rate(first_frame(shell, lang), lang))
        with open(os.path.join(directory, lang, "Teach.pkg"), "w") as f:
            f.write(first_frame(teach, lang))
    with open(os.path.join(directory, "ShellReview.pkg"), "w") as f:
        f.write(review_package())
