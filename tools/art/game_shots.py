#!/usr/bin/env python3
"""Plays the real game headless through its control protocol and screenshots every screen in
one language, for review: the title, lobby, rooms, the block storage, the TV screen and its
question, storage and shop, the goods menu, the toilet, the exchange, compose, the album and a
kind's page, the cat's status page and the friends screen. The embedded server's database is
seeded with a kitten watching a video, an adult, a found album, goods and litter, so that each
screen has something to show.

    python3 tools/art/game_shots.py LANG OUT_FOLDER [GAME_BINARY]

LANG is en, zh_CN, zh_TW or ja; the pictures are OUT_FOLDER/game-LANG-NAME.png. Run it from
the repository root after a build.
"""
import datetime
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

SYSTEM_LANG = {"en": "en", "ja": "ja", "zh_CN": "zh-CN", "zh_TW": "zh-TW"}


class Game:
    def __init__(self, binary, store, lang):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--control", "--storage-dir", store, "--lang", SYSTEM_LANG[lang]],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def click(self, path):
        answer = self.send(cmd="click", path=path)
        if not answer.get("ok"):
            print(f"click {path}: {answer.get('error', answer)}", file=sys.stderr)
        self.send(cmd="settle", max_ms=5000)
        return answer.get("ok", False)

    def wait(self, ms=2000):
        self.send(cmd="advance", ms=ms)
        self.send(cmd="settle", max_ms=5000)

    def state(self):
        return self.send(cmd="state")["state"]

    def back(self):
        self.click("uiMenu/UiMenu/_btnBack")
        self.wait(1200)

    def answer_message(self):
        if self.state()["message"]["shown"]:
            self.click("uiMessage/_btnMessage0")

    def quit(self):
        self.send(cmd="quit")
        self.proc.wait()


def seed(db_path):
    """Rooms 1 and 2 with a kitten watching a video and an adult, a found album, goods, litter."""
    db = sqlite3.connect(db_path)
    pid = db.execute("SELECT pid FROM accounts").fetchone()[0]
    now = datetime.datetime.now()
    stamp = lambda t: t.strftime("%Y%m%d%H%M%S")
    db.execute("INSERT OR IGNORE INTO rooms (pid, serial) VALUES (?, 2)", (pid,))
    db.execute("UPDATE rooms SET video = '0003', video_end = ? WHERE pid = ? AND serial = 1",
               (stamp(now + datetime.timedelta(hours=2, minutes=7)), pid))
    db.execute("INSERT INTO cats (pid, serial, catid, phase, main_color, room, red, pink, friendship, fullship, "
               "eat_latest, play_latest) VALUES (?, 1, 'C0000', 12, 'red', 1, 170, 40, 64, 70, ?, ?)",
               (pid, stamp(now), stamp(now)))
    db.execute("INSERT INTO cats (pid, serial, catid, phase, main_color, room, orange, friendship, fullship, "
               "eat_latest, play_latest) VALUES (?, 2, 'C0302', 101, 'orange', 2, 210, 90, 80, ?, ?)",
               (pid, stamp(now), stamp(now)))
    for key, amount in (("動物", 12), ("自然", 5), ("信仰", 3)):
        db.execute("INSERT INTO cat_videos (pid, cat_serial, video_key, amount) VALUES (?, 1, ?, ?)",
                   (pid, key, amount))
    for kind in ("C0302", "C0701", "C0902", "C0101", "C0901"):
        db.execute("INSERT INTO album (pid, cat_id, cat_count, find_date) VALUES (?, ?, 2, '2026/12/01')",
                   (pid, kind))
    for item_type, item_id, count in (("F", "0001", 3), ("F", "0002", 1), ("T", "0001", 1), ("V", "0002", 2),
                                      ("B", "0001", 2), ("D", "9101", 4), ("D", "9102", 2)):
        db.execute("INSERT OR REPLACE INTO storage_items (pid, item_type, item_id, own_count) VALUES (?, ?, ?, ?)",
                   (pid, item_type, item_id, count))
    db.execute("UPDATE accounts SET leader_room = 2 WHERE pid = ?", (pid,))
    db.commit()
    db.close()


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    lang, out = sys.argv[1], sys.argv[2]
    binary = sys.argv[3] if len(sys.argv) > 3 else "build/release/src/pawbury"
    os.makedirs(out, exist_ok=True)
    store = tempfile.mkdtemp(prefix="pawbury-shots-")
    os.chmod(store, 0o700)

    def shot(game, name):
        file = os.path.abspath(os.path.join(out, f"game-{lang}-{name}.png"))
        game.send(cmd="screenshot", file=file)
        print(file)

    first = Game(binary, store, lang)
    first.wait(500)
    first.click("uiMainMenu/#0/_btnStart")
    first.answer_message()
    first.quit()
    seed(os.path.join(store, "server", "pawbury.db"))

    game = Game(binary, store, lang)
    game.wait(500)
    shot(game, "title")
    game.click("uiMainMenu/#0/_btnStart")
    game.answer_message()
    game.wait(1500)
    shot(game, "lobby")

    game.click("uiLobby/UiLobby/_mcContent/tile0")
    game.wait(2500)
    shot(game, "room-kitten")
    game.click("uiRoom/UiRoom/_mcTV")
    game.wait(1200)
    shot(game, "tv-screen")
    game.click("uiNowTv/UiNowTv/_btnSpeedUp")
    shot(game, "tv-speed-up")
    game.click("uiMessage/_btnMessage0")
    game.back()
    game.click("uiRoom/UiRoom/_mcFood")
    game.wait(1500)
    shot(game, "storage-food")
    game.back()
    game.click("uiRoom/UiRoom/_mcToilet")
    game.wait(1500)
    shot(game, "toilet")
    game.back()
    game.click("uiMenu/UiMenu/_mcBack/_btnCatContent")
    game.wait(1500)
    shot(game, "cat-page")
    game.back()
    game.back()

    game.click("uiLobby/UiLobby/_mcContent/tile1")
    game.wait(2500)
    shot(game, "room-adult")
    game.back()

    for button, name in (("_btnAlbum", "album"), ("_btnCompose", "compose"), ("_btnFriends", "friends"),
                         ("_btnShop", "exchange"), ("_btnStorage", "goods-menu")):
        game.click(f"uiMenu/UiMenu/_mcBack/{button}")
        game.wait(2000)
        shot(game, name)
        if name == "album":
            game.click("uiAlbum/UiAlbum/_mcList/_mcCats/card0")
            game.wait(1500)
            shot(game, "album-page")
            game.back()
        if name == "goods-menu":
            game.click("uiGoodsMenu/UiGoodsMenu/_btnTypeFood")
            game.wait(1500)
            shot(game, "storage")
            game.back()
        game.back()
    game.quit()

    # A new player's empty room and its block storage.
    store = tempfile.mkdtemp(prefix="pawbury-shots-")
    os.chmod(store, 0o700)
    game = Game(binary, store, lang)
    game.wait(500)
    game.click("uiMainMenu/#0/_btnStart")
    game.answer_message()
    game.click("uiLobby/UiLobby/_mcContent/tile0")
    game.wait(1500)
    shot(game, "room-empty")
    game.click("uiRoom/UiRoom/_btnEmptyBlockCell")
    game.wait(1500)
    shot(game, "block-storage")
    game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
