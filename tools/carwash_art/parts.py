"""The vehicle layers' pictures: mud, stains, wax, the water sheet, wheels, flat tyres and
their valves, wheel mud, foam, leaves, branches, sparkles and the fuel cap."""

import math
import random

from svg import C, INK, TYRE, WHITE, blob, circle, ellipse, gloss, line, n, path, rect, star_path, svg

MUD = ("#9A7048", "#7A5434", "#B8906A")
STAIN = ("#6E6A3C", "#55512C", "#8E8A5A")
WAX = ("#FFFBF2", "#F5E2BC")


def cropped(v, kind, x, y, r, seed):
    """A patch of `kind` at (x, y) with radius r, clipped to the body, in its own box."""
    pad = 6
    x0, y0 = x - r - pad, y - r - pad
    w = h = 2 * (r + pad)
    cid = f"b{v.index}{kind}{seed}"
    body = [f'<defs><clipPath id="{cid}"><path d="{v.body_d()}"/></clipPath></defs>', f'<g clip-path="url(#{cid})">']
    rnd = random.Random(seed)
    if kind == "dirt":
        body.append(path(blob(x, y, r, seed), MUD[0], stroke=MUD[1], sw=4))
        for k in range(4):
            a = rnd.random() * 6.28
            body.append(path(blob(x + r * 0.45 * math.cos(a), y + r * 0.4 * math.sin(a), r * 0.28, seed + k + 1), MUD[1], stroke=None))
        for k in range(3):
            a = rnd.random() * 6.28
            body.append(circle(x + r * 0.5 * math.cos(a), y + r * 0.5 * math.sin(a), 4 + k, MUD[2], stroke=None))
    elif kind == "stain":
        body.append(path(blob(x, y, r * 0.72, seed, lobes=5, wobble=0.3), STAIN[0], stroke=STAIN[1], sw=3))
        for k in range(5):
            a = 2 * math.pi * k / 5 + rnd.random()
            body.append(circle(x + r * 0.95 * math.cos(a), y + r * 0.9 * math.sin(a), 3 + rnd.random() * 3, STAIN[0], stroke=None))
        body.append(circle(x - r * 0.2, y - r * 0.25, r * 0.16, STAIN[2], stroke=None))
    elif kind == "wax":
        body.append(path(blob(x, y, r, seed, lobes=6, wobble=0.15), WAX[0], stroke=WAX[1], sw=4, extra=' fill-opacity="0.95"'))
        body.append(path(f"M{n(x - r * 0.55)} {n(y)} Q{n(x - r * 0.2)} {n(y - r * 0.6)} {n(x + r * 0.3)} {n(y - r * 0.2)} "
                         f"Q{n(x + r * 0.55)} {n(y + r * 0.3)} {n(x)} {n(y + r * 0.35)}", "none", stroke=WAX[1], sw=5))
    body.append("</g>")
    return svg(w, h, body, f"{v.name}: {kind} patch, clipped to the body outline.", viewbox=f"{n(x0)} {n(y0)} {n(w)} {n(h)}"), (x0, y0, w, h)


def water_sheet(v):
    cid = f"w{v.index}"
    x0, y0, x1, y1 = v.bbox()
    body = [f'<defs><clipPath id="{cid}"><path d="{v.body_d()}"/></clipPath></defs>', f'<g clip-path="url(#{cid})">',
            rect(0, 0, 600, 320, 0, C["sky"][2], stroke=None, extra=' fill-opacity="0.55"')]
    rnd = random.Random(v.index)
    for k in range(14):
        x = x0 + (x1 - x0) * (k + 0.5) / 14
        body.append(path(f"M{n(x)} {n(y0)} Q{n(x + 8)} {n((y0 + y1) / 2)} {n(x - 4)} {n(y1)}", "none", stroke=WHITE, sw=4 + rnd.random() * 4,
                         extra=' stroke-opacity="0.7"'))
    for k in range(10):
        body.append(circle(x0 + rnd.random() * (x1 - x0), y0 + rnd.random() * (y1 - y0), 5 + rnd.random() * 5, WHITE, stroke=C["sky"][1], sw=2,
                           extra=' fill-opacity="0.8"'))
    body.append("</g>")
    return svg(600, 320, body, f"{v.name}: the sheet of water that runs down the body while the hose sprays.")


