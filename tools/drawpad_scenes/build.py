#!/usr/bin/env python3
"""Writes the drawing pad's scene "FreeDraw/FreeDraw" and its dialog's animator controller.

The files are generated and committed; run after changing the layout or the palette:
    python3 tools/drawpad_scenes/build.py
Layout units are reference pixels of the 1920 x 1080 canvas (CanvasScaler, match 0.5).
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
sys.path.insert(0, os.path.join(ROOT, "tools", "drawpad_art"))
from build import PALETTE  # noqa: E402

PIC = "picture/drawpad/"
TRAY_W, TRAY_H = 1500, 230
ROW_Y = TRAY_H / 2 - 128       # the button row, from the tray's centre
TAB_Y = TRAY_H / 2 - 26        # the switch on the tab
TOOLBOX_SLIDE = 178            # closing tucks the tray below the screen's edge, the tab stays


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def call(method, arg=None):
    c = {"target": "Canvas/Pad", "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, sprite, pos, size, on_click, anchor=(0.5, 0.5), children=None, color=None):
    img = {"type": "Image", "sprite": PIC + sprite, "preserveAspect": True}
    if color:
        img["color"] = color
    o = {"name": name, "rect": rect(pos, (size, size), anchor),
         "components": [img, {"type": "Button", "transition": "Scale", "pressedScale": 0.9, "onClick": on_click}]}
    if children:
        o["children"] = children
    return o


def palette():
    children = [{"name": "ColourShadow", "rect": rect((-330, 0), (128, 128)),
                 "components": [{"type": "Image", "sprite": PIC + "colour_marker", "raycastTarget": False}]}]
    for i, (_, colour) in enumerate(PALETTE):
        name = f"Colour{i + 1:02d}"
        children.append(button(name, "paint_drop", (-330 + 106 * i, 0), 100,
                               [call("OnClickColor", f"Canvas/ToolBox/Palette/{name}")], color=colour,
                               children=[{"name": "Outline", "rect": {"stretch": True},
                                          "components": [{"type": "Image", "sprite": PIC + "paint_drop_outline",
                                                          "preserveAspect": True, "raycastTarget": False}]}]))
    return {"name": "Palette", "rect": rect((0, ROW_Y), (TRAY_W, 160)), "children": children}


def tool_box():
    return {"name": "ToolBox", "rect": rect((0, 6), (TRAY_W, TRAY_H), anchor=(0.5, 0), pivot=(0.5, 0)),
            "components": [{"type": "Image", "sprite": PIC + "tool_tray"}],
            "children": [
                # The tab: a clear press area with the chevron inside (it flips when the box closes).
                {"name": "Switch", "rect": rect((0, TAB_Y), (240, 90)),
                 "components": [{"type": "Image", "color": [1, 1, 1, 0]},
                                {"type": "Button", "transition": "None", "onClick": [call("OnClickSwitch")]}],
                 "children": [{"name": "Icon", "rect": rect((0, 0), (110, 55)),
                               "components": [{"type": "Image", "sprite": PIC + "tool_switch", "preserveAspect": True,
                                               "raycastTarget": False}]}]},
                button("Pen", "button_pen", (-650, ROW_Y), 150, [call("OnClickPen")]),
                button("Eraser", "button_eraser", (-490, ROW_Y), 150, [call("OnClickEraser")]),
                palette(),
            ]}


def dialog():
    return {"name": "ClearDialog", "active": False, "rect": {"stretch": True},
            "components": [{"type": "Image", "color": [0.23, 0.16, 0.29, 0.45]},
                           {"type": "CanvasGroup"},
                           {"type": "Animator", "controller": "anim/drawpad/ClearDialog"}],
            "children": [{"name": "Panel", "rect": rect((0, 0), (900, 560)),
                          "components": [{"type": "Image", "sprite": PIC + "dialog_panel"}],
                          "children": [
                              {"name": "Message", "rect": rect((0, -10), (760, 120)),
                               "components": [{"type": "Text", "text": "Start a new picture?", "fontSize": 64,
                                               "fontStyle": "Bold", "alignment": "MiddleCenter",
                                               "color": "#3B2A4A", "raycastTarget": False}]},
                              button("Yes", "button_yes", (150, -170), 160, [call("ConfirmClear")]),
                              button("No", "button_no", (-150, -170), 160, [call("CancelClear")]),
                          ]}]}


def write_controller():
    def clip(length, curves):
        return {"length": length, "loop": False, "curves": curves}

    def curve(path, keys, prop=None, component=None, field=None):
        c = {"path": path, "interpolation": "smooth", "keys": keys}
        if prop:
            c["property"] = prop
        else:
            c["component"], c["field"] = component, field
        return c

    write("anim/drawpad/ClearDialog.controller.json", {
        "parameters": [{"name": "On", "type": "trigger"}, {"name": "Off", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": clip(0.1, [curve("", [[0, 0]], component="CanvasGroup", field="alpha"),
                                                  curve("Panel", [[0, [0.6, 0.6, 1]]], prop="scale")])},
            # Pop-up open: scale 0.6 -> 1.0 with a back-out overshoot, fade in, 0.25 s.
            {"name": "Open", "clip": clip(0.25, [
                curve("", [[0, 0], [0.15, 1]], component="CanvasGroup", field="alpha"),
                curve("Panel", [[0, [0.6, 0.6, 1]], [0.17, [1.06, 1.06, 1]], [0.25, [1, 1, 1]]], prop="scale")])},
            # Pop-up close: scale 1.0 -> 0.7 and fade out, 0.20 s.
            {"name": "Close", "clip": clip(0.2, [
                curve("", [[0, 1], [0.2, 0]], component="CanvasGroup", field="alpha"),
                curve("Panel", [[0, [1, 1, 1]], [0.2, [0.7, 0.7, 1]]], prop="scale")])},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Open", "conditions": [{"parameter": "On"}]},
            {"from": "Close", "to": "Open", "conditions": [{"parameter": "On"}]},
            {"from": "Open", "to": "Close", "conditions": [{"parameter": "Off"}]},
        ],
    })


def write_scene():
    pad = {"name": "Pad", "rect": {"stretch": True},
           "components": [{"type": "RawImage", "raycastTarget": False},
                          {"type": "EP_DrawPadRT",
                           "canvasColorRaw": "#FFFFFF", "rawBrushSize": 6, "eraserBrushSizeScale": 4,
                           "brush": PIC + "brush",
                           "toolBox": "Canvas/ToolBox", "colorShadow": "Canvas/ToolBox/Palette/ColourShadow",
                           "btnPen": "Canvas/ToolBox/Pen", "btnEraser": "Canvas/ToolBox/Eraser",
                           "currentTool": "Canvas/ToolBox/Pen", "toolBoxSlide": TOOLBOX_SLIDE,
                           "switchIcon": "Canvas/ToolBox/Switch/Icon",
                           "maxHistoryRT": 20, "historyBudgetBytes": 96 * 1024 * 1024,
                           "clearDialog": "Canvas/ClearDialog", "clearSound": "sounds/sfx/padClear"}]}
    canvas = {"name": "Canvas", "rect": {"stretch": True},
              "components": [{"type": "Canvas"},
                             {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
              "children": [
                  pad,
                  tool_box(),
                  button("Back", "button_back", (110, -100), 150, [call("GoBack")], anchor=(0, 1)),
                  button("Undo", "button_undo", (-450, -100), 150, [call("OnClickUndo")], anchor=(1, 1)),
                  button("Redo", "button_redo", (-280, -100), 150, [call("OnClickRedo")], anchor=(1, 1)),
                  button("Clear", "button_clear", (-110, -100), 150, [call("OnClickClear")], anchor=(1, 1)),
                  dialog(),
              ]}
    write("scenes/FreeDraw/FreeDraw.json", {"version": 1, "kind": "scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "backgroundColor": "#FFFFFF"}]},
        {"prefab": "prefabs/TesseraAudio"},
        canvas,
    ]})


if __name__ == "__main__":
    write_controller()
    write_scene()
