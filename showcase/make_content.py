#!/usr/bin/env python3
"""Writes the gallery's content files: scenes/Gallery.json, scenes/Toys.json and the animation
files under anim/gallery/. The scenes are laid out here in reference pixels (1920 x 1080) with
boxes measured from the top-left corner of their parent, which is how a layout is drawn on
paper; the files keep the engine's anchors and pivots. Run it after changing the layout:

    python3 showcase/make_content.py
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# The art style's palette (docs/art-style.md).
INK = "#3B2A4A"
INK_LIGHT = "#7A6A8A"
CREAM = "#FFF5E1"
CREAM_SHADE = "#F5E2BC"
SKY, SKY_SHADE, SKY_LIGHT = "#5BC0F0", "#3A9BD6", "#A8E0FA"
GRASS, GRASS_SHADE, GRASS_LIGHT = "#7BCB4E", "#5AA838", "#B5E59A"
SUN, SUN_SHADE, SUN_LIGHT = "#FFD23F", "#F0AE1E", "#FFE98F"
CORAL, CORAL_SHADE, CORAL_LIGHT = "#FF6B6B", "#E04B55", "#FFA3A3"
ORANGE, ORANGE_LIGHT = "#FFA94D", "#FFCD94"
LAVENDER, LAVENDER_SHADE, LAVENDER_LIGHT = "#B59CF0", "#8F75D6", "#D8CBFA"
PINK, PINK_LIGHT = "#FF9BC8", "#FFC8E0"
WHITE = "#FFFFFF"

WINDOW_LAYER = 8  # the gallery's little world, drawn only by the window camera


# ---- object helpers ----------------------------------------------------------------------

def box(x, y, w, h, pivot=(0.5, 0.5)):
    """A rect placed by its top-left corner (x, y down) inside the parent's top-left corner."""
    px, py = pivot
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [px, py],
            "anchoredPosition": [x + px * w, -(y + (1 - py) * h)], "sizeDelta": [w, h]}


def stretch():
    return {"stretch": True}