def wheel(r):
    s = 2 * r + 16
    c = s / 2
    body = [circle(c, c, r, TYRE, sw=6), circle(c, c, r * 0.78, "none", stroke="#5E5268", sw=4),
            circle(c, c, r * 0.5, C["steel"][0], sw=5), circle(c, c, r * 0.18, C["steel"][1], sw=4)]
    for k in range(5):
        a = 2 * math.pi * k / 5
        body.append(circle(c + r * 0.33 * math.cos(a), c + r * 0.33 * math.sin(a), max(2.5, r * 0.06), INK, stroke=None))
    for k in range(10):
        a = 2 * math.pi * k / 10
        body.append(line(c + r * 0.86 * math.cos(a), c + r * 0.86 * math.sin(a), c + r * 0.97 * math.cos(a), c + r * 0.97 * math.sin(a),
                         stroke="#2E2538", sw=4))
    body.append(gloss(f"M{n(c - r * 0.35)} {n(c - r * 0.2)} Q{n(c - r * 0.3)} {n(c - r * 0.38)} {n(c - r * 0.12)} {n(c - r * 0.4)}", 4, 0.7))
    return svg(s, s, body, f"Wheel of radius {r}: tyre, rim and bolts; turns about its centre.")


def flat_tire(r):
    w, h = 2 * r * 1.3 + 16, r * 0.7 + 16
    d = (f"M8 {n(h * 0.35)} Q{n(w / 2)} {n(-h * 0.25)} {n(w - 8)} {n(h * 0.35)} Q{n(w - 2)} {n(h - 10)} {n(w * 0.75)} {n(h - 8)} "
         f"L{n(w * 0.25)} {n(h - 8)} Q2 {n(h - 10)} 8 {n(h * 0.35)} Z")
    body = [path(d, TYRE, sw=6), path(f"M{n(w * 0.22)} {n(h * 0.62)} Q{n(w / 2)} {n(h * 0.78)} {n(w * 0.78)} {n(h * 0.62)}", "none", stroke="#5E5268", sw=4)]
    return svg(w, h, body, f"The squashed bottom of a flat tyre of radius {r}; its top edge meets the wheel's lower half.")


def wheel_dirt(r):
    s = 2 * r + 16
    c = s / 2
    body = [f'<defs><clipPath id="t{r}"><circle cx="{n(c)}" cy="{n(c)}" r="{n(r)}"/></clipPath></defs>', f'<g clip-path="url(#t{r})">']
    rnd = random.Random(r)
    for k in range(7):
        a = 2 * math.pi * k / 7 + rnd.random() * 0.5
        body.append(path(blob(c + r * 0.7 * math.cos(a), c + r * 0.7 * math.sin(a), r * 0.34, r + k), MUD[0], stroke=MUD[1], sw=3))
    body.append(path(blob(c, c + r * 0.3, r * 0.3, r + 9), MUD[1], stroke=None, extra=' fill-opacity="0.8"'))
    body.append("</g>")
    return svg(s, s, body, f"Mud on a wheel of radius {r}, clipped to the tyre.")


def valve():
    body = [rect(12, 4, 16, 30, 6, C["steel"][0], sw=4), rect(9, 0, 22, 10, 4, C["steel"][1], sw=4)]
    return svg(40, 40, body, "A tyre's valve; its tip (20, 2) is where the pump snaps on.")


def foam():
    body = []
    rnd = random.Random(3)
    for k in range(7):
        a = 2 * math.pi * k / 7
        x, y = 48 + 22 * math.cos(a), 48 + 20 * math.sin(a)
        r = 16 + rnd.random() * 8
        body.append(circle(x, y, r, WHITE, stroke="#A8E0FA", sw=4))
    body.append(circle(48, 48, 24, WHITE, stroke="#A8E0FA", sw=4))
    for k in range(4):
        a = 2 * math.pi * k / 4 + 0.4
        body.append(circle(48 + 26 * math.cos(a) - 5, 48 + 24 * math.sin(a) - 5, 4, "#E3F4FC", stroke=None))
    body.append(gloss("M34 38 Q38 30 46 30", 4, 0.9))
    return svg(96, 96, body, "A spot of foam: a cluster of soap bubbles.")


