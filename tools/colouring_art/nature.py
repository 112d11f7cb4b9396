"""Album A4: nature."""
from art import *
from food import leaf
from vehicles import cloud


def flower():
    o = []
    o.append(tube("M512 880 V380", 40, "grass"))
    o.append(leaf(524, 700, 720, 600, 56, "grass"))
    o.append(leaf(500, 760, 300, 660, 56, "grass"))
    o.append(shape(P("M360 840 H664 L640 960 Q636 980 616 980 H408 Q388 980 384 960 Z"), "orange"))
    o.append(shape(R(330, 800, 364, 70, 24), "orange_dk"))
    cx, cy = 512, 330
    for i in range(6):
        a = math.radians(i * 60 - 90)
        o.append(shape(C(cx + 135 * math.cos(a), cy + 135 * math.sin(a), 92), "pink"))
    o.append(shape(C(cx, cy, 86), "sun"))
    o.append(eye(480, 315, 14))
    o.append(eye(544, 315, 14))
    o.append(smile(512, 352, 54, 22))
    return o


def tree():
    o = []
    o.append(shape(P("M0 900 Q512 740 1024 900 V1024 H0 Z"), "grass"))
    o.append(shape(P("M440 880 Q470 760 460 560 H564 Q556 760 588 880 Z"), "brown"))
    o.append(union([C(512, 330, 200), C(330, 420, 140), C(694, 420, 140), C(400, 230, 130),
                    C(624, 230, 130), C(512, 500, 150)], "grass"))
    for x, y in [(400, 330), (620, 300), (520, 440), (330, 480), (700, 480), (512, 210)]:
        o.append(shape(C(x, y, 36), "coral"))
    o.append(solid(E(512, 720, 24, 32)))
    return o


def sun_and_cloud():
    o = []
    cx, cy = 400, 380
    for i in range(10):
        a = i * 36
        ax, ay = math.cos(math.radians(a)), math.sin(math.radians(a))
        bx, by = -ay, ax
        tip = (cx + 300 * ax, cy + 300 * ay)
        o.append(shape(POLY([(cx + 150 * ax + 50 * bx, cy + 150 * ay + 50 * by), tip,
                             (cx + 150 * ax - 50 * bx, cy + 150 * ay - 50 * by)]), "orange"))
    o.append(shape(C(cx, cy, 190), "sun"))
    o.append(eye(340, 350, 20))
    o.append(eye(460, 350, 20))
    o.append(smile(400, 420, 90, 36))
    o.append(shape(C(310, 420, 28), "coral"))
    o.append(shape(C(490, 420, 28), "coral"))
    o.append(union([C(620, 760, 110), C(780, 730, 130), C(490, 820, 80), C(890, 820, 80),
                    R(490, 800, 400, 100, 50)], "sky_lt"))
    return o


def butterfly():
    o = []
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(shape(P(f"M512 470 C{x(420)} 230 {x(200)} 140 {x(160)} 260 C{x(120)} 380 {x(260)} 520 512 520 Z"),
                       "lav"))
        o.append(shape(P(f"M512 520 C{x(330)} 520 {x(200)} 640 {x(240)} 760 C{x(290)} 880 {x(450)} 760 512 560 Z"),
                       "pink"))
        o.append(shape(C(x(290), 320, 56), "sun"))
        o.append(shape(C(x(390), 430, 30), "sky"))
        o.append(shape(C(x(330), 690, 44), "sun"))
        o.append(line(f"M512 250 Q{x(470)} 150 {x(400)} 130", 12))
        o.append(solid(C(x(400), 130, 20)))
    o.append(shape(R(480, 300, 64, 480, 32), "orange"))
    o.append(shape(C(512, 270, 56), "orange"))
    o.append(eye(490, 262, 10))
    o.append(eye(534, 262, 10))
    o.append(smile(512, 285, 30, 14, 8))
    return o


