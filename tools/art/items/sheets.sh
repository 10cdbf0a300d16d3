#!/bin/sh
# The contact sheet of the icons and the reward pop-up's pieces, docs/images/items-icons.png.
# Holders (empty symbols the screens put pictures into) are left out: they have nothing to show.
set -e
P=${P:-build/release/tools/preview/pawbury-preview}
R=${R:-/tmp/itemrev}
mkdir -p "$R"
python3 - "$R/ReviewIcons.pkg" assets/images/ui/Icons.pkg assets/images/ui/GetItem.pkg <<'PY'
import sys, xml.etree.ElementTree as ET
out = ['<?xml version="1.0" encoding="UTF-8"?>', '<package name="ReviewIcons">']
for pkg in sys.argv[2:]:
    for sym in ET.parse(pkg).getroot().findall("symbol"):
        name = sym.get("name")
        if len(sym) == 0:
            continue
        # Never the symbol's own name, or the picture would draw itself; a clip with a frame
        # per language shows its first.
        out.append('  <symbol name="%s "><use symbol="%s" external="true"/></symbol>' % (name, name))
out.append("</package>\n")
open(sys.argv[1], "w").write("\n".join(out))
PY
SDL_VIDEODRIVER=offscreen $P --lib assets/images/ui "$R/ReviewIcons.pkg" --sheet --labels --columns 10 --cell 84 \
    -o "${OUT:-docs/images/items-icons.png}"