def obj(name, rect=None, components=(), children=(), transform=None, active=True, layer=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if rect is not None:
        o["rect"] = rect
    if transform is not None:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(sprite=None, color=None, raycast=False, **fields):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(fields)
    return c


def text(value, size=28, color=INK, align="UpperLeft", bold=False, **fields):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    c.update(fields)
    return c


def label(name, x, y, w, h, value, **kw):
    return obj(name, box(x, y, w, h), [text(value, **kw)])


def button(name, x, y, w, h, sprite, calls, caption=None, caption_size=40, children=()):
    """A button with the press animation (Scale transition) calling `calls` on click."""
    kids = []
    if caption:
        # The pill pictures leave their label area a little above the middle (the lip below).
        kids.append(obj("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, h * 0.05], "sizeDelta": [0, 0]},
                        [text(caption, caption_size, WHITE, "MiddleCenter", bold=True,
                              outlineWidth=3, outlineColor=INK, wrap=False)]))
    kids.extend(children)
    return obj(name, box(x, y, w, h),
               [image(sprite, raycast=True),
                {"type": "Button", "transition": "Scale", "pressedScale": 0.9, "onClick": calls}],
               kids)


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def effect(name):
    return [call("Sounds", "PlayEffect", name)]


def card(name, x, y, w, h, title, children, tint=None):
    """A white 9-sliced card with its title in the top-left corner."""
    return obj(name, box(x, y, w, h),
               [image("picture/gallery/card", tint, imageType="Sliced")],
               [label("Title", 30, 18, w - 60, 48, title, size=36, bold=True)] + list(children))


def caption(name, x, y, w, value, align="UpperCenter", size=24, h=32):
    return label(name, x, y, w, h, value, size=size, color=INK_LIGHT, align=align)


def audio(name, clip, volume=0.9, loop=False):
    return obj(name, components=[{"type": "AudioSource", "clip": clip, "volume": volume, "loop": loop,
                                  "playOnAwake": False}])


def canvas(children, sorting=0):
    return obj("Canvas", stretch(),
               [{"type": "Canvas", "sortingOrder": sorting},
                {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
               children)


def sounds():
    """The effect board: one AudioSource per effect, played by name."""
    effects = [("ButtonClick", 0.9), ("Correct", 0.9), ("Coins", 0.9), ("Star", 0.9), ("PopUpShow", 0.8),
               ("PopUpHide", 0.8), ("win", 0.8), ("poppingBubble", 0.9)]
    return obj("Sounds", components=[{"type": "Gallery.EffectBoard"}],
               children=[audio(n, "sounds/sfx/" + n, v) for n, v in effects] +
                        [audio("Music", "sounds/music/kids", 0.6, loop=True)])


def music_toggle(name, x, y, size, music_path):
    """A Toggle over two badges: the "off" picture below, the "on" one shown while on."""
    return obj(name, box(x, y, size, size),
               [image("picture/common/button_music_off", raycast=True),
                {"type": "Toggle", "transition": "Scale", "isOn": False, "graphic": "./On",
                 "onValueChanged": [call(".", "Apply"), call("Sounds", "PlayEffect", "ButtonClick")]},
                {"type": "Gallery.MusicSwitch", "music": music_path}],
               [obj("On", stretch(), [image("picture/common/button_music_on")])])


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- animation files ---------------------------------------------------------------------

def write_animations():
    write("anim/gallery/MascotIdle.anim.json", {
        "length": 2.4, "loop": True,
        "curves": [
            {"path": "", "property": "anchoredPosition.y", "interpolation": "smooth",
             "keys": [[0, 0], [0.6, 6], [1.2, 0], [1.8, -6], [2.4, 0]]},
            {"path": "", "property": "scale", "interpolation": "smooth",
             "keys": [[0, [1, 1, 1]], [1.2, [1.03, 0.97, 1]], [2.4, [1, 1, 1]]]},
            {"path": "", "property": "rotation", "keys": [[0, 0]]},
        ]})
    write("anim/gallery/MascotJump.anim.json", {
        "length": 1.0, "loop": False,
        "curves": [
            {"path": "", "property": "anchoredPosition.y", "interpolation": "smooth",
             "keys": [[0, 0], [0.12, -8], [0.45, 70], [0.8, 0], [0.9, -6], [1.0, 0]]},
            {"path": "", "property": "scale", "interpolation": "smooth",
             "keys": [[0, [1, 1, 1]], [0.12, [1.15, 0.82, 1]], [0.3, [0.9, 1.12, 1]], [0.8, [1, 1, 1]],
                      [0.88, [1.12, 0.86, 1]], [1.0, [1, 1, 1]]]},
            {"path": "", "property": "rotation", "interpolation": "smooth",
             "keys": [[0, 0], [0.15, 0], [0.75, 360], [1.0, 360]]},
        ],
        "events": [{"time": 0.12, "method": "PlayEffect", "arg": "Star"}]})
    write("anim/gallery/Mascot.controller.json", {
        "parameters": [{"name": "tJump", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "anim/gallery/MascotIdle"},
                   {"name": "Jump", "clip": "anim/gallery/MascotJump"}],
        "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "tJump"}]},
                        {"from": "Jump", "to": "Idle", "exitTime": 1}]})
    # The fill bars run on an animator: one looping clip writes four images' fill amounts.
    write("anim/gallery/Bars.controller.json", {
        "parameters": [], "defaultState": "Fill",
        "states": [{"name": "Fill", "clip": {
            "length": 4, "loop": True,
            "curves": [
                {"path": p, "component": "Image", "field": "fillAmount", "interpolation": "smooth",
                 "keys": [[0, 0], [1.6 + d, 1], [2.0 + d, 1], [3.6, 0], [4, 0]]}
                for p, d in (("Horizontal/Left/Fill", 0), ("Horizontal/Right/Fill", 0.2),
                             ("Vertical/Bottom/Fill", 0.1), ("Vertical/Top/Fill", 0.3))]}}],
        "transitions": []})
    write("anim/gallery/CloudDrift.controller.json", {
        "parameters": [], "defaultState": "Drift",
        "states": [{"name": "Drift", "clip": {
            "length": 16, "loop": True,
            "curves": [{"path": "", "property": "position.x", "keys": [[0, -3.2], [16, 3.2]]}]}}],
        "transitions": []})


# ---- the gallery -------------------------------------------------------------------------

ORIGINS = ["Bottom", "Right", "Top", "Left"]
DIAL_COLOURS = [CORAL, SUN, GRASS, SKY]
ROW_H = 304  # card height


def centred(w, h, x=0, y=0):
    """A rect centred in its parent (what an animator moving anchoredPosition expects)."""
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def note(name, x, y, w, value, h=30):
    return caption(name, x, y, w, value, size=22, h=h)


def images_card(x, y):
    w = 600
    top, s = 76, 120
    cols = [16, 152, 328, 464]  # simple 120, sliced 160, preserve 120, raw 120
    items = [
        obj("Simple", box(cols[0], top, s, s), [image("picture/shell/launcher_piano")]),
        obj("Sliced", box(cols[1], top, 160, s), [image("picture/gallery/card", SUN_LIGHT, imageType="Sliced")],
            [label("Note", 0, -6, 160, s, "stretched,\ncorners kept", size=22, color=INK, align="MiddleCenter")]),
        obj("PreserveBox", box(cols[2], top, s, s),
            [image("picture/gallery/card", CREAM_SHADE, imageType="Sliced")],
            [obj("Preserve", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                              "anchoredPosition": [0, 4], "sizeDelta": [-16, -16]},
                 [image("picture/shell/title_wordmark", preserveAspect=True)])]),
        obj("Doodle", box(cols[3], top, s, s),
            [{"type": "RawImage"}, {"type": "Gallery.DoodlePad", "textureWidth": 240, "textureHeight": 240,
                                    "brushPixels": 14}],
            [obj("Frame", stretch(), [image("picture/gallery/window_frame", imageType="Sliced", fillCenter=False)])]),
        note("SimpleLabel", cols[0] - 10, 204, s + 20, "Simple"),
        note("SlicedLabel", cols[1], 204, 160, "Sliced"),
        note("PreserveLabel", cols[2] - 20, 204, s + 40, "Preserve\naspect", h=56),
        note("DoodleLabel", cols[3] - 20, 204, s + 40, "RawImage"),
        obj("ClearDoodle", box(cols[3] + 10, 238, 100, 40),
            [image("picture/shell/button_pill_blue", raycast=True),
             {"type": "Button", "transition": "Scale",
              "onClick": [call("../Doodle", "Clear"), call("Sounds", "PlayEffect", "PopUpHide")]}],
            [obj("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, 2], "sizeDelta": [0, 0]},
                 [text("clear pad", 20, WHITE, "MiddleCenter", bold=True, outlineWidth=2, outlineColor=INK,
                       wrap=False)])]),
    ]
    return card("Images", x, y, w, ROW_H, "Images", items)


def dial(name, x, y, size, colour, origin, clockwise, delay):
    return obj(name, box(x, y, size, size), [image("picture/gallery/disc", CREAM_SHADE)],
               [obj("Fill", stretch(),
                    [image("picture/gallery/disc", colour, imageType="Filled", fillMethod="Radial360",
                           fillOrigin=origin, fillClockwise=clockwise, fillAmount=0.5),
                     {"type": "Gallery.LoopTween", "component": "Image", "field": "fillAmount", "from": 0, "to": 1,
                      "duration": 1.4, "hold": 0.5, "delay": delay, "ease": "InOutSine"}])])


def bar(name, x, y, w, h, sprite, colour, method, origin):
    return obj(name, box(x, y, w, h), [image(sprite, CREAM_SHADE)],
               [obj("Fill", stretch(), [image(sprite, colour, imageType="Filled", fillMethod=method,
                                              fillOrigin=origin, fillAmount=0.5)])])


def filled_card(x, y):
    w = 760
    size, pitch, left = 80, 94, 104
    kids = [note("Driver", 290, 30, 440, "dials: tweens \u00b7 bars: an animator", h=30)]
    kids[0]["components"][0]["alignment"] = "UpperRight"
    for i, o in enumerate(ORIGINS):
        kids.append(note("Origin" + o, left + i * pitch - 10, 68, size + 20, o.lower()))
    for row, (cw, tag) in enumerate(((True, "CW"), (False, "CCW"))):
        top = 98 + row * 94
        kids.append(label("Row" + tag, 22, top + 22, 80, 40, tag, size=26, color=INK_LIGHT, bold=True))
        for i, o in enumerate(ORIGINS):
            kids.append(dial("Dial%s%s" % (tag, o), left + i * pitch, top, size, DIAL_COLOURS[i], i, cw,
                             0.15 * i + 0.6 * row))
    # Bars, driven by an animator clip rather than tweens.
    kids.append(obj("Bars", box(490, 68, 250, 200),
                    [{"type": "Animator", "controller": "anim/gallery/Bars"}],
                    [obj("Horizontal", box(0, 0, 160, 200), children=[
                        note("Caption", 0, 0, 160, "horizontal"),
                        bar("Left", 4, 38, 152, 34, "picture/gallery/bar", GRASS, "Horizontal", 0),
                        bar("Right", 4, 86, 152, 34, "picture/gallery/bar", LAVENDER, "Horizontal", 1),
                        note("Origins", 0, 126, 160, "from the left,\nfrom the right", h=56)]),
                     obj("Vertical", box(160, 0, 90, 200), children=[
                         note("Caption", -10, 0, 110, "vertical"),
                         bar("Bottom", 8, 34, 34, 160, "picture/gallery/tube", SKY, "Vertical", 0),
                         bar("Top", 52, 34, 34, 160, "picture/gallery/tube", PINK, "Vertical", 1)])]))
    return card("Filled", x, y, w, ROW_H, "Filled images", kids)


def text_card(x, y):
    w = 440
    kids = [
        note("Fonts", 150, 30, 260, "Andika + CJK fallback", h=30),
        label("Latin", 30, 72, w - 60, 64, "Twinkle, twinkle, little star, how I wonder what you are!", size=26),
        label("Chinese", 28, 138, 210, 76, "\u5c0f\u661f\u661f", size=60, bold=True, color=CORAL_SHADE),
        obj("OutlinePill", box(252, 146, 160, 58), [image("picture/gallery/tab", SKY, imageType="Sliced")],
            [obj("Label", centred(160, 58, 0, 2), [text("Outline", 30, WHITE, "MiddleCenter", bold=True,
                                                       outlineWidth=3, outlineColor=INK, wrap=False)])]),
        label("Mixed", 30, 220, w - 60, 50, "\u8bfb\u53d6pushMsg\u5931\u8d25", size=34),
    ]
    kids[0]["components"][0]["alignment"] = "UpperRight"
    return card("Text", x, y, w, ROW_H, "Text", kids)


def buttons_card(x, y):
    w = 540
    pw, ph = 172, 64
    pills = [("Click", "ButtonClick", "picture/shell/button_pill_blue"),
             ("Correct", "Correct", "picture/shell/button_pill_green"),
             ("Coins", "Coins", "picture/shell/button_pill_green"),
             ("Star", "Star", "picture/shell/button_pill_blue")]
    kids = []
    for i, (cap, fx, sprite) in enumerate(pills):
        col, row = i % 2, i // 2
        kids.append(button("Play" + fx, 24 + col * (pw + 18), 80 + row * (ph + 20), pw, ph, sprite, effect(fx),
                           cap, 30))
    kids.append(note("PillsNote", 24, 242, 2 * pw + 18, "Scale press \u00b7 AudioSources"))
    # Press-and-hold through an EventTrigger: down squashes, up springs back.
    kids.append(obj("HoldPad", box(w - 24 - 120, 74, 120, 120),
                    [image("picture/common/star_lit", raycast=True),
                     {"type": "EventTrigger",
                      "pointerDown": [call(".", "Press"), call("Sounds", "PlayEffect", "PopUpShow")],
                      "pointerUp": [call(".", "Release"), call("Sounds", "PlayEffect", "PopUpHide")]},
                     {"type": "Gallery.Squash", "label": "../HoldLabel"}]))
    kids.append(label("HoldLabel", w - 24 - 140, 198, 160, 36, "Hold me", size=26, bold=True, align="UpperCenter"))
    kids.append(note("HoldNote", w - 24 - 140, 242, 160, "EventTrigger"))
    return card("Buttons", x, y, w, ROW_H, "Buttons & sounds", kids)


def music_card(x, y):
    w = 380
    kids = [
        music_toggle("MusicToggle", 24, 74, 112, "Sounds/Music"),
        label("MusicLabel", 152, 80, 210, 40, "Music", size=32, bold=True),
        label("MusicNote", 152, 122, 210, 64, "a Toggle over\nsounds/music/kids", size=22, color=INK_LIGHT),
        note("VolumeLabel", 24, 198, w - 48, "volume: immediate-mode GUI"),
        obj("VolumeArea", box(24, 232, w - 48, 38),
            [{"type": "Gallery.VolumeSlider", "target": "Sounds/Music", "value": 0.6,
              "thumbPicture": "picture/gallery/disc"}]),
    ]
    return card("MusicCard", x, y, w, ROW_H, "Toggle & GUI", kids)


def fade_card(x, y):
    w = 400
    inner = [obj("Cake", box(0, 0, 100, 100), [image("picture/shell/launcher_cake")]),
             obj("Drum", box(108, 0, 100, 100), [image("picture/shell/launcher_drum")]),
             button("TapMe", 222, 18, 130, 64, "picture/shell/button_pill_coral", effect("Coins"), "Tap", 30)]
    kids = [
        obj("Group", box(24, 72, 352, 100), [{"type": "CanvasGroup"}], inner),
        obj("FadeButton", box(24, 194, 180, 64),
            [image("picture/shell/button_pill_blue", raycast=True),
             {"type": "Button", "transition": "Scale",
              "onClick": [call("..", "Switch"), call("Sounds", "PlayEffect", "ButtonClick")]}],
            [obj("Label", centred(180, 64, 0, 3),
                 [text("Fade out", 28, WHITE, "MiddleCenter", bold=True, outlineWidth=3, outlineColor=INK,
                       wrap=False)])]),
        label("FadeNote", 220, 192, 160, 70, "alpha + input\nof a subtree", size=22, color=INK_LIGHT),
    ]
    c = card("FadeCard", x, y, w, ROW_H, "CanvasGroup", kids)
    c["components"].append({"type": "Gallery.FadeSwitch", "group": "./Group", "label": "./FadeButton/Label"})
    return c


def grid_card(x, y):
    w = 460
    colours = [CORAL, ORANGE, SUN, GRASS, SKY, LAVENDER, PINK]
    cells = [obj("Cell%d" % (i + 1), box(0, 0, 54, 54), [image("picture/gallery/disc", colours[i % len(colours)])],
                 [obj("Number", centred(54, 54, 0, 1), [text(str(i + 1), 24, INK, "MiddleCenter", bold=True,
                                                              wrap=False)])])
             for i in range(18)]
    kids = [obj("Grid", box(24, 72, 412, 180),
                [{"type": "GridLayoutGroup", "cellSize": [54, 54], "spacing": [16, 9],
                  "constraint": "FixedColumnCount", "constraintCount": 6, "childAlignment": "UpperCenter"}],
                cells),
            note("GridNote", 24, 248, 412, "GridLayoutGroup \u00b7 6 columns")]
    return card("GridCard", x, y, w, ROW_H, "Grid layout", kids)


def scroll_card(x, y):
    w = 420
    launchers = ["car_wash", "kids_menu", "colouring", "drawing_pad", "piano", "drum", "xylophone",
                 "puzzle_blocks", "puzzle_classic", "cake", "cartoon"]
    items = [obj(n, box(0, 0, 140, 140),
                 [image("picture/shell/launcher_" + n, raycast=True),
                  {"type": "Button", "transition": "Scale", "onClick": effect("poppingBubble")}])
             for n in launchers]
    content = obj("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                              "anchoredPosition": [0, 0], "sizeDelta": [100, 0]},
                  [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleLeft",
                    "padding": {"left": 12, "right": 12, "top": 0, "bottom": 0}},
                   {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                  items)
    kids = [obj("View", box(20, 72, 380, 164),
                [image("picture/gallery/card", SKY_LIGHT, imageType="Sliced", raycast=True),
                 {"type": "RectMask2D"},
                 {"type": "ScrollRect", "content": "./Content", "horizontal": True, "vertical": False,
                  "movementType": "Elastic"}],
                [content,
                 obj("Frame", stretch(), [image("picture/gallery/window_frame", imageType="Sliced", fillCenter=False)])]),
            note("ScrollNote", 20, 244, 380, "ScrollRect + RectMask2D: drag it")]
    return card("ScrollCard", x, y, w, ROW_H, "Scroll view", kids)


def tween_card(x, y):
    w = 340
    kids = [obj("Star", box(36, 100, 96, 96),
                [image("picture/common/star_lit"),
                 {"type": "Gallery.TweenShowcase", "travel": [170, 0], "stepSeconds": 0.8,
                  "caption": "../Step"}]),
            label("Step", 20, 236, w - 40, 40, "", size=26, color=INK_LIGHT, align="UpperCenter", bold=True)]
    return card("TweenCard", x, y, w, ROW_H, "Tweens", kids)


def animator_card(x, y):
    w = 300
    kids = [obj("MascotHolder", box(50, 66, 200, 150), children=[
                obj("Mascot", centred(150, 150),
                    [image("picture/shell/mascot"),
                     {"type": "Animator", "controller": "anim/gallery/Mascot"},
                     {"type": "Gallery.AnimatorTrigger"},
                     {"type": "Gallery.EffectBoard"}],
                    [audio("Star", "sounds/sfx/Star", 0.7)])]),
            button("JumpButton", 60, 222, 180, 60, "picture/shell/button_pill_green",
                   [call("MascotHolder/Mascot", "Fire", "tJump"), call("Sounds", "PlayEffect", "ButtonClick")],
                   "Jump!", 30)]
    return card("AnimatorCard", x, y, w, ROW_H, "Animator", kids)


def world_card(x, y):
    """The card is open in the middle (no centre piece), and a white band under the title closes
    it above the window: the window camera's picture shows through exactly the window."""
    w = 720
    wx, wy, ww, wh = 48, 70, w - 96, ROW_H - 70 - 60
    kids = [obj("TopBand", box(wx, 46, ww, wy - 46), [image(color=WHITE)]),
            obj("Window", box(wx, wy, ww, wh), children=[
                obj("Frame", stretch(), [image("picture/gallery/window_frame", imageType="Sliced",
                                               fillCenter=False)])]),
            button("ConfettiButton", wx + ww - 172, wy + 14, 158, 60, "picture/shell/button_pill_coral",
                   [call("WindowWorld/Confetti", "Play"), call("Sounds", "PlayEffect", "win")], "Confetti!", 28),
            obj("WorldNote", box(wx + 18, wy + wh - 44, 460, 36),
                [text("a camera behind the canvas: sprites and particles", 22, WHITE, "MiddleLeft", bold=True,
                      outlineWidth=2.5, outlineColor=INK, wrap=False)])]
    c = card("WorldCard", x, y, w, ROW_H, "World & particles", kids)
    c["components"][0]["fillCenter"] = False
    c["children"].insert(0, c["children"].pop(1))  # the band goes behind the title
    return c


def window_world():
    """The little world the window camera shows, far from the main camera's view."""
    sparkle = {"type": "ParticleSystem", "duration": 2, "looping": True, "startLifetime": [0.8, 1.6],
               "startSpeed": [0.05, 0.3], "startSize": [0.22, 0.42], "startColor": [SUN, SUN_LIGHT],
               "startRotation": [0, 90], "angularVelocity": [-90, 90], "sprite": "picture/gallery/sparkle",
               "maxParticles": 120, "emission": {"rateOverTime": 14},
               "shape": {"shapeType": "Box", "boxSize": [6.0, 1.4], "randomDirection": 1},
               "sizeOverLifetime": {"enabled": True, "size": [[0, 0], [0.3, 1], [1, 0]]},
               "colorOverLifetime": {"enabled": True, "color": [{"time": 0, "color": [1, 1, 1, 0]},
                                                                {"time": 0.2, "color": [1, 1, 1, 1]},
                                                                {"time": 1, "color": [1, 1, 1, 0]}]},
               "sortingOrder": 5}

    def confetti(lo, hi, angle):
        return {"type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": False,
                "startLifetime": [1.6, 2.6], "startSpeed": [2.4, 3.8], "startSize": [0.07, 0.13],
                "startRotation": [0, 360], "angularVelocity": [-540, 540], "startColor": [lo, hi],
                "gravityModifier": 0.35, "drag": 0.7, "maxParticles": 200,
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 60}]},
                "shape": {"shapeType": "Cone", "radius": 0.3, "angle": 30, "rotation": angle},
                "colorOverLifetime": {"enabled": True, "color": [{"time": 0, "color": [1, 1, 1, 1]},
                                                                 {"time": 0.8, "color": [1, 1, 1, 1]},
                                                                 {"time": 1, "color": [1, 1, 1, 0]}]},
                "sprite": "picture/gallery/confetti", "sortingOrder": 10}

    def child(name, x, y, components=(), children=(), z=0.0, scale=1.0):
        return obj(name, transform={"position": [x, y, z], "scale": [scale, scale, 1]}, layer=WINDOW_LAYER,
                   components=components, children=children)

    return obj("WindowWorld", transform={"position": [100, 0, 0]}, layer=WINDOW_LAYER, children=[
        child("Backdrop", 0, -0.35, [{"type": "SpriteRenderer", "sprite": "picture/shell/background_home",
                                      "sortingOrder": -10}], z=5, scale=0.34),
        child("CloudLane", 0, 0.5, children=[
            child("Cloud", 0, 0, [{"type": "SpriteRenderer", "sprite": "picture/shell/cloud", "sortingOrder": -5},
                                  {"type": "Animator", "controller": "anim/gallery/CloudDrift"}], scale=0.4)]),
        child("Mascot", 1.3, -0.32, [{"type": "SpriteRenderer", "sprite": "picture/shell/mascot"}], scale=0.22),
        child("Sparkle", 0, 0.1, [sparkle]),
        child("Confetti", -1.6, -0.9, [confetti(CORAL, SUN, -12)], children=[
            child("More", 0, 0, [confetti(SKY, GRASS, 0)]),
            child("EvenMore", 0, 0, [confetti(LAVENDER, PINK, 12)])]),
    ])


