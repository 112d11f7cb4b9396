#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus (corpus/<target>/) from the real content and a few
hand-made cases. Run it again after a file format changes; its output is committed."""

import json
import os
import shutil
import struct
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def content(path):
    with open(os.path.join(ROOT, "content", path), "rb") as f:
        return f.read()


def put(target, name, data):
    os.makedirs(os.path.join(OUT, target), exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(OUT, target, name), "wb") as f:
        f.write(data)


def scene(objects):
    return json.dumps({"version": 1, "kind": "scene", "objects": objects})


def png(width, height, rgba=True):
    channels = 4 if rgba else 3
    rows = []
    for y in range(height):
        pixels = b"".join(bytes([(x * 40) % 256, (y * 60) % 256, 128, 255][:channels]) for x in range(width))
        rows.append(b"\0" + pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if rgba else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows))) +
            chunk(b"IEND", b""))


def main():
    shutil.rmtree(OUT, ignore_errors=True)

    # Scenes and prefabs: real ones, and small ones that place the fuzzed prefab itself.
    for name in ["scenes/Keyboard.json", "scenes/Splash.json", "prefabs/Pointer.json",
                 "prefabs/PushListIcon.json", "prefabs/EscapeButtonManager.json"]:
        put("scene", name.replace("/", "_"), content(name))
    put("scene", "places_itself.json", scene([{"prefab": "prefabs/Fuzz", "name": "Copy", "active": True}]))
    put("scene", "canvas.json", scene([{
        "name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
        "children": [{"name": "Button", "rect": {"sizeDelta": [200, 100]},
                      "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Text", "text": "hi"}]},
                     {"name": "Ref", "components": [{"type": "Tintwell.Pointer"}]}]}]))
    put("scene", "transform.json", scene([{"name": "A", "transform": {"position": [1, 2, 3], "rotation": 45,
                                                                       "scale": [1, 1, 1]},
                                           "children": [{"name": "B", "stretch": True}]}]))

    # Settings files: every stored game state the games keep.
    history = {}
    for s in range(2):
        p = "Album0-Shape%d" % s
        history[p + "-HistoryPointer"] = 1
        history[p + "-HistorySize"] = 2
    strings = {"Album0-Shape0-Element0-position": "10.5,20", "Album0-Shape0-Element0-newColor": "255,0,0,255",
               "Album0-Shape0-Element0-oldColor": "255,255,255,255", "Album0-Shape0-Element1-position": "3,4",
               "Data1": "PzBiKwLy", "Data2": "ABC", "Uppercase-Shape-1-Compound-0-Path-0-1": "0.5,0.25,1,1"}
    ints = dict(history, TUTORIAL=1, SoundOn=1, appStartedNumber=3)
    ints["Uppercase-Shape-1-Stars"] = 3
    ints["Uppercase-Shape-2-isLocked"] = 0
    put("settings", "games.json", json.dumps({"version": 1, "ints": ints, "floats": {"MusicVolume": 0.5},
                                              "strings": strings}, indent=1))
    put("settings", "odd_numbers.json", json.dumps({"version": 1, "ints": {
        "Album1-Shape2-HistorySize": 2147483647, "Album1-Shape2-HistoryPointer": -5,
        "Album0-Shape1-HistoryPointer": 2147483647}, "floats": {"f": "nan", "g": "-inf", "h": 1e-45}}))
    put("settings", "empty.json", '{"version": 1}')
    put("settings", "bad_entry.json", '{"version": 1, "ints": {"a": "x", "b": 2}, "strings": {"c": 5, "d": "ok"}}')

    # Promotion server files; the first byte picks the file.
    put("remote", "push_huawei", b"\0" + content("remote/apk/huawei/pushMsg.json"))
    put("remote", "push_numbers", b"\0" + b'{"body": [{"icon": 5, "ID": 12, "name": "n"}, {"icon": "a/b", "ID": "x", "name": ""}]}')
    put("remote", "ads", b"\1" + content("remote/CarWashNEWAD1027.json"))
    put("remote", "ads_half", b"\1" + b'{"huawei": {"showNative": false, "showBanner": "no"}}')
    put("remote", "app_info", b"\2" + content("remote/pushGame/appInfo.txt"))
    put("remote", "app_info_icon", b"\2" + b"icon.png|com.example.app!missing.png|com.example.other")

    # Pictures; the first byte picks PNG (even) or SVG (odd).
    put("image", "rgba.png", b"\0" + png(5, 3))
    put("image", "rgb.png", b"\0" + png(2, 7, rgba=False))
    put("image", "icon.png", b"\0" + content("remote/icons/glimmo_stars.png"))
    for name in ["picture/drawpad/button_yes.svg", "picture/drawpad/colour_marker.svg"]:
        put("image", os.path.basename(name), b"\1" + content(name))
    put("image", "tiny.svg", b"\1" + b'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">'
                                      b'<circle cx="5" cy="5" r="4" fill="red"/></svg>')


if __name__ == "__main__":
    main()
