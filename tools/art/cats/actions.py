"""The eleven actions as poses over frames (60 a second). A pose names, for a frame, how each
bone of the rig moves from its rest; the writer samples it at the action's key frames and
lets the timeline tween between them."""

import math

TAU = 2 * math.pi


def base_pose():
    return {"root": [0, 0, 0, 1, 1], "alpha": 1.0, "body": [0, 0, 0, 1, 1], "tail": 0.0,
            "ear_L": 0.0, "ear_R": 0.0, "blink": 1.0, "face": 1.0, "happy": 0.0, "closed": 0.0,
            "legs": {k: [0, 0, 0] for k in ("FL", "FR", "BL", "BR")}, "fx": {}}


def lerp_keys(f, keys):
    """Piecewise-linear value over (frame, value) pairs."""
    if f <= keys[0][0]:
        return keys[0][1]
    for (f0, v0), (f1, v1) in zip(keys, keys[1:]):
        if f <= f1:
            t = (f - f0) / (f1 - f0)
            if isinstance(v0, (list, tuple)):
                return [a + (b - a) * t for a, b in zip(v0, v1)]
            return v0 + (v1 - v0) * t
    return keys[-1][1]


def blink_at(f, start):
    return lerp_keys(f, [(start - 1, 1.0), (start + 2, 0.1), (start + 4, 0.1), (start + 7, 1.0)])


def every(n, step, extra=()):
    frames = sorted(set(list(range(1, n + 1, step)) + [n] + list(extra)))
    return frames


# Each action: (variant, frames, key frames, pose function of the frame number).

def normal(f):
    p = base_pose()
    t = (f - 1) / 90
    p["body"] = [0, 0, 0, 1 - 0.006 * math.sin(TAU * t), 1 + 0.018 * math.sin(TAU * t)]
    p["tail"] = 7 * math.sin(TAU * t)
    p["blink"] = blink_at(f, 70)
    p["ear_L"] = lerp_keys(f, [(30, 0), (33, -12), (37, 0)])
    return p


def walk(f):
    p = base_pose()
    ph = TAU * (f - 1) / 16
    s = math.sin(ph)
    for leg, sign in (("FL", 1), ("BR", 1), ("FR", -1), ("BL", -1)):
        lift = max(0.0, math.cos(ph) * sign)
        p["legs"][leg] = [0, -2.2 * lift, 24 * s * sign]
    p["body"] = [0, -1.6 * abs(math.cos(ph)), 1.5 * math.sin(2 * ph), 1, 1]
    p["tail"] = 10 * s
    p["ear_R"] = 3 * s
    return p


def sleep(f):
    p = base_pose()
    t = (f - 1) / 120
    br = 0.5 - 0.5 * math.cos(TAU * t)
    p["body"] = [0, 0, 0, 1 + 0.012 * br, 1 + 0.05 * br]
    p["tail"] = 3 * math.sin(TAU * t)
    p["face"] = 0.0
    p["closed"] = 1.0
    for i in range(3):
        # Three little z's rise and fade one after another.
        u = ((f - 1) / 120 * 2 + i / 3) % 1.0
        p["fx"]["z%d" % i] = (math.sin(math.pi * u), -2 + 12 * u, -44 - 22 * u, 0.6 + 0.5 * u)
    return p


def sit(f):
    p = base_pose()
    t = (f - 1) / 90
    p["body"] = [0, 0, 0, 1, 1 + 0.015 * math.sin(TAU * t)]
    p["tail"] = 6 * math.sin(TAU * t)
    p["blink"] = blink_at(f, 55)
    return p


def jump(f):
    p = base_pose()
    root = lerp_keys(f, [(1, [0, 0, 0, 1, 1]), (7, [0, 0, 0, 1.12, 0.82]), (11, [0, -12, -4, 0.92, 1.12]),
                         (19, [0, -40, -6, 1, 1.02]), (27, [0, -12, 3, 0.95, 1.08]), (31, [0, 0, 0, 1.14, 0.84]),
                         (35, [0, 0, 0, 0.98, 1.04]), (40, [0, 0, 0, 1, 1])])
    p["root"] = root
    tuck = lerp_keys(f, [(1, 0), (11, 0), (19, 1), (27, 0.3), (31, 0), (40, 0)])
    for leg, sign in (("FL", 1), ("FR", 1), ("BL", -1), ("BR", -1)):
        p["legs"][leg] = [0, -3 * tuck, 28 * tuck * sign]
    p["tail"] = lerp_keys(f, [(1, 0), (11, -10), (19, 16), (31, -6), (40, 0)])
    ears = lerp_keys(f, [(1, 0), (11, 0), (19, -14), (31, 4), (40, 0)])
    p["ear_L"], p["ear_R"] = -ears, ears
    p["happy"] = lerp_keys(f, [(1, 0), (13, 0), (15, 1), (27, 1), (29, 0)])
    p["face"] = 1 - p["happy"]
    return p


def watch_tv(f):
    p = base_pose()
    t = (f - 1) / 90
    p["body"] = [0, 0, -3, 1, 1 + 0.012 * math.sin(TAU * t)]
    p["tail"] = 20 * math.sin(2 * TAU * t)
    p["blink"] = blink_at(f, 48)
    p["ear_R"] = 4 * math.sin(TAU * t)
    return p


def eat(f):
    p = base_pose()
    t = (f - 1) / 30
    p["body"] = [0, 1, -15 + 3.5 * math.sin(2 * TAU * t), 1, 1]
    p["tail"] = 8 * math.sin(TAU * t)
    p["face"] = 0.0
    p["closed"] = 1.0
    p["ear_R"] = 2 * math.sin(2 * TAU * t)
    return p


