"""The tracing book's scenes ("Tracing/Logo", "Tracing/Main", the four album tables and
"Tracing/Game"), their templates and animator controllers. Layout units: reference pixels of
the 1920 x 1080 canvas; the game's shapes are in world units (10 from top to bottom)."""
import build
from build import rect, image, call, UI, PLUM
import ui_art

PENCILS = ui_art.PENCILS
AUDIO = "prefabs/tracing/LetterwoodAudio"


def canvas(children, order=10):
    return {"name": "Canvas", "rect": {"stretch": True},
            "components": [{"type": "Canvas", "sortingOrder": order},
                           {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
            "children": children}


def camera(colour="#EFE7FB"):
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": colour}]}


def background(sprite):
    return {"name": "Background", "rect": rect(size=(1920, 1080)),
            "components": [image(sprite), {"type": "BackgroundCover"}]}


def button(name, sprite, pos, size, calls, anchor=(0.5, 0.5), extra=None, children=None, pressed=0.9):
    o = {"name": name, "rect": rect(pos, (size, size) if isinstance(size, (int, float)) else size, anchor),
         "components": [image(sprite, raycastTarget=True, preserveAspect=True),
                        {"type": "Button", "transition": "Scale", "pressedScale": pressed, "onClick": calls}]
         + (extra or [])}
    if children:
        o["children"] = children
    return o


def text(name, value, pos, size, font=52, colour=PLUM, anchor=(0.5, 0.5), tag=None):
    o = {"name": name, "rect": rect(pos, size, anchor),
         "components": [{"type": "Text", "text": value, "fontSize": font, "fontStyle": "Bold", "color": colour,
                         "alignment": "MiddleCenter", "raycastTarget": False}]}
    if tag:
        o["tag"] = tag
    return o


def music_button(pos, anchor=(0, 1)):
    return {"name": "MusicButton", "rect": rect(pos, (130, 130), anchor),
            "components": [image("picture/common/button_music_on", raycastTarget=True, preserveAspect=True),
                           {"type": "Letterwood.MusicToggle", "musicOn": "picture/common/button_music_on",
                            "musicOff": "picture/common/button_music_off", "musicButton": "Canvas/MusicButton"},
                           {"type": "Button", "transition": "Scale", "pressedScale": 0.88,
                            "onClick": [call("Canvas/MusicButton", "ToggleMusic")]}]}


def veil(name, controller="anim/tracing/Veil"):
    return {"name": name, "rect": {"stretch": True},
            "components": [image(color="#3B2A4A", raycastTarget=True),
                           {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "Animator", "controller": controller}]}


def question(name, message, method, picture=None):
    """A yes / no dialog (Letterwood.Dialog) with its message line (tagged "Message")."""
    path = f"Canvas/{name}/Panel"
    kids = [text("Message", message, (0, 90), (760, 200), font=64, tag="Message"),
            button("YesButton", UI + "button_yes", (-170, -150), 170, [call("UIEvents", method, f"{path}/YesButton")]),
            button("NoButton", UI + "button_no", (170, -150), 170, [call("UIEvents", method, f"{path}/NoButton")])]
    return {"name": name, "rect": {"stretch": True},
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "Animator", "controller": "anim/tracing/Dialog"},
                           {"type": "Letterwood.Dialog", "whiteAreaAnimator": "Canvas/WhiteArea"}],
            "children": [{"name": "Panel", "rect": rect((0, 0), (900, 560)), "components": [image(UI + "dialog_panel")],
                          "children": kids}]}


def services(back_scene=None, leave=False, from_manager=False):
    esc = {"type": "Letterwood.EscapeEvent"}
    if back_scene:
        esc["sceneName"] = back_scene
    if leave:
        esc["leaveTheApplication"] = True
    if from_manager:
        esc["loadShapesManagerSceneName"] = True
    return [{"prefab": "prefabs/LevelTransition"}, {"prefab": "prefabs/EscapeButtonManager"}, {"prefab": AUDIO},
            {"name": "UIEvents", "components": [{"type": "Letterwood.UIEvents"}]},
            {"name": "EscapeEvent", "components": [esc]}]


