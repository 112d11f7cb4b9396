"""The 22 vehicles of the car wash: shapes, details and where every wash layer lies.

A vehicle is drawn in a 600 x 320 box (1 px = 0.01 world units in the wash scene), wheels
standing on y = 310. The body outline is a rounded polygon; every wash layer (dirt, stains, wax,
water sheet, foam spots) is clipped to it, and the leaves and branches sit on its top edge.
Wheels are separate pictures so that they can turn, go flat and be pumped up.
"""

import math
import random

from svg import C, GLASS, INK, TYRE, WHITE, circle, ellipse, gloss, line, n, path, pts, rect, rounded, star_path

W, H, GROUND = 600, 320, 310


class Vehicle:
    def __init__(self, index, name, colour, body, wheels, windows=(), back=None, front=None, fuel=None, r=18,
                 accent="sun"):
        self.index = index
        self.name = name
        self.colour = C[colour]
        self.accent = C[accent]
        self.body = body
        self.wheels = wheels          # [(x, radius)], each standing on the ground
        self.windows = windows
        self.back = back or (lambda v: [])
        self.front = front or (lambda v: [])
        self.fuel = fuel
        self.r = r

    @property
    def slug(self):
        return f"v{self.index:02d}"

    def body_d(self):
        return rounded(self.body, self.r)

    # ---- geometry of the outline ----
    def inside(self, x, y, margin=0.0):
        def pip(px, py):
            c = False
            p = self.body
            for i in range(len(p)):
                (x1, y1), (x2, y2) = p[i - 1], p[i]
                if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                    c = not c
            return c
        if not pip(x, y):
            return False
        if margin:
            for a in range(0, 360, 45):
                if not pip(x + margin * math.cos(math.radians(a)), y + margin * math.sin(math.radians(a))):
                    return False
        return True

    def top_at(self, x):
        ys = [y for y in range(0, H, 2) if self.inside(x, y)]
        return min(ys) if ys else None

    def bbox(self):
        xs = [p[0] for p in self.body]
        ys = [p[1] for p in self.body]
        return min(xs), min(ys), max(xs), max(ys)

    def spread(self, count, margin, seed, exclude=()):
        """`count` points well inside the outline, far from each other and from `exclude`."""
        x0, y0, x1, y1 = self.bbox()
        cand = [(x, y) for x in range(int(x0), int(x1), 10) for y in range(int(y0), int(y1), 10)
                if self.inside(x, y, margin)]
        rnd = random.Random(seed)
        rnd.shuffle(cand)
        chosen = []
        taken = list(exclude)
        while len(chosen) < count and cand:
            best = max(cand, key=lambda p: min([math.dist(p, q) for q in taken] or [1e9]) + rnd.random() * 4)
            chosen.append(best)
            taken.append(best)
            cand.remove(best)
        return chosen

    def layout(self):
        """Where each layer lies, in picture pixels (x right, y down)."""
        rnd = random.Random(self.index * 7 + 1)
        dirt = [(x, y, 46 + rnd.randint(0, 12)) for x, y in self.spread(5, 26, self.index + 100)]
        stains = [(x, y, 24 + rnd.randint(0, 6)) for x, y in self.spread(5, 16, self.index + 200, [(d[0], d[1]) for d in dirt])]
        wax = [(x, y, 44 + rnd.randint(0, 8)) for x, y in self.spread(5, 26, self.index + 300)]
        foam = self.spread(18, 14, self.index + 400)
        x0, _, x1, _ = self.bbox()
        tops = []
        for k in range(5):
            x = x0 + (x1 - x0) * (0.14 + 0.18 * k)
            t = self.top_at(x)
            if t is None:
                x, t = (x0 + x1) / 2, self.top_at((x0 + x1) / 2)
            tops.append((x, t))
        leaves = [(x, t + 6) for x, t in tops]
        branches = [(x + 30, t + 14, (-1) ** k * (18 + 6 * k)) for k, (x, t) in enumerate(tops)]
        fuel = self.fuel or self.spread(1, 22, self.index + 500)[0]
        return {"dirt": dirt, "stains": stains, "wax": wax, "foam": foam, "leaves": leaves,
                "branches": branches, "fuel": fuel, "wheels": [(x, GROUND - r, r) for x, r in self.wheels]}

    # ---- pictures ----
    def clip(self, cid):
        return f'<clipPath id="{cid}"><path d="{self.body_d()}"/></clipPath>'

    def body_parts(self):
        base, shade, light = self.colour
        d = self.body_d()
        out = [f'<path d="{d}" transform="translate(0 8)" fill="{INK}" fill-opacity="0.22"/>']
        out += self.back(self)
        out.append(path(d, base, sw=0.01, extra=' stroke-opacity="0"'))
        # lower shade band inside the outline
        x0, y0, x1, y1 = self.bbox()
        out.append(f'<g clip-path="url(#body{self.index})">'
                   f'<rect x="{n(x0)}" y="{n(y1 - (y1 - y0) * 0.22)}" width="{n(x1 - x0)}" height="{n(H)}" fill="{shade}"/>'
                   f'<rect x="{n(x0)}" y="{n(y0 - 4)}" width="{n(x1 - x0)}" height="{n((y1 - y0) * 0.12)}" fill="{light}" fill-opacity="0.5"/>'
                   + "".join(self.front(self)) + "</g>")
        for wpts in self.windows:
            wd = rounded(wpts, 10)
            out.append(path(wd, GLASS, sw=5))
            xs = [p[0] for p in wpts]
            ys = [p[1] for p in wpts]
            out.append(gloss(f"M{n(min(xs) + 12)} {n(max(ys) - 14)} L{n(min(xs) + 26)} {n(min(ys) + 12)}", 5, 0.7))
        # wheel arches
        for x, r in self.wheels:
            cy = GROUND - r
            out.append(f'<path d="M{n(x - r - 10)} {n(cy + 4)} A{n(r + 10)} {n(r + 10)} 0 0 1 {n(x + r + 10)} {n(cy + 4)}" '
                       f'fill="{TYRE}" fill-opacity="0.55" clip-path="url(#body{self.index})"/>')
        out.append(path(d, "none", sw=7))
        out.append(gloss(f"M{n(x0 + 40)} {n(y0 + 26)} L{n(x0 + 110)} {n(y0 + 18)}", 7, 0.55) if self.inside(x0 + 60, y0 + 24) else "")
        return out

    def body_svg(self):
        return ([f'<defs>{self.clip(f"body{self.index}")}</defs>'] + self.body_parts())


