"""The wash scene's pictures other than the vehicles: the two bays, the lift, the exit door, the
test-drive road and bushes, the speed meter and pedal, the tool buttons and their stars, the
tools, the hose segments, the rotating brush and the particles."""

import math
import random

from svg import C, GLASS, INK, TYRE, WHITE, blob, circle, ellipse, gloss, line, n, path, rect, rounded, shadow, star_path, svg

TILE = ("#E3F4FC", "#C4E6F6")
FLOOR = ("#C9CED8", "#9AA0AE")


def salon_bg():
    w, h = 2400, 1080
    b = [rect(0, 0, w, h, 0, TILE[0], stroke=None)]
    for y in range(0, 760, 80):
        for x in range(0 if (y // 80) % 2 else 40, w, 80):
            b.append(rect(x + 4, y + 4, 72, 72, 10, TILE[1], stroke=None, extra=' fill-opacity="0.5"'))
    # back wall window strip with sky
    b.append(rect(420, 120, 1560, 220, 40, C["sky"][2], stroke=C["sky"][1], sw=8))
    for k in range(5):
        b.append(ellipse(560 + k * 320, 250, 90, 34, WHITE, stroke="#A9DDF4", sw=6))
    for x in range(720, 1980, 300):
        b.append(line(x, 124, x, 336, stroke=C["sky"][1], sw=8))
    # pipes and lamps
    b.append(rect(0, 40, w, 28, 14, C["steel"][0], stroke=C["steel"][1], sw=6))
    for x in (600, 1200, 1800):
        b.append(line(x, 68, x, 110, stroke=C["steel"][1], sw=8))
        b.append(path(f"M{x - 60} 150 Q{x} 80 {x + 60} 150 Z", C["sun"][0], stroke=C["sun"][1], sw=6))
    # floor with drain stripes
    b.append(rect(0, 760, w, 320, 0, FLOOR[0], stroke=None))
    b.append(rect(0, 760, w, 24, 0, FLOOR[1], stroke=None))
    for x in range(0, w, 160):
        b.append(rect(x + 20, 880, 110, 22, 11, FLOOR[1], stroke=None))
    # soap bottles on a shelf
    b.append(rect(140, 520, 260, 24, 12, C["wood"][0], stroke=C["wood"][1], sw=6))
    for k, col in enumerate(["pink", "grass", "sky"]):
        b.append(rect(160 + k * 80, 430, 56, 92, 18, C[col][0], stroke=C[col][1], sw=6))
    b.append(rect(2000, 520, 260, 24, 12, C["wood"][0], stroke=C["wood"][1], sw=6))
    for k in range(3):
        b.append(circle(2050 + k * 80, 480, 34, C["sun"][0], stroke=C["sun"][1], sw=6))
    return svg(w, h, b, "Wash bay, back wall and floor (2400 x 1080; the floor line is y 760).")


def salon_pillar():
    b = [rect(0, 0, 180, 1080, 30, C["sky"][0], stroke=C["sky"][1], sw=6)]
    for y in range(80, 1000, 160):
        b.append(circle(90, y, 18, C["sky"][2], stroke=C["sky"][1], sw=6))
    return svg(180, 1080, b, "A wash bay pillar, drawn in front of the vehicle.")


def salon_beam():
    b = [rect(0, 0, 2400, 90, 30, C["sky"][1], stroke=C["sky"][0], sw=6)]
    for x in range(300, 2100, 120):
        b.append(circle(x, 50, 16, C["sun"][0], stroke=C["sun"][1], sw=5))
    return svg(2400, 100, b, "The wash bay's top beam with its lamps, in front of the vehicle.")


def garage_bg():
    w, h = 2400, 1080
    b = [rect(0, 0, w, h, 0, "#F2C9A0", stroke=None)]
    for y in range(0, 760, 60):
        off = 0 if (y // 60) % 2 else 60
        for x in range(-60 + off, w, 120):
            b.append(rect(x + 4, y + 4, 112, 52, 10, "#E8B488", stroke=None))
    b.append(rect(300, 200, 520, 300, 24, C["wood"][0], stroke=C["wood"][1], sw=8))
    for k in range(5):
        b.append(line(360 + k * 100, 240, 360 + k * 100, 330 + 30 * (k % 2), stroke=INK, sw=10))
        b.append(circle(360 + k * 100, 340 + 30 * (k % 2), 14, C["steel"][0], sw=5))
    b.append(rect(1560, 180, 520, 340, 40, C["sky"][2], stroke=C["sky"][1], sw=8))
    b.append(ellipse(1760, 300, 110, 40, WHITE, stroke="#A9DDF4", sw=6))
    b.append(rect(0, 760, w, 320, 0, FLOOR[0], stroke=None))
    b.append(rect(0, 760, w, 24, 0, FLOOR[1], stroke=None))
    for x in range(0, w, 200):
        b.append(line(x, 790, x - 80, 1080, stroke=FLOOR[1], sw=6))
    return svg(w, h, b, "Service bay, brick wall and floor (2400 x 1080; floor line y 760).")


def garage_bg_top():
    b = [rect(0, 0, 2400, 110, 0, C["orange"][0], stroke=None), rect(0, 90, 2400, 26, 0, C["orange"][1], stroke=None)]
    for x in range(0, 2400, 140):
        b.append(path(f"M{x} 0 L{x + 70} 0 L{x + 20} 110 L{x - 50} 110 Z", INK, stroke=None, extra=' fill-opacity="0.85"'))
    return svg(2400, 120, b, "Service bay's warning-striped top beam.")


def garage_bar_mask():
    b = [rect(0, 0, 1000, 120, 30, FLOOR[1], stroke=INK, sw=8), rect(20, 20, 960, 30, 15, FLOOR[0], stroke=None)]
    return svg(1000, 120, b, "The floor edge in front of the lift shaft; hides the lift's bar while it is below.")


def garage_door():
    b = [rect(10, 10, 480, 700, 30, C["steel"][1], stroke=INK, sw=8)]
    for y in range(40, 700, 60):
        b.append(rect(30, y, 440, 40, 14, C["steel"][0], stroke=C["steel"][1], sw=5))
    b.append(rect(200, 640, 100, 30, 12, C["sun"][0], stroke=INK, sw=5))
    return svg(500, 720, b, "Service bay's side door (500 x 720).")


def exit_door():
    b = [rect(10, 10, 560, 820, 34, C["grass"][1], stroke=INK, sw=8)]
    for y in range(40, 820, 64):
        b.append(rect(34, y, 512, 44, 16, C["grass"][0], stroke=C["grass"][1], sw=5))
    b.append(path("M230 700 L350 700 L350 660 L420 740 L350 820 L350 780 L230 780 Z", WHITE, stroke=INK, sw=6))
    return svg(580, 840, b, "Exit roller door that opens upward when the clean vehicle drives out.")


def lift():
    b = [rect(8, 8, 884, 70, 26, C["sun"][0], stroke=INK, sw=8)]
    for x in range(40, 880, 80):
        b.append(path(f"M{x} 18 L{x + 40} 18 L{x + 10} 68 L{x - 30} 68 Z", INK, stroke=None, extra=' fill-opacity="0.8"'))
    b.append(gloss("M40 22 L220 22", 6))
    return svg(900, 90, b, "The lift's platform (900 x 90); the vehicle stands on its top edge.")


def lift_bar():
    b = [rect(10, 0, 80, 900, 20, C["steel"][0], stroke=INK, sw=8), rect(30, 20, 16, 860, 8, WHITE, stroke=None, extra=' fill-opacity="0.6"')]
    return svg(100, 900, b, "The lift's piston under the platform.")


ROADS = [("meadow", "#7BCB4E", "#5AA838"), ("autumn", "#FFA94D", "#F0862A"), ("seaside", "#5BC0F0", "#3A9BD6")]


def road_panel(kind, mid, dark):
    w, h = 960, 1080
    b = [f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7CCFF4"/>'
         f'<stop offset="0.6" stop-color="#C4ECFB"/><stop offset="1" stop-color="#E6F7FD"/></linearGradient></defs>',
         rect(0, 0, w, h, 0, "url(#s)", stroke=None)]
    rnd = random.Random(kind)
    b.append(ellipse(200 + rnd.randint(0, 500), 160, 130, 44, WHITE, stroke="#A9DDF4", sw=6))
    b.append(path(f"M0 640 Q240 {520 + rnd.randint(0, 40)} 480 600 Q720 {520 + rnd.randint(0, 40)} 960 640 L960 760 L0 760 Z", mid, stroke=dark, sw=6))
    if kind == "seaside":
        b.append(rect(0, 600, w, 60, 0, "#A8E0FA", stroke=None))
    for k in range(2):
        x = 160 + k * 480 + rnd.randint(0, 100)
        b.append(rect(x - 14, 520, 28, 140, 10, "#B97A4B", stroke="#8E5631", sw=6))
        b.append(circle(x, 500, 80, mid, stroke=dark, sw=6))
    b.append(rect(0, 740, w, 340, 0, "#8A8F9C", stroke=None))
    b.append(rect(0, 740, w, 24, 0, "#C9CED8", stroke=None))
    for x in range(40, w, 240):
        b.append(rect(x, 890, 130, 22, 11, WHITE, stroke=None))
    return svg(w, h, b, f"Test-drive road panel ({kind}); four side by side make the endless road, the road surface is y 740 to 1080.")


def bush(k):
    col = [C["grass"], C["olive"]][k % 2]
    b = [path(blob(130, 100, 90, 40 + k, lobes=6, wobble=0.12), col[0], stroke=col[1], sw=6),
         circle(90, 80, 10, C["pink"][0], stroke=C["pink"][1], sw=3), circle(170, 100, 10, C["sun"][0], stroke=C["sun"][1], sw=3)]
    return svg(260, 180, b, "Roadside bush scrolling past in the test drive.")


def speed_meter():
    b = [path("M20 190 A170 170 0 0 1 360 190 Z", WHITE, stroke=INK, sw=8),
         path("M48 190 A142 142 0 0 1 120 66", "none", stroke=C["grass"][0], sw=22),
         path("M120 66 A142 142 0 0 1 262 66", "none", stroke=C["sun"][0], sw=22),
         path("M262 66 A142 142 0 0 1 332 190", "none", stroke=C["coral"][0], sw=22)]
    for k in range(9):
        a = math.radians(180 - 22.5 * k)
        b.append(line(190 + 110 * math.cos(a), 190 - 110 * math.sin(a), 190 + 92 * math.cos(a), 190 - 92 * math.sin(a), sw=6))
    b.append(circle(190, 190, 20, INK, stroke=None))
    return svg(380, 210, b, "Speed meter dial; the needle turns about (190, 190).")


def needle():
    b = [path("M14 150 L6 20 L14 4 L22 20 Z", C["coral"][0], stroke=INK, sw=5), circle(14, 150, 12, INK, stroke=None)]
    return svg(28, 164, b, "Speed meter needle, pointing up; it turns about (14, 150).")


def pedal():
    d = rounded([(30, 20), (190, 20), (200, 290), (20, 290)], 34)
    b = [shadow(d, 10), path(d, C["steel"][0], sw=8)]
    for y in range(60, 280, 44):
        b.append(rect(50, y, 120, 20, 10, C["steel"][1], stroke=None))
    b.append(gloss("M50 40 L170 40", 6))
    return svg(220, 310, b, "The gas pedal: pressed and held, the test-drive speeds up.")


ROW_COLOURS = {1: C["sky"], 2: C["lav"]}


def tool_button(glyph, row):
    base, shade, light = ROW_COLOURS[row]
    b = [circle(80, 88, 70, INK, stroke=None, extra=' fill-opacity="0.22"'), circle(80, 80, 70, base, sw=6),
         path("M10 80 A70 70 0 0 0 150 80", "none", stroke=shade, sw=10), circle(80, 80, 54, WHITE, sw=5),
         f'<g transform="translate(80 80) scale(0.42)">{glyph}</g>', gloss("M30 52 Q40 28 62 20", 6)]
    return svg(160, 160, b, "Tool button: the tool in a round white face; stars sit below it.")


def small_star(lit):
    d = star_path(24, 24, 20, 9)
    if lit:
        b = [shadow(d, 3), path(d, C["sun"][0], sw=4), circle(18, 19, 3, WHITE, stroke=None)]
    else:
        b = [path(d, "#EAD7B0", stroke="#DCC496", sw=4)]
    return svg(48, 50, b, "A tool button's star, " + ("earned." if lit else "still to earn."))


def glow():
    b = [circle(100, 100, 88, "none", stroke=C["sun"][0], sw=18, extra=' stroke-opacity="0.8"'),
         circle(100, 100, 74, "none", stroke=C["sun"][2], sw=8, extra=' stroke-opacity="0.9"')]
    return svg(200, 200, b, "Ring of light around the next tool's button.")


# ---- tools (each drawn centred on its grip; glyphs reused in the buttons) ----

def g_leaf_blower():
    return (rect(-150, -50, 160, 90, 40, C["orange"][0]) + rect(0, -26, 160, 44, 20, C["steel"][0])
            + rect(-110, 30, 40, 80, 16, INK, stroke=None) + circle(-100, -5, 22, C["orange"][1], sw=5))


def g_shears():
    return (path("M-20 -10 L160 -40 L160 -20 Z", C["steel"][0], sw=6) + path("M-20 10 L160 40 L160 20 Z", C["steel"][0], sw=6)
            + circle(-70, -40, 38, C["coral"][0], sw=8) + circle(-70, 40, 38, C["coral"][0], sw=8)
            + circle(-70, -40, 16, WHITE, sw=5) + circle(-70, 40, 16, WHITE, sw=5) + circle(0, 0, 10, INK, stroke=None))


def g_nozzle():
    return (rect(-130, -34, 150, 68, 30, C["grass"][0]) + rect(10, -22, 120, 44, 16, C["sun"][0])
            + rect(120, -30, 30, 60, 10, C["steel"][1]))


def g_water_gun():
    return (rect(-150, -50, 240, 80, 36, C["sun"][0]) + rect(80, -34, 90, 44, 16, C["steel"][0])
            + path("M-100 20 L-40 20 L-60 120 L-120 120 Z", C["sun"][1], sw=6) + circle(-20, -10, 18, C["coral"][0], sw=5))


def g_wheel_brush():
    out = rect(-30, -160, 60, 150, 24, C["wood"][0])
    out += rect(-120, -20, 240, 60, 20, C["coral"][0])
    for x in range(-105, 120, 30):
        out += line(x, 44, x, 110, stroke=C["sun"][1], sw=12)
    return out


def g_sponge():
    d = rounded([(-150, -80), (150, -80), (150, 80), (-150, 80)], 50)
    out = path(d, C["sun"][0], sw=8)
    for x, y, r in [(-80, -20, 18), (20, 30, 22), (90, -30, 14), (-30, -50, 10), (-100, 40, 12)]:
        out += circle(x, y, r, C["sun"][1], stroke=None)
    return out


def g_cloth():
    return (path("M-140 -80 Q0 -120 140 -80 Q160 0 130 80 Q0 120 -130 80 Q-160 0 -140 -80 Z", C["pink"][0], sw=8)
            + path("M-100 -30 Q0 -60 100 -30 M-100 30 Q0 0 100 30", "none", stroke=C["pink"][1], sw=8))


def g_polisher():
    return (ellipse(0, 60, 150, 44, C["lav"][2]) + rect(-110, -30, 220, 90, 34, C["lav"][0])
            + rect(-30, -150, 60, 130, 24, C["steel"][0]) + rect(-90, -170, 180, 40, 20, INK, stroke=None))


def g_tire_pump():
    return (rect(-40, -170, 80, 260, 30, C["coral"][0]) + rect(-110, 90, 220, 50, 20, C["steel"][0])
            + rect(-90, -200, 180, 40, 20, INK, stroke=None) + circle(0, -40, 30, WHITE, sw=6) + line(0, -40, 14, -58, sw=6))


def g_fuel():
    return (rect(-140, -50, 200, 100, 36, C["grass"][0]) + rect(40, -22, 130, 40, 14, C["steel"][0])
            + path("M-100 40 Q-100 120 -40 120 L0 120", "none", stroke=INK, sw=16) + rect(-120, -90, 60, 50, 16, C["sun"][0]))


def g_rotating_brush():
    out = rect(-20, -180, 40, 360, 16, C["steel"][0])
    out += rect(-110, -150, 220, 300, 60, C["sky"][0])
    for y in range(-130, 140, 40):
        out += line(-100, y, 100, y + 16, stroke=C["sky"][1], sw=10)
    return out


def g_bubbles():
    return "".join(circle(x, y, r, WHITE, stroke=C["sky"][1], sw=8) for x, y, r in [(-60, 20, 70), (60, 40, 56), (20, -70, 60)])


GLYPHS = {"01": g_leaf_blower, "02": g_shears, "03": g_nozzle, "04": g_water_gun, "05": g_wheel_brush, "06": g_bubbles,
          "07": g_rotating_brush, "08": g_cloth, "09": g_polisher, "10": g_tire_pump, "11": g_fuel}


def tool(glyph_fn, w, h, comment, scale=1.0):
    return svg(w, h, [f'<g transform="translate({n(w / 2)} {n(h / 2)}) scale({scale})">{glyph_fn()}</g>'], comment)


def hose_segment(col):
    b = [rect(2, 4, 28, 24, 10, C[col][0], stroke=INK, sw=4), line(10, 8, 10, 24, stroke=C[col][1], sw=3)]
    return svg(32, 32, b, "One link of a hose; neighbours overlap by a quarter.")


def rotating_brush_roll():
    out = [rect(30, 0, 40, 760, 16, C["steel"][0], stroke=INK, sw=6)]
    out.append(rect(0, 80, 100, 640, 50, C["sky"][0], stroke=INK, sw=6))
    for y in range(100, 700, 36):
        out.append(line(10, y, 90, y + 14, stroke=C["sky"][1], sw=10))
    return svg(100, 760, out, "The rotating brush's roll on its rod; the cleaning edge is its left side.")


def brush_frame():
    b = [rect(0, 0, 300, 50, 20, C["steel"][1], stroke=INK, sw=6), rect(120, 40, 60, 60, 16, C["steel"][0], stroke=INK, sw=6)]
    return svg(300, 100, b, "The rotating brush's carriage on the ceiling rail.")


def splash():
    b = []
    rnd = random.Random(2)
    for k in range(9):
        a = math.radians(-40 + 10 * k)
        b.append(line(20, 60, 20 + 150 * math.cos(a), 60 + 150 * math.sin(a), stroke=C["sky"][0], sw=10, extra=' stroke-opacity="0.8"'))
        b.append(circle(20 + 170 * math.cos(a), 60 + 170 * math.sin(a), 6 + rnd.random() * 5, WHITE, stroke=C["sky"][1], sw=3))
    return svg(200, 120, b, "The water jet fanning out of a nozzle, from (20, 60) to the right.")


def drop():
    return svg(24, 32, [path("M12 2 Q22 18 20 22 Q18 30 12 30 Q6 30 4 22 Q2 18 12 2 Z", C["sky"][0], stroke=C["sky"][1], sw=3)],
               "A water drop particle.")


def smoke():
    return svg(64, 64, [path(blob(32, 32, 26, 5, lobes=5, wobble=0.15), "#E3E8F0", stroke="#C9CED8", sw=4)],
               "A puff of exhaust smoke particle.")


def bubble():
    return svg(40, 40, [circle(20, 20, 16, WHITE, stroke=C["sky"][0], sw=3, extra=' fill-opacity="0.7"'),
                        gloss("M12 16 Q14 10 20 9", 3, 0.9)], "A soap bubble particle.")


def puff_star():
    return svg(48, 48, [path(star_path(24, 24, 20, 9), C["sun"][0], stroke=C["sun"][1], sw=3)], "A star of the tool's put-away puff.")


def next_button():
    b = [circle(80, 88, 70, INK, stroke=None, extra=' fill-opacity="0.22"'), circle(80, 80, 70, C["grass"][0], sw=6),
         path("M10 80 A70 70 0 0 0 150 80", "none", stroke=C["grass"][1], sw=10), circle(80, 80, 52, WHITE, sw=5),
         path("M56 80 L104 80 M84 56 L108 80 L84 104", "none", stroke=INK, sw=22),
         path("M56 80 L104 80 M84 56 L108 80 L84 104", "none", stroke=C["grass"][0], sw=10), gloss("M30 52 Q40 28 62 20", 6)]
    return svg(160, 160, b, "Next: on to the next row of tools.")


def home_button():
    b = [circle(80, 88, 70, INK, stroke=None, extra=' fill-opacity="0.22"'), circle(80, 80, 70, C["orange"][0], sw=6),
         path("M10 80 A70 70 0 0 0 150 80", "none", stroke=C["orange"][1], sw=10), circle(80, 80, 52, WHITE, sw=5),
         path("M50 82 L80 54 L110 82 L100 82 L100 108 L60 108 L60 82 Z", C["orange"][0], stroke=INK, sw=6),
         rect(73, 88, 14, 20, 4, INK, stroke=None), gloss("M30 52 Q40 28 62 20", 6)]
    return svg(160, 160, b, "Home: back to the garage.")


def offer(kind):
    col = {"paint": C["pink"], "puzzle": C["sun"]}[kind]
    b = [rect(8, 8, 344, 344, 76, INK, stroke=None, extra=' fill-opacity="0.22"'), rect(8, 0, 344, 344, 76, col[0], sw=8),
         rect(40, 30, 280, 280, 54, WHITE, sw=6)]
    if kind == "paint":
        b += [circle(150, 170, 80, C["sun"][0], sw=6), circle(120, 140, 16, C["coral"][0], sw=4), circle(170, 130, 16, C["sky"][0], sw=4),
              circle(190, 180, 16, C["grass"][0], sw=4), path("M230 250 L290 90 L310 100 L250 260 Z", C["wood"][0], sw=6)]
    else:
        b += [path("M90 100 h70 a24 24 0 1 1 40 0 h70 v70 a24 24 0 1 0 0 40 v70 h-180 Z", C["sky"][0], sw=8)]
    return svg(360, 360, b, f"Offer of another game ({kind}) after the test drive.")


def splash_up():
    inner = strip_svg(splash())
    return svg(120, 200, [f'<g transform="translate(0 200) rotate(-90)">{inner}</g>'], "The hose's jet, from (60, 180) upwards.")


def splash_left():
    inner = strip_svg(splash())
    return svg(200, 120, [f'<g transform="translate(200 0) scale(-1 1)">{inner}</g>'], "The gun's jet, from (180, 60) to the left.")


def strip_svg(text):
    a = text.index(">", text.index("<svg")) + 1
    return text[a:text.rindex("</svg>")]


# ---- the second row's tools at work (pictures in their own pixels, y down) ----

def air_stream():
    """The blower's gust: soft streaks fanning out to the right of the mouth at (0, 50)."""
    b = []
    for k, (dy, length, op) in enumerate([(-26, 170, 0.55), (-10, 200, 0.7), (6, 190, 0.75), (22, 160, 0.6), (36, 120, 0.45)]):
        y0 = 50 + dy * 0.3
        y1 = 50 + dy * 1.4
        b.append(path(f"M8 {n(y0)} Q{n(length * 0.5)} {n(y0 + dy * 0.2)} {n(length)} {n(y1)}", "none", stroke=C["sky"][2], sw=10 - k,
                      extra=f' stroke-opacity="{op}"'))
    for x, y, r in [(120, 30, 7), (160, 66, 5), (190, 42, 6), (90, 74, 4)]:
        b.append(circle(x, y, r, WHITE, stroke=C["sky"][1], sw=2, extra=' fill-opacity="0.8"'))
    return svg(220, 100, b, "The leaf blower's air stream; it leaves the mouth at (0, 50) going right.")


def dust():
    return svg(48, 48, [path(blob(24, 24, 18, 9, lobes=6, wobble=0.2), C["wood"][2], stroke=C["wood"][1], sw=3,
                             extra=' fill-opacity="0.85"')], "A puff of wheel dust particle.")


def tire_pump_body():
    """Cylinder on its foot plate, a gauge and the hose ending in the tip at (180, 350)."""
    b = [path("M150 250 Q210 260 200 310 Q194 338 180 350", "none", stroke=INK, sw=16),
         path("M150 250 Q210 260 200 310 Q194 338 180 350", "none", stroke=C["navy"][0], sw=9),
         rect(170, 338, 20, 22, 6, C["steel"][1], sw=4),
         rect(80, 50, 80, 240, 30, C["coral"][0]), rect(92, 70, 16, 190, 8, C["coral"][2], stroke=None),
         rect(10, 280, 220, 50, 20, C["steel"][0]), rect(108, 30, 24, 30, 8, C["steel"][1], sw=4),
         circle(120, 150, 30, WHITE, sw=6), line(120, 150, 134, 132, sw=6), circle(120, 150, 5, INK, stroke=None)]
    return svg(240, 360, b, "Tyre pump without its handle; the hose's tip is at (180, 350), the rod leaves the top at (120, 30).")


def tire_pump_handle():
    b = [rect(112, 20, 16, 120, 6, C["steel"][1], sw=4), rect(30, 0, 180, 40, 20, INK, stroke=None),
         rect(40, 8, 160, 12, 6, C["navy"][2], stroke=None, extra=' fill-opacity="0.5"')]
    return svg(240, 140, b, "The tyre pump's T handle and rod; it slides up and down into the cylinder.")


def gas_pump_body():
    """The nozzle's handle facing left, its lever on top and the hose rising to the right; the
    spout (a picture of its own) leaves it low, at (60, 150), so the tip reaches the lowest tanks."""
    hose = "M228 128 Q268 110 272 40 Q274 14 280 0"
    b = [path(hose, "none", stroke=INK, sw=22), path(hose, "none", stroke=C["navy"][0], sw=13),
         path("M110 118 L110 84 Q110 66 136 66 L196 66", "none", stroke=INK, sw=12),
         rect(60, 116, 180, 70, 30, C["grass"][0]), rect(70, 124, 150, 14, 7, C["grass"][2], stroke=None),
         rect(178, 104, 62, 60, 20, C["grass"][1]), rect(122, 152, 44, 24, 10, C["sun"][0], sw=4),
         circle(209, 134, 10, WHITE, sw=4)]
    return svg(280, 200, b, "Fuel pump handle facing left, hose rising right; the spout leaves it at (60, 150).")


def gas_nozzle():
    b = [rect(2, 4, 62, 18, 8, C["steel"][0], sw=4), rect(2, 6, 10, 14, 4, C["steel"][1], stroke=None)]
    return svg(66, 26, b, "The fuel nozzle's spout, its tip at the left end.")
