#!/usr/bin/env python3
"""Wall-clock timeline of the game's start, read off its own log lines as they arrive.

    bench/game/startup-timeline.py build/release/src/pawbury [runs]

Each run starts `pawbury --headless` (real-time 60 Hz loop, embedded server) over a fresh storage
folder, then runs again over the same folder (the settings file and the account exist), and prints
milliseconds from the spawn to: step 1 (the shell is up, the first tick follows), the start of the
screens step (every table and the settings file read), the title screen put up (step 5), and the
login answered (the title takes the start press).
"""
import os, subprocess, sys, tempfile, time, statistics

MARKS = [("step 1", "start-up step 1:"), ("reads done", "start-up step 4:"),
         ("title shown", "start-up step 5: Connecting"), ("login answered", "LoginRequest:")]


def run(binary, storage):
    env = dict(os.environ, HOME=storage)
    t0 = time.monotonic()
    p = subprocess.Popen([binary, "--headless", "--storage-dir", storage, "--lang", "en"],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         env=env, text=True)
    seen = {}
    try:
        for line in p.stderr:
            now = (time.monotonic() - t0) * 1000
            for name, text in MARKS:
                if name not in seen and line.startswith(text):
                    seen[name] = now
            if len(seen) == len(MARKS) or now > 20000:
                break
    finally:
        p.kill()
        p.wait()
    return seen


def main():
    binary = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    results = {"first": [], "later": []}
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as d:
            os.chmod(d, 0o700)
            storage = os.path.join(d, "storage")
            results["first"].append(run(binary, storage))
            results["later"].append(run(binary, storage))
    for kind, rows in results.items():
        cells = []
        for name, _ in MARKS:
            values = [r[name] for r in rows if name in r]
            cells.append("%s %.0f ms" % (name, statistics.median(values)) if values else name + " -")
        print("%-6s (median of %d): %s" % (kind, len(rows), ", ".join(cells)))


if __name__ == "__main__":
    main()
