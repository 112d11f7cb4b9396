#!/usr/bin/env python3
"""Writes the tracing book's content from the stroke table (strokes.py): the stroke pictures,
the shape templates of the four albums, the demonstration hand's animations, the album
managers and the book's seven scenes, and prints the screen points that trace an entry in a
script.

The outputs are committed (generated files; edit this generator, not them):
    python3 tools/tracing_content/build.py            # writes everything
    python3 tools/tracing_content/build.py --points lower a 1280 800
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import geometry as geo  # noqa: E402
import strokes as table  # noqa: E402
import ui_art  # noqa: E402
import pictures  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PIC = "picture/tracing"
UI = PIC + "/ui/"
PLUM = "#3B2A4A"

LETTER_SCALE = 1.75       # world units per glyph unit of a single letter or digit
WORD_SCALE = 1.2          # ... of the letters of a word
WORD_GAP = 0.45           # glyph units between the letters of a word
SHAPE_Y = -0.35           # world y of the shape's centre on the game screen
NUMBER_OFFSET = 0.55      # world units from a stroke's start to its number badge


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def write_text(rel, text):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), rotation=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "anchoredPosition": [round(pos[0], 4), round(pos[1], 4)], "sizeDelta": [round(size[0], 4), round(size[1], 4)]}
    if rotation:
        r["rotation"] = round(rotation, 3)
    return r


def image(sprite=None, **fields):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c.setdefault("raycastTarget", False)
    c.update(fields)
    return c


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


# ---- albums ---------------------------------------------------------------------------------

def album_entries():
    """album key -> list of entries: (template name, [(glyph name, strokes)], picture, speech)."""
    lower = [(f"{c}-lower", [(f"lower_{c}", table.LOWER[c])], table.PICTURE_FILES[c],
              f"{c}. {table.PICTURES[c]}.") for c in sorted(table.LOWER)]
    upper = [(f"{c}-upper", [(f"upper_{c.lower()}", table.UPPER[c])], table.PICTURE_FILES[c.lower()],
              f"{c}. {table.PICTURES[c.lower()]}.") for c in sorted(table.UPPER)]
    numbers = []
    for n in range(1, 11):
        glyphs = [(f"digit_{d}", table.DIGITS[d]) for d in str(n)]
        numbers.append((f"{n}-number", glyphs, f"count_{n:02d}", table.NUMBER_WORDS[n - 1] + "."))
    words = [(f"{w}-word", [(f"lower_{c}", table.LOWER[c]) for c in w], table.PICTURE_FILES[table.WORD_PICTURE[w]],
              w + ".") for w in table.WORDS]
    return {"lower": lower, "upper": upper, "numbers": numbers, "words": words}


ALBUMS = {  # key: manager name, label, key prefix, table scene, album scene name, title picture
    "lower": ("LShapesManager", "Letter", "LowerTrace", "Tracing/LowercaseAlbum", "LowercaseAlbum"),
    "upper": ("UShapesManager", "Letter", "UpperTrace", "Tracing/UppercaseAlbum", "UppercaseAlbum"),
    "numbers": ("NShapesManager", "Number", "NumberTrace", "Tracing/NumbersAlbum", "NumbersAlbum"),
    "words": ("SShapesManager", "Word", "WordTrace", "Tracing/SentenceAlbum", "SentenceAlbum"),
}


def layout(entry, scale):
    """The letters of an entry placed side by side: [(glyph name, strokes, x offset)], and the
    whole box (x0, x1, y0, y1) in glyph units."""
    placed = []
    x = 0.0
    y0, y1 = 0.0, 2.0
    for name, strokes in entry:
        bx0, bx1, by0, by1 = geo.bounds(strokes)
        placed.append((name, strokes, x - bx0))
        x += (bx1 - bx0) + WORD_GAP
        y0, y1 = min(y0, by0), max(y1, by1)
    return placed, (0.0, x - WORD_GAP, y0, y1)


# ---- one traced letter ------------------------------------------------------------------------

def hand_controller(rel, shape_name, title, items, origin):
    """The demonstration hand of a letter: the trigger named like the letter starts the
    demonstration of the stroke whose bool "<title>-<from>-<to>" is set; it loops along that
    stroke until the bool is cleared."""
    params = [{"name": shape_name, "type": "trigger"}, {"name": "Completed", "type": "trigger"}]
    states = [{"name": "Idle", "clip": {"length": 0.1, "loop": False, "curves": [
        {"path": "TracingHand", "property": "active", "keys": [[0, 0]]}]}}]
    transitions = []
    for item in items:
        flag = f"{title}-{item['index'] + 1}-{item['index'] + 2}"
        params.append({"name": flag, "type": "bool"})
        pts = [(p[0] + origin[0], p[1] + origin[1]) for p in item["points"]]
        move = 1.3 if item["kind"] != "dot" else 0.4
        keys = [[0.0, [round(pts[0][0], 3), round(pts[0][1], 3)]], [0.35, [round(pts[0][0], 3), round(pts[0][1], 3)]]]
        for i, p in enumerate(pts[1:], start=1):
            keys.append([round(0.35 + move * i / max(1, len(pts) - 1), 3), [round(p[0], 3), round(p[1], 3)]])
        end = 0.35 + move
        state = f"Demo{item['index'] + 1}"
        states.append({"name": state, "clip": {"length": round(end + 0.8, 3), "loop": True, "curves": [
            {"path": "TracingHand", "property": "anchoredPosition", "keys": keys},
            {"path": "TracingHand", "property": "active", "keys": [[0, 1], [round(end + 0.3, 3), 0]]}]}})
        transitions.append({"from": "Idle", "to": state, "conditions": [{"parameter": shape_name}, {"parameter": flag}]})
        transitions.append({"from": state, "to": "Idle", "conditions": [{"parameter": flag, "equals": False}]})
    transitions.append({"from": "*", "to": "Idle", "conditions": [{"parameter": "Completed"}]})
    write(rel + ".controller.json", {"parameters": params, "defaultState": "Idle", "states": states,
                                     "transitions": transitions})


def stroke_pictures(glyph, items, scale_key):
    """Writes the guide and fill SVGs of a glyph's strokes; returns their content paths."""
    paths = []
    for item in items:
        guide, fill = geo.guide_and_fill_svgs(item)
        base = f"{PIC}/strokes/{scale_key}/{glyph}_{item['index'] + 1}"
        write_text(base + "_guide.svg", guide)
        write_text(base + "_fill.svg", fill)
        paths.append((base + "_guide", base + "_fill"))
    return paths