def swoop(f):
    p = base_pose()
    p["root"] = lerp_keys(f, [(1, [0, 0, 0, 1, 1]), (6, [0, 0, 0, 1.08, 0.86]), (9, [2, 0, 2, 1.08, 0.86]),
                              (12, [-2, 0, -2, 1.08, 0.86]), (15, [0, 0, 0, 1.1, 0.84]),
                              (21, [-20, -16, -12, 0.96, 1.06]), (26, [-26, 0, 0, 1.16, 0.84]),
                              (30, [-26, 0, 0, 1, 1]), (34, [-26, 0, 0, 1, 1]), (38, [-8, -6, 0, 1, 1]),
                              (40, [0, 0, 0, 1, 1])])
    reach = lerp_keys(f, [(1, 0), (15, 0), (21, 1), (26, 0.6), (30, 0), (40, 0)])
    p["legs"]["FL"] = [-3 * reach, -2 * reach, 40 * reach]
    p["legs"]["FR"] = [-3 * reach, -2 * reach, 34 * reach]
    p["legs"]["BL"] = [0, 0, -25 * reach]
    p["legs"]["BR"] = [0, 0, -25 * reach]
    p["body"] = [0, lerp_keys(f, [(1, 0), (6, 2), (15, 2), (21, 0)]), 0, 1, 1]
    p["tail"] = lerp_keys(f, [(1, 0), (6, 12), (9, -8), (12, 12), (15, -4), (21, -20), (30, 8), (40, 0)])
    p["ear_L"] = lerp_keys(f, [(1, 0), (15, 14), (26, 0)])
    p["ear_R"] = -p["ear_L"]
    return p


def back(f):
    p = base_pose()
    ph = TAU * (f - 1) / 24
    p["legs"]["FL"] = [0, -5 * max(0, math.sin(ph)), -30 * max(0, math.sin(ph))]
    p["legs"]["FR"] = [0, -5 * max(0, -math.sin(ph)), 30 * max(0, -math.sin(ph))]
    p["body"] = [0, 0, 2.5 * math.sin(ph), 1, 1 - 0.02 * abs(math.sin(ph))]
    p["tail"] = 12 * math.sin(ph)
    p["face"] = 0.0
    for i in range(4):
        u = ((f - 1) / 24 + i / 4) % 1.0
        side = -1 if i % 2 else 1
        p["fx"]["d%d" % i] = (math.sin(math.pi * u), side * (14 + 16 * u), -4 - 18 * u + 20 * u * u, 0.8)
    return p


def touch(f):
    p = base_pose()
    t = (f - 1) / 60
    p["body"] = [0, 0, 3 * math.sin(TAU * t), 1 + 0.02 * math.sin(2 * TAU * t), 1 - 0.02 * math.sin(2 * TAU * t)]
    p["happy"] = 1.0
    p["face"] = 0.0
    p["ear_L"], p["ear_R"] = 8, -8
    p["tail"] = 12 * math.sin(TAU * t)
    u = t
    p["fx"]["heart"] = (math.sin(math.pi * u), 4 - 5 * math.sin(TAU * u), -84 - 16 * u, 0.7 + 0.4 * u)
    return p


def home(f):
    p = base_pose()
    s = lerp_keys(f, [(1, 1.0), (10, 1.0), (16, 1.08), (42, 0.05), (50, 0.05)])
    p["root"] = [0, lerp_keys(f, [(1, 0), (16, 0), (42, -30), (50, -30)]), 0, s, s]
    p["alpha"] = lerp_keys(f, [(1, 1), (22, 1), (42, 0), (50, 0)])
    p["happy"] = lerp_keys(f, [(1, 0), (8, 0), (10, 1), (50, 1)])
    p["face"] = 1 - p["happy"]
    for i, (dx, dy, delay) in enumerate(((-30, -60, 0), (24, -80, 6), (-8, -100, 12), (30, -34, 16), (-36, -28, 20))):
        u = max(0.0, min(1.0, (f - 6 - delay) / 24))
        a = math.sin(math.pi * u) if 0 < u < 1 else 0.0
        p["fx"]["s%d" % i] = (a, dx, dy - 10 * u, 0.4 + 0.9 * math.sin(math.pi * u))
    return p


ACTIONS = [
    # name, posture, frames, key frames, pose
    ("Normal", "stand", 90, every(90, 15, (28, 30, 33, 37, 69, 72, 74, 77)), normal),
    ("Walk", "stand", 16, every(16, 2), walk),
    ("Sleep", "sleep", 120, every(120, 10), sleep),
    ("Sit", "sit", 90, every(90, 15, (54, 57, 59, 62)), sit),
    ("Jump", "stand", 40, [1, 7, 11, 13, 15, 19, 23, 27, 29, 31, 35, 40], jump),
    ("WatchTV", "sit", 90, every(90, 6, (47, 50, 52, 55)), watch_tv),
    ("Eat", "stand", 30, every(30, 3), eat),
    ("Swoop", "stand", 40, [1, 6, 9, 12, 15, 18, 21, 26, 30, 34, 38, 40], swoop),
    ("Back", "back", 24, every(24, 3), back),
    ("Touch", "stand", 60, every(60, 6), touch),
    ("Home", "stand", 50, [1, 6, 8, 10, 12, 16, 20, 24, 28, 32, 36, 40, 42, 46, 50], home),
]

ACTION_NAMES = [a[0] for a in ACTIONS]
