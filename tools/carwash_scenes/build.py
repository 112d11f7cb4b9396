#!/usr/bin/env python3
"""Writes the car wash's scene "Gameplay", its 22 vehicle templates (prefabs/carwash/VehicleNN),
the Shop service prefab and the animation controllers under anim/carwash/ (generated: do not
edit the outputs).

  python3 tools/carwash_scenes/build.py

World units: the camera shows 10.8 units of height (1 unit = 100 px of the 1920 x 1080
reference); the vehicles' layers are laid out in picture pixels under containers scaled 0.01.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "carwash_art"))
sys.path.insert(0, os.path.join(ROOT, "tools", "common"))

import parts  # noqa: E402
import scene_tree  # noqa: E402
from scene_tree import obj  # noqa: E402
from vehicles import GROUND, H, VEHICLES, W  # noqa: E402

PIC = "picture/carwash/"
PARTICLES = 4  # the vehicle's leaves, dust and sparkles: over its canvas (2), under the tools (5)
PUMP = 1.7 / 240  # world units per pixel of the tyre pump's pictures
TYRE_RISE = 1.25  # px a flat wheel's picture rises per pump (eight pumps fill a tyre)
CODES = ["01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"]
BUTTONS = [("btnCleanLeaves", "CleanLeaves"), ("btnCutBranches", "CutBranches"), ("btnCleanDirt", "CleanDirt"),
           ("btnCleanStains", "CleanStains"), ("btnWheelBrush", "WheelBrush"), ("btnBubbles", "Bubbles"),
           ("btnRotatingBrush", "ClearBubbles"), ("btnWaxCar", "WaxCar"), ("btnPolishCar", "PolishCar"),
           ("btnInflateTires", "InflateTyres"), ("btnFuel", "Fuel")]


def write(rel, data):
    scene_tree.write(ROOT, rel, data)


def r2(v):
    return round(v, 4)


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5), rot=0, scale=None, stretch=False):
    if stretch:
        return {"stretch": True}
    d = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "anchoredPosition": [r2(x), r2(y)], "sizeDelta": [r2(w), r2(h)]}
    if rot:
        d["rotation"] = r2(rot)
    if scale:
        d["scale"] = list(scale)
    return d


def image(sprite, raycast=False, color=None, preserve=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = PIC + sprite
    if not raycast:
        c["raycastTarget"] = False
    if color is not None:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    return c


def sprite_renderer(sprite, order=0, layer=None):
    c = {"type": "SpriteRenderer", "sprite": PIC + sprite, "sortingOrder": order}
    if layer:
        c["sortingLayerName"] = layer
    return c


def clip(length, curves, loop=False):
    return {"length": length, "loop": loop, "curves": curves}


def curve(path, prop, keys, interp="smooth"):
    return {"path": path, "property": prop, "interpolation": interp, "keys": keys}


def field_curve(path, comp, field, keys, interp="linear"):
    return {"path": path, "component": comp, "field": field, "interpolation": interp, "keys": keys}


# ---------------------------------------------------------------------------------------------
# Animation controllers

def controllers():
    wheel = "Wheel{}/AnimationHolder/Mask/Wheel"
    spin = [curve(wheel.format(k), "rotation", [[0, 0], [0.6, -360]], "linear") for k in (1, 2)]
    write("anim/carwash/Vehicle.controller.json", {
        "parameters": [{"name": "bDrive", "type": "bool"}, {"name": "bDriveOut", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": clip(1, [curve("Body", "anchoredPosition.y", [[0, 0], [1, 0]])])},
            {"name": "Drive", "clip": clip(0.6, spin + [curve("Body", "anchoredPosition.y", [[0, 0], [0.15, 0.03], [0.3, 0], [0.45, 0.03], [0.6, 0]])], True)},
        ],
        "transitions": [
            {"from": "Idle", "to": "Drive", "conditions": [{"parameter": "bDrive", "equals": True}]},
            {"from": "Drive", "to": "Idle", "conditions": [{"parameter": "bDrive", "equals": False}]},
        ]})
    write("anim/carwash/Foam.controller.json", {
        "parameters": [{"name": "show", "type": "trigger"}, {"name": "disable", "type": "trigger"},
                       {"name": "activate", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            # Hidden keeps its size: the spot's collider must stay where the sponge can find it.
            {"name": "Hidden", "clip": clip(0.1, [curve("", "scale", [[0, [1, 1, 1]], [0.1, [1, 1, 1]]]),
                                                  field_curve("", "Image", "color.a", [[0, 0], [0.1, 0]])])},
            {"name": "Show", "clip": clip(0.3, [curve("", "scale", [[0, [0.3, 0.3, 1]], [0.18, [1.15, 1.15, 1]], [0.3, [1, 1, 1]]]),
                                                field_curve("", "Image", "color.a", [[0, 1], [0.3, 1]])])},
            {"name": "Disable", "clip": clip(0.3, [curve("", "scale", [[0, [1, 1, 1]], [0.3, [0.6, 0.6, 1]]]),
                                                   field_curve("", "Image", "color.a", [[0, 1], [0.3, 0]])])},
        ],
        "transitions": [
            {"from": "Hidden", "to": "Show", "conditions": [{"parameter": "show"}]},
            {"from": "Show", "to": "Disable", "conditions": [{"parameter": "disable"}]},
            {"from": "Disable", "to": "Hidden", "exitTime": 1},
            {"from": "Disable", "to": "Show", "conditions": [{"parameter": "show"}]},
        ]})
    write("anim/carwash/ToolButton.controller.json", {
        "parameters": [{"name": "Glow", "type": "trigger"}, {"name": "ActionComplete", "type": "trigger"},
                       {"name": "Highlighted", "type": "trigger"}, {"name": "bPointerIn", "type": "bool"}],
        "defaultState": "Normal",
        "states": [
            {"name": "Normal", "clip": clip(0.1, [field_curve("Glow", "Image", "color.a", [[0, 0], [0.1, 0]]),
                                                  curve("", "scale", [[0, [1, 1, 1]], [0.1, [1, 1, 1]]])])},
            {"name": "Glow", "clip": clip(1.2, [field_curve("Glow", "Image", "color.a", [[0, 0], [0.6, 1], [1.2, 0.4]], "smooth"),
                                                curve("", "scale", [[0, [1, 1, 1]], [0.3, [1.12, 1.12, 1]], [0.6, [1, 1, 1]],
                                                                    [0.9, [1.08, 1.08, 1]], [1.2, [1, 1, 1]]])], True)},
            {"name": "Pressed", "clip": clip(0.08, [curve("", "scale", [[0, [1, 1, 1]], [0.08, [0.9, 0.9, 1]]]),
                                                    field_curve("Glow", "Image", "color.a", [[0, 0], [0.08, 0]])])},
            {"name": "Complete", "clip": clip(0.4, [curve("", "scale", [[0, [1, 1, 1]], [0.2, [1.15, 1.15, 1]], [0.4, [0.92, 0.92, 1]]]),
                                                    field_curve("Glow", "Image", "color.a", [[0, 0], [0.4, 0]])])},
        ],
        "transitions": [
            {"from": "*", "to": "Complete", "conditions": [{"parameter": "ActionComplete"}]},
            {"from": "Normal", "to": "Glow", "conditions": [{"parameter": "Glow"}]},
            {"from": "Normal", "to": "Pressed", "conditions": [{"parameter": "bPointerIn", "equals": True}]},
            {"from": "Glow", "to": "Pressed", "conditions": [{"parameter": "bPointerIn", "equals": True}]},
            {"from": "Pressed", "to": "Normal", "conditions": [{"parameter": "bPointerIn", "equals": False}]},
        ]})
    write("anim/carwash/Star.controller.json", {
        "parameters": [{"name": "starAchieved", "type": "bool"}],
        "defaultState": "Empty",
        "states": [
            {"name": "Empty", "clip": clip(0.1, [field_curve("Lit", "Image", "color.a", [[0, 0], [0.1, 0]])])},
            {"name": "Lit", "clip": clip(0.3, [field_curve("Lit", "Image", "color.a", [[0, 0.3], [0.1, 1], [0.3, 1]]),
                                               curve("Lit", "scale", [[0, [0, 0, 1]], [0.2, [1.3, 1.3, 1]], [0.3, [1, 1, 1]]])])},
        ],
        "transitions": [
            {"from": "Empty", "to": "Lit", "conditions": [{"parameter": "starAchieved", "equals": True}]},
            {"from": "Lit", "to": "Empty", "conditions": [{"parameter": "starAchieved", "equals": False}]},
        ]})
    write("anim/carwash/RotatingBrush.controller.json", {
        "parameters": [{"name": "bClean", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": clip(0.1, [curve("rod1", "anchoredPosition.x", [[0, -8], [0.1, -8]])])},
            {"name": "Clean", "clip": clip(12, [curve("rod1", "anchoredPosition.x", [[0, -8], [3.2, -5], [11.5, 7.5], [12, 7.5]], "linear"),
                                                curve("rod1/rod2/part1Holder/Roll", "scale", [[k * 0.1, [1 if k % 2 == 0 else 0.9, 1, 1]] for k in range(121)], "linear")])},
        ],
        "transitions": [
            {"from": "Idle", "to": "Clean", "conditions": [{"parameter": "bClean", "equals": True}]},
            {"from": "Clean", "to": "Idle", "conditions": [{"parameter": "bClean", "equals": False}]},
        ]})
    for name, jet in (("Hose", "splash"), ("Gun", "splash2")):
        write(f"anim/carwash/Spray{name}.controller.json", {
            "parameters": [{"name": "clean", "type": "bool"}],
            "defaultState": "Off",
            "states": [
                {"name": "Off", "clip": clip(0.1, [curve(jet, "active", [[0, 0], [0.1, 0]], "constant")])},
                {"name": "On", "clip": clip(0.3, [curve(jet, "active", [[0, 1], [0.3, 1]], "constant"),
                                                  curve(jet, "scale", [[0, [1, 1, 1]], [0.15, [1.08, 0.94, 1]], [0.3, [1, 1, 1]]])], True)},
            ],
            "transitions": [
                {"from": "Off", "to": "On", "conditions": [{"parameter": "clean", "equals": True}]},
                {"from": "On", "to": "Off", "conditions": [{"parameter": "clean", "equals": False}]},
            ]})
    def toggle(name, param, on_clip, kind="bool", idle=None):
        write(f"anim/carwash/{name}.controller.json", {
            "parameters": [{"name": param, "type": kind}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": clip(0.1, idle or [curve("", "rotation", [[0, 0], [0.1, 0]])])},
                       {"name": "Work", "clip": on_clip}],
            "transitions": ([{"from": "Idle", "to": "Work", "conditions": [{"parameter": param, "equals": True}]},
                             {"from": "Work", "to": "Idle", "conditions": [{"parameter": param, "equals": False}]}]
                            if kind == "bool" else
                            [{"from": "Idle", "to": "Work", "conditions": [{"parameter": param}]},
                             {"from": "Work", "to": "Idle", "exitTime": 1}])})
    # The blower hums: a small shake and the gust breathing.
    toggle("Blower", "blow", clip(0.24, [curve("", "rotation", [[0, 0], [0.06, 1.5], [0.18, -1.5], [0.24, 0]]),
                                         curve("Air", "scale", [[0, [1, 1, 1]], [0.12, [1.12, 0.9, 1]], [0.24, [1, 1, 1]]])], True))
    # The blades close on a branch.
    toggle("Shears", "Cut", clip(0.3, [curve("", "scale", [[0, [-1, 1, 1]], [0.1, [-1, 0.72, 1]], [0.3, [-1, 1, 1]]])]), "trigger",
           idle=[curve("", "scale", [[0, [-1, 1, 1]], [0.1, [-1, 1, 1]]])])
    toggle("Scrub", "clean", clip(0.3, [curve("", "rotation", [[0, 0], [0.075, 7], [0.225, -7], [0.3, 0]])], True))
    # The cloth turns with the hand (its code sets the angle): it only squeezes.
    toggle("Wipe", "clean", clip(0.4, [curve("", "scale", [[0, [1, 1, 1]], [0.2, [1.08, 0.9, 1]], [0.4, [1, 1, 1]]])], True),
           idle=[curve("", "scale", [[0, [1, 1, 1]], [0.1, [1, 1, 1]]])])
    toggle("Polish", "bPolish", clip(0.1, [curve("", "rotation", [[0, 0], [0.025, 2], [0.075, -2], [0.1, 0]])], True))
    # One pump stroke per 0.83 s (a pump of the tyre): the handle goes down and up again.
    toggle("TirePump", "active", clip(0.83, [curve("Handle", "anchoredPosition.y", [[0, 160], [0.35, 100], [0.83, 160]])], True))
    write("anim/carwash/ExitDoor.controller.json", {
        "parameters": [{"name": "tOpen", "type": "trigger"}],
        "defaultState": "Closed",
        "states": [
            {"name": "Closed", "clip": clip(0.1, [curve("", "anchoredPosition.y", [[0, 0.6], [0.1, 0.6]])])},
            {"name": "Open", "clip": clip(1.2, [curve("", "anchoredPosition.y", [[0, 0.6], [1.2, 8.6]])])},
        ],
        "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "tOpen"}]}]})


# ---------------------------------------------------------------------------------------------
# Vehicles

def px(x, y):
    """Picture pixels (y down, origin top left) to a container's anchored position."""
    return x - W / 2, H / 2 - y


