#!/usr/bin/env python3
"""Writes assets/images/ui/Message.pkg: the message box, its buttons and the loading overlay,
drawn to docs/art.md.
    python3 tools/art/message_pkg.py > assets/images/ui/Message.pkg
"""
import math

OUTLINE = "#6b4a3a"

# Message panel: drawn from its top left; buttons (152 × 56) sit at y = 170 inside it.
PW, PH = 540, 250


def paw(cx, cy, s, fill):
    """A paw print centred at (cx, cy), s = size of the pad."""
    toes = [(-0.62, -0.78), (-0.21, -1.05), (0.21, -1.05), (0.62, -0.78)]
    parts = [f'<ellipse x="{cx - s * 0.55:.1f}" y="{cy - s * 0.35:.1f}" w="{s * 1.1:.1f}" h="{s * 0.9:.1f}" fill="{fill}"/>']
    for tx, ty in toes:
        parts.append(f'<ellipse x="{cx + tx * s - s * 0.2:.1f}" y="{cy + ty * s - s * 0.24:.1f}" '
                     f'w="{s * 0.4:.1f}" h="{s * 0.48:.1f}" fill="{fill}"/>')
    return "".join(parts)


def ui_message():
    return f'''  <symbol name="UiMessageBack">
    <shape name="_mcShadow" y="8"><rect x="0" y="0" w="{PW}" h="{PH}" r="30" fill="#2a180f55"/></shape>
    <shape name="_mcPanel"><rect x="0" y="0" w="{PW}" h="{PH}" r="30" fill="#fff6e6" stroke="{OUTLINE}" stroke-width="4"/>
      <rect x="14" y="52" w="{PW - 28}" h="{PH - 66}" r="20" fill="#fffdf7" stroke="#f0dcc0" stroke-width="2.5"/>
      <rect x="4" y="4" w="{PW - 8}" h="44" r="26" fill="linear(90, #ffb3a5 0, #ff8676 255)"/>
      <rect x="22" y="9" w="{PW - 44}" h="12" r="6" fill="#ffffff4d"/>
      {paw(PW - 46, 30, 14, "#ffffff55")}{paw(46, 30, 14, "#ffffff55")}</shape>
    <text name="_txtTitle" font="enCatName" size="24" bold="true" fill="#ffffff" align="center" x="70" y="11" width="{PW - 140}" height="34"></text>
    <text name="_txtMessage" size="20" fill="#4a3728" align="center" wrap="true" multiline="true" x="34" y="66" width="{PW - 68}" height="96"></text>
  </symbol>
  <symbol name="UiMessage">
    <use name="_mcBack" symbol="UiMessageBack"/>
  </symbol>'''


def btn_message():
    w, h, r = 152, 56, 28
    states = [("up", "#a8e6a1", "#5cc28a", 0), ("over", "#c4f0bf", "#7cd4a0", 0), ("down", "#5cc28a", "#a8e6a1", 4)]
    out = ['  <symbol name="BtnMessage" frames="3" play="false">']
    for i, (label, _, _, _) in enumerate(states, 1):
        out.append(f'    <label frame="{i}" name="{label}"/>')
    for i, (label, top, bottom, dy) in enumerate(states, 1):
        if dy == 0:
            out.append(f'    <shape name="_mcShadow" from="{i}" to="{i}" y="5"><rect w="{w}" h="{h}" r="{r}" fill="#3e9a68" '
                       f'stroke="{OUTLINE}" stroke-width="3"/></shape>')
        out.append(f'    <shape name="_mcBg" from="{i}" to="{i}" y="{dy}"><rect w="{w}" h="{h}" r="{r}" '
                   f'fill="linear(90, {top} 0, {bottom} 255)" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<rect x="14" y="6" w="{w - 28}" h="18" r="9" fill="#ffffff55"/></shape>')
    # The label and the two icons span all states, so setting them once sets every state; the
    # pressed state moves them down with the face.
    out.append(f'    <text name="_txtLabel" font="enCatName" size="22" bold="true" fill="#ffffff" align="center" '
               f'x="6" y="13" width="{w - 12}" height="32"><key frame="3" y="17"/></text>')
    out.append(f'    <use name="_mcKCoin" symbol="McKCoin" external="true" x="18" y="13" visible="false"><key frame="3" y="17"/></use>')
    out.append(f'    <use name="_mcGCoin" symbol="McCoinNum" external="true" x="18" y="13" visible="false"><key frame="3" y="17"/></use>')
    out.append('  </symbol>')
    return "\n".join(out)


def ui_loading():
    out = ['  <symbol name="UiLoadingWheel">']
    # Eight paw pads round a ring, fading towards the tail, turned as a whole by the overlay.
    for k in range(8):
        a = math.radians(k * 45 - 90)
        x, y = 34 * math.cos(a), 34 * math.sin(a)
        alpha = 0.25 + 0.75 * (k / 7)
        out.append(f'    <shape x="{x:.1f}" y="{y:.1f}" alpha="{alpha:.2f}"><circle r="{7 + k * 0.6:.1f}" '
                   f'fill="linear(90, #ffcf70 0, #ff9f43 255)" stroke="{OUTLINE}" stroke-width="2.5"/></shape>')
    out.append(f'    <shape>{paw(0, 4, 16, "#e7c9a6")}</shape>')
    out.append('  </symbol>')
    prints = []
    for i, (x, y, s, rot) in enumerate([(120, 110, 20, -20), (230, 560, 16, 15), (960, 140, 22, 25), (1010, 600, 18, -10),
                                        (430, 80, 12, 5), (760, 640, 14, -25), (80, 380, 14, 10), (1070, 380, 16, -15)]):
        prints.append(f'    <shape x="{x}" y="{y}" rotation="{rot}">{paw(0, 0, s, "#f3dcc0")}</shape>')
    out.append('  <symbol name="UiLoading">')
    out.append('    <shape name="_mcCover"><rect x="0" y="0" w="1136" h="720" fill="linear(90, #fff8ea 0, #ffe9cc 255)"/></shape>')
    out.extend(prints)
    out.append('    <shape x="568" y="318"><circle r="70" fill="#ffffff" stroke="#f0dcc0" stroke-width="4"/></shape>')
    out.append('    <use name="_mcWheel" symbol="UiLoadingWheel" x="568" y="318"/>')
    out.append('    <text name="_txtStatus" font="enCatName" size="24" fill="#6b4a3a" align="center" x="268" y="410" width="600" height="40"></text>')
    out.append('  </symbol>')
    return "\n".join(out)


def main():
    print('<?xml version="1.0" encoding="UTF-8"?>')
    print('<!-- Generated by tools/art/message_pkg.py; edit that, not this. -->')
    print('<package name="Message">')
    print(ui_message())
    print(btn_message())
    print(ui_loading())
    print('</package>')


if __name__ == "__main__":
    main()