def gallery_scene():
    top, gap = 108, 20
    rows = [top, top + ROW_H + gap, top + 2 * (ROW_H + gap)]

    def across(y, widths, makers):
        out, x = [], 40
        for wdt, make in zip(widths, makers):
            out.append(make(x, y))
            x += wdt + gap
        return out

    cards = (across(rows[0], [600, 760, 440], [images_card, filled_card, text_card]) +
             across(rows[1], [540, 380, 400, 460], [buttons_card, music_card, fade_card, grid_card]) +
             across(rows[2], [420, 340, 300, 720], [scroll_card, tween_card, animator_card, world_card]))
    header = [
        label("Title", 48, 18, 900, 80, "Bramblet engine gallery", size=60, bold=True),
        obj("Stats", box(940, 38, 560, 40), [text("", 24, INK_LIGHT, "MiddleRight"), {"type": "Gallery.FrameStats"}]),
        button("ToToys", 1560, 16, 320, 80, "picture/shell/button_pill_green",
               [call("Sounds", "PlayEffect", "ButtonClick"), call("Scenes", "Load", "Toys")], "Physics toys", 36),
    ]
    objects = [
        obj("Main Camera", tag="MainCamera", transform={"position": [0, 0, -10]},
            components=[{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": CREAM,
                         "cullingMask": -1 & ~(1 << WINDOW_LAYER)}]),
        obj("Window Camera", transform={"position": [100, 0, -10]},
            components=[{"type": "Camera", "orthographicSize": 0.87, "backgroundColor": SKY_LIGHT, "depth": 1,
                         "cullingMask": 1 << WINDOW_LAYER},
                        {"type": "Gallery.CameraWindow", "window": "Canvas/Page/WorldCard/Window"}]),
        window_world(),
        sounds(),
        obj("Scenes", components=[{"type": "Gallery.SceneSwitch"}]),
        canvas([obj("Page", centred(1920, 1080), [{"type": "Gallery.FitPage"}], header + cards)]),
    ]
    fix_paths(objects)
    write("scenes/Gallery.json", {"version": 1, "kind": "scene", "objects": objects})