def container(name, children, active=True, extra=()):
    return obj(name, rect(0, 0, W, H, scale=[0.01, 0.01, 1]), comps=extra, children=children, active=active)


def vehicle_prefab(v):
    lay = v.layout()
    slug = f"{PIC}vehicles/{v.slug}/"
    kids = [container("Body", [], extra=[{"type": "Image", "sprite": slug + "body", "raycastTarget": False}])]
    for k, (x, cy, r) in enumerate(lay["wheels"], start=1):
        s = 2 * r + 16
        wx, wy = px(x, cy)
        flat_w, flat_h = 2 * r * 1.3 + 16, r * 0.7 + 16
        # The wheel's picture starts low in its mask (the tyre is flat) and rises TYRE_RISE px per
        # pump; the mud lies on the picture, so it turns and rises with it.
        picture = obj("Wheel", rect(0, -8 * TYRE_RISE, s, s), comps=[image(f"parts/wheel_r{r}")], children=[
            obj(f"WheelDirt0{k}", rect(0, 0, s, s), comps=[image(f"parts/wheel_dirt_r{r}", raycast=True)])])
        holder = [obj("Mask", rect(0, 0, s, s), comps=[{"type": "RectMask2D"}], children=[picture]),
                  obj("FlatTire", rect(0, -r + flat_h / 2 - 6, flat_w, flat_h), comps=[image(f"parts/flat_tire_r{r}")])]
        dust = obj("psDirt", rect(0, -r + 6, 10, 10), comps=[
            {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "startLifetime": 0.7,
             "startSpeed": 1.6, "startSize": 0.26, "gravityModifier": 0.25, "maxParticles": 40, "simulationSpace": "World",
             "emission": {"enabled": False, "rateOverTime": 28}, "sprite": PIC + "fx/dust", "sortingOrder": PARTICLES,
             "shape": {"shapeType": "Cone", "angle": 55, "radius": 20}}])  # the wheel's pixels
        kids.append(obj(f"Wheel{k}", rect(wx / 100, wy / 100, s, s, scale=[0.01, 0.01, 1]), children=[
            obj("AnimationHolder", rect(0, 0, s, s), children=holder),
            obj("Valwe", rect(r * 0.55, r * 0.55, 40, 40), comps=[image("parts/valve")]),
            dust]))
    mask = []
    for kind, key, folder in (("dirt", "dirt", "Dirt"), ("stain", "stains", "Stains"), ("wax", "wax", "Wax")):
        items = []
        for k, (x, y, r) in enumerate(lay[key], start=1):
            _, (x0, y0, w, h) = parts.cropped(v, kind, x, y, r, 0)
            cx, cy = px(x0 + w / 2, y0 + h / 2)
            name = {"dirt": "Dirt", "stain": "stain", "wax": "Wax"}[kind] + str(k)
            colour = [1, 1, 1, 0] if kind == "wax" else None
            items.append(obj(name, rect(cx, cy, w, h), comps=[image(f"vehicles/{v.slug}/{kind}{k}", raycast=kind != "stain", color=colour)]))
        mask.append(obj(folder, rect(0, 0, W, H), children=items))
    fx, fy = lay["fuel"]
    mask.append(obj("FuelTank", rect(*px(fx, fy), 60, 60), comps=[image("parts/fuel_tank")]))
    kids.append(container("Mask", mask))
    kids.append(container("MaskWater", [obj("Water", rect(0, 350, W, 180, pivot=(0.5, 1)),
                                            comps=[image(f"vehicles/{v.slug}/water", color=[1, 1, 1, 0])])],
                          extra=[{"type": "RectMask2D"}]))
    foam = [obj("BP", rect(*px(x, y), 84, 84), tag="ANCHOR",
                comps=[image("parts/foam"), {"type": "CircleCollider2D", "radius": 40, "isTrigger": True},
                       {"type": "Animator", "controller": "anim/carwash/Foam"}])
            for x, y in lay["foam"]]
    kids.append(container("Bubbles", foam))
    # Each waxed part sparkles once polished: the systems play from the start with their emission
    # off, the polisher turns it on.
    kids.append(container("Sparkles", [obj(f"sp{k}", rect(*px(x, y), 10, 10), comps=[
        {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1, "startLifetime": 0.9,
         "startSpeed": 0.25, "startSize": 0.34, "gravityModifier": 0, "maxParticles": 12, "simulationSpace": "World",
         "emission": {"enabled": False, "rateOverTime": 7}, "sprite": PIC + "parts/sparkle", "sortingOrder": PARTICLES,
         "shape": {"shapeType": "Circle", "radius": r}}])  # the container's pixels
        for k, (x, y, r) in enumerate(lay["wax"], start=1)]))
    leaves = []
    for k, (x, y) in enumerate(lay["leaves"], start=1):
        leaves.append(obj(f"Leaves{k}", rect(*px(x, y), 120, 72), comps=[
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1.5,
             "startLifetime": 1.6, "startSpeed": 4, "startSize": 0.32, "gravityModifier": 0.4, "maxParticles": 30,
             "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]},
             "sprite": PIC + "parts/leaf1", "simulationSpace": "World", "sortingOrder": PARTICLES}],
            children=[obj("Pile", rect(0, 0, 120, 72), comps=[image("parts/leaf_pile")])]))
    kids.append(container("Leaves", leaves))
    branches = [obj(f"branch{k}", rect(*px(x, y), 166, 56, rot=-rot), comps=[
        image("parts/branch"), {"type": "BoxCollider2D", "isTrigger": True, "size": [150, 40]}, {"type": "Branch"}])
        for k, (x, y, rot) in enumerate(lay["branches"], start=1)]
    kids.append(container("Branches", branches))
    root = obj("CAR", rect(0, 0, 6, 3.2, pivot=(0.5, (H - GROUND) / H)),
               comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 2},
                      {"type": "Animator", "controller": "anim/carwash/Vehicle"}], children=kids)
    return {"version": 1, "kind": "prefab", "root": root}


