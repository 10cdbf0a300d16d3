"""The game under its headless control: one JSON command a line on stdin, one answer a line back."""
import json
import os
import subprocess


class Game:
    def __init__(self, binary, storage, lang="en"):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--control", "--storage-dir", storage, "--lang", lang],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=dict(os.environ, HOME=storage))

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game ended while answering %s" % command)
        return json.loads(line)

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

    def close_teach(self):
        """Closes the tutorial's hint when one comes up within a few seconds, so it is marked seen."""
        for _ in range(8):
            if self.state().get("teach", {}).get("shown"):
                self.advance(3600)
                self.click("uiTeach")
                self.settle(3000)
                return True
            self.advance(1000)
        return False

    def to_lobby(self):
        """From the title to the lobby; returns the window points pressed on the way."""
        points = []
        self.settle(15000)
        points.append(self.click("uiMainMenu/#0/_btnStart"))
        self.settle(5000)
        if self.state()["message"]["shown"]:
            points.append(self.click("uiMessage/_btnMessage0"))
            self.settle(5000)
        if self.state().get("story", {}).get("shown"):
            self.settle(5000)
            points.append(self.click("uiStory/_btnSkip"))
            points.append(self.click("uiStory/_btnOk"))
            self.settle(5000)
        return points

    def enter_room(self, tile=0):
        answer = self.click("uiLobby/UiLobby/_mcContent/tile%d" % tile)
        self.settle(5000)
        return answer


def own_rooms(storage, rooms, cat_rooms):
    """Gives the storage folder's own account `rooms` rooms, as if bought one after another, and an
    adult cat in each room of `cat_rooms`; the game must not be running."""
    import sqlite3
    import time

    db = sqlite3.connect(os.path.join(storage, "server", "pawbury.db"))
    # The neighbour's account has its cat from the start; the player's own has none yet.
    pid = db.execute("SELECT pid FROM accounts WHERE pid NOT IN (SELECT pid FROM cats)").fetchone()[0]
    for serial in range(2, rooms + 1):
        db.execute("INSERT OR IGNORE INTO rooms (pid, serial) VALUES (?, ?)", (pid, serial))
        db.execute("INSERT OR IGNORE INTO unlock_logs VALUES (?, ?, 'G')", (pid, "%04d" % serial))
    now = time.strftime("%Y%m%d%H%M%S")
    for serial, room in enumerate(cat_rooms, start=1):
        db.execute("INSERT INTO cats (pid, serial, catid, phase, main_color, room, orange, fullship, friendship, "
                   "eat_latest, play_latest) VALUES (?, ?, 'B0003', 12, 'orange', ?, 198, 80, 40, ?, ?)",
                   (pid, serial, room, now, now))
    db.execute("UPDATE accounts SET cats_count = ? WHERE pid = ?", (len(cat_rooms), pid))
    db.commit()
    db.close()