def fix_paths(objects):
    """Calls written with a root name ("Sounds", "WindowWorld/...", "MascotHolder/...") stay as
    they are when the root exists; calls into the canvas get the canvas path."""
    roots = {o["name"] for o in objects}
    index = {}

    def walk(o, path):
        index.setdefault(o["name"], path)
        for ch in o.get("children", []):
            walk(ch, path + "/" + ch["name"])

    for o in objects:
        walk(o, o["name"])

    def fix(o):
        for c in o.get("components", []):
            for key, value in c.items():
                if isinstance(value, list) and value and isinstance(value[0], dict) and "method" in value[0]:
                    for bound in value:
                        t = bound["target"]
                        if t.startswith(".") or t.split("/")[0] in roots:
                            continue
                        head, _, rest = t.partition("/")
                        bound["target"] = index[head] + ("/" + rest if rest else "")
        for ch in o.get("children", []):
            fix(ch)

    for o in objects:
        fix(o)


# ---- the physics toys --------------------------------------------------------------------

LINKS = 9
LINK_PITCH = 0.6  # world units between a link's two hinges
CHAIN_TOP = (-5.2, 4.45)
SWING_TOP = (0.4, 4.45)
SWING_LENGTH = 3.1
LINK_COLOURS = [CORAL, SUN, GRASS, SKY, LAVENDER, PINK, ORANGE, SUN, CORAL]


