#!/usr/bin/env python3
"""Writes the scenes "Drum", "Xylophone" and "Music" (the music hub) and the keys' animator
controllers. Generated, committed; run after a change:
    python3 tools/music_scenes/build.py
The instruments are world objects under "Instrument", scaled 0.01 so its children are laid
out in reference pixels (the camera shows 1080 of them from top to bottom; their pictures
have 1 pixel per unit). Each key: a 2D collider, an animator ("Idle", "Clicked") driving its
child "Face", and its own player with its note from the generated instrument notes.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PIC = "picture/music/"

XYLOPHONE_NOTES = [72, 74, 76, 77, 79, 81, 83, 84]  # C5 major scale up to C6
BAR_H = [560 - 24 * i for i in range(8)]

# Drum pads in key order: picture, note file, centre (px), collider (kind, size).
DRUM_PADS = [
    ("crash", "crash", (-620, 200), ("cymbal", (300, 110), (0, 90))),
    ("hihat", "hihat_closed", (-680, -190), ("cymbal", (240, 100), (0, 65))),
    ("snare", "snare", (-400, -250), ("box", (290, 230), (0, 0))),
    ("tom_high", "tom_high", (-230, 190), ("box", (230, 210), (0, 0))),
    ("kick", "kick", (-20, -130), ("circle", 200, (0, 0))),
    ("tom_mid", "tom_mid", (170, 200), ("box", (260, 230), (0, 0))),
    ("tom_floor", "tom_floor", (410, -220), ("box", (300, 300), (0, 0))),
    ("ride", "ride", (640, 190), ("cymbal", (320, 110), (0, 85))),
]
# Picture sizes (authored px) of the drum pads, to place the collider offsets.
DRUM_SIZES = {"crash": (340, 320), "hihat": (280, 270), "snare": (320, 290), "tom_high": (260, 270),
              "kick": (440, 440), "tom_mid": (290, 290), "tom_floor": (340, 360), "ride": (360, 310)}


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def key_controller(rel, idle, down):
    # Clicked: the lit picture at once, a squash and a little overshoot, then back to Idle.
    write(rel + ".controller.json", {
        "parameters": [],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 0.1, "loop": False, "curves": [
                {"path": "Face", "component": "SpriteRenderer", "field": "sprite", "keys": [{"time": 0, "value": idle}]},
                {"path": "Face", "property": "scale", "keys": [[0, [1, 1, 1]]]}]}},
            {"name": "Clicked", "clip": {"length": 0.45, "loop": False, "curves": [
                {"path": "Face", "component": "SpriteRenderer", "field": "sprite", "keys": [{"time": 0, "value": down}]},
                {"path": "Face", "property": "scale", "interpolation": "smooth",
                 "keys": [[0, [1, 1, 1]], [0.06, [1.06, 0.9, 1]], [0.18, [0.97, 1.04, 1]], [0.3, [1, 1, 1]]]}]}},
        ],
        "transitions": [{"from": "Clicked", "to": "Idle", "exitTime": 1}],
    })


def key_object(name, picture, note, pos, order, collider, face_offset=0):
    ctrl = "anim/music/" + picture
    key_controller(ctrl, PIC + picture, PIC + picture + "_down")
    comps = [collider,
             {"type": "Animator", "controller": ctrl},
             {"type": "AudioSource", "clip": note, "playOnAwake": False, "volume": 1.0}]
    return {"name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": comps,
            "children": [{"name": "Face", "transform": {"position": [0, face_offset, 0]}, "components": [
                {"type": "SpriteRenderer", "sprite": PIC + picture, "sortingOrder": order}]}]}


def back_canvas(target):
    return {"name": "Canvas", "rect": {"stretch": True},
            "components": [{"type": "Canvas", "sortingOrder": 5},
                           {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
            "children": [{"name": "Back", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                                                   "anchoredPosition": [110, -100], "sizeDelta": [150, 150]},
                          "components": [{"type": "Image", "sprite": "picture/common/button_back", "preserveAspect": True},
                                         {"type": "Button", "transition": "Scale", "pressedScale": 0.88,
                                          "onClick": [{"target": target, "method": "GoBack"}]}]}]}


def instrument_scene(scene, controller_type, image, image_pos, keys):
    paths = [f"Instrument/{k['name']}" for k in keys]
    instrument = {"name": "Instrument", "transform": {"scale": [0.01, 0.01, 1]}, "children": [
        {"name": "Room", "transform": {"position": [0, 0, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": PIC + "room", "sortingOrder": -10}]},
        {"name": "Image", "transform": {"position": [image_pos[0], image_pos[1], 0]},
         "components": [{"type": "SpriteRenderer", "sprite": PIC + image, "sortingOrder": 0}]},
    ] + keys}
    write(f"scenes/{scene}.json", {"version": 1, "kind": "scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#FFF1DA"}]},
        {"prefab": "prefabs/TesseraAudio"},
        {"name": "Controller", "components": [{"type": controller_type, "keys": paths, "fitWidth": 18}]},
        instrument,
        back_canvas("Controller"),
    ]})


def drum_scene():
    keys = []
    for i, (pic, note, pos, (kind, size, off)) in enumerate(DRUM_PADS):
        face = 0
        if kind == "cymbal":
            # The key sits on the cymbal's disc (its touch area); the picture, stand and all,
            # hangs below it.
            col = {"type": "BoxCollider2D", "size": list(size)}
            pos = (pos[0], pos[1] + off[1])
            face = -off[1]
        elif kind == "box":
            col = {"type": "BoxCollider2D", "size": list(size), "offset": list(off)}
        else:
            col = {"type": "CircleCollider2D", "radius": size, "offset": list(off)}
        # Cymbals behind the drums, the big drum in front.
        order = 1 if pic in ("crash", "ride", "hihat") else 3 if pic == "kick" else 2
        keys.append(key_object(f"Key{i}", "drum/" + pic, "sounds/notes/drum/" + note, pos, order, col, face))
    instrument_scene("Drum", "SimpleInstrument", "drum/rug", (0, -150), keys)


def xylophone_scene():
    keys = []
    for i, note in enumerate(XYLOPHONE_NOTES):
        x = -647.5 + 185 * i
        y = -40 + (-20 + 50 * i / 7)
        col = {"type": "BoxCollider2D", "size": [150, BAR_H[i]], "offset": [0, 4]}
        keys.append(key_object(f"Bar{i}", f"xylophone/bar_{i + 1}", f"sounds/notes/xylophone/{note}", (x, y), 2, col))
    instrument_scene("Xylophone", "xylophone", "xylophone/frame", (0, -40), keys)


def hub_scene():
    def rect(pos, size, anchor=(0.5, 0.5)):
        return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
                "anchoredPosition": list(pos), "sizeDelta": list(size)}

    buttons = []
    for i, (name, method) in enumerate((("piano", "GoPiano"), ("keyboard", "GoKeyboard"),
                                        ("xylophone", "GoXylophone"), ("drum", "GoDrum"))):
        buttons.append({"name": "btn" + name.capitalize(), "rect": rect((-600 + 400 * i, -20), (340, 340)),
                        "components": [{"type": "Image", "sprite": PIC + "hub/button_" + name, "preserveAspect": True},
                                       {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
                                        "onClick": [{"target": "Controller", "method": method}]}]})
    canvas = {"name": "Canvas", "rect": {"stretch": True},
              "components": [{"type": "Canvas"},
                             {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
              "children": [
                  {"name": "Background", "rect": rect((0, 0), (1920, 1080)),
                   "components": [{"type": "Image", "sprite": PIC + "hub/background", "raycastTarget": False},
                                  {"type": "BackgroundCover"}]},
                  {"name": "Title", "rect": rect((0, 330), (1400, 140)),
                   "components": [{"type": "Text", "text": "Let's make music!", "fontSize": 96, "fontStyle": "Bold",
                                   "alignment": "MiddleCenter", "color": "#FFFFFF", "outlineWidth": 6,
                                   "outlineColor": "#3B2A4A", "raycastTarget": False}]},
              ] + buttons + [
                  {"name": "ExitTip", "rect": rect((0, -360), (900, 150)),
                   "components": [{"type": "Image", "sprite": PIC + "hub/tip_bubble", "raycastTarget": False}],
                   "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                          "anchoredPosition": [0, 10], "sizeDelta": [-40, -30]},
                                 "components": [{"type": "Text", "text": "Press back again to leave", "fontSize": 48,
                                                 "alignment": "MiddleCenter", "color": "#3B2A4A",
                                                 "raycastTarget": False}]}]},
              ]}
    write("scenes/Music.json", {"version": 1, "kind": "scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "backgroundColor": "#FFD9EA"}]},
        {"prefab": "prefabs/TesseraAudio"},
        {"name": "Controller", "components": [{"type": "MusicGameMainMenu", "exitTip": "Canvas/ExitTip"}]},
        canvas,
    ]})


if __name__ == "__main__":
    drum_scene()
    xylophone_scene()
    hub_scene()