LEAF_COLOURS = [("#F0AE1E", "#C98B2A"), ("#FFA94D", "#D9782A"), ("#E04B55", "#B83A44"), ("#7BCB4E", "#5AA838")]


def leaf_shape(x, y, s, rot, fill, vein):
    d = f"M0 {-s} Q{n(s * 0.7)} {n(-s * 0.3)} 0 {n(s)} Q{n(-s * 0.7)} {n(-s * 0.3)} 0 {-s} Z"
    return (f'<g transform="translate({n(x)} {n(y)}) rotate({n(rot)})">' + path(d, fill, sw=3)
            + line(0, -s * 0.8, 0, s * 0.95, stroke=vein, sw=2.5) + "</g>")


def leaf(k):
    fill, vein = LEAF_COLOURS[k % len(LEAF_COLOURS)]
    return svg(40, 40, [leaf_shape(20, 20, 16, 30, fill, vein)], "One autumn leaf, a particle of the leaf piles.")


def leaf_pile():
    rnd = random.Random(9)
    body = []
    for k in range(11):
        fill, vein = LEAF_COLOURS[rnd.randint(0, 3)]
        body.append(leaf_shape(20 + rnd.random() * 80, 20 + rnd.random() * 34, 13 + rnd.random() * 6, rnd.random() * 360, fill, vein))
    return svg(120, 72, body, "A pile of fallen leaves lying on the vehicle; its centre is the pile's position.")


def branch():
    body = [path("M6 30 Q60 20 150 34", "none", stroke=INK, sw=14), path("M6 30 Q60 20 150 34", "none", stroke=C["wood"][0], sw=8),
            path("M70 26 Q90 8 110 4", "none", stroke=INK, sw=10), path("M70 26 Q90 8 110 4", "none", stroke=C["wood"][0], sw=5)]
    for x, y, rot in [(40, 16, -40), (104, 6, 20), (128, 24, 60), (90, 44, 160), (150, 36, 100)]:
        body.append(leaf_shape(x, y, 12, rot, C["grass"][0], C["grass"][1]))
    return svg(166, 56, body, "A fallen branch with leaves; the shears cut it near its middle (80, 28).")


def sparkle():
    body = [path(star_path(32, 32, 28, 7, 4, -90), WHITE, stroke=C["sun"][0], sw=3), circle(32, 32, 5, C["sun"][2], stroke=None)]
    return svg(64, 64, body, "A sparkle of fresh polish.")


def fuel_tank():
    body = [circle(30, 30, 24, C["steel"][0], sw=5), circle(30, 30, 14, C["steel"][1], sw=4), rect(24, 18, 12, 24, 4, C["steel"][2], stroke=INK, sw=3)]
    return svg(60, 60, body, "The fuel cap on the vehicle's side; the pump's nozzle snaps onto its centre.")


def thumb(v, wheel_svgs):
    """Garage thumbnail: the clean vehicle, 360 x 200."""
    inner = "".join(v.body_svg())
    wheels = ""
    for x, r in v.wheels:
        s = 2 * r + 16
        wheels += (f'<svg x="{n(x - s / 2)}" y="{n(310 - r - s / 2)}" width="{n(s)}" height="{n(s)}" viewBox="0 0 {n(s)} {n(s)}">'
                   + strip(wheel_svgs[r]) + "</svg>")
    return svg(360, 200, [f'<g transform="translate(0 4) scale(0.6)">{inner}{wheels}</g>'], f"{v.name}: garage thumbnail.")


def strip(text):
    """The inside of an svg document (for nesting)."""
    a = text.index(">", text.index("<svg")) + 1
    b = text.rindex("</svg>")
    return text[a:b]