# ---------------------------------------------------------------------------------------------
# The wash scene

def world_canvas(name, order, children, active=True, pos=(0, 0)):
    return obj(name, rect(pos[0], pos[1], 1, 1), comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": order}],
               children=children, active=active)


def tool_button(name, method, code):
    stars = []
    for k in range(5):
        x = (k - 2) * 32
        y = -92 - (6 if k in (0, 4) else 0)
        stars.append(obj(f"Star{k + 1}", rect(x, y, 34, 36), comps=[image("ui/star_small_empty"),
                                                                      {"type": "Animator", "controller": "anim/carwash/Star"}],
                         children=[obj("Lit", rect(0, 0, 34, 36), comps=[image("ui/star_small_lit", color=[1, 1, 1, 0])])]))
    return obj(name, rect(0, 0, 150, 150), comps=[
        image(f"ui/tool_{code}", raycast=True),
        {"type": "Button", "transition": "None", "onClick": [{"target": "Main Camera", "method": method}]},
        {"type": "ButtonSelectTool"},
        {"type": "Animator", "controller": "anim/carwash/ToolButton"}],
        children=[obj("Glow", rect(0, 0, 200, 200), comps=[image("ui/glow", color=[1, 1, 1, 0])]),
                  obj("HolderStars", rect(0, 0, 150, 150), children=stars)])


