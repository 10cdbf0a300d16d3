#!/usr/bin/env python3
"""Resident memory of the game with ten rooms owned, read from /proc/PID/status (VmRSS, and its
anonymous and file-backed parts) after each room is entered from the lobby.

    bench/game/room-rss.py build/release/src/pawbury [rooms] [screenshot-folder]

Runs under the headless control (offscreen renderer). The rooms are written into the embedded
server's database between two runs, with an adult cat in every other room.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamectl import Game, own_rooms  # noqa: E402


def memory(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key = line.split(":")[0]
            if key in ("VmRSS", "RssAnon", "RssFile", "VmHWM"):
                values[key] = int(line.split()[1])
    return values


def main():
    binary = os.path.abspath(sys.argv[1])
    rooms = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory(prefix="pw-room-rss-") as storage:
        os.chmod(storage, 0o700)
        game = Game(binary, storage)
        game.to_lobby()
        game.enter_room(0)
        game.close_teach()
        game.quit()
        own_rooms(storage, rooms, list(range(1, rooms + 1, 2)))
        game = Game(binary, storage)
        game.to_lobby()
        state = game.state()["model"]
        print("rooms %d, cats %d" % (len(state["rooms"]), len(state["cats"])))
        print("lobby: %s" % memory(game.proc.pid))
        for tile in range(rooms):
            answer = game.enter_room(tile)
            if not answer.get("ok"):
                # The lobby shows eight rooms a page; a drag to the left turns it.
                game.send(cmd="press", x=1000, y=320)
                for x in range(980, 100, -40):
                    game.send(cmd="move", x=x, y=320)
                    game.advance(17)
                game.send(cmd="release", x=100, y=320)
                game.advance(2000)
                game.settle(3000)
                answer = game.enter_room(tile)
            state = game.state()
            page = "%s %s" % (state.get("page"), state.get("room", {}).get("roomSerial"))
            game.advance(5000)
            print("room %d (%s, press %s): %s" % (tile + 1, page, "ok" if answer.get("ok") else answer.get("error"),
                                                 memory(game.proc.pid)))
            if shots and tile in (0, rooms - 1):
                game.send(cmd="screenshot", file=os.path.join(shots, "room-rss-%d.png" % (tile + 1)))
            game.click("uiMenu/UiMenu/_btnBack")
            game.settle(3000)
        print("lobby again: %s" % memory(game.proc.pid))
        game.quit()


if __name__ == "__main__":
    main()