def plate(name, x, y):
    return obj(name, transform={"position": [x, y, 0]},
               components=[{"type": "SpriteRenderer", "sprite": "picture/gallery/anchor_plate", "sortingOrder": 4},
                           {"type": "Rigidbody2D", "bodyType": "Static"},
                           {"type": "BoxCollider2D", "size": [1.12, 0.46], "offset": [0, 0.03]}])


def chain():
    x, y = CHAIN_TOP
    links = []
    for i in range(LINKS):
        top = y - 0.03 - i * LINK_PITCH  # the plate's bolt is 0.03 below its centre
        previous = "ChainAnchor" if i == 0 else "Chain/Link%d" % i
        limit = 60 if i == 0 else 32
        links.append(obj("Link%d" % (i + 1), transform={"position": [x, top - LINK_PITCH / 2, 0]},
                         components=[{"type": "SpriteRenderer", "sprite": "picture/gallery/chain_link",
                                      "color": LINK_COLOURS[i], "sortingOrder": 2},
                                     {"type": "Rigidbody2D", "mass": 0.4, "angularDrag": 0.8, "linearDrag": 0.3},
                                     {"type": "BoxCollider2D", "size": [0.38, 0.72], "friction": 0.3},
                                     {"type": "HingeJoint2D", "connectedBody": previous,
                                      "anchor": [0, LINK_PITCH / 2], "useLimits": True,
                                      "limits": {"min": -limit, "max": limit}}]))
    return obj("Chain", transform={"position": [0, 0, 0]}, children=links)


