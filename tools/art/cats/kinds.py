"""Every cat kind as parameters of the one rig: size and build, ears, tail, colours and
markings, chosen to match what the kinds table says of each kind."""

from rig import BODY_DIMS, GREY


def shade(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f < 0:
        r, g, b = (int(c * (1 + f)) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * f) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def kind(kid, base, iris, body="normal", ears="pointed", tail="long", legs="normal", marks=(), scale=1.45,
         head="round", **colours):
    dims = dict(BODY_DIMS[body])
    if legs == "short":
        dims["L"] = 5
    elif legs == "long":
        dims["L"] += 4
    k = {"id": kid, "body": body, "ears": ears, "tail": tail, "head": head, "marks": tuple(marks), "dims": dims, "scale": scale,
         "base": base, "shade": shade(base, -0.14), "light": shade(base, 0.55), "far": shade(base, -0.2),
         "leg": base, "iris": iris, "iris_low": shade(iris, -0.25), "stripe": shade(base, -0.35),
         "patch": shade(base, 0.6), "sock": "#fff8ee", "tip": "#fff8ee", "bibcolour": shade(base, 0.7),
         "lw_line": 2.4}
    k.update(colours)
    return k


def grey_kind(kid, tail, marks=(), scale=1.0, body="normal", ears="pointed", greys=GREY):
    """A kind drawn in the greys the figure tints (the kitten, the no-result kind)."""
    dims = dict(BODY_DIMS[body])
    return {"id": kid, "body": body, "ears": ears, "tail": tail, "marks": tuple(marks), "dims": dims,
            "scale": scale, "base": greys["base"], "shade": greys["shade"], "light": greys["light"],
            "far": greys["far"], "leg": greys["base"], "iris": greys["base"], "iris_low": greys["deep"],
            "stripe": greys["deep"], "patch": greys["light"], "lw_line": 2.4, "tinted": True}


# The no-result kind is tinted with fixed offsets per main colour (red -32 -249 -172, blue
# -191 -29 39, ...) that are made for a near-white coat: on mid grey they would all come out
# nearly black. So it is drawn in light greys, still neutral, and its colours come out as named.
PALE = {"base": "#f2f2f2", "shade": "#d9d9d9", "light": "#ffffff", "far": "#d2d2d2", "deep": "#c4c4c4"}


KITTEN = grey_kind("C0001", "kitten")
NO_RESULT = grey_kind("C9999", "curled", marks=("star",), scale=1.45, ears="big", greys=PALE)
NO_RESULT["starcolour"] = "#fff3a8"

ADULTS = [
    kind("C0901", "#ff9c9c", "#8fd3ff", body="fluffy", tail="bushy", marks=("rainbow", "halo", "wings"),
         ear="#ff9c9c", inner="#ffd0dc"),
    kind("C0101", "#e8553f", "#ffc02e", body="long", ears="tufted", tail="short", marks=("spots", "mask"),
         spot="#3b2624", maskcolour="#ff9a4a", light="#ffc9a8"),
    kind("C0102", "#f0634f", "#ffd34d", tail="question", marks=("stripes", "collar", "lantern", "tailrings"),
         stripe="#ffab4a", collarcolour="#ff6b5a"),
    kind("C0103", "#ef5b4c", "#ffcf4a", ears="round", tail="thick", marks=("bib", "collar", "bell"),
         collarcolour="#5aa9e6"),
    kind("C0201", "#ffb3cf", "#7fd47a", body="fluffy", ears="tufted", head="wedge", tail="plume",
         marks=("petals", "flower"), petal="#fff0f6",
         light="#fff0f5"),
    # Long and low on its short legs.
    kind("C0202", "#ff9ec4", "#9a6a4a", body="long", legs="short", head="jowly", tail="thick", marks=("bib",),
         cheek="#ff5f8fb3", scale=1.38),
    kind("C0203", "#ffa9c8", "#5bb8ff", ears="round", marks=("socks", "tailtip")),
    kind("C0301", "#ff9a3c", "#9bd84a", body="small", marks=("bold_stripes", "bib", "crown", "tailrings"),
         stripe="#4a3024", bibcolour="#ffe08a", scale=1.32),
    kind("C0302", "#ffa14f", "#ffcf3f", body="cobby", ears="folded", head="jowly", tail="thick", marks=("stripes", "tailrings"),
         stripe="#ffd36a"),
    kind("C0303", "#ff9f4a", "#6cc3ff", ears="round", marks=("patches", "bib"), patch="#fff1dc"),
    # Regal: upright, tail carried high.
    kind("C0902", "#f4c84a", "#3fb6c8", body="slim", ears="big", tail="question",
         marks=("spots", "collar", "eyeliner", "mask"), spot="#b8862a", maskcolour="#e3a93a", collarcolour="#ffd04d",
         light="#fff0c0"),
    # Hairless: bat ears, a bare whip of a tail, wrinkles and no light bib.
    kind("C0401", "#f2cf8a", "#7fd47a", body="lithe", ears="bat", tail="whip", marks=("wrinkles", "gem"),
         inner="#f6a7b5", shade="#ddb574", light="#f7dca6", eyesize=1.12),
    # Curly-coated, tucked up and high on its legs, with a wedge of a head and a curl of a tail.
    kind("C0402", "#ffd45a", "#d48a2a", body="slim", ears="big", legs="long", head="wedge", tail="curled",
         marks=("curly",)),
    kind("C0403", "#ffd75e", "#ff9f43", ears="round", marks=("tabby", "tailtip", "bib"), stripe="#f0b43c"),
    kind("C0501", "#7cc86a", "#ffe14a", body="fluffy", ears="tufted", legs="long", tail="bushy", marks=("leafmarks", "leaf", "spots"),
         stripe="#ffe36a", spot="#2f4a2a"),
    # Elfin: enormous low-set ears, big eyes, a fine whip tail and a wavy coat.
    kind("C0502", "#5fc4a0", "#2fd19a", body="lithe", ears="bat", tail="whip", marks=("bib", "curly"),
         iris_low="#1a9a70", eyesize=1.3),
    kind("C0503", "#8ed67a", "#ffd34d", ears="round", marks=("leafmarks",), stripe="#5fae52"),
    kind("C0601", "#3a3550", "#d8ff5a", body="long", marks=("sheen", "glow"), sheencolour="#7f86ff55",
         glowcolour="#d8ff5a40", light="#56507a",
         stripe="#26223a", inner="#9a7ab8"),
    kind("C0602", "#34343f", "#ffb13b", body="round", ears="big", tail="question", marks=("socks", "sheen"), sheencolour="#6f8fff44",
         sock="#4a6bd6", light="#50505e", inner="#b07a9a"),
    kind("C0603", "#3d3a40", "#ffd84a", ears="round", marks=("tuxedo", "socks"), bibcolour="#fff8ee",
         light="#f4ece4", inner="#b07a9a"),
    kind("C0701", "#6fa8dc", "#7fe0a0", body="slim", ears="big", head="wedge", legs="long", tail="whip",
         marks=("waves",),
         stripe="#5fd3c0"),
    # Stocky and broad-cheeked with small ears, a thick tail and a dense, silver-tipped coat.
    kind("C0702", "#8aa6cf", "#ffb347", body="cobby", ears="small", head="jowly", tail="thick",
         marks=("frost", "snow")),
    kind("C0703", "#74a9e8", "#ffd34d", ears="round", marks=("bib", "socks")),
    kind("C0801", "#9a7ad6", "#7affc8", body="fluffy", ears="tufted", head="jowly", legs="long", tail="bushy",
         marks=("sheen", "star"),
         sheencolour="#7affc855"),
    kind("C0802", "#d3bdf0", "#6cc3ff", body="slim", ears="big", head="wedge", tail="plume", marks=("mask",),
         maskcolour="#8a67c4",
         ear="#8a67c4", ear_far="#7a58b2", leg="#b9a0e2", tailcolour="#9c7ad0"),
    kind("C0803", "#b08ce0", "#ffd34d", ears="round", marks=("tailtip", "star"), starcolour="#fff3a8"),
]


def all_kinds():
    return [KITTEN] + ADULTS + [NO_RESULT]