def letter_object(shape_name, glyph, strokes, scale, scale_key, origin, controller, clip):
    """The object of one letter (a Letterwood.Shape) with its guides, paths, hand and collider;
    `origin` is where the glyph's (0, 0) lies in the object (world units)."""
    title = shape_name.split("-")[0]
    items = geo.strokes_of(strokes, scale)
    pics = stroke_pictures(glyph, items, scale_key)
    hand_controller(controller, shape_name, title, items, origin)
    x0, x1, y0, y1 = geo.bounds(strokes)
    guides, paths = [], []
    for item, (guide_pic, fill_pic) in zip(items, pics):
        cx, cy = item["centre"][0] + origin[0], item["centre"][1] + origin[1]
        rot = item.get("rotation", 0) if item["kind"] == "line" else 0
        guides.append({"name": f"Guide-{item['index'] + 1}", "rect": rect((cx, cy), item["size"], rotation=rot),
                       "components": [image(guide_pic)]})
        sx, sy = item["start"][0] - item["centre"][0], item["start"][1] - item["centre"][1]
        if item["kind"] == "line":
            # The start in the path's turned frame: the top end, half a width in.
            sx, sy = 0, item["size"][1] / 2 - item["width"] / 2
        # The number sits beside the start, away from the stroke's way.
        if len(item["points"]) > 1:
            (ax, ay), (bx, by) = item["points"][0], item["points"][1]
            dx, dy = ax - bx, ay - by
            n = math.hypot(dx, dy) or 1
            nx, ny = dx / n, dy / n
        else:
            nx, ny = -0.7, 0.7
        path_comp = {"type": "Letterwood.Path", "completeOffset": item.get("complete", 0.85)}
        fill = {"name": "Fill", "tag": "Fill", "rect": {"stretch": True},
                "components": [image(fill_pic, imageType="Filled", fillAmount=0)]}
        if item["kind"] == "line":
            # Vertical (the default type: the key "type" names the component in a file).
            path_comp.update(fillMethod=1, offset=90)
            fill["components"][0].update(fillMethod="Vertical", fillOrigin=1)
        elif item["kind"] == "arc":
            path_comp.update(fillMethod=0, quarterRestriction=True, radialAngleOffset=round(item["offset"], 3))
            fill["rect"] = rect((0, 0), item["size"], rotation=item["fill_rotation"])
            fill["components"][0].update(fillMethod="Radial360", fillOrigin=item["origin"],
                                         fillClockwise=item["clockwise"])
        else:
            path_comp.update(fillMethod=2)
            fill["components"][0].update(fillMethod="Radial360", fillOrigin=2)
        badge_world = (item["start"][0] + nx * NUMBER_OFFSET - item["centre"][0],
                       item["start"][1] + ny * NUMBER_OFFSET - item["centre"][1])
        # Numbers live in an unturned frame (a turned line must not turn its digits).
        numbers = {"name": "Numbers", "rect": rect((0, 0), (0, 0), rotation=-rot if rot else None), "children": [
            {"name": "Number", "tag": "Number", "rect": rect(badge_world, (0.5, 0.5)),
             "components": [image(UI + f"number_{item['index'] + 1}"),
                            {"type": "Animator", "controller": "anim/tracing/Number"}]}]}
        start = {"name": "Start", "tag": "Start", "rect": rect((sx, sy), (0.42, 0.42)),
                 "components": [image(UI + "start_marker"),
                                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.55 / 0.42 * 0.5 * 0.42 / 0.42}]}
        start["components"][1]["radius"] = 0.6  # world units: a fingertip's width around the start
        paths.append({"name": f"Path-{item['index'] + 1}-{item['index'] + 2}", "tag": "Path",
                      "rect": rect((cx, cy), item["size"], rotation=rot),
                      "components": [path_comp], "children": [fill, start, numbers]})
    width = (x1 - x0) * scale + 0.8
    height = (y1 - y0) * scale + 0.8
    box_centre = ((x0 + x1) / 2 * scale + origin[0], (y0 + y1) / 2 * scale + origin[1])
    comp = {"type": "Letterwood.Shape", "paths": [f"./Paths/{p['name']}" for p in paths]}
    if clip:
        comp["clip"] = clip
    return {
        "name": shape_name, "rect": rect((0, 0), (0, 0)),
        "components": [comp, {"type": "Animator", "controller": controller}],
        "children": [
            {"name": "Collider", "tag": "Collider", "rect": rect(box_centre, (width, height)),
             "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [round(width, 3), round(height, 3)]}]},
            {"name": "Guides", "rect": rect((0, 0), (0, 0)), "children": guides},
            {"name": "Paths", "rect": rect((0, 0), (0, 0)), "children": paths},
            {"name": "TracingHand", "active": False, "rect": rect((0, 0), (1.25, 1.55), pivot=(0.283, 0.933)),
             "components": [image(UI + "hand", color=[1, 1, 1, 0.92])]},
        ]}


# Glyph height of the shape's centre: letters and digits stand on the writing sheet's lines
# (baseline, x-height and cap line); a word is centred.
LINE_CENTRE = 0.7


def entry_centre(album, box, scale):
    x0, x1, y0, y1 = box
    cy = (y0 + y1) / 2 if album == "words" else LINE_CENTRE
    return (x0 + x1) / 2 * scale, cy * scale


def entry_template(album, name, glyphs, speech_clip):
    scale = LETTER_SCALE if album != "words" else WORD_SCALE
    placed, (x0, x1, y0, y1) = layout(glyphs, scale)
    # The glyph box's centre at the object's origin (the baseline layout is kept).
    cx, cy = entry_centre(album, (x0, x1, y0, y1), scale)
    if album == "words" or len(placed) > 1:
        letters = []
        for i, (glyph, strokes, dx) in enumerate(placed):
            letter_name = f"{glyph.split('_')[1]}-{i + 1}"
            origin = (dx * scale - cx, -cy)
            letters.append(letter_object(letter_name, glyph, strokes, scale, f"{album}",
                                         origin, f"anim/tracing/hand/{name}_{i + 1}", None))
        root = {"name": name, "rect": rect((0, 0), (0, 0)),
                "components": [{"type": "Letterwood.CompoundShape",
                                "shapes": [f"./{l['name']}" for l in letters]}],
                "children": letters}
        # The word speaks through its first letter (the game spells the current letter's clip).
        letters[0]["components"][0]["clip"] = speech_clip
    else:
        glyph, strokes, dx = placed[0]
        root = letter_object(name, glyph, strokes, scale, album, (dx * scale - cx, -cy),
                             f"anim/tracing/hand/{name}", speech_clip)
    write(f"prefabs/tracing/{album}/{name}.json", {"version": 1, "kind": "prefab", "root": root})
    return root


def write_albums():
    entries = album_entries()
    speech = []
    for album, items in entries.items():
        manager, label, prefix, scene, _ = ALBUMS[album]
        shapes = []
        for name, glyphs, picture, text in items:
            clip = f"sounds/speech/tracing/{album}_{name.split('-')[0]}"
            speech.append((f"{album}_{name.split('-')[0]}", text))
            entry_template(album, name, glyphs, clip)
            shapes.append({"gamePrefab": f"prefabs/tracing/{album}/{name}", "picture": f"{PIC}/pictures/{picture}"})
        write(f"prefabs/tracing/{manager}.json", {"version": 1, "kind": "prefab", "root": {
            "name": manager,
            "components": [{"type": "Letterwood.ShapesManager", "shapes": shapes, "shapeLabel": label,
                            "shapePrefix": prefix, "sceneName": scene}]}})
    with open(os.path.join(os.path.dirname(__file__), "speech.txt"), "w") as f:
        f.write("# clip name<TAB>text: rendered by espeak-ng at build time into sounds/speech/tracing/\n")
        for clip, text in speech:
            f.write(f"{clip}\t{text}\n")
    return entries


if __name__ == "__main__" and "--points" not in sys.argv:
    import scenes  # noqa: E402
    ui_art.write_all(write_text)
    pictures.write_all(write_text)
    write_albums()
    scenes.write_all(write)


def entry_world_strokes(album, name):
    """[(letter index, [world points of each stroke])] of an album entry on the game screen."""
    entries = {e[0]: e for e in album_entries()[album]}
    _, glyphs, _, _ = entries[name]
    scale = LETTER_SCALE if album != "words" else WORD_SCALE
    placed, (x0, x1, y0, y1) = layout(glyphs, scale)
    cx, cy = entry_centre(album, (x0, x1, y0, y1), scale)
    out = []
    for i, (glyph, strokes, dx) in enumerate(placed):
        ox, oy = dx * scale - cx, -cy + SHAPE_Y
        for item in geo.strokes_of(strokes, scale):
            out.append((i, [(p[0] + ox, p[1] + oy) for p in item["points"]]))
    return out


def script_points(album, name, width, height):
    """Script lines that trace an entry stroke by stroke with one finger (screen pixels, origin
    top left, for a window of width x height)."""
    ppu = height / 10.0
    lines = [f"# trace {name} ({album}) at {width}x{height}"]
    for _, pts in entry_world_strokes(album, name):
        sx = lambda p: (round(width / 2 + p[0] * ppu), round(height / 2 - p[1] * ppu))  # noqa: E731
        x, y = sx(pts[0])
        lines += [f"down 0 {x} {y}", "wait 0.05"]
        for p in pts[1:]:
            x, y = sx(p)
            lines += [f"move 0 {x} {y}", "wait 0.03"]
        lines += ["wait 0.05", "up 0", "wait 0.1"]
    return lines


if __name__ == "__main__" and "--points" in sys.argv:
    i = sys.argv.index("--points")
    album, name, w, h = sys.argv[i + 1], sys.argv[i + 2], int(sys.argv[i + 3]), int(sys.argv[i + 4])
    print("\n".join(script_points(album, name, w, h)))
