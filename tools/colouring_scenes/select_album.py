#!/usr/bin/env python3
"""Writes the colouring book's album choice scenes (SelectAlbum, SelectAlbumB) and their idle
motions (anim/colouring/CoverBob, LoadingSpinner).

The files are committed; run this after changing the layout:
    python3 tools/colouring_scenes/select_album.py
Positions are reference pixels of the 1920 x 1080 canvas, from its centre unless anchored
elsewhere. The covers are authored at 640 x 480 and shown scaled (0.66 in the first set's
two-by-two grid, 0.75 for the second set's pair).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
UI = "picture/colouring/ui/"

def write(rel, doc):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

def rect(anchor, pos, size, pivot=(0.5, 0.5), scale=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        r["scale"] = [scale, scale, 1]
    return r

# Idle motions.
write("anim/colouring/CoverBob.controller.json", {
    "parameters": [], "defaultState": "Idle",
    "states": [{"name": "Idle", "loop": True, "clip": {"length": 3.2, "loop": True, "curves": [
        {"path": "", "property": "anchoredPosition.y", "interpolation": "smooth",
         "keys": [[0, 0], [0.8, 9], [1.6, 0], [2.4, -9], [3.2, 0]]},
        {"path": "", "property": "rotation", "interpolation": "smooth",
         "keys": [[0, 0], [0.8, 0.8], [1.6, 0], [2.4, -0.8], [3.2, 0]]}]}}],
    "transitions": []})
write("anim/colouring/LoadingSpinner.controller.json", {
    "parameters": [], "defaultState": "Spin",
    "states": [{"name": "Spin", "loop": True, "clip": {"length": 1.6, "loop": True, "curves": [
        {"path": "", "property": "rotation", "interpolation": "linear", "keys": [[0, 0], [1.6, -360]]}]}}],
    "transitions": []})

def album_button(name, cover, pos, scale, method, arg, speed):
    # The button is the cover's hit area at rest; the picture and its halo bob inside it. The
    # halo shows while the cover is held (the button tints it from clear to full).
    return {
        "name": name,
        "rect": rect((0.5, 0.5), pos, (640, 480), scale=scale),
        "components": [
            {"type": "Image", "color": [1, 1, 1, 0]},
            {"type": "Button", "transition": "ColorTint", "targetGraphic": "./Bob/Glow",
             "colors": {"normalColor": [1, 1, 1, 0], "highlightedColor": [1, 1, 1, 0.55],
                        "pressedColor": [1, 1, 1, 1], "disabledColor": [1, 1, 1, 0], "fadeDuration": 0.08},
             "onClick": [{"target": "UIEvents", "method": method, "arg": arg}]},
        ],
        "children": [{
            "name": "Bob", "rect": {"stretch": True},
            "components": [{"type": "Animator", "controller": "anim/colouring/CoverBob", "speed": speed}],
            "children": [
                {"name": "Glow", "rect": rect((0.5, 0.5), (0, 0), (680, 520)),
                 "components": [{"type": "Image", "sprite": UI + "cover_frame_glow", "raycastTarget": False}]},
                {"name": "Cover", "rect": rect((0.5, 0.5), (0, 0), (640, 480)),
                 "components": [{"type": "Image", "sprite": f"picture/colouring/covers/{cover}",
                                 "raycastTarget": False, "preserveAspect": True}]},
            ]}],
    }

def set_arrow(other):
    # The way to the other album set: a right arrow on the first set, a left one on the second.
    right = other == 2
    return {"name": "btnOtherSet",
            "rect": rect((1, 0.5) if right else (0, 0.5), (-130 if right else 130, -70), (170, 170)),
            "components": [{"type": "Image", "sprite": "picture/common/arrow_right" if right else "picture/common/arrow_left",
                            "preserveAspect": True},
                           {"type": "Button", "transition": "Scale", "pressedScale": 0.88,
                            "onClick": [{"target": "UIEvents", "method": "ShowAlbumSet", "arg": other}]}]}

def scene(albums, other):
    return {"version": 1, "kind": "scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "backgroundColor": "#FFF5E1"}]},
        {"prefab": "prefabs/SoundManager"},
        {"prefab": "prefabs/TintwellAudio"},
        # Opening an album replays its stored fills: the fill service must be there already.
        {"prefab": "prefabs/FloodFill"},
        {"prefab": "prefabs/EscapeButtonManager"},
        {"prefab": "prefabs/LevelTransition"},
        {"name": "UIEvents", "components": [{"type": "Tintwell.UIEvents"}]},
        # The back key and the home button both lead to the kids menu.
        {"name": "EscapeEvent", "components": [{"type": "Tintwell.EscapeEvent", "leaveTheApplication": True}]},
        {"name": "Canvas", "rect": {"stretch": True},
         "components": [{"type": "Canvas"},
                        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
         "children": [
             {"name": "Background", "rect": rect((0.5, 0.5), (0, 0), (1920, 1080)),
              "components": [{"type": "Image", "sprite": UI + "background_select", "raycastTarget": False},
                             {"type": "BackgroundCover"}]},
             {"name": "Title", "rect": rect((0.5, 1), (0, -165), (900, 220)),
              "components": [{"type": "Image", "sprite": UI + "title_colouring", "raycastTarget": False,
                              "preserveAspect": True}]},
             {"name": "Albums", "rect": {"stretch": True}, "children": albums},
             set_arrow(other),
             {"name": "btnHome", "rect": rect((0, 1), (110, -100), (150, 150)),
              "components": [{"type": "Image", "sprite": "picture/common/button_back", "preserveAspect": True},
                             {"type": "Button", "transition": "Scale", "pressedScale": 0.88,
                              "onClick": [{"target": "EscapeEvent", "method": "OnHomeButtonClick"}]}]},
             {"name": "MusicButton", "rect": rect((0, 1), (280, -100), (150, 150)),
              "components": [{"type": "Image", "sprite": "picture/common/button_music_on", "preserveAspect": True},
                             {"type": "Tintwell.MusicToggle", "musicOn": "picture/common/button_music_on",
                              "musicOff": "picture/common/button_music_off", "musicButton": "Canvas/MusicButton"},
                             {"type": "Button", "transition": "Scale", "pressedScale": 0.88,
                              "onClick": [{"target": "Canvas/MusicButton", "method": "ToggleMusic"}]}]},
             # Shown by UIEvents while an album opens. Drawn over the promotion (900) and under
             # the curtain (1000); over everything, it also keeps a second tap from opening
             # another album.
             {"name": "loading", "rect": rect((0.5, 0.5), (0, 0), (1920, 1080)),
              "components": [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 950},
                             {"type": "Image", "sprite": UI + "loading_backdrop", "enabled": False},
                             {"type": "BackgroundCover"}],
              "children": [
                  {"name": "Spinner", "rect": rect((0.5, 0), (0, 200), (220, 220)),
                   "components": [{"type": "Image", "sprite": UI + "loading_spinner", "raycastTarget": False,
                                   "enabled": False},
                                  {"type": "Animator", "controller": "anim/colouring/LoadingSpinner"}]}]},
         ]},
    ]}

# First set: a two-by-two grid between the title and the table's edge.
first = [album_button(f"Album{n}", f"A{n}", pos, 0.66, "LoadAlbumSceneN", n, speed)
         for n, pos, speed in [(1, (-255, 95), 1.0), (2, (255, 95), 0.87), (3, (-255, -255), 1.12),
                               (4, (255, -255), 0.94)]]
# Second set: two covers side by side, a little larger.
second = [album_button(f"Album{n}", f"B{n - 4}", pos, 0.75, "LoadAlbumSceneB", n, speed)
          for n, pos, speed in [(5, (-300, -70), 1.0), (6, (300, -70), 0.9)]]
write("scenes/SelectAlbum.json", scene(first, 2))
write("scenes/SelectAlbumB.json", scene(second, 1))
