#!/usr/bin/env python3
"""Writes the garage scene "SelectCar", its 22 vehicle pictures (prefabs/garage/ItemNN), the
congratulation pop-up, the home hub's daily reward pop-up
(prefabs/PopUpDailyReward) and the animation controllers of the help hand and the reward
pop-up under anim/garage/ (generated: do not edit the outputs).

  python3 tools/garage_scenes/build.py

World units: the camera shows 10.8 units of height (1 unit = 100 px of the 1920 x 1080
reference); world-space canvases are laid out in pixels under a scale of 0.01.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "common"))

import scene_tree  # noqa: E402
from scene_tree import obj  # noqa: E402
PIC = "picture/garage/"
VEHICLES = 22
ITEM_DISTANCE = 20  # world units between neighbouring panels: off screen even at 20:9
INK = "#3B2A4A"


def write(rel, data):
    scene_tree.write(ROOT, rel, data)


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5), scale=None, stretch=False):
    if stretch:
        return {"stretch": True}
    d = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if scale:
        d["scale"] = list(scale)
    return d


def image(sprite, raycast=False, color=None, preserve=True, enabled=True):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite if sprite.startswith("picture/") else PIC + sprite
    if not raycast:
        c["raycastTarget"] = False
    if color is not None:
        c["color"] = color
    if preserve and sprite:
        c["preserveAspect"] = True
    if not enabled:
        c["enabled"] = False
    return c


def text(value, size, color=INK, outline=None, align="MiddleCenter"):
    c = {"type": "Text", "text": value, "fontSize": size, "fontStyle": "Bold", "alignment": align, "color": color,
         "raycastTarget": False, "wrap": False}
    if outline:
        c["outlineWidth"] = 6
        c["outlineColor"] = outline
    return c


def button(target, method, arg=None):
    call = {"target": target, "method": method}
    if arg is not None:
        call["arg"] = arg
    return {"type": "Button", "transition": "Scale", "pressedScale": 0.9, "onClick": [call]}


def clip(length, curves, loop=False, events=None):
    c = {"length": length, "loop": loop, "curves": curves}
    if events:
        c["events"] = events
    return c


def curve(path, prop, keys, interp="smooth"):
    return {"path": path, "property": prop, "interpolation": interp, "keys": keys}


def field_curve(path, comp, field, keys, interp="linear"):
    return {"path": path, "component": comp, "field": field, "interpolation": interp, "keys": keys}


# ---------------------------------------------------------------------------------------------

def controllers():
    alpha = lambda keys: field_curve("", "Image", "color.a", keys)
    write("anim/garage/TutorialHand.controller.json", {
        "parameters": [{"name": n, "type": "trigger"} for n in ("moveStart", "move", "moveEnd", "Hide")],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": clip(0.1, [alpha([[0, 0], [0.1, 0]])])},
            # Shows up, then taps twice a second until told otherwise.
            {"name": "Press", "clip": clip(1.0, [alpha([[0, 1], [1.0, 1]]),
                                                 curve("", "scale", [[0, [1, 1, 1]], [0.25, [0.82, 0.82, 1]], [0.5, [1, 1, 1]],
                                                                     [0.75, [0.82, 0.82, 1]], [1.0, [1, 1, 1]]])], True)},
            {"name": "Drag", "clip": clip(0.2, [alpha([[0, 1], [0.2, 1]]), curve("", "scale", [[0, [1, 1, 1]], [0.2, [0.85, 0.85, 1]]])])},
            {"name": "Lift", "clip": clip(0.4, [alpha([[0, 1], [0.4, 0]]), curve("", "scale", [[0, [0.85, 0.85, 1]], [0.4, [1.1, 1.1, 1]]])])},
            {"name": "Away", "clip": clip(0.3, [alpha([[0, 1], [0.3, 0]])])},
        ],
        "transitions": [
            {"from": "*", "to": "Press", "conditions": [{"parameter": "moveStart"}]},
            {"from": "Press", "to": "Drag", "conditions": [{"parameter": "move"}]},
            {"from": "*", "to": "Lift", "conditions": [{"parameter": "moveEnd"}]},
            {"from": "*", "to": "Away", "conditions": [{"parameter": "Hide"}]},
            {"from": "Lift", "to": "Hidden", "exitTime": 1},
            {"from": "Away", "to": "Hidden", "exitTime": 1},
        ]})
    # The reward pop-up opens and closes like every pop-up of the shell, and also on its flag.
    shell = "anim/shell/popups/"
    write("anim/garage/DailyReward.controller.json", {
        "parameters": [{"name": "tOpen", "type": "trigger"}, {"name": "tClose", "type": "trigger"},
                       {"name": "IsOpen", "type": "bool"}],
        "defaultState": "Hidden",
        "states": [{"name": s, "clip": shell + s} for s in ("Hidden", "Open", "Opened", "Close")],
        "transitions": [
            {"from": "Hidden", "to": "Open", "conditions": [{"parameter": "tOpen"}]},
            {"from": "Hidden", "to": "Open", "conditions": [{"parameter": "IsOpen", "equals": True}]},
            {"from": "Open", "to": "Opened", "exitTime": 1},
            {"from": "Opened", "to": "Close", "conditions": [{"parameter": "tClose"}]},
            {"from": "Opened", "to": "Close", "conditions": [{"parameter": "IsOpen", "equals": False}]},
            {"from": "Open", "to": "Close", "conditions": [{"parameter": "tClose"}]},
            {"from": "Close", "to": "Hidden", "exitTime": 1},
        ]})
    write("anim/garage/DayTile.controller.json", {
        "parameters": [{"name": "EnableImage", "type": "trigger"}],
        "defaultState": "Waiting",
        "states": [
            {"name": "Waiting", "clip": clip(0.1, [curve("Image", "scale", [[0, [1, 1, 1]], [0.1, [1, 1, 1]]])])},
            {"name": "Reached", "clip": clip(0.45, [field_curve("Image", "Image", "color.a", [[0, 0.35], [0.2, 1], [0.45, 1]]),
                                                    curve("Image", "scale", [[0, [0.6, 0.6, 1]], [0.25, [1.25, 1.25, 1]], [0.45, [1, 1, 1]]])])},
        ],
        "transitions": [{"from": "Waiting", "to": "Reached", "conditions": [{"parameter": "EnableImage"}]}]})


def item_prefab(k):
    # The thumbnail is drawn at 1080 x 600 px; the carousel shows it at 0.6.
    root = obj("Vehicle", rect(0, 0, 1080, 600), comps=[image(f"picture/carwash/vehicles/v{k:02d}/thumb")])
    return {"version": 1, "kind": "prefab", "root": root}


def panel(k):
    return obj(f"ItemPanel{k}", rect(0, 0, 1200, 800, scale=[0.01, 0.01, 1]),
               comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 2}], children=[
        obj("Podium", rect(0, -250, 760, 150), comps=[image("podium")]),
        obj("Item", rect(0, -20, 1080, 600)),
        obj("Lock", rect(0, 20, 200, 230), comps=[image("lock", enabled=False)]),
        obj("TextBG", rect(0, -330, 420, 120), comps=[image("price_badge", enabled=False)]),
        obj("Text", rect(30, -325, 330, 100), comps=[text("", 60)]),
    ])


def congrats():
    root = obj("PopUpCongrats", rect(stretch=True), active=False, comps=[
        {"type": "Animator", "controller": "anim/shell/popups/PopUp"}, {"type": "Menu"}], children=[
        obj("Shade", rect(stretch=True), comps=[image(None, raycast=True, color=[0.23, 0.16, 0.29, 0.0])]),
        obj("AnimationHolder", rect(stretch=True), comps=[{"type": "CanvasGroup", "alpha": 0}], children=[
            obj("Body", rect(0, 0, 1100, 800), comps=[image("picture/shell/popup_panel", preserve=False)], children=[
                obj("HeaderHolder", rect(0, 59, 840, 220, anchor=(0.5, 1), pivot=(0.5, 1)),
                    comps=[image("picture/shell/popup_header", preserve=False)], children=[
                    obj("TextHeader", rect(0, -95, 760, 120, anchor=(0.5, 1)), comps=[text("Well done!", 72, "#FFFFFF", INK)])]),
                obj("Star", rect(0, 40, 320, 320), comps=[image("star_big")]),
                obj("TextCollectedStars", rect(0, -240, 900, 200), comps=[text("", 64)]),
                obj("ButtonClose", rect(-70, -70, 150, 150, anchor=(1, 1)),
                    comps=[image("picture/common/button_close", raycast=True), button("Main Camera", "btnCloseCongrats")])])])])
    return root


def daily_reward():
    days = []
    for i in range(1, 7):
        x = (i - 3.5) * 250
        days.append(obj(f"Day{i}", rect(x, 0, 240, 290), comps=[image("day_tile"), {"type": "Animator", "controller": "anim/garage/DayTile"}],
                        children=[obj("DayText", rect(0, 105, 220, 60), comps=[text(f"Day {i}", 44, "#FFFFFF", INK)]),
                                  obj("Image", rect(0, 0, 150, 150), comps=[image("day_star", color=[1, 1, 1, 0.35])]),
                                  obj("NumberText", rect(0, -95, 220, 70), comps=[text(str(10 * i), 56)])]))
    root = obj("DailyReward", rect(stretch=True), active=False, comps=[
        {"type": "Animator", "controller": "anim/garage/DailyReward"}, {"type": "Menu"}, {"type": "DailyRewards"}], children=[
        obj("Shade", rect(stretch=True), comps=[image(None, raycast=True, color=[0.23, 0.16, 0.29, 0.0])]),
        obj("AnimationHolder", rect(stretch=True), comps=[{"type": "CanvasGroup", "alpha": 0}], children=[
            obj("Body", rect(0, -20, 1640, 900), comps=[image("picture/shell/popup_panel", preserve=False)], children=[
                obj("HeaderHolder", rect(0, 59, 840, 220, anchor=(0.5, 1), pivot=(0.5, 1)),
                    comps=[image("picture/shell/popup_header", preserve=False)], children=[
                    obj("TextHeader", rect(0, -95, 760, 120, anchor=(0.5, 1)), comps=[text("Daily stars", 72, "#FFFFFF", INK)])]),
                obj("CoinsHolder", rect(0, 230, 460, 120), comps=[image("coins_holder")], children=[
                    obj("AnimationHolder", rect(40, 0, 330, 100), children=[
                        obj("Text", rect(0, 0, 330, 100), comps=[text("0", 64, "#FFFFFF", INK)])])]),
                obj("Days", rect(0, -20, 1560, 300), children=days),
                obj("ButtonCollect", rect(0, -320, 420, 150), comps=[
                    image("button_collect", raycast=True), button("DailyReward", "Collect")], children=[
                    obj("Label", rect(0, 6, 380, 110), comps=[text("Collect", 64, "#FFFFFF", INK)])])])])])
    return {"version": 1, "kind": "prefab", "root": root}


def select_car_scene():
    S = lambda p: {"position": list(p)}
    objects = [obj("Main Camera", t=S([0, 0, -10]), tag="MainCamera", comps=[
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#FFE7C2"},
        {"type": "Physics2DRaycaster"},
        {"type": "SelectCar", "PopUpSettings": "Canvas/PopUps/PopUpSettings", "PopUpCongrats": "Canvas/PopUps/PopUpCongrats",
         "txtCollectedStars": "Canvas/PopUps/PopUpCongrats/AnimationHolder/Body/TextCollectedStars",
         "menuManager": "Canvas", "txtDispalyStars": ["Canvas/txtStarsHolder/txtStars"], "BlockAll": "Canvas/BlockAll"}])]
    objects += [{"prefab": "prefabs/SoundManager"}, {"prefab": "prefabs/EscapeButtonManager"},
                {"prefab": "prefabs/LevelTransition"}, {"prefab": "prefabs/Shop"}]
    objects.append(obj("Room", rect(0, 0, 1920, 1080, scale=[0.01, 0.01, 1]),
                       comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": -10}], children=[
        obj("BGImage", rect(0, 0, 2200, 1080), comps=[image("garage_bg", preserve=False)]),
        obj("Panel01", rect(-850, 0, 360, 1080), children=[obj("Shelf", rect(0, 80, 360, 760), comps=[image("shelf")])]),
        obj("Panel03", rect(850, 0, 360, 1080), children=[obj("Shelf", rect(0, 80, 360, 760, scale=[-1, 1, 1]), comps=[image("shelf")])]),
        # as wide as the wall: at 20:9 the camera sees about 2000 units
        obj("GarageDoor", rect(0, 465, 2200, 150), comps=[image("garage_door", preserve=False)])]))
    slider = obj("ItemsSlider", t=S([0, -0.6, 0]), comps=[
        {"type": "BoxCollider2D", "isTrigger": True, "size": [40, 7.5]},
        {"type": "ItemsSlider", "ItemPanels": ["ItemsSlider/ItemPanel0", "ItemsSlider/ItemPanel1", "ItemsSlider/ItemPanel2"],
         "ItemPrefabs": [f"prefabs/garage/Item{k:02d}" for k in range(VEHICLES)],
         "Next": "Canvas/btnNextCar", "Prev": "Canvas/btnPreviousCar", "BlockAll": "Canvas/BlockAll"}],
        children=[panel(k) for k in range(3)])
    for k, p in enumerate(slider["children"]):
        p["rect"]["anchoredPosition"] = [(k - 1) * ITEM_DISTANCE, 0]
    objects.append(slider)
    ui = [
        obj("btnBack", rect(130, -120, 150, 150, anchor=(0, 1)), comps=[
            image("picture/carwash/ui/home", raycast=True), button("Main Camera", "btnBackClick")]),
        obj("txtStarsHolder", rect(0, -95, 360, 130, anchor=(0.5, 1)), comps=[image("star_label")], children=[
            obj("txtStars", rect(40, -3, 240, 100), comps=[text("0", 64, "#FFFFFF", INK)])]),
        obj("btnSettings", rect(-130, -120, 130, 130, anchor=(1, 1)), comps=[
            image("picture/shell/button_settings", raycast=True), button("Main Camera", "btnSettingsClicked")]),
        obj("btnPreviousCar", rect(200, -40, 190, 190, anchor=(0, 0.5)), comps=[
            image("picture/common/arrow_left", raycast=True), button("ItemsSlider", "btnPreviousCar")]),
        obj("btnNextCar", rect(-200, -40, 190, 190, anchor=(1, 0.5)), comps=[
            image("picture/common/arrow_right", raycast=True), button("ItemsSlider", "btnNextCar")]),
        obj("Tutorial", rect(0, 0, 160, 192, pivot=(0.46, 0.925)), comps=[
            image("hand", color=[1, 1, 1, 0]), {"type": "Animator", "controller": "anim/garage/TutorialHand"}, {"type": "Tutorial"}]),
        obj("PopUps", rect(stretch=True), children=[
            {"prefab": "prefabs/PopUpSettings", "name": "PopUpSettings", "active": False},
            congrats()]),
        obj("BlockAll", rect(stretch=True), comps=[image(None, raycast=True, color=[1, 1, 1, 0]),
                                                   {"type": "CanvasGroup", "blocksRaycasts": False}]),
    ]
    objects.append(obj("Canvas", rect(stretch=True), comps=[
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"type": "MenuManager"}], children=ui))
    objects.append(obj("PushPlacement", comps=[{"type": "Push.PushPlacement", "tile": "Create"}]))
    return {"version": 1, "kind": "scene", "objects": objects}


def main():
    controllers()
    for k in range(VEHICLES):
        write(f"prefabs/garage/Item{k:02d}.json", item_prefab(k))
    write("prefabs/PopUpDailyReward.json", daily_reward())
    write("scenes/SelectCar.json", select_car_scene())


if __name__ == "__main__":
    main()
