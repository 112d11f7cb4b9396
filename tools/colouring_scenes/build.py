#!/usr/bin/env python3
"""Writes the colouring screen's scene, the album templates and the animator controllers.

The files are committed; run this after changing the layout, the palette or an album:
    python3 tools/colouring_scenes/build.py
Layout units are reference pixels of the 1920 x 1080 canvas; the drawing world is seen by
"MiddleCamera" (orthographic size 5: 108 reference pixels per world unit at 1080 px height).
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import content_json  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = content_json.content_root(os.path.join(ROOT, "content"), sys.argv)

# The palette: crayon picture number, colour. Child-friendly, all distinct from the outline
# colour of the drawings (#2B1B33), so outlines never take paint.
PALETTE = [
    ("01", "#E8413C"), ("02", "#FF9A2E"), ("03", "#FFD93B"), ("04", "#9BDB4D"), ("05", "#2FA84F"),
    ("06", "#4FC3F7"), ("07", "#2F6FE0"), ("08", "#9B5DE5"), ("09", "#FF7EB6"), ("10", "#A0673A"),
    ("11", "#FFC9A0"), ("12", "#9AA0A8"), ("13", "#FFFFFF"), ("14", "#4A4E69"),
]

ALBUMS = [  # album number (1-based over both sets) -> picture folder
    ("A1", ["01_cat", "02_dog", "03_bunny", "04_elephant", "05_lion", "06_duck", "07_fish", "08_turtle"]),
    ("A2", ["01_car", "02_bus", "03_train", "04_fire_truck", "05_airplane", "06_boat", "07_tractor", "08_rocket"]),
    ("A3", ["01_apple", "02_pear", "03_ice_cream", "04_cupcake", "05_pizza_slice", "06_watermelon", "07_carrot",
            "08_strawberry"]),
    ("A4", ["01_flower", "02_tree", "03_sun_and_cloud", "04_butterfly", "05_mushroom", "06_rainbow", "07_snail",
            "08_ladybird"]),
    ("B1", ["01_castle", "02_princess", "03_dragon", "04_unicorn", "05_crown", "06_magic_wand", "07_fairy_house",
            "08_shield"]),
    ("B2", ["01_whale", "02_octopus", "03_seahorse", "04_crab", "05_starfish", "06_jellyfish", "07_submarine",
            "08_shell"]),
]

DRAWING_UNITS = 7.2   # side of a drawing in world units (778 reference px)
DRAWING_Y = -0.25     # world y of the drawing's centre: a little below the middle, under the label
UI = "picture/colouring/ui/"
DRAWING_LAYER = 8     # the layer only MiddleCamera draws (the paper under the drawing)


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    content_json.write(path, doc, "tools/colouring_scenes/build.py")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite=None, **fields):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c.update(fields)
    return c


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, sprite, pos, size, on_click, anchor=(0.5, 0.5), extra=None, children=None):
    comps = [image(sprite), {"type": "Button", "transition": "Scale", "onClick": on_click}]
    comps += extra or []
    o = {"name": name, "rect": rect(pos, (size, size), anchor), "components": comps}
    if children:
        o["children"] = children
    return o


# ---- animator controllers -------------------------------------------------------------

def clip(length, loop, curves):
    return {"length": length, "loop": loop, "curves": curves}


def curve(path, keys, prop=None, component=None, field=None, smooth=True):
    c = {"path": path}
    if prop:
        c["property"] = prop
    else:
        c["component"], c["field"] = component, field
    if smooth:
        c["interpolation"] = "smooth"
    c["keys"] = keys
    return c


def write_controllers():
    # A selected crayon pulses gently; an unselected one rests at its size.
    write("anim/colouring/Brush.controller.json", {
        "parameters": [{"name": "RunScale", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": clip(0.2, False, [curve("", [[0, [1, 1, 1]], [0.2, [1, 1, 1]]], prop="scale")])},
            {"name": "Selected", "clip": clip(1.2, True, [
                curve("", [[0, [1.16, 1.16, 1]], [0.6, [1.26, 1.26, 1]], [1.2, [1.16, 1.16, 1]]], prop="scale")])},
        ],
        "transitions": [
            {"from": "Idle", "to": "Selected", "conditions": [{"parameter": "RunScale"}]},
            {"from": "Selected", "to": "Idle", "conditions": [{"parameter": "RunScale", "equals": False}]},
        ],
    })
    # The dimming layer behind the dialog fades in while "Running".
    write("anim/colouring/WhiteArea.controller.json", {
        "parameters": [{"name": "Running", "type": "bool"}],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": clip(0.25, False, [
                curve("", [[0, 0.45], [0.25, 0]], component="CanvasGroup", field="alpha")])},
            {"name": "Shown", "clip": clip(0.25, False, [
                curve("", [[0, 0], [0.25, 0.45]], component="CanvasGroup", field="alpha")])},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Running"}]},
            {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Running", "equals": False}]},
        ],
    })
    # The dialog pops in on "On" and shrinks away on "Off".
    write("anim/colouring/ConfirmDialog.controller.json", {
        "parameters": [{"name": "On", "type": "bool"}, {"name": "Off", "type": "bool"}],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": clip(0.1, False, [
                curve("", [[0, 0]], component="CanvasGroup", field="alpha", smooth=False),
                curve("Panel", [[0, [0.6, 0.6, 1]]], prop="scale", smooth=False)])},
            {"name": "Open", "clip": clip(0.35, False, [
                curve("", [[0, 0], [0.15, 1]], component="CanvasGroup", field="alpha"),
                curve("Panel", [[0, [0.6, 0.6, 1]], [0.22, [1.06, 1.06, 1]], [0.35, [1, 1, 1]]], prop="scale")])},
            {"name": "Close", "clip": clip(0.25, False, [
                curve("", [[0, 1], [0.25, 0]], component="CanvasGroup", field="alpha"),
                curve("Panel", [[0, [1, 1, 1]], [0.25, [0.7, 0.7, 1]]], prop="scale")])},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Open", "conditions": [{"parameter": "On"}]},
            {"from": "Close", "to": "Open", "conditions": [{"parameter": "On"}]},
            {"from": "Open", "to": "Close", "conditions": [{"parameter": "Off"}]},
        ],
    })


# ---- album templates ------------------------------------------------------------------

def write_album_templates():
    for n, (folder, drawings) in enumerate(ALBUMS, start=1):
        albums = [{} for _ in range(n - 1)]  # only album n is used by template n
        albums.append({
            "shapeScale": [1, 1, 1],
            "shapeOffset": [0, DRAWING_Y, 0],
            "lastSelectedShape": 0,
            "shapes": [{"sprite": f"picture/colouring/{folder}/{d}"} for d in drawings],
        })
        write(f"prefabs/ShapesManager{n}.json", {"version": 1, "kind": "prefab", "root": {
            "name": f"ShapesManager{n}",
            "components": [{"type": "Tintwell.ShapesManager", "albums": albums}]}})
    # On the drawing layer: only the drawing camera (its zoom and pan) shows the drawings,
    # over the paper.
    write("prefabs/ShapesCanvas.json", {"version": 1, "kind": "prefab", "root": {
        "name": "ShapesCanvas", "layer": DRAWING_LAYER,
        "rect": rect((0, 0), (10, 10)),
        "components": [
            {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
            {"type": "Tintwell.ShapesCanvas", "shapesContainer": "./Shapes", "shapePrefab": "prefabs/ColouringShape"}],
        "children": [{"name": "Shapes", "rect": {"stretch": True}}]}})
    write("prefabs/ColouringShape.json", {"version": 1, "kind": "prefab", "root": {
        "name": "ColouringShape",
        "rect": rect((0, 0), (DRAWING_UNITS, DRAWING_UNITS)),
        "components": [image(preserveAspect=True), {"type": "Tintwell.Shape"}]}})
    allowed = [c for _, c in PALETTE]
    write("prefabs/FloodFill.json", {"version": 1, "kind": "prefab", "root": {
        "name": "FloodFill",
        "components": [{"type": "Tintwell.FloodFill", "allowedColors": ["#FFFFFF"] + allowed}]}})


# ---- the colouring screen -------------------------------------------------------------

def palette():
    # Crayon boxes in the tray picture: x 30 and 290, y 60 + 130 * row (560 x 1000 tray).
    # Small enough to stay clear of the promotion tile in the top-right corner.
    scale = 0.62
    tray_w, tray_h = 560 * scale, 1000 * scale
    children = [{"name": "Tray", "rect": {"stretch": True}, "components": [image(UI + "palette_tray", raycastTarget=False)]}]
    for i, (num, colour) in enumerate(PALETTE):
        col, row = i % 2, i // 2
        x = (30 + 120 + col * 260) * scale - tray_w / 2
        y = tray_h / 2 - (60 + 50 + row * 130) * scale
        path = f"Canvas/Palette/Brush{num}"
        children.append({
            "name": f"Brush{num}",
            # The press area is the whole slot (row pitch 130), larger than the crayon it shows.
            "rect": rect((x, y), (250 * scale, 130 * scale)),
            "components": [
                image(UI + f"brush_{num}", preserveAspect=True),
                {"type": "Button", "transition": "None", "onClick": [call("UIEvents", "BrushClickEvent", path)]},
                {"type": "Tintwell.Brush", "value": colour},
                {"type": "Animator", "controller": "anim/colouring/Brush"}]})
    return {"name": "Palette", "rect": rect((-70 - tray_w / 2, -140), (tray_w, tray_h), anchor=(1, 0.5)),
            "children": children}


def round_button(name, picture, pos, size, method, anchor, arg=None, target="UIEvents"):
    return button(name, picture, pos, size, [call(target, method, arg)], anchor=anchor)


def zoom_button(name, picture, pos, press, release):
    return {"name": name, "rect": rect(pos, (120, 120)),
            "components": [image(UI + picture), {"type": "Button", "transition": "Scale"},
                           {"type": "EventTrigger", "pointerDown": [call("MiddleCamera", press)],
                            "pointerUp": [call("MiddleCamera", release)]}]}


def dialog():
    return {"name": "TrashConfirmDialog", "rect": {"stretch": True},
            "components": [{"type": "CanvasGroup", "alpha": 0},
                           {"type": "Animator", "controller": "anim/colouring/ConfirmDialog"},
                           {"type": "Tintwell.ConfirmDialog", "whiteAreaAnimator": "Canvas/whiteArea"}],
            "children": [{"name": "Panel", "rect": rect((0, 0), (900, 620)),
                          "components": [image(UI + "dialog_panel")],
                          "children": [
                              button("YesButton", UI + "button_yes", (300 - 450, 310 - 434), 180,
                                     [call("UIEvents", "TrashConfirmDialogEvent",
                                           "Canvas/TrashConfirmDialog/Panel/YesButton")]),
                              button("NoButton", UI + "button_no", (600 - 450, 310 - 434), 180,
                                     [call("UIEvents", "TrashConfirmDialogEvent",
                                           "Canvas/TrashConfirmDialog/Panel/NoButton")])]}]}


def game_scene():
    left, right = (0, 0.5), (1, 0.5)
    top_left, bottom_left = (0, 1), (0, 0)
    paper_units = DRAWING_UNITS * 960 / 900 * 1.02
    left_controls = ["HomeButton", "TableButton", "MusicButton", "UndoButton", "RedoButton", "TrashButton",
                     "ZoomResetButton", "ZoomButtons", "RateButton", "ShareButton"]
    side_controls = ["UndoButton", "RedoButton", "TrashButton", "ZoomResetButton", "ZoomButtons"]
    screen_fit = {"type": "Tintwell.ScreenFit", "drawingCamera": "MiddleCamera",
                  "leftControls": [f"Canvas/{n}" for n in left_controls],
                  "sideControls": [f"Canvas/{n}" for n in side_controls],
                  "previousButton": "Canvas/PreviousButton", "nextButton": "Canvas/NextButton",
                  "palette": "Canvas/Palette", "paperUnits": round(paper_units, 4), "drawingUnits": DRAWING_UNITS,
                  "drawingY": DRAWING_Y, "paletteRight": 70,
                  # The promotion tile's band: its centre 260 below the top, 240 x 1.3 tall.
                  "tileReserve": 430}
    canvas_children = [
        {"name": "TopBar", "rect": rect((0, -70), (220, 90), anchor=(0.5, 1)),
         "components": [image(UI + "label_pill", raycastTarget=False)],
         "children": [{"name": "ShapeOrder", "rect": {"stretch": True, "anchoredPosition": [0, 6]},
                       "components": [{"type": "Text", "text": "1/8", "fontSize": 44, "color": "#3B2A4A",
                                       "alignment": "MiddleCenter", "raycastTarget": False}]}]},
        round_button("HomeButton", UI + "button_home", (110, -110), 130, "LoadCurrentSelectAlbumScene", top_left),
        round_button("TableButton", UI + "button_table", (260, -110), 130, "LoadAlbumScene", top_left),
        round_button("UndoButton", UI + "button_undo", (140, 170), 130, "UndoClickEvent", left),
        round_button("RedoButton", UI + "button_redo", (300, 170), 130, "RedoClickEvent", left),
        round_button("TrashButton", UI + "button_trash", (140, 10), 130, "ShowTrashConfirmDialog", left),
        round_button("ZoomResetButton", UI + "button_zoom_reset", (300, 10), 130, "ResetZoom", left),
        {"name": "ZoomButtons", "rect": rect((220, -150), (300, 130), anchor=left), "children": [
            zoom_button("ZoomInButton", "button_zoom_in", (-80, 0), "OnZoomInPress", "OnZoomInPressRelease"),
            zoom_button("ZoomOutButton", "button_zoom_out", (80, 0), "OnZoomOutPress", "OnZoomOutPressRelease")]},
        round_button("RateButton", UI + "button_rate", (110, 100), 120, "GoRate", bottom_left),
        round_button("ShareButton", UI + "button_share", (260, 100), 120, "ShareScreenshotWithText", bottom_left,
                     arg="", target="Share"),
        {"name": "MusicButton", "rect": rect((410, -110), (130, 130), anchor=top_left),
         "components": [image("picture/common/button_music_on"),
                        {"type": "Tintwell.MusicToggle", "musicOn": "picture/common/button_music_on",
                         "musicOff": "picture/common/button_music_off", "musicButton": "Canvas/MusicButton"},
                        {"type": "Button", "transition": "Scale",
                         "onClick": [call("Canvas/MusicButton", "ToggleMusic")]}]},
        round_button("PreviousButton", "picture/common/arrow_left", (550, 0), 140, "PreviousButtonClickEvent", left),
        round_button("NextButton", "picture/common/arrow_right", (-540, 0), 140, "NextButtonClickEvent", right),
        palette(),
        {"name": "whiteArea", "rect": {"stretch": True},
         "components": [image(color="#3B2A4A"), {"type": "CanvasGroup", "alpha": 0},
                        {"type": "Animator", "controller": "anim/colouring/WhiteArea"},
                        {"type": "Tintwell.WhiteArea"}]},
        dialog(),
        # Shown for a moment after the share button saved a picture.
        {"name": "SavedToast", "active": False, "rect": rect((0, 0), (520, 360)),
         "components": [image(UI + "saved_badge", raycastTarget=False)]},
    ]
    objects = [
        {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#EFE7FB", "cullingMask": 1}]},
        {"name": "MiddleCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5, "clearFlags": "Depth", "depth": 1,
                         "cullingMask": 1 << DRAWING_LAYER},
                        {"type": "Tintwell.CameraZoom", "targetCamera": "MiddleCamera"},
                        {"type": "Tintwell.CameraDrag", "targetCamera": "MiddleCamera"}]},
        {"name": "Background", "transform": {"scale": [1.16, 1.16, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": UI + "background_game"}]},
        {"name": "Paper", "layer": DRAWING_LAYER,
         "transform": {"position": [0, DRAWING_Y - 0.06, 0], "scale": [paper_units / 9.6, paper_units / 9.6, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": UI + "drawing_paper"}]},
        {"prefab": "prefabs/FloodFill"},
        {"prefab": "prefabs/SoundManager"},
        {"prefab": "prefabs/TintwellAudio"},
        {"name": "UIEvents", "components": [{"type": "Tintwell.UIEvents"}]},
        {"name": "EscapeEvent", "components": [{"type": "Tintwell.EscapeEvent", "sceneName": "Album"}]},
        {"name": "Share", "components": [{"type": "Tintwell.NativeShare", "shareButton": "Canvas/ShareButton",
                                          "savedToast": "Canvas/SavedToast", "savedSound": "sounds/sfx/shutter"}]},
        {"name": "GameManager", "components": [
            {"type": "Tintwell.GameManager", "cursor": "CursorCanvas/Cursor", "arrowSprite": UI + "cursor_arrow",
             "shapeOrder": "Canvas/TopBar/ShapeOrder", "currentBrush": "Canvas/Palette/Brush01",
             "middleCamera": "MiddleCamera"},
            {"type": "Tintwell.OSCursorManager", "status": "DISABLED"}]},
        {"name": "SpotCanvas", "rect": rect((0, 0), (10, 10)),
         "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "MiddleCamera", "sortingOrder": 5}],
         "children": [{"name": "BrushSpot", "rect": rect((0, 0), (0.5, 0.5)),
                       "components": [image(UI + "brush_spot", raycastTarget=False),
                                      {"type": "Tintwell.CursorZoomCamera", "cursor": "CursorCanvas/Cursor",
                                       "middleCam": "MiddleCamera", "mainCam": "MainCamera"}]}]},
        {"name": "Canvas", "rect": {"stretch": True},
         "components": [{"type": "Canvas", "sortingOrder": 10},
                        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                        screen_fit],
         "children": canvas_children},
        {"name": "CursorCanvas", "rect": rect((0, 0), (10, 10)),
         "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "MainCamera", "sortingOrder": 20}],
         "children": [{"name": "Cursor", "rect": rect((0, 0), (240 / 108 * 0.8, 100 / 108 * 0.8), pivot=(0.033, 0.5)),
                       "components": [image(UI + "brush_01", raycastTarget=False)],
                       "children": [{"name": "Shadow", "rect": {"stretch": True, "anchoredPosition": [0.07, -0.09]},
                                     "components": [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 19},
                                                    image(UI + "brush_01", color="#3B2A4A40", raycastTarget=False)]}]}]},
    ]
    write("scenes/Game.json", {"version": 1, "kind": "scene", "objects": objects})


def main():
    write_controllers()
    write_album_templates()
    game_scene()
    return 0


if __name__ == "__main__":
    sys.exit(main())