def swing():
    ax, ay = SWING_TOP
    angle = math.radians(38)
    bx, by = ax + SWING_LENGTH * math.sin(angle), ay - 0.03 - SWING_LENGTH * math.cos(angle)
    return [
        plate("SwingAnchor", ax, ay),
        obj("SwingBall", transform={"position": [round(bx, 3), round(by, 3), 0]},
            components=[{"type": "SpriteRenderer", "sprite": "picture/gallery/ball", "sortingOrder": 3},
                        {"type": "Rigidbody2D", "mass": 1.2, "angularDrag": 0.3},
                        {"type": "CircleCollider2D", "radius": 0.46, "bounciness": 0.2},
                        {"type": "DistanceJoint2D", "connectedBody": "SwingAnchor", "connectedAnchor": [0, -0.03]},
                        {"type": "Gallery.DragBody"}]),
        obj("SwingRope", transform={"position": [ax, ay, 0], "scale": [0.8, 1, 1]},
            components=[{"type": "SpriteRenderer", "sprite": "picture/gallery/rope", "sortingOrder": 1},
                        {"type": "Gallery.RopeLine", "from": "SwingAnchor", "fromOffset": [0, -0.03],
                         "to": "SwingBall"}]),
    ]


STICKER_AT = (-2.9, 0.7)


