#!/usr/bin/env python3
"""Plays the real game headless to each of the ten first-time tutorial steps and writes a screenshot
of each once its hint has arrived, for review (not a test):

    python3 tests/teach/teach_shots.py build/release/src/pawbury OUT_FOLDER [LANG ...]

A new player reaches the first room, the friends screen, a friend's room, compose and the album by
playing; the embedded server's database then gives the player a block about to hatch (and later a
kitten about to grow up) in front of a finished video, so collecting the video hatches it, and the
kitten's litter box, status page and TV lead to the rest. Standard library only; writes
OUT_FOLDER/teach-<step>-<lang>.png and, per language, the sheet of the ten at half size,
OUT_FOLDER/teach-steps-<lang>.png (the pictures of docs/images).
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import png_tool  # noqa: E402

STEPS = ["TeachNew", "TeachVisit", "TeachTouch", "TeachEat", "TeachFirstCat", "TeachLitter", "TeachCollection",
         "TeachAlbum", "TeachStatus", "TeachFriend"]


class Game:
    def __init__(self, binary, storage, lang):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--control", "--storage-dir", storage, "--lang", lang],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=dict(os.environ, HOME=storage))

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def state(self):
        return self.send(cmd="state")["state"]

    def click(self, path):
        return self.send(cmd="click", path=path)

    def settle(self, ms):
        return self.send(cmd="settle", max_ms=ms)

    def advance(self, ms):
        return self.send(cmd="advance", ms=ms)

    def quit(self):
        self.send(cmd="quit")
        self.proc.wait(10)

    def first_room(self):
        self.settle(15000)
        self.click("uiMainMenu/#0/_btnStart")
        self.settle(5000)
        if self.state()["message"]["shown"]:
            self.click("uiMessage/_btnMessage0")
        self.click("uiLobby/UiLobby/_mcContent/tile0")
        self.settle(3000)

    def back(self):
        self.click("uiMenu/UiMenu/_btnBack")
        self.settle(3000)


def shoot(game, step, out, lang):
    """The step's hint has arrived: the screenshot, then the tap that closes it."""
    for _ in range(15):
        if game.state()["teach"]["shown"]:
            break
        game.advance(1000)
    game.advance(3600)
    teach = game.state()["teach"]
    if not (teach["shown"] and teach["step"] == step and teach["listening"]):
        sys.exit(f"{step}: the tutorial shows {teach}")
    path = os.path.join(out, f"teach-{step}-{lang}.png")
    game.send(cmd="screenshot", file=path)
    print(path)
    game.click("uiTeach")


def edit(storage, *statements):
    db = sqlite3.connect(os.path.join(storage, "server", "pawbury.db"))
    # The neighbour is the other account; it has a cat from the start.
    pid = db.execute("SELECT pid FROM accounts WHERE pid NOT IN "
                     "(SELECT pid FROM cats WHERE catid = 'C0901')").fetchone()[0]
    for sql, *args in statements:
        db.execute(sql, [pid if a == "PID" else a for a in args])
    db.commit()
    db.close()


def play(binary, out, lang):
    storage = tempfile.mkdtemp(prefix="pw-teach-shots-")
    os.chmod(storage, 0o700)
    try:
        game = Game(binary, storage, lang)
        game.first_room()
        shoot(game, "TeachNew", out, lang)
        game.back()
        game.click("uiMenu/UiMenu/_mcBack/_btnFriends")
        game.settle(6000)
        shoot(game, "TeachFriend", out, lang)
        game.click("uiFriend/UiFriend/_mcContent/McFriend")
        game.settle(6000)
        shoot(game, "TeachVisit", out, lang)
        game.back()
        game.click("uiMenu/UiMenu/_mcBack/_btnCompose")
        game.settle(6000)
        shoot(game, "TeachCollection", out, lang)
        game.back()
        game.click("uiMenu/UiMenu/_mcBack/_btnAlbum")
        game.settle(6000)
        shoot(game, "TeachAlbum", out, lang)
        game.quit()

        now = time.strftime("%Y%m%d%H%M%S")
        ended = ("UPDATE rooms SET video = '0001', video_end = '20200101000000' WHERE pid = ? AND serial = 1", "PID")
        edit(storage,
             ("INSERT INTO cats (pid, serial, catid, phase, main_color, room, orange, fullship, friendship, "
              "eat_latest, play_latest) VALUES (?, 1, 'B0003', 0, 'orange', 1, 45, 80, 40, ?, ?)", "PID", now, now),
             ended,
             ("INSERT OR REPLACE INTO storage_items VALUES (?, 'V', '0001', 2)", "PID"))
        game = Game(binary, storage, lang)
        game.first_room()
        game.click("uiRoom/UiRoom/_mcTV")
        shoot(game, "TeachEat", out, lang)
        game.advance(3000)
        game.click("uiRoom/UiRoom/_mcToilet")
        game.settle(3000)
        shoot(game, "TeachLitter", out, lang)
        game.back()
        game.click("uiMenu/UiMenu/_mcBack/_btnCatContent")
        game.settle(3000)
        shoot(game, "TeachStatus", out, lang)
        game.back()
        game.click("uiRoom/UiRoom/_mcTV")
        game.settle(3000)
        game.click("uiStorageAndShop/UiStorageAndShop/_btnUse")
        game.settle(3000)
        game.click("uiMessage/_btnMessage1")
        game.settle(3000)
        shoot(game, "TeachTouch", out, lang)
        game.quit()

        edit(storage, ("UPDATE cats SET phase = 12, orange = 198 WHERE pid = ? AND serial = 1", "PID"), ended)
        game = Game(binary, storage, lang)
        game.first_room()
        game.click("uiRoom/UiRoom/_mcTV")
        for _ in range(15):
            game.advance(1000)
            if any(c["name"] == "uiTransform2" for c in game.send(cmd="tree", depth=1)["tree"]["children"]):
                break
        game.advance(8000)
        game.send(cmd="press", x=568, y=320)
        game.send(cmd="release", x=568, y=320)
        game.settle(2000)
        game.click("uiMessage/_btnMessage0")
        game.settle(3000)
        shoot(game, "TeachFirstCat", out, lang)
        game.quit()
    finally:
        shutil.rmtree(storage, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    os.makedirs(sys.argv[2], exist_ok=True)
    out = sys.argv[2]
    for lang in sys.argv[3:] or ["en"]:
        play(sys.argv[1], out, lang)
        tiles = [png_tool.halve(png_tool.read(os.path.join(out, f"teach-{step}-{lang}.png"))) for step in STEPS]
        path = os.path.join(out, f"teach-steps-{lang}.png")
        png_tool.write(path, *png_tool.sheet(tiles, 2))
        print(path)


if __name__ == "__main__":
    main()
