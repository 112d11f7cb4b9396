#!/usr/bin/env python3
"""Writes the piano's scene "piano", the keyboard's scene "Keyboard" and their animator
controllers (content/anim/piano/). The files are generated and committed; run this after a
change of layout:
    python3 tools/piano_scenes/build.py

The piano's world unit is one reference pixel of the 1920 x 1080 layout: its camera shows 1080
units in height (PianoGame widens the view on narrower screens). Pictures come from
tools/piano_art/build.py.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PIC = "picture/piano/"
KB = "picture/keyboard/"

# Pitch codes of the eleven keys, low sol to high do, and the piano note each sounds (MIDI).
PITCHES = [-5, -6, -7, 1, 2, 3, 4, 5, 6, 7, 8]
MIDI = {-5: 55, -6: 57, -7: 59, 1: 60, 2: 62, 3: 64, 4: 65, 5: 67, 6: 69, 7: 71, 8: 72}
KEY_PITCH = 158      # x distance of neighbouring keys
KEY_TOP = 360        # key tops above the backing's origin
TOP_ROW_Y = 438      # the mode buttons, the headline and the back button
NOTE_Y = 300         # note signs, on the music stand


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def tr(pos=(0, 0, 0), scale=None):
    t = {"position": list(pos)}
    if scale:
        t["scale"] = list(scale)
    return t


def sprite(pic, order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": pic, "sortingOrder": order}
    c.update(extra)
    return c


def rect(pos=(0, 0), size=(100, 100)):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def clip(length, curves, loop=False):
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


def controllers():
    # A key goes down while pressed and its colour glows; "PressHint" blinks the glow.
    write("anim/piano/Key.controller.json", {
        "parameters": [{"name": "press", "type": "trigger"}, {"name": "release", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle"},
            {"name": "Pressed", "clip": clip(0.06, [
                curve("Face", [[0, [0, 0, 0]], [0.06, [0, -12, 0]]], prop="localPosition"),
                curve("Face/Glow", [[0, 1]], prop="active", smooth=False)])},
            {"name": "PressUp", "clip": clip(0.12, [
                curve("Face", [[0, [0, -12, 0]], [0.12, [0, 0, 0]]], prop="localPosition"),
                curve("Face/Glow", [[0, 0]], prop="active", smooth=False)])},
            {"name": "PressHint", "clip": clip(1.2, [
                curve("Face/Glow", [[0, 1], [0.2, 0], [0.4, 1], [0.6, 0], [0.8, 1], [1.0, 0]], prop="active",
                      smooth=False)])},
        ],
        "transitions": [
            {"from": "*", "to": "Pressed", "conditions": [{"parameter": "press"}], "canTransitionToSelf": True},
            {"from": "*", "to": "PressUp", "conditions": [{"parameter": "release"}]},
            {"from": "PressHint", "to": "Idle", "exitTime": 1},
        ],
    })
    # Buttons squash on a tap (0.08 s down, 0.12 s back).
    write("anim/piano/Button.controller.json", {
        "defaultState": "Idle",
        "states": [
            {"name": "Idle"},
            {"name": "btnClicked", "clip": clip(0.2, [
                curve("", [[0, [1, 1, 1]], [0.08, [0.9, 0.9, 1]], [0.2, [1, 1, 1]]], prop="localScale")])},
        ],
        "transitions": [{"from": "btnClicked", "to": "Idle", "exitTime": 1}],
    })
    # The panel rises into place when shown and sinks away on "SongSelectPanelVanish" (moved, not
    # scaled: its twenty labels would be rasterised again at every size).
    write("anim/piano/SongPanel.controller.json", {
        "defaultState": "SongSelectPanelShow",
        "states": [
            {"name": "SongSelectPanelShow", "clip": clip(0.25, [
                curve("", [[0, [0, -260]], [0.18, [0, 14]], [0.25, [0, 0]]], prop="anchoredPosition"),
                curve("", [[0, 0], [0.15, 1]], component="CanvasGroup", field="alpha")])},
            {"name": "SongSelectPanelVanish", "clip": clip(0.2, [
                curve("", [[0, [0, 0]], [0.2, [0, -200]]], prop="anchoredPosition"),
                curve("", [[0, 1], [0.2, 0]], component="CanvasGroup", field="alpha")])},
        ],
        "transitions": [],
    })
    # A note sign falls onto its place with a bounce, then bobs while it waits; it grows and
    # fades when the right key is pressed.
    write("anim/piano/NoteSign.controller.json", {
        "defaultState": "NoteShow",
        "states": [
            {"name": "NoteShow", "clip": clip(0.45, [
                curve("Sprite", [[0, [0, 260, 0]], [0.3, [0, 0, 0]], [0.38, [0, 18, 0]], [0.45, [0, 0, 0]]],
                      prop="localPosition"),
                curve("Sprite", [[0, [0.7, 0.7, 1]], [0.3, [1, 1, 1]]], prop="localScale"),
                curve("Sprite", [[0, 0], [0.12, 1]], component="SpriteRenderer", field="color.a")])},
            {"name": "NotePending", "loop": True, "clip": clip(1.2, [
                curve("Sprite", [[0, [0, 0, 0]], [0.6, [0, 14, 0]], [1.2, [0, 0, 0]]], prop="localPosition")], loop=True)},
            {"name": "NoteVanish", "clip": clip(0.3, [
                curve("Sprite", [[0, [1, 1, 1]], [0.3, [1.45, 1.45, 1]]], prop="localScale"),
                curve("Sprite", [[0, 1], [0.3, 0]], component="SpriteRenderer", field="color.a")])},
        ],
        "transitions": [{"from": "NoteShow", "to": "NotePending", "exitTime": 1}],
    })


def button(name, pic, pos):
    # At their authored 160 px: the press animation scales about 1.
    return {"name": name, "transform": tr((pos[0], pos[1], 0)),
            "components": [sprite(PIC + pic, 20), {"type": "BoxCollider2D", "size": [160, 160]},
                           {"type": "Animator", "controller": "anim/piano/Button"}],
            "children": [{"name": "Outline", "active": False, "transform": tr((0, 0, 0.1)),
                          "components": [sprite(PIC + "btn_ring", 19)]}]}


def key(i, pitch):
    n = i + 1
    x = (i - 5) * KEY_PITCH
    return {"name": f"Key{n}", "transform": tr((x, KEY_TOP, 0)),
            "components": [{"type": "BoxCollider2D", "size": [KEY_PITCH - 6, 700], "offset": [0, -350]},
                           {"type": "Animator", "controller": "anim/piano/Key"}],
            "children": [{"name": "Face", "transform": tr(),
                          "components": [sprite(PIC + "key", 1)],
                          "children": [
                              {"name": "Glow", "active": False, "transform": tr(),
                               "components": [sprite(PIC + f"key_glow_{n:02d}", 2)]},
                              {"name": "Dot", "transform": tr((0, -580, 0)),
                               "components": [sprite(PIC + f"key_dot_{n:02d}", 3)]}]}]}


def piano_scene():
    keys = [key(i, p) for i, p in enumerate(PITCHES)]
    sources = [{"type": "AudioSource", "clip": f"sounds/notes/piano/{MIDI[p]}", "playOnAwake": False} for p in PITCHES]
    item = {"name": "SongItem", "rect": rect((-550, 290), (500, 96)),
            "components": [{"type": "Image", "sprite": PIC + "song_item"},
                           {"type": "BoxCollider2D", "size": [500, 96]},
                           {"type": "Animator", "controller": "anim/piano/Button"}],
            "children": [{"name": "Label", "rect": {"stretch": True},
                          "components": [{"type": "Text", "text": "1.小星星", "fontSize": 48, "alignment": "MiddleCenter",
                                          "color": "#3B2A4A", "wrap": False}]}]}
    panel = {"name": "SongSelectPanel", "active": False, "rect": rect((0, 0), (1740, 1000)),
             "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 10},
                            {"type": "CanvasGroup"},
                            {"type": "Image", "sprite": PIC + "song_panel"},
                            {"type": "Animator", "controller": "anim/piano/SongPanel"},
                            {"type": "SongSelectPanel", "songPanelClose": "SongSelectPanel/SongPanelClose",
                             "SongItem": "SongSelectPanel/Items/SongItem"}],
             "children": [
                 {"name": "Title", "rect": rect((0, 400), (900, 90)),
                  "components": [{"type": "Text", "text": "选一首歌", "fontSize": 64, "fontStyle": "Bold",
                                  "alignment": "MiddleCenter", "color": "#3B2A4A", "wrap": False}]},
                 {"name": "Items", "rect": {"stretch": True}, "children": [item]},
                 {"name": "SongPanelClose", "rect": rect((800, 455), (136, 136)),
                  "components": [{"type": "Image", "sprite": PIC + "btn_close"},
                                 {"type": "BoxCollider2D", "size": [136, 136]}]}]}
    head = {"name": "HeadCanvas", "rect": rect((90, TOP_ROW_Y), (780, 120)),
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
                           {"type": "Image", "sprite": PIC + "headline", "raycastTarget": False}],
            "children": [{"name": "HeadLine", "rect": rect((0, 6), (720, 96)),
                          "components": [{"type": "Text", "text": "未选择曲目", "fontSize": 56, "fontStyle": "Bold",
                                          "alignment": "MiddleCenter", "color": "#3B2A4A", "wrap": False}]}]}
    sign = {"name": "NoteSign", "active": False, "transform": tr((0, NOTE_Y, 0)),
            "components": [{"type": "NoteSign"}, {"type": "Animator", "controller": "anim/piano/NoteSign"}],
            "children": [{"name": "Sprite", "transform": tr(), "components": [sprite(PIC + "note_sign_1", 30)]}]}

    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": tr((0, 0, -10)),
         "components": [{"type": "Camera", "orthographicSize": 540, "backgroundColor": "#EFE7FF"}]},
        {"prefab": "prefabs/TesseraAudio"},
        {"name": "Backdrop", "transform": tr((0, 0, 10)), "components": [sprite(PIC + "backdrop", -100)]},
        {"name": "bkg_piano", "transform": tr((0, -150, 5), (100, 100, 100)), "components": [sprite(PIC + "bkg_piano", -20)]},
        {"name": "tapa_piano", "transform": tr((0, NOTE_Y, 4), (100, 100, 100)), "components": [sprite(PIC + "tapa_piano", -19)]},
        {"name": "KeyBack", "transform": tr((0, -180, 0)), "children": keys},
        {"name": "AudioSources", "active": False, "components": sources},
        button("btnFree", "btn_free", (-730, TOP_ROW_Y)),
        button("btnSong", "btn_song", (-560, TOP_ROW_Y)),
        button("btnPlay", "btn_play", (-390, TOP_ROW_Y)),
        button("btnBack", "btn_back", (760, TOP_ROW_Y)),
        head,
        {"name": "NoteSigns", "transform": tr((0, 0, -1)), "children": [sign]},
        panel,
        {"name": "Piano", "components": [
            {
            "type": "PianoGame",
            "Keys": [f"KeyBack/Key{i + 1}" for i in range(11)],
            "AudioSources": "AudioSources", "KeyBack": "KeyBack",
            "btnFree": "btnFree", "btnSong": "btnSong", "btnPlay": "btnPlay",
            "HeadLine": "HeadCanvas/HeadLine", "songSelectPanel": "SongSelectPanel",
            "noteSignRef": "NoteSigns/NoteSign",
            "NoteSprites": [PIC + f"note_sign_{i}" for i in range(1, 7)],
            "NotePosY": NOTE_Y}]},
    ]
    write("scenes/piano.json", {"version": 1, "kind": "scene", "objects": objects})


def keyboard_scene():
    kb = {"type": "PianoTouchScript",
          "Instrument1": "sounds/notes/keyboard/Instrument1",
          "Instrument2": "sounds/notes/keyboard/Instrument2",
          "Instrument3": "sounds/notes/keyboard/Instrument3",
          "Header": KB + "header", "WhiteKey": KB + "white_key", "WhiteKeyDown": KB + "white_key_down",
          "BlackKey": KB + "black_key", "BlackKeyDown": KB + "black_key_down",
          "SustainButton_1": KB + "sustain_on", "SustainButton_2": KB + "sustain_off",
          "Inst1Button_1": KB + "inst1_1", "Inst1Button_2": KB + "inst1_2",
          "Inst2Button_1": KB + "inst2_1", "Inst2Button_2": KB + "inst2_2",
          "Inst3Button_1": KB + "inst3_1", "Inst3Button_2": KB + "inst3_2",
          "Inst3Button_back": KB + "back",
          "style": {"normal": KB + "slider_thumb", "fixedWidth": 56, "fixedHeight": 56},
          "sliderTrack": {"normal": KB + "slider_track"}}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": tr((0, 0, -10)),
         "components": [{"type": "Camera", "backgroundColor": "#3B2A4A"}]},
        {"prefab": "prefabs/TesseraAudio"},
        {"name": "Keyboard", "components": [kb]},
    ]
    write("scenes/Keyboard.json", {"version": 1, "kind": "scene", "objects": objects})


if __name__ == "__main__":
    controllers()
    piano_scene()
    keyboard_scene()