# ---- controllers -------------------------------------------------------------------------------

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


def toggle(name, param, off_curves, on_curves, on_len=0.3, off_len=0.25, on_loop=False):
    return {"parameters": [{"name": param, "type": "bool"}], "defaultState": "Off",
            "states": [{"name": "Off", "clip": clip(off_len, False, off_curves)},
                       {"name": "On", "clip": clip(on_len, on_loop, on_curves)}],
            "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": param}]},
                            {"from": "On", "to": "Off", "conditions": [{"parameter": param, "equals": False}]}]}


def write_controllers(write):
    pulse = [curve("", [[0, [1, 1, 1]], [0.45, [1.18, 1.18, 1]], [0.9, [1, 1, 1]]], prop="scale")]
    rest = [curve("", [[0, [1, 1, 1]]], prop="scale", smooth=False)]
    write("anim/tracing/Number.controller.json", toggle("Number", "Select", rest, pulse, on_len=0.9, on_loop=True))
    write("anim/tracing/Pencil.controller.json", toggle("Pencil", "RunScale", [
        curve("", [[0, [0, 0]]], prop="anchoredPosition", smooth=False)], [
        curve("", [[0, [0, 40]], [0.6, [0, 52]], [1.2, [0, 40]]], prop="anchoredPosition")], on_len=1.2, on_loop=True))
    write("anim/tracing/NextButton.controller.json", toggle("Next", "Select", rest, pulse, on_len=0.9, on_loop=True))
    fade_in = [curve("", [[0, 0], [0.25, 0.45]], component="CanvasGroup", field="alpha"),
               curve("", [[0, 1]], component="CanvasGroup", field="blocksRaycasts", smooth=False)]
    fade_out = [curve("", [[0, 0.45], [0.25, 0]], component="CanvasGroup", field="alpha"),
                curve("", [[0, 0]], component="CanvasGroup", field="blocksRaycasts", smooth=False)]
    write("anim/tracing/Veil.controller.json", toggle("Veil", "Running", fade_out, fade_in))
    # The veil behind the win dialog only dims: the pulsing next button beside it stays usable.
    write("anim/tracing/AreaVeil.controller.json", toggle("Veil", "Running", fade_out[:1], fade_in[:1]))
    pop_in = [curve("", [[0, 0], [0.15, 1]], component="CanvasGroup", field="alpha"),
              curve("", [[0, 1]], component="CanvasGroup", field="blocksRaycasts", smooth=False),
              curve("Panel", [[0, [0.6, 0.6, 1]], [0.22, [1.06, 1.06, 1]], [0.35, [1, 1, 1]]], prop="scale")]
    pop_out = [curve("", [[0, 1], [0.2, 0]], component="CanvasGroup", field="alpha"),
               curve("", [[0, 0]], component="CanvasGroup", field="blocksRaycasts", smooth=False),
               curve("Panel", [[0, [1, 1, 1]], [0.2, [0.7, 0.7, 1]]], prop="scale")]
    write("anim/tracing/Dialog.controller.json", {
        "parameters": [{"name": "On", "type": "bool"}, {"name": "Off", "type": "bool"}], "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": clip(0.1, False, [
            curve("", [[0, 0]], component="CanvasGroup", field="alpha", smooth=False),
            curve("", [[0, 0]], component="CanvasGroup", field="blocksRaycasts", smooth=False)])},
            {"name": "Open", "clip": clip(0.35, False, pop_in)}, {"name": "Close", "clip": clip(0.25, False, pop_out)}],
        "transitions": [{"from": "Hidden", "to": "Open", "conditions": [{"parameter": "On"}]},
                        {"from": "Close", "to": "Open", "conditions": [{"parameter": "On"}]},
                        {"from": "Open", "to": "Close", "conditions": [{"parameter": "Off"}]}]})
    # The win dialog pops in and, once in, lights its stars (the animation calls FadeStars).
    win_in = pop_in + []
    write("anim/tracing/WinDialog.controller.json", {
        "parameters": [{"name": "Running", "type": "bool"}], "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": clip(0.2, False, pop_out)},
                   {"name": "Shown", "clip": {"length": 0.4, "loop": False, "curves": win_in,
                                              "events": [{"time": 0.3, "method": "CreateStarsEffect"},
                                                         {"time": 0.35, "method": "FadeStars"}]}}],
        "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Running"}]},
                        {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Running", "equals": False}]}]})
    star_off = [curve("Star", [[0, [0, 0, 1]]], prop="scale", smooth=False)]
    star_on = [curve("Star", [[0, [0, 0, 1]], [0.25, [1.3, 1.3, 1]], [0.4, [1, 1, 1]]], prop="scale")]
    star_fading = toggle("Star", "Running", star_off, star_on, on_len=0.4)
    # At its peak a lit star throws a few sparkles of its own (its StarsEffect).
    star_fading["states"][1]["clip"]["events"] = [{"time": 0.25, "method": "CreateStarsEffect"}]
    write("anim/tracing/StarFading.controller.json", star_fading)


# ---- shared templates --------------------------------------------------------------------------

def write_templates(write):
    write(AUDIO + ".json", {"version": 1, "kind": "prefab", "root": {
        "name": "AudioSources",
        "components": [{"type": "AudioSource", "loop": True, "volume": 0.1, "playOnAwake": False},
                       {"type": "AudioSource", "volume": 1.0, "playOnAwake": False},
                       {"type": "Letterwood.AudioSources", "bubbleSFX": "sounds/sfx/bubbleSFX",
                        "backgroundMusic": "sounds/music/colouring"}]}})
    stars = {"name": "Stars", "rect": rect((0, 18), (180, 56), anchor=(0.5, 0)),
             "children": [{"name": n, "rect": rect((x, 0), (54, 54)), "components": [image(UI + "star_off")]}
                          for n, x in (("FirstStar", -60), ("SecondStar", 0), ("ThirdStar", 60))]}
    write("prefabs/tracing/TableShape.json", {"version": 1, "kind": "prefab", "root": {
        "name": "TableShape", "rect": rect(size=(200, 200)),
        "components": [image(UI + "card", raycastTarget=True), {"type": "Button", "transition": "Scale",
                                                                 "pressedScale": 0.93},
                       {"type": "Letterwood.TableShape"}],
        "children": [{"name": "Content", "rect": {"stretch": True, "anchoredPosition": [0, 14]}},
                     {"name": "Cover", "rect": {"stretch": True}, "components": [image(UI + "cover")]},
                     {"name": "Lock", "rect": rect((0, 0), (96, 104)), "components": [image(UI + "lock")]},
                     stars]}})
    write("prefabs/tracing/ShapesGroup.json", {"version": 1, "kind": "prefab", "root": {
        "name": "ShapesGroup", "tag": "Group", "rect": rect(size=(1400, 440)),
        "components": [{"type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [26, 26],
                        "childAlignment": "MiddleCenter", "constraint": "FixedColumnCount", "constraintCount": 6},
                       {"type": "Letterwood.Group"}]}})
    write("prefabs/tracing/Pointer.json", {"version": 1, "kind": "prefab", "root": {
        "name": "Pointer", "tag": "Pointer", "rect": rect(size=(44, 44)),
        "components": [image("picture/common/dot_off", raycastTarget=True, preserveAspect=True),
                       {"type": "Button", "transition": "Scale", "pressedScale": 0.85},
                       {"type": "Letterwood.Pointer"}]}})


# ---- scenes ---------------------------------------------------------------------------------------

def logo_scene():
    return {"version": 1, "kind": "scene", "objects": [
        camera("#7CCFF4"),
        *services(back_scene="menu"),
        {"name": "Logo", "components": [{"type": "Letterwood.Logo", "sleepTime": 5, "nextSceneName": "Tracing/Main"}]},
        canvas([background(UI + "background_logo"),
                {"name": "LogoPicture", "rect": rect((0, 40), (1000, 680)),
                 "components": [image(UI + "logo", preserveAspect=True),
                                {"type": "Animator", "controller": "anim/tracing/Breathe"}]}])]}


def main_scene():
    covers = [("LowercaseButton", "cover_lower", "LoadLowercaseAlbumScene", "LShapesManager"),
              ("UppercaseButton", "cover_upper", "LoadUppercaseAlbumScene", "UShapesManager"),
              ("NumbersButton", "cover_numbers", "LoadNumbersAlbumScene", "NShapesManager"),
              ("SentenceButton", "cover_words", "LoadSentenceAlbumScene", "SShapesManager")]
    children = [background(UI + "background_book"),
                {"name": "Title", "rect": rect((0, -110), (760, 100), anchor=(0.5, 1)),
                 "components": [image(UI + "write_pill")],
                 "children": [text("Text", "Let’s trace!", (0, 6), (700, 90), font=60)]}]
    for i, (name, cover, method, manager) in enumerate(covers):
        x = (i - 1.5) * 350
        stars = [{"name": f"Star{k + 1}", "rect": rect(((k - 1) * 70, -230), (66, 66)),
                  "components": [image(UI + "star_off")]} for k in range(3)]
        children.append(button(name, UI + cover, (x, 30), (300, 375), [call("UIEvents", method)], pressed=0.94,
                               extra=[{"type": "Letterwood.StarsAVG", "shapesManagerReference": manager,
                                       "starOn": UI + "star_on", "starOff": UI + "star_off",
                                       "stars": [f"Canvas/{name}/Star{k + 1}" for k in range(3)]}],
                               children=stars))
    children += [button("HomeButton", UI + "button_home", (110, -100), 130, [call("UIEvents", "LeaveApp")],
                        anchor=(0, 1)),
                 music_button((260, -100)),
                 # For a grown-up: erase every album's stars (the parental gate, then a question).
                 button("ResetAllButton", UI + "button_reset", (-110, -100), 130, [call("UIEvents", "ResetGame")],
                        anchor=(1, 1)),
                 veil("WhiteArea"),
                 question("ExitConfirmDialog", "Leave the tracing book?", "ExitConfirmDialogEvent"),
                 question("ResetAllDialog", "Erase all the stars?", "ResetAllDialogEvent")]
    managers = [{"prefab": f"prefabs/tracing/{m}"} for m in ("LShapesManager", "UShapesManager", "NShapesManager",
                                                               "SShapesManager")]
    return {"version": 1, "kind": "scene", "objects": [camera(), *services(leave=True), *managers, canvas(children)]}


def album_scene(title, scale_factor):
    slider = {
        "name": "Slider", "rect": rect((0, -20), (0, 470), anchor=(0, 0.5)),
        "components": [image(color=[1, 1, 1, 0], raycastTarget=True),
                       {"type": "ScrollRect", "content": "./Content", "horizontal": True, "vertical": False,
                        "movementType": "Elastic", "inertia": False},
                       {"type": "Letterwood.ScrollSlider", "groupsGridLayout": "./Content", "scrollContent": "./Content",
                        "pointersGridLayout": "Canvas/Pointers", "nextButton": "Canvas/NextButton",
                        "previousButton": "Canvas/PreviousButton", "currentGroupText": "Canvas/PageLabel/Text",
                        "pointerEnabled": "picture/common/dot_on", "pointerDisabled": "picture/common/dot_on",
                        "pointersWidthRatio": 0.025, "pointersSpacingRatio": 0.012}],
        "children": [{"name": "Content", "rect": rect((0, 0), (100, 0), anchor=(0, 0.5), pivot=(0, 0.5)),
                      "components": [{"type": "GridLayoutGroup", "childAlignment": "MiddleLeft", "startAxis": "Vertical",
                                      "constraint": "FixedRowCount", "constraintCount": 1},
                                     {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}]}
    slider["rect"] = {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": [0, -20],
                      "sizeDelta": [0, 470]}

    def arrow(name, picture, left, method):
        return {"name": name, "rect": rect((80 if left else -80, -20), (130, 130), anchor=(0 if left else 1, 0.5)),
                "components": [image(picture, raycastTarget=True),
                               {"type": "Button", "transition": "ColorTint", "colors": {"disabledColor": [1, 1, 1, 0.35]},
                                "onClick": [call("Canvas/Slider", method)]}]}

    children = [background(UI + "background_book"),
                {"name": "Title", "rect": rect((0, -95), (760, 100), anchor=(0.5, 1)), "components": [image(UI + "write_pill")],
                 "children": [text("Text", title, (0, 6), (700, 90), font=56)]},
                {"name": "CollectedStars", "rect": rect((-200, -95), (300, 100), anchor=(1, 1)),
                 "components": [image(UI + "label_pill")],
                 "children": [{"name": "Star", "rect": rect((-85, 4), (70, 70)), "components": [image(UI + "star_on")]},
                              text("Text", "0/0", (35, 6), (190, 80), font=48)]},
                slider,
                {"name": "PageLabel", "active": False, "rect": rect((0, 300), (200, 80)),
                 "children": [text("Text", "1/1", (0, 0), (200, 80))]},
                {"name": "Pointers", "rect": rect((0, 70), (600, 50), anchor=(0.5, 0)),
                 "components": [{"type": "GridLayoutGroup", "childAlignment": "MiddleCenter",
                                 "constraint": "FixedRowCount", "constraintCount": 1}]},
                arrow("PreviousButton", "picture/common/arrow_left", True, "PreviousButtonClick"),
                arrow("NextButton", "picture/common/arrow_right", False, "NextButtonClick"),
                button("HomeButton", UI + "button_home", (110, -100), 130, [call("UIEvents", "LoadMainScene")],
                       anchor=(0, 1)),
                music_button((260, -100)),
                {"name": "Loading", "rect": rect((0, -20), (400, 100)),
                 "children": [text("Text", "...", (0, 0), (400, 100), font=80)]}]
    table = {"name": "ShapesTable", "components": [{
        "type": "Letterwood.ShapesTable", "groupsParent": "Canvas/Slider/Content", "pointersParent": "Canvas/Pointers",
        "collectedStarsText": "Canvas/CollectedStars/Text", "starOn": UI + "star_on", "starOff": UI + "star_off",
        "shapePrefab": "prefabs/tracing/TableShape", "shapesGroupPrefab": "prefabs/tracing/ShapesGroup",
        "pointerPrefab": "prefabs/tracing/Pointer", "shapeScaleFactor": scale_factor, "shapesPerGroup": 12,
        "columnsPerGroup": 6}]}
    return {"version": 1, "kind": "scene", "objects": [camera(), *services(back_scene="Tracing/Main"),
                                                      canvas(children), table]}


def game_scene():
    ws = build.SHAPE_Y
    pencils = []
    for i, (num, colour, _) in enumerate(PENCILS):
        x = (i - (len(PENCILS) - 1) / 2) * 96
        pencils.append({"name": f"Pencil{num}", "rect": rect((x, 0), (84, 196), anchor=(0.5, 0), pivot=(0.5, 0)),
                        "children": [{"name": "Body", "rect": {"stretch": True},
                                      "components": [image(UI + f"pencil_{num}", raycastTarget=True, preserveAspect=True),
                                                     {"type": "Button", "transition": "None"},
                                                     {"type": "Letterwood.Pencil", "value": colour},
                                                     {"type": "Animator", "controller": "anim/tracing/Pencil"}]}]})
    # The pencils stand in a tray at the bottom edge, their feet below the screen.
    tray = {"name": "Pencils", "rect": rect((0, -70), (760, 196), anchor=(0.5, 0), pivot=(0.5, 0)), "children": pencils}
    stars = [{"name": n, "rect": rect((x, 0), (64, 64)), "components": [image(UI + "star_on")]}
             for n, x in (("Star1", -60), ("Star2", 0), ("Star3", 60))]
    timer = {"name": "TimerPanel", "rect": rect((-240, -100), (460, 170), anchor=(1, 1)), "children": [
        {"name": "Time", "rect": rect((-130, 40), (180, 90)), "components": [image(UI + "label_pill")],
         "children": [{"name": "Text", "rect": {"stretch": True, "anchoredPosition": [0, 4]},
                       "components": [{"type": "Text", "text": "0", "fontSize": 52, "fontStyle": "Bold", "color": PLUM,
                                       "alignment": "MiddleCenter", "raycastTarget": False},
                                      {"type": "Letterwood.Timer", "progress": "Canvas/TimerPanel/Bar/Fill"}]}]},
        {"name": "LevelStars", "rect": rect((90, 40), (200, 70)), "children": stars},
        {"name": "Bar", "rect": rect((0, -40), (440, 60)), "components": [image(UI + "bar_frame")],
         "children": [{"name": "Fill", "rect": {"stretch": True, "sizeDelta": [-20, -20]},
                       "components": [image(UI + "bar_fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                                            color="#7BCB4E"),
                                      {"type": "Letterwood.Progress", "starOn": UI + "star_on", "starOff": UI + "star_off",
                                       "gameManager": "GameManager",
                                       "levelStars": [f"Canvas/TimerPanel/LevelStars/Star{k}" for k in (1, 2, 3)]}]}]}]}
    win_stars = []
    for n, x in (("FirstStarFading", -190), ("SecondStarFading", 0), ("ThirdStarFading", 190)):
        win_stars.append({"name": n, "rect": rect((x, 30 if x else 60), (170, 170)),
                          "components": [image(UI + "star_off"), {"type": "Animator", "controller": "anim/tracing/StarFading"},
                                         {"type": "Letterwood.StarsEffect", "starsEffectPrefab": "prefabs/tracing/StarSparkles",
                                          "starsEffectParent": "Canvas/WinDialog/Panel/Stars"}],
                          "children": [{"name": "Star", "rect": {"stretch": True}, "components": [image(UI + "star_on")]},
                                       {"name": "Effect", "transform": {"position": [0, 0, 0]},
                                        "components": [sparkles(40, 0.6)]}]})
    win = {"name": "WinDialog", "rect": {"stretch": True},
           "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                          {"type": "Animator", "controller": "anim/tracing/WinDialog"},
                          {"type": "Letterwood.StarsEffect", "starsEffectPrefab": "prefabs/tracing/StarsEffect",
                           "starsEffectParent": "Canvas/WinDialog/Panel", "starsEffectSound": "sounds/sfx/StarsBurst"},
                          {"type": "Letterwood.WinDialog", "starSoundEffect": "sounds/sfx/Star",
                           "firstStarFading": "Canvas/WinDialog/Panel/Stars/FirstStarFading",
                           "secondStarFading": "Canvas/WinDialog/Panel/Stars/SecondStarFading",
                           "thirdStarFading": "Canvas/WinDialog/Panel/Stars/ThirdStarFading",
                           "levelTitle": "Canvas/WinDialog/Panel/Level", "timer": "Canvas/TimerPanel/Time/Text"}],
           "children": [{"name": "Panel", "rect": rect((0, 0), (900, 640)), "components": [image(UI + "win_panel")],
                         "children": [text("Level", "Well done!", (0, 190), (760, 110), font=80),
                                      {"name": "Stars", "rect": rect((0, 10), (600, 220)), "children": win_stars},
                                      button("AgainButton", UI + "button_reset", (-150, -190), 150,
                                             [call("UIEvents", "ResetShape")]),
                                      button("GoButton", "picture/common/arrow_right", (150, -190), 150,
                                             [call("UIEvents", "NextClickEvent")])]}]}
    children = [
        {"name": "WriteLabel", "rect": rect((-20, -80), (680, 100), anchor=(0.5, 1)), "components": [image(UI + "write_pill")],
         "children": [text("WriteText", "Write the letter 'a'", (0, 6), (640, 90), font=48)]},
        button("HomeButton", UI + "button_table", (110, -100), 130, [call("UIEvents", "LoadAlbumScene")], anchor=(0, 1)),
        music_button((260, -100)),
        {"name": "PictureCard", "rect": rect((180, 120), (280, 280), anchor=(0, 0.5)), "components": [image(UI + "card")],
         "children": [{"name": "Picture", "rect": {"stretch": True, "sizeDelta": [-40, -40], "anchoredPosition": [0, 4]},
                       "components": [image(preserveAspect=True)]}]},
        {"name": "OrderLabel", "rect": rect((180, -75), (200, 90), anchor=(0, 0.5)), "components": [image(UI + "label_pill")],
         "children": [text("ShapeOrder", "1/26", (0, 5), (190, 80), font=48)]},
        button("SpeechButton", UI + "button_speech", (180, -210), 130, [call("UIEvents", "SpeechClickEvent")],
               anchor=(0, 0.5)),
        button("ResetButton", UI + "button_reset", (-180, 120), 130, [call("UIEvents", "ResetShape")], anchor=(1, 0.5)),
        button("PreviousButton", "picture/common/arrow_left", (130, 150), 140, [call("UIEvents", "PreviousClickEvent")],
               anchor=(0, 0)),
        button("NextButton", "picture/common/arrow_right", (-130, 150), 140, [call("UIEvents", "NextClickEvent")],
               anchor=(1, 0), extra=[{"type": "Animator", "controller": "anim/tracing/NextButton"}]),
        timer, tray,
        {"name": "Area", "rect": {"stretch": True},
         "components": [image(color="#3B2A4A"), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                        {"type": "Animator", "controller": "anim/tracing/AreaVeil"}, {"type": "Letterwood.Area"}]},
        win,
        veil("WhiteArea"),
        question("ResetConfirmDialog", "Reset ?", "ResetConfirmDialogEvent"),
    ]
    objects = [
        camera(),
        *services(back_scene="Tracing/Main", from_manager=True),
        {"name": "Background", "transform": {"scale": [1.2, 1.2, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": UI + "background_book", "sortingOrder": -10}]},
        {"name": "Paper", "transform": {"position": [0, ws - 0.05, 0], "scale": [0.86, 0.86, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": UI + "paper", "sortingOrder": -5}]},
        {"name": "ShapeCanvas", "rect": rect((0, 0), (10, 10)),
         "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "Main Camera", "sortingOrder": 2}],
         "children": [{"name": "ShapeParent", "rect": rect((0, ws), (0, 0))}]},
        {"name": "HandCanvas", "rect": rect((0, 0), (10, 10)),
         "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldCamera": "Main Camera", "sortingOrder": 30}],
         "children": [{"name": "Hand", "rect": rect((0, 0), (1.25, 1.55), pivot=(0.283, 0.933)),
                       "components": [image(UI + "hand")]}]},
        {"name": "BrightEffect", "components": [sparkles(0, 0.35, looping=True, rate=18)]},
        {"name": "CompleteEffect", "transform": {"position": [0, ws, 0]}, "components": [sparkles(0, 2.5)]},
        {"name": "GameManager", "components": [{
            "type": "Letterwood.GameManager", "currentPencil": "Canvas/Pencils/Pencil01/Body",
            "shapeOrder": "Canvas/OrderLabel/ShapeOrder", "writeText": "Canvas/WriteLabel/WriteText",
            "shapeParent": "ShapeCanvas/ShapeParent", "hand": "HandCanvas/Hand", "brightEffect": "BrightEffect",
            "completeEffect": "CompleteEffect", "timer": "Canvas/TimerPanel/Time/Text", "winDialog": "Canvas/WinDialog",
            "completedSFX": "sounds/sfx/win", "correctSFX": "sounds/sfx/Correct", "lockedSFX": "sounds/sfx/Error",
            "shapePicture": "Canvas/PictureCard/Picture"}]},
        canvas(children, order=20),
    ]
    return {"version": 1, "kind": "scene", "objects": objects}


def sparkles(rate_burst, radius, looping=False, rate=0):
    return {"type": "ParticleSystem", "duration": 1, "looping": looping, "playOnAwake": False,
            "startLifetime": [0.5, 1.0], "startSpeed": [0.6, 2.2], "startSize": [0.12, 0.3],
            "startColor": ["#FFD23F", "#FFFFFF"], "startRotation": [0, 90], "angularVelocity": [-120, 120],
            "sprite": UI + "sparkle", "maxParticles": 160, "emission": {"rateOverTime": rate},
            "shape": {"shapeType": "Circle", "radius": radius, "randomDirection": 1},
            "sizeOverLifetime": {"enabled": True, "size": [[0, 0.4], [0.3, 1], [1, 0]]},
            "colorOverLifetime": {"enabled": True, "color": [{"time": 0, "color": [1, 1, 1, 1]},
                                                             {"time": 1, "color": [1, 1, 1, 0]}]},
            "sortingOrder": 40}


# Colours of the stars effect's sparkles (palette bases: yellow, pink, sky, green, lavender).
BURST_COLOURS = ["#FFD23F", "#FF9BC8", "#5BC0F0", "#7BCB4E", "#B59CF0"]


def stars_effect(name, stars, sparkles, lifetime, speeds, gravity):
    """A burst of little stars and sparkles for Letterwood.StarsEffect (Letterwood.StarsBurst
    moves them); the pieces start in a small ring so they do not all leave from one point."""
    import math
    children = []
    for i in range(stars + sparkles):
        a = 2 * math.pi * i / (stars + sparkles)
        r = 18 + 10 * (i % 3)
        pos = [round(r * math.cos(a), 1), round(r * math.sin(a), 1)]
        scale = [0.8, 1.0, 1.25][i % 3]
        if i < stars:
            piece = {"name": f"Star{i + 1:02d}", "rect": dict(rect(pos, (56, 56)), scale=[scale, scale, 1]),
                     "components": [image(UI + "burst_star")]}
        else:
            colour = BURST_COLOURS[i % len(BURST_COLOURS)]
            piece = {"name": f"Sparkle{i - stars + 1:02d}", "rect": dict(rect(pos, (48, 48)), scale=[scale, scale, 1]),
                     "components": [image(UI + "sparkle", color=colour)]}
        children.append(piece)
    return {"version": 1, "kind": "prefab", "root": {
        "name": name, "rect": rect((0, 0), (0, 0)),
        "components": [{"type": "Letterwood.StarsBurst", "lifetime": lifetime, "minSpeed": speeds[0],
                        "maxSpeed": speeds[1], "gravity": gravity}],
        "children": children}}


def write_all(write):
    write_controllers(write)
    write("prefabs/tracing/StarsEffect.json", stars_effect("StarsEffect", 14, 10, 1.2, (420, 950), 1500))
    write("prefabs/tracing/StarSparkles.json", stars_effect("StarSparkles", 0, 8, 0.7, (160, 360), 500))
    write("anim/tracing/Breathe.controller.json", {
        "parameters": [], "defaultState": "Breathe",
        "states": [{"name": "Breathe", "clip": clip(2.4, True, [
            curve("", [[0, [1, 1, 1]], [1.2, [1.04, 1.04, 1]], [2.4, [1, 1, 1]]], prop="scale")])}], "transitions": []})
    write_templates(write)
    write("scenes/Tracing/Logo.json", logo_scene())
    write("scenes/Tracing/Main.json", main_scene())
    write("scenes/Tracing/LowercaseAlbum.json", album_scene("Small letters", 18))
    write("scenes/Tracing/UppercaseAlbum.json", album_scene("Big letters", 23))
    write("scenes/Tracing/NumbersAlbum.json", album_scene("Numbers", 16))
    write("scenes/Tracing/SentenceAlbum.json", album_scene("Words", 14))
    write("scenes/Tracing/Game.json", game_scene())