def row(name, buttons, y, active=True):
    return obj(name, rect(0, y, 190 * len(buttons), 200, anchor=(0.5, 0)), active=active,
               comps=[{"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}],
               children=[tool_button(n, m, CODES[BUTTONS.index((n, m))]) for n, m in buttons])


def segment(name, pos, rot, tag, sprite, static=False):
    comps = [image(sprite, color=None)]
    comps[0]["raycastTarget"] = False
    comps += [{"type": "Rigidbody2D", "bodyType": "Static" if static else "Dynamic", "mass": 10, "linearDrag": 0.6, "angularDrag": 2},
              {"type": "HingeJoint2D"},
              {"type": "DistanceJoint2D", "enabled": False, "maxDistanceOnly": True, "autoConfigureDistance": False, "distance": 0.38},
              {"type": "LimitRotation", "enabled": False},
              {"type": "SegmentDistanceScale"}]
    return obj(name, rect(pos[0], pos[1], 0.14, 0.2, pivot=(0, 0.5), rot=rot), tag=tag, comps=comps)


def gameplay_scene():
    S = lambda p: {"position": list(p)}
    vehicles = [f"prefabs/carwash/Vehicle{k:02d}" for k in range(22)]
    button_paths = [f"Canvas/ToolsButtonsHolder{1 if k < 7 else 2}/{BUTTONS[k][0]}" for k in range(11)]
    objects = []
    objects.append(obj("Main Camera", t=S([0, 0, -10]), tag="MainCamera", comps=[
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#E3F4FC"},
        {"type": "Gameplay", "psDisableTool": "psDisableTool", "ButtonNext": "Canvas/ButtonNext",
         "ToolsButtonsHolder1": "Canvas/ToolsButtonsHolder1", "ToolsButtonsHolder2": "Canvas/ToolsButtonsHolder2",
         "btnGasPedal": "Canvas/btnGasPedal", "SpeedMeter": "Canvas/SpeedMeter", "otherGame": "Canvas/otherGame",
         "offerScenes": ["SelectAlbum", "ThemeSelect"]},
        {"type": "MoveVehicle", "NextLevelPlatform": "NextLevelPlatform", "CAR": "VehicleHolder/CAR",
         "SalonBG": "Bay/SalonBG", "SalonFG": "FG/SalonFG", "GarargeBG": "Bay/GarargeBG", "GarargeBGTop": "FG/GarargeBGTop",
         "GarargeBarMask": "FG/GarargeBarMask", "GarargeDoor": "Bay/GarargeDoor", "IndicatorArrow": "Canvas/SpeedMeter/Needle",
         "TestDriveBG": "TestDriveBG", "VEHICLES": vehicles, "buttons": button_paths}]))
    objects += [{"prefab": "prefabs/SoundManager"}, {"prefab": "prefabs/EscapeButtonManager"},
                {"prefab": "prefabs/LevelTransition"}, {"prefab": "prefabs/Shop"}]
    objects.append(obj("Sounds", t=S([0, 0, 0]), children=[
        obj("WaterRun", t=S([0, 0, 0]), comps=[{"type": "AudioSource", "clip": "sounds/sfx/WaterRun", "loop": True,
                                                 "playOnAwake": False, "volume": 0.7}])]))
    objects.append(obj("Bay", t=S([0, 0, 0]), children=[
        obj("SalonBG", t=S([0, 0, 0]), comps=[sprite_renderer("bay/salon_bg", -10)]),
        obj("GarargeBG", t=S([0, 0, 0]), comps=[sprite_renderer("bay/garage_bg", -10)]),
        obj("GarargeDoor", t=S([-8.4, -0.9, 0]), comps=[sprite_renderer("bay/garage_door", -9)])]))
    panels = [obj(f"Panel{k}", t=S([-16.8 + 9.6 * k, 0, 0]), comps=[sprite_renderer("drive/road0", -8)]) for k in range(4)]
    bushes = [obj(f"Bush{k}", t=S([-6 + 12 * k, -1.75, 0]), comps=[sprite_renderer(f"drive/bush{k % 2}", -7), {"type": "Bush"}])
              for k in range(3)]
    objects.append(obj("TestDriveBG", t=S([0, 0, 0]), active=False, comps=[
        {"type": "ScrollBackground", "BG": [f"TestDriveBG/Panel{k}" for k in range(4)],
         "spritesTestDriveBG": [PIC + f"drive/road{k}" for k in range(3)]}], children=panels + bushes))
    objects.append(obj("NextLevelPlatform", t=S([0, -2.6, 0]), comps=[sprite_renderer("bay/lift", -5)],
                       children=[obj("bar", t=S([0, -4.9, 0]), comps=[sprite_renderer("bay/lift_bar", -6)])]))
    objects.append(obj("VehicleHolder", t=S([0, -2.15, 0]), children=[
        obj("CAR", rect(0, 0, 6, 3.2)),
        obj("psExhaustSmoke", t=S([-3.2, 0.35, 0]), comps=[
            {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "startLifetime": 1.2, "startSpeed": 1.2,
             "startSize": 0.5, "gravityModifier": -0.05, "maxParticles": 40, "simulationSpace": "World",
             "emission": {"enabled": False, "rateOverTime": 12}, "sprite": PIC + "fx/smoke",
             "shape": {"shapeType": "Cone", "angle": 20, "radius": 0.05},
             "startRotation": 180}])]))
    objects.append(obj("psDisableTool", t=S([0, 0, 0]), comps=[
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6, "startLifetime": 0.7,
         "startSpeed": 5, "startSize": 0.45, "gravityModifier": 0.3, "maxParticles": 24,
         "emission": {"enabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
         "sprite": PIC + "fx/puff_star", "shape": {"shapeType": "Circle", "radius": 0.3}}]))
    objects.append(world_canvas("FG", 3, [
        obj("SalonFG", rect(0, 0, 24, 10.8), children=[
            obj("PillarLeft", rect(-11.1, 0, 1.8, 10.8), comps=[image("bay/salon_pillar")]),
            obj("PillarRight", rect(11.1, 0, 1.8, 10.8), comps=[image("bay/salon_pillar")]),
            obj("Beam", rect(0, 4.95, 24, 1.0), comps=[image("bay/salon_beam")])]),
        obj("GarargeBGTop", rect(0, 4.8, 24, 1.2), comps=[image("bay/garage_bg_top")]),
        obj("GarargeBarMask", rect(0, -2.75, 10, 1.2), comps=[image("bay/garage_bar_mask")]),
        obj("GarageDoorExit", rect(10.6, 0.6, 4.6, 6.7), comps=[image("bay/exit_door"),
                                                              {"type": "Animator", "controller": "anim/carwash/ExitDoor"}])]))
    brush = obj("Brush", rect(0, 0, 1, 1), comps=[{"type": "Animator", "controller": "anim/carwash/RotatingBrush"}], children=[
        obj("rod1", rect(-8, 0, 1, 1), children=[
            obj("rod2", rect(0, 4.6, 3, 1), comps=[image("tools/brush_frame")], children=[
                obj("part1Holder", rect(0, -4.2, 1.2, 7.6), children=[
                    obj("Roll", rect(0, 0, 1.2, 7.6), comps=[image("tools/rotating_brush")]),
                    obj("CleaningPosition", rect(0.3, 0, 0.1, 0.1))])])])])
    objects.append(world_canvas("RotatingBrush2", 4, [brush]))
    tools = [
        obj("LeafBlower", rect(0, 0, 3.0, 2.1), comps=[image("tools/leaf_blower", raycast=True), {"type": "LeafBlower"},
                                                      {"type": "Animator", "controller": "anim/carwash/Blower"}], active=False,
            children=[obj("Target", rect(1.4, 0.05, 0.2, 0.2)),
                      obj("Air", rect(2.55, -0.05, 2.2, 1.0), comps=[image("fx/air")])]),
        obj("Shears", rect(0, 0, 2.7, 1.6), comps=[image("tools/shears", raycast=True), {"type": "Shears"},
                                                  {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                                  {"type": "BoxCollider2D", "isTrigger": True, "size": [1.1, 0.9], "offset": [0.75, 0]},
                                                  {"type": "Animator", "controller": "anim/carwash/Shears"}], active=False),
        obj("WheelBrush", rect(0, 0, 2.0, 2.3), comps=[image("tools/wheel_brush", raycast=True), {"type": "WheelBrush"},
                                                      {"type": "Animator", "controller": "anim/carwash/Scrub"}], active=False),
        obj("Sponge", rect(0, 0, 2.2, 1.25), comps=[image("tools/sponge", raycast=True), {"type": "Sponge"}], active=False),
        obj("CleaningCloth", rect(0, 0, 2.2, 1.5), comps=[image("tools/cloth", raycast=True),
                                                         {"type": "CleaningCloth", "polisher": "Tools/Polisher"},
                                                         {"type": "Animator", "controller": "anim/carwash/Wipe"}], active=False),
        obj("Polisher", rect(0, 0, 2.4, 2.25), comps=[image("tools/polisher", raycast=True), {"type": "Polisher"},
                                                     {"type": "Animator", "controller": "anim/carwash/Polish"}], active=False),
        # The pump's pictures in its own pixels (240 x 360 drawn 1.7 units wide).
        obj("TirePump", rect(0, 0, 240, 360, scale=[PUMP, PUMP, 1]), comps=[
            image("tools/tire_pump", raycast=True), {"type": "TirePump", "wheelOffsetYScale": TYRE_RISE},
            {"type": "Animator", "controller": "anim/carwash/TirePump"}], active=False,
            children=[obj("Handle", rect(0, 160, 240, 140), comps=[image("tools/tire_pump_handle")]),
                      obj("PumpTip", rect(60, -170, 20, 20))]),
        # The fuel pump in picture pixels, drawn at 0.01 units a pixel: the spout leaves the
        # handle low, at (-80, -50), so the tip reaches the lowest tank within the pump's bounds;
        # the mask's left edge is the tank's opening while the spout slides in. The slide moves
        # the mask's and the spout's anchored x, so both rest at their anchors.
        obj("GasPump", rect(0, 0, 280, 200, scale=[0.01, 0.01, 1]), comps=[image("tools/gas_pump", raycast=True),
                                                                          {"type": "GasPump"}], active=False, children=[
            obj("NozzleMask", rect(0, 0, 200, 44, anchor=(8 / 280, 50 / 200), pivot=(0, 0.5)), comps=[{"type": "RectMask2D"}], children=[
                obj("Nozzle", rect(8, 0, 66, 26, anchor=(0, 0.5), pivot=(0, 0.5)), comps=[image("tools/gas_nozzle")]),
                obj("NozzleTip", rect(8, 0, 4, 4, anchor=(0, 0.5)))]),
            obj("NozzleEnd", rect(-92, -50, 4, 4))]),
    ]
    objects.append(world_canvas("Tools", 5, tools))
    reel = (6.6, 4.7)
    hose = [segment("Seg3", reel, 180, "T2", "tools/hose_segment", static=True),
            obj("Nozzle", rect(3, -0.5, 0.72, 2.4, rot=90), tag="T2", comps=[
                image("tools/nozzle_up", raycast=True),
                {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "HingeJoint2D", "connectedBody": "Tools2/WaterHose/Seg3", "autoConfigureConnectedAnchor": False,
                 "anchor": [0, -1.15], "connectedAnchor": [0.38, 0]},
                {"type": "CircleCollider2D", "radius": 0.8},
                {"type": "Animator", "controller": "anim/carwash/SprayHose"},
                {"type": "WaterHose", "StartSegment": "Tools2/WaterHose/Seg3", "EndSegment": "Tools2/WaterHose/Nozzle",
                 "offset": [-0.38, 0, 0]}],
                children=[obj("splash", rect(0, 2.2, 1.2, 2.0), comps=[image("fx/splash_up")], active=False,
                              children=[obj("testPos", rect(0, 0.5, 0.1, 0.1))])])]
    gun_reel = (-2.8, 4.7)
    gun = [segment("Seg3", gun_reel, 0, "T1", "tools/gun_hose_segment", static=True),
           obj("WaterGun", rect(0, 0, 2.4, 1.7), tag="T1", comps=[
               image("tools/water_gun_left", raycast=True),
               {"type": "Rigidbody2D", "bodyType": "Kinematic"},
               {"type": "HingeJoint2D", "connectedBody": "Tools2/Compressor/Seg3", "autoConfigureConnectedAnchor": False,
                "anchor": [0.55, -0.75], "connectedAnchor": [0.38, 0]},
               {"type": "CircleCollider2D", "radius": 0.9},
               {"type": "Animator", "controller": "anim/carwash/SprayGun"},
               {"type": "WaterGun", "StartSegment": "Tools2/Compressor/Seg3", "EndSegment": "Tools2/Compressor/WaterGun",
                "offset": [0.38, 0, 0]}],
               children=[obj("splash2", rect(-2.1, 0.2, 2.0, 1.2), comps=[image("fx/splash_left")], active=False)])]
    objects.append(world_canvas("Tools2", 6, [obj("WaterHose", rect(0, 0, 1, 1), children=hose),
                                              obj("Compressor", rect(0, 0, 1, 1), children=gun)]))
    ui = [
        obj("btnHome", rect(130, -120, 150, 150, anchor=(0, 1)), comps=[
            image("ui/home", raycast=True), {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
                                               "onClick": [{"target": "Main Camera", "method": "btnHomeClicked"}]},
            {"type": "ButtonControll"}]),
        row("ToolsButtonsHolder1", BUTTONS[:7], 175),
        row("ToolsButtonsHolder2", BUTTONS[7:], 175, active=False),
        obj("ButtonNext", rect(-140, 160, 170, 170, anchor=(1, 0)), active=False, comps=[
            image("ui/next", raycast=True), {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
                                               "onClick": [{"target": "Main Camera", "method": "btnNextClicked"}]},
            {"type": "Animator", "controller": "anim/shell/menus/Breathe"}]),
        obj("btnGasPedal", rect(-190, 220, 220, 310, anchor=(1, 0)), active=False, comps=[
            image("drive/pedal", raycast=True),
            {"type": "EventTrigger", "pointerDown": [{"target": "Main Camera", "method": "btnGasPedalPressed"}],
             "pointerUp": [{"target": "Main Camera", "method": "btnGasPedalReleased"}]}]),
        obj("SpeedMeter", rect(-260, -150, 380, 210, anchor=(1, 1)), active=False, comps=[image("drive/speed_meter")],
            children=[obj("Needle", rect(0, -85, 28, 164, pivot=(0.5, 14 / 164), rot=60), comps=[image("drive/needle")])]),
        obj("otherGame", rect(0, -230, 800, 360, anchor=(0.5, 1)), active=False, children=[
            obj("OfferPaint", rect(0, 0, 300, 300), active=False, comps=[
                image("ui/offer_paint", raycast=True), {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
                                                          "onClick": [{"target": "Main Camera", "method": "ShowPaint"}]}]),
            obj("OfferPuzzle", rect(0, 0, 300, 300), active=False, comps=[
                image("ui/offer_puzzle", raycast=True), {"type": "Button", "transition": "Scale", "pressedScale": 0.9,
                                                           "onClick": [{"target": "Main Camera", "method": "ChoseNextScene", "arg": 2}]}])]),
        # The help hand (games/carwash/tutorial.h), above the buttons it points at.
        obj("Tutorial", rect(0, 0, 160, 192, pivot=(0.46, 0.925)), comps=[
            {"type": "Image", "sprite": "picture/garage/hand", "raycastTarget": False, "color": [1, 1, 1, 0]}, {"type": "Animator", "controller": "anim/garage/TutorialHand"},
            {"type": "Tutorial"}]),
        obj("BlockAll", rect(stretch=True), comps=[image(None, raycast=True, color=[1, 1, 1, 0]),
                                                   {"type": "CanvasGroup", "blocksRaycasts": False}]),
    ]
    # Where each tool's demonstration by the help hand begins (world units): where the tool is
    # brought out, or rests.
    starts = {"clean_leaves": (-3.5, 1.5), "cut_branches": (-3.5, 2.5), "clean_dirt": (3.0, -0.5), "clean_stains": (0, 0),
              "wheel_brush": (0, 0), "bubbles": (0, 0), "wax_car": (0, 0), "polisher": (0, 0), "inflate_tires": (0, 0),
              "fuel": (0, 0)}
    objects.append(obj("TutorialStarts", t=S([0, 0, 0]), children=[
        obj("TutPosStart_" + k, t=S([x, y, 0])) for k, (x, y) in starts.items()]))
    objects.append(obj("PushPlacement", comps=[{"type": "Push.PushPlacement", "tile": "Create"}]))
    objects.append(obj("Canvas", rect(stretch=True), comps=[
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}], children=ui))
    return {"version": 1, "kind": "scene", "objects": objects}


def main():
    controllers()
    for v in VEHICLES:
        write(f"prefabs/carwash/Vehicle{v.index:02d}.json", vehicle_prefab(v))
    write("prefabs/Shop.json", {"version": 1, "kind": "prefab", "root": obj("Shop", t={"position": [0, 0, 0]},
                                                                         comps=[{"type": "Shop"}])})
    write("scenes/Gameplay.json", gameplay_scene())


if __name__ == "__main__":
    main()
