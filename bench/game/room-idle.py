#!/usr/bin/env python3
"""Processor use of the real game left idle in a room, in a real window under Xvfb: shown, minimised
and hidden.

    bench/game/room-idle.py build/release/src/pawbury [seconds] [screenshot-folder] [rooms]

With `rooms` above 1 the account owns that many rooms (written into the embedded server's database,
an adult cat in every other room) and, after the idle phases, the window visits every room through
the lobby (the second page by a drag) and reports the resident memory after each.

The game runs on its real clock, so the way into the room is found first under the headless control
over the same storage folder (an account, the first tutorial hint closed so it stays closed, the
window points of every press on the way), then the real window is started and the same points are
pressed with xdotool. Each phase waits 3 s and then samples the process's user + system time from
/proc/PID/stat over `seconds` (default 10); Xvfb's own time is not counted. Needs Xvfb, xdotool,
xprop, and xwd with ImageMagick's convert for the screenshots.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamectl import Game, own_rooms  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def sample(pid, seconds):
    time.sleep(3)
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def memory(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key = line.split(":")[0]
            if key in ("VmRSS", "RssAnon", "RssFile", "VmHWM"):
                values[key] = int(line.split()[1])
    return values


def prepare(binary, storage, rooms):
    """Two control runs: the first makes the account and closes the room's first hint; the second
    is the path a later start takes, whose points the window run presses."""
    game = Game(binary, storage)
    game.to_lobby()
    game.enter_room(0)
    game.close_teach()
    game.quit()
    if rooms > 1:
        own_rooms(storage, rooms, list(range(1, rooms + 1, 2)))
    game = Game(binary, storage)
    points = game.to_lobby()
    tiles = []
    drags = []
    for tile in range(rooms):
        drag = tile >= 8 and game.state()["lobby"]["pageIndex"] == 0
        if drag:
            # The second page of the lobby, turned by a drag to the left.
            game.send(cmd="press", x=1000, y=320)
            for x in range(980, 90, -40):
                game.send(cmd="move", x=x, y=320)
                game.advance(17)
            game.send(cmd="release", x=90, y=320)
            game.advance(2000)
            game.settle(3000)
        drags.append(drag)
        tiles.append(game.enter_room(tile))
        if game.state()["room"].get("roomSerial") != tile + 1:
            sys.exit("tile %d did not lead to room %d" % (tile, tile + 1))
        back = game.click("uiMenu/UiMenu/_btnBack")
        game.settle(3000)
    points.append(game.enter_room(0))
    page = game.state().get("page")
    game.quit()
    if page != "Room":
        sys.exit("the control run ended on %s, not in the room" % page)
    xy = lambda p: (round(p["x"]), round(p["y"]))  # noqa: E731
    return [xy(p) for p in points], list(zip(drags, [xy(t) for t in tiles])), xy(back)


def screenshot(display, path):
    if path:
        subprocess.run("xwd -root -silent -display %s | convert xwd:- png:%s" % (display, path), shell=True,
                       check=False)


def main():
    binary = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    shots = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    rooms = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    with tempfile.TemporaryDirectory(prefix="pw-room-idle-") as work:
        os.chmod(work, 0o700)
        storage = os.path.join(work, "storage")
        os.mkdir(storage, 0o700)
        points, tiles, back = prepare(binary, storage, rooms)
        display = ":%d" % (90 + os.getpid() % 100)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1136x640x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, DISPLAY=display, HOME=storage)
        log = open(os.path.join(work, "game.log"), "w+")
        game = None
        try:
            time.sleep(1)
            game = subprocess.Popen([binary, "--window", "1136x640", "--storage-dir", storage, "--lang", "en"],
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env)
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline:
                log.seek(0)
                if any(line.startswith("LoginRequest:") for line in log):
                    break
                time.sleep(0.2)
            else:
                sys.exit("the title never answered its login")
            title = sample(game.pid, seconds)
            for x, y in points:
                subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=env, check=True)
                time.sleep(3)
            # The pointer rests off the room's objects, as a hand put down would.
            subprocess.run(["xdotool", "mousemove", "1130", "10"], env=env, check=True)
            screenshot(display, shots and os.path.join(shots, "room-idle-window.png"))
            shown = sample(game.pid, seconds)
            window = subprocess.run(["xdotool", "search", "--pid", str(game.pid)], env=env, capture_output=True,
                                    text=True, check=True).stdout.split()[-1]
            subprocess.run(["xprop", "-display", display, "-id", window, "-f", "_NET_WM_STATE", "32a", "-set",
                            "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"], check=True)
            minimised = sample(game.pid, seconds)
            subprocess.run(["xprop", "-display", display, "-id", window, "-remove", "_NET_WM_STATE"], check=True)
            time.sleep(2)
            subprocess.run(["xdotool", "windowunmap", window], env=env, check=True)
            hidden = sample(game.pid, seconds)
            subprocess.run(["xdotool", "windowmap", window], env=env, check=True)
            again = sample(game.pid, seconds)
            screenshot(display, shots and os.path.join(shots, "room-idle-again.png"))
            print("load average %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
            print("title shown %.1f %%, room shown %.1f %%, minimised %.1f %%, hidden %.1f %%, shown again %.1f %% "
                  "of a core (%g s each); memory in room 1: %s" % (title, shown, minimised, hidden, again, seconds,
                                                                  memory(game.pid)))

            def press(x, y):
                subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=env, check=True)
                time.sleep(3)

            for room in range(2, rooms + 1):
                press(*back)
                drag, point = tiles[room - 1]
                if drag:
                    subprocess.run(["xdotool", "mousemove", "--sync", "1000", "320", "mousedown", "1"], env=env,
                                   check=True)
                    for x in range(980, 90, -40):
                        subprocess.run(["xdotool", "mousemove", "--sync", str(x), "320"], env=env, check=True)
                        time.sleep(0.02)
                    subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)
                    time.sleep(3)
                press(*point)
                print("room %d: %s" % (room, memory(game.pid)))
            if rooms > 1:
                screenshot(display, shots and os.path.join(shots, "room-idle-last.png"))
                press(*back)
                print("lobby: %s" % memory(game.pid))
                screenshot(display, shots and os.path.join(shots, "room-idle-lobby.png"))
        finally:
            if game:
                game.kill()
                game.wait()
            xvfb.kill()
            xvfb.wait()


if __name__ == "__main__":
    main()