def mushroom():
    o = []
    o.append(shape(P("M0 880 Q512 780 1024 880 V1024 H0 Z"), "grass"))
    o.append(shape(P("M420 560 Q400 760 380 860 Q512 900 644 860 Q624 760 604 560 Z"), "cream"))
    cap = P("M180 580 C180 250 400 160 512 160 C624 160 844 250 844 580 Q512 640 180 580 Z")
    o.append(clipped(cap, [
        shape(C(512, 270, 66), "white"), shape(C(330, 420, 60), "white"), shape(C(690, 420, 60), "white"),
        shape(C(520, 480, 50), "white"), shape(C(200, 560, 54), "white"), shape(C(830, 540, 54), "white"),
        shape(C(370, 250, 40), "white"), shape(C(660, 250, 40), "white"),
    ], "coral"))
    o.append(eye(472, 720, 16))
    o.append(eye(552, 720, 16))
    o.append(smile(512, 770, 56, 24))
    o.append(shape(P("M750 850 Q740 780 730 720 H800 Q790 780 790 850 Z"), "cream"))
    o.append(shape(P("M690 730 C690 630 750 610 765 610 C780 610 840 630 840 730 Q765 745 690 730 Z"), "orange"))
    return o


def rainbow():
    o = []
    cx, cy = 512, 700
    arch = P(f"M{cx - 420} {cy} A420 420 0 0 1 {cx + 420} {cy} H{cx + 140} A140 140 0 0 0 {cx - 140} {cy} Z")
    bands = []
    colours = ["coral", "orange", "sun", "grass", "sky"]
    for i, r in enumerate([420, 364, 308, 252, 196]):
        bands.append(C(cx, cy, r).el(f'fill="{fill(colours[i])}" stroke="{ink()}" stroke-width="{SW}"'))
    bands.append(C(cx, cy, 140).el(f'fill="{fill("white")}" stroke="{ink()}" stroke-width="{SW}"'))
    o.append(clipped(arch, bands, "coral"))
    o.append(cloud(220, 730, 1.25))
    o.append(cloud(804, 730, 1.25))
    o.append(shape(STAR(512, 190, 76, 40), "sun"))
    return o


def snail():
    o = []
    o.append(shape(P("M150 820 Q150 700 230 660 Q250 560 270 460 Q280 400 330 400 Q380 400 380 460 "
                     "Q380 560 420 640 H830 Q900 650 900 760 Q900 820 840 820 Z"), "sun_lt"))
    o.append(line("M300 420 Q280 320 240 270", 12))
    o.append(line("M350 410 Q370 310 410 260", 12))
    o.append(solid(C(240, 270, 22)))
    o.append(solid(C(410, 260, 22)))
    o.append(eye(310, 470, 14))
    o.append(smile(335, 520, 46, 18))
    spiral = []
    cx, cy = 600, 520
    for i in range(0, 3 * 360 // 15 + 1):
        a = math.radians(i * 15)
        r = 16 + 210 * i / (3 * 360 / 15)
        spiral.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    o.append(shape(C(600, 520, 226), "orange"))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in spiral[4:])
    o.append(line(d))
    return o


def ladybird():
    o = []
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(line(f"M{x(300)} 500 L{x(200)} 450", 16))
        o.append(line(f"M{x(290)} 620 L{x(180)} 630", 16))
        o.append(line(f"M{x(320)} 740 L{x(220)} 800", 16))
        o.append(line(f"M{x(470)} 260 Q{x(440)} 180 {x(380)} 160", 12))
        o.append(solid(C(x(380), 160, 20)))
    o.append(shape(C(512, 330, 110), "grey_dk"))
    body = C(512, 580, 250)
    spots = [(410, 470, 46), (380, 620, 40), (450, 740, 44), (614, 470, 46), (644, 620, 40), (574, 740, 44)]
    o.append(clipped(body, [line("M512 300 V900")], "coral"))
    for sx, sy, r in spots:
        o.append(shape(C(sx, sy, r), "grey_dk"))
    o.append(eye(475, 300, 14))
    o.append(eye(549, 300, 14))
    o.append(smile(512, 340, 50, 20))
    return o


SUBJECTS = [("flower", flower), ("tree", tree), ("sun_and_cloud", sun_and_cloud), ("butterfly", butterfly),
            ("mushroom", mushroom), ("rainbow", rainbow), ("snail", snail), ("ladybird", ladybird)]
