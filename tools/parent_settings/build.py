#!/usr/bin/env python3
"""Writes the "for parents" group of the settings pop-up: the prefab content/prefabs/ParentSwitches.json
(placed by content/prefabs/PopUpSettings.json) and its pictures content/picture/shell/parents/*.svg,
in the style of docs/art-style.md.

Usage: python3 tools/parent_settings/build.py
Outputs (generated, committed): the files above. Each row is a ParentSwitch (kit/parent_switch.h)
over one settings key that a game reads when it opens; all are off until a grown-up turns them on.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import content_json  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PICTURES = os.path.join(CONTENT, "picture", "shell", "parents")
PIC = "picture/shell/parents/"

INK = "#3B2A4A"
INK_LIGHT = "#7A6A8A"
WHITE = "#FFFFFF"
GRASS = ("#7BCB4E", "#5AA838", "#B5E59A")
CORAL = ("#FF6B6B", "#E04B55", "#FFA3A3")
STEEL = ("#C9CED8", "#A9AEB8", "#E3E8F0")
LAV = ("#B59CF0", "#8F75D6", "#D8CBFA")

# The rows, top to bottom: (object name, settings key, label). The keys are the games' own
# (games/drawpad/ep_draw_pad_rt.h, games/music/piano_game.h); tests/games/hubs check that
# each row reaches the key its game reads.
ROWS = [
    ("PadConfirmClear", "DrawPadConfirmClear", "Drawing pad: confirm Clear"),
    ("PianoHint", "PianoHint", "Piano: show the next key"),
    ("PianoToddler", "PianoToddler", "Piano: every key is right"),
    ("PianoCelebrate", "PianoCelebrate", "Piano: cheer at a song's end"),
]

WELL_W, WELL_H = 860, 540
ROW_W, ROW_H, ROW_STEP = 800, 96, 104
SWITCH_W, SWITCH_H = 150, 80


def svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n{body}</svg>\n')


def write_picture(name, w, h, comment, body):
    os.makedirs(PICTURES, exist_ok=True)
    with open(os.path.join(PICTURES, name + ".svg"), "w") as f:
        f.write(svg(w, h, comment, body))


def rrect(x, y, w, h, r, fill, stroke=INK, sw=6, extra=""):
    line = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{line}{extra}/>\n'


def pictures():
    # The group's well: a sunken cream panel like the pop-up's text well, with a lavender
    # (settings) band behind the title.
    w, h = WELL_W, WELL_H
    body = rrect(6, 6, w - 12, h - 12, 44, "#F3E0BA", stroke=None)
    body += rrect(6, 20, w - 12, h - 26, 44, "#FBEBCB", stroke=None)
    body += rrect(6, 6, w - 12, h - 12, 44, "none", sw=6, extra=' stroke-opacity="0.35"')
    body += rrect(30, 22, w - 60, 84, 34, LAV[2], stroke=None)
    body += rrect(30, 22, w - 60, 84, 34, "none", stroke=LAV[1], sw=4)
    write_picture("well", w, h, f"the well of the parents' switches; title band centre ({w // 2}, 64)", body)

    # A row's face: white, rounded, a soft outline, so each switch reads as one line.
    w, h = ROW_W, ROW_H
    body = rrect(4, 8, w - 8, h - 12, 30, INK, stroke=None, extra=' opacity="0.10"')
    body += rrect(4, 4, w - 8, h - 12, 30, WHITE, stroke=INK_LIGHT, sw=3, extra=' fill-opacity="0.9"')
    write_picture("row", w, h, "one row of the parents' switches; the label starts at x 40, the switch is centred at x 700", body)

    # The switch: a pill track with a knob; on is green with the knob right and a tick,
    # off is steel grey with the knob left crossed by the coral "off" slash.
    w, h = SWITCH_W, SWITCH_H
    r = (h - 16) // 2
    for name, (base, shade, light), on in (("switch_on", GRASS, True), ("switch_off", STEEL, False)):
        knob = w - 8 - r if on else 8 + r
        cy = 8 + r
        body = rrect(6, 12, w - 12, h - 14, r, INK, stroke=None, extra=' opacity="0.22"')
        body += rrect(6, 6, w - 12, h - 14, r, shade, stroke=None)
        body += rrect(6, 6, w - 12, h - 20, r, base, stroke=None)
        body += rrect(6, 6, w - 12, h - 14, r, "none", sw=6)
        body += f'  <path d="M{24 if on else 70} 18 H{w - 70 if on else w - 26}" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6"/>\n'
        body += f'  <circle cx="{knob}" cy="{cy - 2}" r="{r - 6}" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>\n'
        if on:
            body += (f'  <path d="M{knob - 12} {cy - 2} L{knob - 3} {cy + 8} L{knob + 13} {cy - 11}" fill="none" '
                     f'stroke="{GRASS[1]}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>\n')
        else:
            body += (f'  <path d="M{knob - 12} {cy + 10} L{knob + 12} {cy - 14}" fill="none" stroke="{INK}" '
                     f'stroke-width="11" stroke-linecap="round"/>\n'
                     f'  <path d="M{knob - 12} {cy + 10} L{knob + 12} {cy - 14}" fill="none" stroke="{CORAL[0]}" '
                     f'stroke-width="6" stroke-linecap="round"/>\n')
        state = "on: green, knob right with a tick" if on else "off: grey, knob left with the coral slash"
        write_picture(name, w, h, "a parents' switch, " + state, body)


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(value, size, bold=False, align="MiddleLeft", colour=INK):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": colour,
         "raycastTarget": False, "wrap": False}
    if bold:
        t["fontStyle"] = "Bold"
    return t


def row(i, name, key, label):
    y = WELL_H // 2 - 170 - i * ROW_STEP
    return {"name": name, "rect": rect((0, y), (ROW_W, ROW_H)),
            "components": [
                {"type": "Image", "sprite": PIC + "row"},
                {"type": "Button", "transition": "Scale", "pressedScale": 0.97,
                 "onClick": [{"target": ".", "method": "Toggle"}]},
                {"type": "ParentSwitch", "key": key, "defaultOn": False, "image": "./Switch",
                 "onSprite": PIC + "switch_on", "offSprite": PIC + "switch_off"}],
            "children": [
                {"name": "Label", "rect": rect((-ROW_W // 2 + 36, 2), (580, ROW_H - 10), pivot=(0, 0.5)),
                 "components": [text(label, 44)]},
                {"name": "Switch", "rect": rect((ROW_W // 2 - 100, 2), (SWITCH_W, SWITCH_H)),
                 "components": [{"type": "Image", "sprite": PIC + "switch_off", "raycastTarget": False}]}]}


def prefab():
    root = {"name": "ParentSwitches", "rect": rect((0, 0), (WELL_W, WELL_H)),
            "components": [{"type": "Image", "sprite": PIC + "well", "raycastTarget": False}],
            "children": [{"name": "Title", "rect": rect((0, WELL_H // 2 - 64), (WELL_W - 80, 84)),
                          "components": [text("For parents", 52, bold=True, align="MiddleCenter")]}]
            + [row(i, *r) for i, r in enumerate(ROWS)]}
    content_json.write(os.path.join(CONTENT, "prefabs", "ParentSwitches.json"),
                       {"version": 1, "kind": "prefab", "root": root}, "tools/parent_settings/build.py")


if __name__ == "__main__":
    pictures()
    prefab()
