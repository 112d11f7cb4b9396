#!/usr/bin/env python3
"""Writes the album tables ("Album", "AlbumB") and the table's prefabs.

The files are committed; run this after changing the table's layout:
    python3 tools/colouring_scenes/album_table.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import content_json  # noqa: E402

root = content_json.content_root(os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "content")), sys.argv)
PLUM = "#3B2A4A"

def rect(anchorMin=(0.5,0.5), anchorMax=None, pivot=(0.5,0.5), pos=(0,0), size=(100,100)):
    anchorMax = anchorMax or anchorMin
    return {"anchorMin": list(anchorMin), "anchorMax": list(anchorMax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def write(path, doc):
    content_json.write(os.path.join(root, path), doc, "tools/colouring_scenes/album_table.py")

# ---- prefabs -------------------------------------------------------------------------------
# One thumbnail: the card is the button; the drawing goes into "Content", inside the card's rim.
write('prefabs/TableShape.json', {"version": 1, "kind": "prefab", "root": {
    "name": "TableShape", "rect": rect(size=(430, 430)),
    "components": [
        {"type": "Image", "sprite": "picture/colouring/ui/thumb_card"},
        {"type": "Button", "transition": "Scale", "pressedScale": 0.94},
        {"type": "Tintwell.TableShape"}],
    "children": [{"name": "Content", "rect": rect((0, 0), (1, 1), size=(-80, -80))}]}})

# The drawing in a thumbnail: a plain image (the table sets the working copy as its sprite).
write('prefabs/TableShapeImage.json', {"version": 1, "kind": "prefab", "root": {
    "name": "TableShapeImage", "rect": {"stretch": True},
    "components": [{"type": "Image", "preserveAspect": True, "raycastTarget": False}]}})

# One page: three cards in a row, centred in the page (on a 4:3 screen they stay clear of the
# arrows at the sides).
write('prefabs/ShapesGroup.json', {"version": 1, "kind": "prefab", "root": {
    "name": "ShapesGroup", "tag": "Group", "rect": rect((0, 1), pivot=(0.5, 0.5), size=(1920, 600)),
    "components": [
        {"type": "GridLayoutGroup", "cellSize": [430, 430], "spacing": [30, 30],
         "childAlignment": "MiddleCenter", "constraint": "FixedColumnCount", "constraintCount": 3},
        {"type": "Tintwell.Group"}]}})

# One page dot.
write('prefabs/Pointer.json', {"version": 1, "kind": "prefab", "root": {
    "name": "Pointer", "tag": "Pointer", "rect": rect((0, 1), size=(48, 48)),
    "components": [
        {"type": "Image", "sprite": "picture/common/dot_off", "preserveAspect": True},
        {"type": "Button", "transition": "Scale", "pressedScale": 0.85},
        {"type": "Tintwell.Pointer"}]}})

# ---- scenes --------------------------------------------------------------------------------
def scene(backMethod, backScene):
    slider = {
        "name": "Slider",
        "rect": rect((0, 0.5), (1, 0.5), pos=(0, 0), size=(0, 600)),
        "components": [
            # An invisible hit area: a swipe between the cards still drags the pages.
            {"type": "Image", "color": [1, 1, 1, 0]},
            {"type": "ScrollRect", "content": "./Content", "horizontal": True, "vertical": False,
             "movementType": "Elastic", "inertia": False},
            {"type": "Tintwell.ScrollSlider",
             "groupsGridLayout": "./Content", "scrollContent": "./Content",
             "pointersGridLayout": "Canvas/Pointers",
             "nextButton": "Canvas/NextButton", "previousButton": "Canvas/PreviousButton",
             "currentGroupText": "Canvas/PageLabel/Text",
             "pointerEnabled": "picture/common/dot_on", "pointerDisabled": "picture/common/dot_off",
             "pointersWidthRatio": 0.03, "pointersSpacingRatio": 0.012,
             "callBackHolder": "ShapesTable"}],
        "children": [{
            "name": "Content",
            "rect": rect((0, 0), (0, 1), pivot=(0, 0.5), size=(100, 0)),
            "components": [
                {"type": "GridLayoutGroup", "childAlignment": "MiddleLeft", "startAxis": "Vertical",
                 "constraint": "FixedRowCount", "constraintCount": 1},
                {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}]}

    def arrow(name, picture, left, method):
        return {"name": name,
                "rect": rect((0 if left else 1, 0.5), pivot=(0 if left else 1, 0.5), pos=(20 if left else -20, 0), size=(130, 130)),
                "components": [
                    {"type": "Image", "sprite": picture},
                    # Tinted, so that an arrow that cannot be used looks faded.
                    {"type": "Button", "transition": "ColorTint",
                     "colors": {"disabledColor": [1, 1, 1, 0.35]},
                     "onClick": [{"target": "Canvas/Slider", "method": method}]}]}

    return {"version": 1, "kind": "scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "backgroundColor": "#EFE7FB"}]},
        {"prefab": "prefabs/SoundManager"},
        {"prefab": "prefabs/TintwellAudio"},
        {"prefab": "prefabs/FloodFill"},
        {"prefab": "prefabs/EscapeButtonManager"},
        {"prefab": "prefabs/LevelTransition"},
        {"name": "UIEvents", "components": [{"type": "Tintwell.UIEvents"}]},
        {"name": "EscapeEvent", "components": [{"type": "Tintwell.EscapeEvent", "sceneName": backScene}]},
        # Before the canvas: the table is built at its start, and the slider (on the canvas)
        # looks for the pages at its own.
        {"name": "ShapesTable", "components": [{
            "type": "Tintwell.ShapesTable",
            "createGroupsPointers": True, "saveLastSelectedGroup": True,
            "groupsParent": "Canvas/Slider/Content", "pointersParent": "Canvas/Pointers",
            "tableShapePrefab": "prefabs/TableShape", "shapePrefab": "prefabs/TableShapeImage",
            "shapesGroupPrefab": "prefabs/ShapesGroup", "pointerPrefab": "prefabs/Pointer",
            "shapesPerGroup": 3, "columnsPerGroup": 3, "contentScaleRatio": 0.43,
            "EnableGroupGridLayout": True}]},
        {"name": "Canvas", "rect": {"stretch": True},
         "components": [{"type": "Canvas"},
                        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                        {"type": "Tintwell.TableFit", "card": "Canvas/Card",
                         "contents": ["Canvas/Slider", "Canvas/PageLabel", "Canvas/Pointers"],
                         "previousButton": "Canvas/PreviousButton", "nextButton": "Canvas/NextButton"}],
         "children": [
             {"name": "Background", "rect": rect(size=(1920, 1080)),
              "components": [{"type": "Image", "sprite": "picture/colouring/ui/background_table", "raycastTarget": False},
                             {"type": "BackgroundCover"}]},
             # The pin board; TableFit scales and places it to fit between the arrows, and what
             # sits on its face (x -782..782, y -318..325 from its centre) with it.
             {"name": "Card", "rect": rect(size=(1620, 720)),
              "components": [{"type": "Image", "sprite": "picture/colouring/ui/table_card", "raycastTarget": False}]},
             slider,
             {"name": "PageLabel", "rect": rect(pos=(0, 270), size=(220, 90)),
              "components": [{"type": "Image", "sprite": "picture/colouring/ui/label_pill", "raycastTarget": False}],
              "children": [{"name": "Text", "rect": {"stretch": True},
                            "components": [{"type": "Text", "text": "1/1", "fontSize": 52, "fontStyle": "Bold",
                                            "alignment": "MiddleCenter", "color": PLUM, "raycastTarget": False}]}]},
             {"name": "Pointers", "rect": rect(pos=(0, -280), size=(900, 64)),
              "components": [{"type": "GridLayoutGroup", "childAlignment": "MiddleCenter",
                              "constraint": "FixedRowCount", "constraintCount": 1}]},
             arrow("PreviousButton", "picture/common/arrow_left", True, "PreviousButtonClick"),
             arrow("NextButton", "picture/common/arrow_right", False, "NextButtonClick"),
             {"name": "HomeButton", "rect": rect((0, 1), pivot=(0.5, 0.5), pos=(110, -100), size=(150, 150)),
              "components": [{"type": "Image", "sprite": "picture/colouring/ui/button_home"},
                             {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
                              "onClick": [{"target": "UIEvents", "method": backMethod}]}]}]}]}

write('scenes/Album.json', scene("LoadSelectAlbumScene", "SelectAlbum"))
write('scenes/AlbumB.json', scene("LoadSelectAlbumSceneB", "SelectAlbumB"))