def world_canvas(name, x, y, w, h, order, children):
    """A canvas laid out in world units, sorted with the sprites (sorting layer, order, z)."""
    return obj(name, {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                      "anchoredPosition": [x, y], "sizeDelta": [w, h]},
               [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": order}], children)


def sticker():
    """A card on a world-space canvas (order 5), a sun sticker sprite with a drop shadow (order 7)
    dragged through the camera's Physics2DRaycaster, and a ribbon on a second world-space canvas
    (order 9) that the sticker slides under."""
    x, y = STICKER_AT
    return [
        world_canvas("StickerCard", x, y, 2.6, 1.7, 5, [
            obj("Card", stretch(), [image("picture/gallery/postcard")])]),
        obj("StickerSun", transform={"position": [x - 0.6, y + 0.15, 0]},
            components=[{"type": "SpriteRenderer", "sprite": "picture/gallery/sticker_sun", "sortingOrder": 7,
                         "dropShadow": True, "shadowColor": [0.23, 0.16, 0.29, 0.35], "shadowOffset": [0.06, -0.1]},
                        {"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True},
                        {"type": "Gallery.DragSticker", "dropSound": "sounds/sfx/poppingBubble"}]),
        world_canvas("StickerRibbon", x, y - 0.62, 2.9, 0.42, 9, [
            obj("Ribbon", stretch(), [image("picture/gallery/bar", CORAL)])]),
    ]


def toys_scene():
    panel_w = 540
    # Anchored to the right edge, so that on any screen shape the toys have the rest.
    panel = obj("Panel", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                          "anchoredPosition": [-40, 0], "sizeDelta": [panel_w, 1008]},
                [image("picture/gallery/card", raycast=True, imageType="Sliced")], [
        label("Title", 36, 24, panel_w - 72, 60, "Remote files", size=44, bold=True),
        label("Status", 36, 84, panel_w - 72, 64, "", size=22, color=INK_LIGHT),
        obj("PictureBox", box(60, 150, 420, 262), [image("picture/gallery/card", CREAM_SHADE, imageType="Sliced")], [
            obj("Picture", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                            "anchoredPosition": [0, 4], "sizeDelta": [384, 230]},
                [{"type": "RawImage", "raycastTarget": False}])]),
        label("Message", 36, 428, panel_w - 72, 150, "\u2026", size=34, color=INK_LIGHT),
        button("FetchAgain", 36, 590, 300, 84, "picture/shell/button_pill_blue",
               [call("Canvas/Panel", "Fetch"), call("Sounds", "PlayEffect", "ButtonClick")], "Fetch again", 34),
        label("SoundsTitle", 36, 700, panel_w - 72, 56, "Sounds", size=40, bold=True),
        button("PlayCorrect", 36, 764, 214, 80, "picture/shell/button_pill_green", effect("Correct"), "Correct", 32),
        button("PlayWin", 266, 764, 214, 80, "picture/shell/button_pill_coral", effect("win"), "Win", 32),
        music_toggle("MusicToggle", 36, 862, 120, "Sounds/Music"),
        label("MusicLabel", 170, 884, 160, 80, "Music", size=32, bold=True),
        button("BackToGallery", 300, 876, 204, 80, "picture/shell/button_pill_blue",
               [call("Sounds", "PlayEffect", "ButtonClick"), call("Scenes", "Load", "Gallery")], "Gallery", 32),
    ])
    panel["components"].append({"type": "Gallery.RemotePanel", "message": "./Message",
                                "picture": "./PictureBox/Picture", "status": "./Status"})
    hint = obj("Hint", {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [48, 34],
                        "sizeDelta": [1200, 60]},
               [text("Drag the block, the ball or the sun \u00b7 knock the chain \u00b7 fling them!", 40, WHITE, "LowerLeft",
                     bold=True, outlineWidth=4, outlineColor=INK, wrap=False)])
    ground_y = -4.05
    objects = [
        obj("Main Camera", tag="MainCamera", transform={"position": [0, 0, -10]},
            components=[{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#C4ECFB"},
                        {"type": "Physics2DRaycaster"}]),
        obj("Backdrop", transform={"position": [0, 0, 10], "scale": [1.1, 1.1, 1]},
            components=[{"type": "SpriteRenderer", "sprite": "picture/shell/background_home", "sortingOrder": -100}]),
        obj("Ground", transform={"position": [0, ground_y - 1, 0]},
            components=[{"type": "BoxCollider2D", "size": [60, 2], "friction": 0.7}]),
        obj("LeftWall", transform={"position": [-10.1, 0, 0]}, components=[{"type": "BoxCollider2D", "size": [1, 40]}]),
        obj("RightWall", transform={"position": [10.1, 0, 0]}, components=[{"type": "BoxCollider2D", "size": [1, 40]}]),
        obj("Ceiling", transform={"position": [0, 5.9, 0]}, components=[{"type": "BoxCollider2D", "size": [60, 1]}]),
        obj("PlayArea", components=[{"type": "Gallery.PlayArea", "leftWall": "LeftWall", "rightWall": "RightWall",
                                     "ceiling": "Ceiling", "panel": "Canvas/Panel", "thickness": 1}]),
        plate("ChainAnchor", *CHAIN_TOP),
        chain(),
        *swing(),
        obj("ToyBlock", transform={"position": [-1.6, ground_y + 0.53, 0]},
            components=[{"type": "SpriteRenderer", "sprite": "picture/gallery/block", "sortingOrder": 6},
                        {"type": "Rigidbody2D", "mass": 1.5, "angularDrag": 0.4},
                        {"type": "BoxCollider2D", "size": [1.04, 1.04], "friction": 0.6, "bounciness": 0.1},
                        {"type": "Gallery.DragBody"}]),
        *sticker(),
        sounds(),
        obj("Scenes", components=[{"type": "Gallery.SceneSwitch"}]),
        canvas([hint, panel]),
    ]
    write("scenes/Toys.json", {"version": 1, "kind": "scene", "objects": objects})


if __name__ == "__main__":
    write_animations()
    gallery_scene()
    toys_scene()