def lights(v, x, y, colour="sun"):
    return [circle(x, y, 12, C[colour][0], sw=4), circle(x - 3, y - 3, 4, WHITE, stroke=None)]


def door(v, x0, y0, x1, y1):
    return [path(rounded([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 10), "none", sw=4),
            line(x1 - 24, y0 + 30, x1 - 10, y0 + 30, sw=5)]


def stripe(v, y, h, colour):
    return [rect(0, y, W, h, 0, C[colour][0], stroke=None)]


def siren(x, y, a="coral", b="sky"):
    return [rect(x - 34, y - 22, 68, 24, 10, C[a][0], sw=5), rect(x, y - 22, 34, 24, 10, C[b][0], sw=5),
            line(x - 40, y + 2, x + 40, y + 2, sw=6)]


# ---------------------------------------------------------------------------------------------
# The vehicles, in the garage's order.

def _beetle():
    return Vehicle(0, "BEATLE", "sun", [(40, 262), (44, 205), (100, 178), (175, 92), (300, 70), (425, 92),
                                        (500, 168), (556, 192), (562, 262)],
                   [(150, 48), (450, 48)],
                   windows=[[(198, 165), (220, 110), (290, 96), (292, 165)], [(312, 165), (314, 96), (385, 108), (430, 165)]],
                   front=lambda v: door(v, 180, 172, 440, 250) + lights(v, 540, 212, "cream") + [circle(300, 76, 0.1, "none", stroke=None)],
                   fuel=(110, 200), accent="coral")


def _police():
    return Vehicle(1, "POLICE CAR", "navy", [(28, 262), (30, 190), (150, 172), (212, 104), (398, 104), (462, 172),
                                             (570, 190), (572, 262)],
                   [(140, 48), (460, 48)],
                   windows=[[(228, 168), (250, 120), (300, 120), (300, 168)], [(320, 168), (320, 120), (385, 120), (430, 168)]],
                   back=lambda v: siren(305, 100),
                   front=lambda v: stripe(v, 196, 34, "white") + door(v, 210, 176, 440, 252) + lights(v, 552, 210, "sun"),
                   fuel=(90, 215))


def _tractor():
    return Vehicle(2, "TRACTOR", "grass", [(70, 252), (70, 178), (250, 164), (262, 58), (410, 58), (420, 164),
                                           (470, 200), (470, 252)],
                   [(135, 52), (395, 86)],
                   windows=[[(282, 150), (290, 82), (392, 82), (396, 150)]],
                   back=lambda v: [rect(160, 108, 26, 64, 8, C["steel"][1], sw=5), rect(152, 96, 42, 18, 8, INK, stroke=None)],
                   front=lambda v: [rect(80, 190, 150, 14, 6, C["grass"][2], stroke=None), rect(80, 214, 150, 14, 6, C["grass"][2], stroke=None)]
                   + lights(v, 88, 200, "sun"),
                   fuel=(220, 196), r=16)


def _fire():
    def back(v):
        out = [rect(40, 70, 330, 26, 8, C["steel"][0], sw=5)]
        for x in range(60, 360, 36):
            out.append(line(x, 72, x, 94, sw=5))
        return out + siren(490, 100, "coral", "coral")
    return Vehicle(3, "FIRE TRUCK", "coral", [(20, 262), (20, 112), (410, 112), (420, 100), (520, 100), (578, 170),
                                              (580, 262)],
                   [(120, 50), (480, 50)],
                   windows=[[(436, 175), (440, 122), (515, 122), (556, 175)]],
                   back=back,
                   front=lambda v: stripe(v, 200, 20, "white") + [rect(50, 130, 140, 60, 10, C["coral"][1], sw=4),
                                                                  rect(210, 130, 140, 60, 10, C["coral"][1], sw=4)] + lights(v, 560, 215),
                   fuel=(300, 240), r=16)


def _jeep():
    def back(v):
        return [circle(24, 190, 44, TYRE, sw=6), circle(24, 190, 20, C["steel"][0], sw=5)]
    return Vehicle(4, "JEEP", "olive", [(40, 262), (40, 160), (130, 150), (168, 86), (420, 86), (430, 150),
                                        (568, 162), (570, 262)],
                   [(150, 52), (455, 52)],
                   windows=[[(186, 146), (205, 104), (290, 104), (290, 146)], [(310, 146), (310, 104), (410, 104), (414, 146)]],
                   back=back,
                   front=lambda v: door(v, 175, 150, 420, 250) + lights(v, 552, 190, "cream")
                   + [rect(460, 168, 90, 10, 5, C["olive"][1], stroke=None)],
                   fuel=(90, 200), accent="orange")


def _van():
    return Vehicle(5, "FAMILY VAN", "lav", [(28, 262), (30, 100), (62, 66), (440, 66), (560, 160), (576, 262)],
                   [(140, 50), (470, 50)],
                   windows=[[(70, 150), (74, 96), (175, 96), (175, 150)], [(195, 150), (195, 96), (310, 96), (310, 150)],
                            [(330, 150), (330, 96), (428, 96), (500, 150)]],
                   front=lambda v: door(v, 190, 160, 320, 252) + lights(v, 556, 210, "sun")
                   + [rect(30, 170, 546, 12, 6, C["lav"][2], stroke=None)],
                   fuel=(70, 200))


def _bulldozer():
    def back(v):
        return [path(rounded([(470, 140), (560, 120), (590, 250), (500, 290), (470, 270)], 14), C["steel"][0], sw=6),
                line(440, 200, 490, 200, sw=14, stroke=C["steel"][1]),
                path(rounded([(70, 246), (530, 246), (560, 278), (530, 310), (70, 310), (40, 278)], 30), TYRE, sw=6)]
    return Vehicle(6, "BULLDOZER", "sun", [(100, 246), (100, 160), (200, 156), (206, 56), (360, 56), (372, 156),
                                           (460, 160), (460, 246)],
                   [(150, 40), (410, 40)],
                   windows=[[(222, 140), (226, 78), (345, 78), (350, 140)]],
                   back=back,
                   front=lambda v: [rect(110, 176, 340, 12, 6, C["sun"][1], stroke=None),
                                    rect(400, 110, 20, 56, 6, INK, stroke=None)] + lights(v, 440, 190, "cream"),
                   fuel=(150, 200), accent="orange", r=14)


def _sports():
    return Vehicle(7, "SPORTS CAR", "coral", [(22, 262), (26, 212), (150, 190), (240, 142), (380, 142), (470, 192),
                                              (578, 206), (580, 262)],
                   [(130, 46), (470, 46)],
                   windows=[[(255, 186), (275, 158), (330, 158), (330, 186)], [(345, 186), (345, 158), (375, 158), (430, 186)]],
                   back=lambda v: [path(rounded([(20, 204), (20, 170), (70, 166), (80, 200)], 8), C["coral"][1], sw=6)],
                   front=lambda v: stripe(v, 214, 14, "white") + lights(v, 560, 226, "sun"),
                   fuel=(90, 228), r=20)


def _sand():
    def back(v):
        return [path(f"M30 104 Q120 40 200 70 Q290 30 372 104 Z", C["sun"][2], sw=6)]
    return Vehicle(8, "SAND TRUCK", "orange", [(20, 232), (20, 100), (380, 100), (392, 110), (400, 104), (510, 104),
                                               (578, 170), (580, 262), (400, 262), (380, 232)],
                   [(130, 50), (480, 50)],
                   windows=[[(416, 176), (420, 122), (505, 122), (552, 176)]],
                   back=back,
                   front=lambda v: [line(40 + 60 * k, 110, 40 + 60 * k, 222, sw=5, stroke=C["orange"][1]) for k in range(6)]
                   + lights(v, 560, 215),
                   fuel=(450, 236), r=16)


def _icecream():
    def back(v):
        return [path("M300 70 L262 -0 L338 0 Z", C["wood"][2], sw=6, extra=' transform="translate(0 10)"'),
                circle(300, 18, 34, C["pink"][0], sw=6), circle(286, 6, 8, WHITE, stroke=None)]
    return Vehicle(9, "ICECREAM TRUCK", "cream", [(28, 262), (30, 84), (450, 84), (462, 124), (568, 166), (576, 262)],
                   [(140, 50), (470, 50)],
                   windows=[[(470, 166), (470, 128), (520, 140), (556, 166)], [(120, 190), (120, 120), (360, 120), (360, 190)]],
                   back=back,
                   front=lambda v: stripe(v, 96, 20, "pink") + stripe(v, 208, 20, "pink") + [
                       rect(120 + 60 * k, 110, 30, 12, 6, C["sky"][0], stroke=None) for k in range(4)] + lights(v, 556, 214),
                   fuel=(420, 214), accent="pink")


def _crane():
    def back(v):
        return [path(rounded([(130, 176), (146, 150), (420, 20), (440, 44), (170, 182)], 12), C["sun"][0], sw=6),
                line(430, 34, 430, 120, sw=4), path("M418 120 L442 120 L430 140 Z", C["steel"][1], sw=4)]
    return Vehicle(10, "CRANE TRUCK", "orange", [(20, 262), (20, 170), (400, 170), (410, 104), (510, 104), (578, 170),
                                                 (580, 262)],
                   [(120, 50), (480, 50)],
                   windows=[[(426, 176), (430, 124), (505, 124), (552, 176)]],
                   back=back,
                   front=lambda v: [rect(40 + 70 * k, 190, 40, 20, 6, C["orange"][1], stroke=None) for k in range(5)]
                   + lights(v, 560, 215),
                   fuel=(300, 236), r=16)


def _cable():
    def back(v):
        return [circle(210, 112, 70, C["wood"][0], sw=6), circle(210, 112, 26, C["wood"][1], sw=5),
                path("M150 80 Q210 60 270 80 M146 110 Q210 92 274 110 M150 142 Q210 126 270 142", "none", sw=4, stroke=C["sky"][1])]
    return Vehicle(11, "CABLE TRACK", "sky", [(20, 262), (20, 176), (400, 176), (410, 104), (510, 104), (578, 170),
                                              (580, 262)],
                   [(120, 50), (480, 50)],
                   windows=[[(426, 176), (430, 124), (505, 124), (552, 176)]],
                   back=back,
                   front=lambda v: stripe(v, 212, 16, "sun") + lights(v, 560, 215),
                   fuel=(330, 236), r=16)


def _bus():
    return Vehicle(12, "SCHOOL BUS", "sun", [(20, 262), (20, 80), (42, 58), (520, 58), (566, 112), (580, 262)],
                   [(120, 48), (480, 48)],
                   windows=[[(40 + 86 * k, 150), (40 + 86 * k, 84), (110 + 86 * k, 84), (110 + 86 * k, 150)] for k in range(5)]
                   + [[(486, 150), (486, 84), (520, 84), (552, 150)]],
                   front=lambda v: stripe(v, 168, 12, "coral") + stripe(v, 194, 12, "coral") + lights(v, 566, 226, "cream"),
                   fuel=(420, 226), accent="coral")


def _circus():
    def front(v):
        out = []
        for k in range(0, 12):
            out.append(rect(40 + 48 * k, 60, 24, 200, 0, C["coral"][0], stroke=None))
        return out + [path("M40 100 Q300 140 560 100", "none", sw=6, stroke=C["sun"][0])] + lights(v, 550, 210)
    def back(v):
        return [path("M60 66 L300 10 L540 66 Z", C["sun"][0], sw=6), circle(300, 10, 10, C["coral"][0], sw=4)]
    return Vehicle(13, "CIRCUS CAR", "cream", [(40, 262), (40, 92), (82, 62), (518, 62), (560, 92), (560, 262)],
                   [(140, 52), (460, 52)],
                   windows=[[(240, 190), (240, 120), (360, 120), (360, 190)]],
                   back=back, front=front, fuel=(500, 200), accent="coral")


def _f1():
    def back(v):
        return [rect(22, 140, 70, 22, 8, C["coral"][1], sw=6), line(56, 160, 56, 206, sw=10),
                rect(520, 226, 70, 18, 6, C["coral"][1], sw=6),
                circle(300, 166, 26, C["sun"][0], sw=6)]
    return Vehicle(14, "FORMULA 1", "coral", [(30, 262), (30, 206), (120, 204), (210, 176), (262, 150), (338, 150),
                                              (366, 176), (520, 196), (578, 210), (580, 262)],
                   [(130, 52), (470, 52)],
                   back=back,
                   front=lambda v: stripe(v, 218, 12, "white") + [path(star_path(420, 214, 16, 7), WHITE, stroke=None)],
                   fuel=(200, 236), r=14, accent="sun")


def _tank():
    def back(v):
        return [rect(390, 136, 200, 24, 10, C["olive"][1], sw=6),
                path(rounded([(40, 240), (560, 240), (590, 276), (560, 312), (40, 312), (10, 276)], 34), TYRE, sw=6)]
    def front(v):
        rnd = random.Random(15)
        return [path(__import__("svg").blob(rnd.randint(60, 540), rnd.randint(120, 230), 30, k), C["olive"][1], stroke=None)
                for k in range(8)]
    return Vehicle(15, "TANK", "olive", [(40, 244), (70, 200), (190, 196), (210, 120), (260, 100), (380, 100),
                                         (420, 130), (420, 196), (530, 200), (560, 244)],
                   [(140, 42), (460, 42)],
                   back=back, front=front, fuel=(110, 222), r=16)


def _monster():
    return Vehicle(16, "MONSTER TRUCK", "lav", [(50, 196), (52, 132), (180, 122), (222, 62), (400, 62), (440, 122),
                                                (552, 132), (552, 196)],
                   [(150, 95), (450, 95)],
                   windows=[[(236, 118), (254, 82), (310, 82), (310, 118)], [(326, 118), (326, 82), (390, 82), (420, 118)]],
                   back=lambda v: [rect(100, 192, 400, 26, 10, C["steel"][1], sw=6)],
                   front=lambda v: [path("M60 180 L140 140 L200 180 L260 140 L330 180 L400 140 L470 180 L540 140", "none",
                                         sw=10, stroke=C["sun"][0])] + lights(v, 536, 156, "sun"),
                   fuel=(110, 160), accent="sun")


def _president():
    def back(v):
        return [line(60, 176, 60, 120, sw=5), path("M60 120 L100 130 L60 142 Z", C["coral"][0], sw=4),
                line(540, 180, 540, 124, sw=5), path("M540 124 L580 134 L540 146 Z", C["sky"][0], sw=4)]
    return Vehicle(17, "PRESIDENT CAR", "navy", [(20, 262), (22, 190), (112, 180), (172, 114), (438, 114), (492, 180),
                                                 (578, 190), (580, 262)],
                   [(120, 48), (480, 48)],
                   windows=[[(188, 176), (206, 130), (290, 130), (290, 176)], [(308, 176), (308, 130), (420, 130), (466, 176)]],
                   back=back,
                   front=lambda v: [rect(22, 212, 556, 8, 4, C["steel"][0], stroke=None)] + door(v, 190, 182, 300, 254)
                   + door(v, 300, 182, 430, 254) + lights(v, 560, 214, "cream"),
                   fuel=(80, 226))


def _ambulance():
    def front(v):
        return (stripe(v, 186, 22, "coral") + [path("M190 110 h40 v36 h36 v40 h-36 v36 h-40 v-36 h-36 v-40 h36 Z", C["coral"][0], sw=5)]
                + lights(v, 556, 216))
    return Vehicle(18, "AMBULANCE", "white", [(20, 262), (20, 78), (420, 78), (432, 118), (560, 160), (576, 262)],
                   [(130, 50), (470, 50)],
                   windows=[[(444, 160), (444, 126), (500, 132), (548, 160)]],
                   back=lambda v: siren(300, 76, "coral", "sky"),
                   front=front, fuel=(380, 236), accent="coral")


def _milk():
    def back(v):
        return [path(rounded([(30, 96), (400, 96), (400, 232), (30, 232)], 66), WHITE, sw=6)]
    def front(v):
        rnd = random.Random(19)
        spots = [path(__import__("svg").blob(x, y, 18, k), INK, stroke=None, extra=' fill-opacity="0.85"')
                 for k, (x, y) in enumerate([(100, 140), (210, 190), (320, 130), (150, 214), (360, 200)])]
        return spots + lights(v, 560, 215)
    return Vehicle(19, "MILK TRUCK ??", "sky", [(30, 236), (30, 120), (56, 96), (374, 96), (400, 120), (404, 104),
                                                (510, 104), (578, 170), (580, 262), (404, 262), (400, 236)],
                   [(130, 50), (480, 50)],
                   windows=[[(420, 176), (424, 122), (505, 122), (552, 176)]],
                   back=back, front=front, fuel=(460, 236), r=30, accent="sky")


def _biplane():
    def back(v):
        return [rect(180, 92, 260, 28, 14, C["coral"][0], sw=6), line(230, 118, 230, 176, sw=6), line(390, 118, 390, 176, sw=6),
                path("M40 150 L20 90 L80 100 L100 160 Z", C["coral"][0], sw=6),
                line(290, 240, 150, 284, sw=6), line(310, 240, 450, 284, sw=6),
                rect(574, 130, 16, 120, 8, C["steel"][1], sw=5)]
    def front(v):
        return [rect(170, 200, 280, 24, 12, C["coral"][1], stroke=None), circle(320, 150, 30, C["sky"][2], sw=5),
                circle(560, 190, 18, C["steel"][0], sw=5)]
    return Vehicle(20, "BIPLANE", "sun", [(40, 168), (90, 150), (400, 138), (540, 150), (572, 190), (540, 232), (300, 242),
                                          (90, 222)],
                   [(150, 26), (450, 26)],
                   back=back, front=front, fuel=(470, 200), r=24, accent="coral")


def _ufo():
    def back(v):
        return [path("M220 150 Q222 60 300 56 Q378 60 380 150 Z", C["sky"][2], sw=6),
                circle(300, 110, 26, C["grass"][0], sw=5), circle(292, 104, 5, INK, stroke=None), circle(310, 104, 5, INK, stroke=None),
                line(180, 220, 150, 270, sw=8), line(420, 220, 450, 270, sw=8)]
    def front(v):
        return [circle(120 + 90 * k, 196, 12, C["sun"][0], sw=4) for k in range(5)]
    return Vehicle(21, "UFO", "lav", [(20, 196), (80, 160), (200, 144), (400, 144), (520, 160), (580, 196), (520, 232),
                                      (300, 244), (80, 232)],
                   [(150, 26), (450, 26)],
                   back=back, front=front, fuel=(300, 226), r=30, accent="grass")


VEHICLES = [_beetle(), _police(), _tractor(), _fire(), _jeep(), _van(), _bulldozer(), _sports(), _sand(), _icecream(),
            _crane(), _cable(), _bus(), _circus(), _f1(), _tank(), _monster(), _president(), _ambulance(), _milk(),
            _biplane(), _ufo()]
assert len(VEHICLES) == 22 and all(v.index == i for i, v in enumerate(VEHICLES))
