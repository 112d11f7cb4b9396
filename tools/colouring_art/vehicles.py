"""Album A2: vehicles."""
from art import *


def wheel(cx, cy, r, hub=0.45, colour="grey_dk", hub_colour="grey"):
    return shape(C(cx, cy, r), colour) + shape(C(cx, cy, r * hub), hub_colour)


def cloud(cx, cy, s=1.0, colour="white"):
    return union([C(cx - 60 * s, cy + 10 * s, 48 * s), C(cx, cy - 14 * s, 62 * s),
                  C(cx + 62 * s, cy + 8 * s, 46 * s), R(cx - 100 * s, cy + 10 * s, 200 * s, 48 * s, 24 * s)],
                 colour)


def car():
    o = []
    o.append(shape(E(512, 790, 400, 40), "grey"))
    body = P("M140 580 Q140 520 200 520 H300 L380 384 Q394 360 424 360 H636 Q664 360 684 384 "
             "L790 520 H830 Q884 520 884 590 V650 Q884 700 830 700 H190 Q140 700 140 650 Z")
    o.append(shape(body, "coral"))
    o.append(shape(P("M560 392 H640 Q654 392 664 404 L744 508 H560 Z"), "sky_lt"))
    o.append(shape(P("M528 392 H430 Q414 392 406 406 L346 508 H528 Z"), "sky_lt"))
    o.append(line("M544 508 V700"))
    o.append(solid(R(568, 548, 56, 18, 9)))
    o.append(solid(R(440, 548, 56, 18, 9)))
    o.append(shape(E(852, 578, 24, 34), "sun"))
    o.append(shape(R(140, 560, 44, 60, 14), "orange", 12))
    for x in (300, 716):
        o.append(wheel(x, 700, 96))
    return o


def bus():
    o = []
    o.append(shape(E(512, 820, 420, 36), "grey"))
    body = R(100, 300, 820, 440, 70)
    o.append(clipped(body, [
        R(80, 580, 880, 60).el(f'fill="{fill("coral")}"'),
        line("M80 580 H960"), line("M80 640 H960"),
    ], "sun"))
    for i in range(4):
        x = 150 + i * 150
        o.append(shape(R(x, 350, 120, 150, 24), "sky_lt"))
    o.append(shape(R(750, 350, 140, 180, 28), "sky_lt"))
    o.append(shape(R(750, 560, 104, 150, 20), "sky_lt"))
    o.append(line("M802 560 V710", 12))
    o.append(shape(E(916, 690, 26, 34), "sun"))
    o.append(shape(R(100, 520, 50, 60, 12), "orange", 12))
    for x in (270, 640):
        o.append(wheel(x, 740, 88))
    return o


def train():
    o = []
    o.append(union([C(720, 250, 52), C(640, 170, 66), C(530, 120, 74)], "white"))
    o.append(shape(P("M650 430 L630 320 H750 L730 430 Z"), "grey_dk"))
    o.append(shape(R(120, 250, 330, 70, 30), "coral_dk"))
    o.append(shape(R(150, 300, 270, 370, 24), "coral"))
    o.append(shape(R(200, 350, 170, 130, 24), "sky_lt"))
    o.append(shape(R(400, 430, 420, 240, 60), "sky"))
    o.append(shape(R(520, 400, 90, 50, 20), "sun"))
    o.append(line("M560 430 V670", 12))
    o.append(line("M700 430 V670", 12))
    o.append(shape(C(820, 550, 36), "sun"))
    o.append(shape(POLY([(820, 650), (900, 760), (790, 760)]), "grey"))
    o.append(shape(R(120, 650, 710, 50, 24), "grey_dk"))
    o.append(wheel(270, 740, 100, 0.4, "grey_dk", "sun"))
    o.append(wheel(520, 770, 72, 0.4, "grey_dk", "sun"))
    o.append(wheel(700, 770, 72, 0.4, "grey_dk", "sun"))
    return o


def fire_truck():
    o = []
    o.append(shape(E(512, 800, 420, 36), "grey"))
    o.append(shape(R(110, 380, 520, 320, 30), "coral"))
    o.append(shape(P("M620 450 H770 Q810 450 830 490 L890 600 Q900 620 900 650 V670 Q900 700 870 700 H620 Z"),
                   "coral"))
    o.append(shape(P("M660 490 H760 Q780 490 790 508 L836 600 H660 Z"), "sky_lt"))
    o.append(shape(R(700, 400, 90, 56, 24), "sky"))
    o.append(clipped(R(140, 300, 500, 80, 14), [line(f"M{x} 280 V400") for x in range(215, 640, 70)], "grey"))
    for x in (150, 310, 470):
        o.append(shape(R(x, 440, 130, 200, 20), "coral_dk"))
        o.append(solid(R(x + 95, 520, 16, 44, 8)))
    o.append(shape(E(900, 636, 26, 36), "sun"))
    for x in (270, 730):
        o.append(wheel(x, 700, 88))
    return o


def airplane():
    o = []
    o.append(cloud(220, 800, 1.0))
    o.append(cloud(790, 180, 0.9))
    o.append(shape(P("M470 470 L560 300 Q570 280 594 280 H620 L600 470 Z"), "sky_dk"))
    o.append(shape(P("M190 480 L120 300 Q116 280 140 280 H190 Q210 280 220 296 L330 460 Z"), "coral"))
    o.append(shape(P("M140 510 Q150 440 260 440 H740 Q880 450 910 520 Q880 590 740 590 H250 Q150 580 140 510 Z"),
                   "white"))
    o.append(shape(P("M766 452 Q872 462 902 510 H790 Q760 510 760 480 Z"), "sky_lt"))
    for x in (380, 480, 580, 680):
        o.append(shape(C(x, 500, 28), "sky_lt"))
    o.append(shape(P("M440 560 L620 560 L520 760 Q510 776 490 776 H470 Q450 776 452 756 Z"), "sky"))
    return o


def boat():
    o = []
    o.append(shape(C(180, 180, 80), "sun"))
    o.append(line("M512 150 V660", 18))
    o.append(shape(POLY([(512, 140), (616, 178), (512, 216)]), "coral"))
    o.append(shape(P("M540 230 Q700 400 790 600 H540 Z"), "white"))
    o.append(shape(P("M484 280 Q340 440 280 600 H484 Z"), "sun_lt"))
    o.append(shape(P("M180 630 H850 Q830 740 730 770 H300 Q210 740 180 630 Z"), "coral"))
    for x in (360, 512, 664):
        o.append(shape(C(x, 690, 30), "white"))
    o.append(shape(P("M0 760 Q64 720 128 760 T256 760 T384 760 T512 760 T640 760 T768 760 T896 760 T1024 760 "
                     "V1024 H0 Z"), "sky"))
    o.append(line("M120 880 Q160 855 200 880", 10))
    o.append(line("M460 920 Q500 895 540 920", 10))
    o.append(line("M800 870 Q840 845 880 870", 10))
    return o


def tractor():
    o = []
    o.append(union([C(660, 200, 40), C(700, 140, 50), C(770, 100, 56)], "white"))
    o.append(tube("M640 480 V260", 34, "grey"))
    o.append(shape(R(460, 470, 380, 200, 40), "grass"))
    o.append(shape(R(760, 520, 80, 60, 16), "sun"))
    o.append(shape(R(240, 310, 280, 360, 30), "grass"))
    o.append(shape(R(210, 270, 340, 60, 24), "grass_dk"))
    o.append(shape(R(290, 360, 180, 150, 24), "sky_lt"))
    o.append(shape(P("M150 680 A190 190 0 0 1 530 680 Z"), "grass_dk"))
    o.append(wheel(340, 720, 170, 0.4, "grey_dk", "sun"))
    o.append(wheel(760, 770, 100, 0.4, "grey_dk", "sun"))
    return o


def rocket():
    o = []
    for p in [(320, 200), (850, 300), (180, 640), (880, 760), (740, 110)]:
        o.append(shape(STAR(p[0], p[1], 60, 32), "sun"))
    o.append(union([P("M430 760 Q512 1000 594 760 Z"), C(470, 800, 50), C(554, 800, 50)], "orange"))
    o.append(shape(P("M476 780 Q512 920 548 780 Z"), "sun"))
    o.append(shape(P("M420 520 Q300 600 320 760 L440 700 Z"), "coral"))
    o.append(shape(P("M604 520 Q724 600 704 760 L584 700 Z"), "coral"))
    body = P("M512 110 C620 210 640 420 614 760 H410 C384 420 404 210 512 110 Z")
    o.append(clipped(body, [
        P("M300 300 Q512 340 724 300 V0 H300 Z").el(f'fill="{fill("coral")}"'),
        line("M300 300 Q512 340 724 300"),
        R(300, 660, 424, 200).el(f'fill="{fill("lav")}"'), line("M300 660 Q512 690 724 660"),
    ], "white"))
    o.append(shape(C(512, 470, 100), "grey"))
    o.append(shape(C(512, 470, 54), "sky_lt"))
    o.append(shape(R(484, 640, 56, 150, 28), "coral"))
    return o


SUBJECTS = [("car", car), ("bus", bus), ("train", train), ("fire_truck", fire_truck),
            ("airplane", airplane), ("boat", boat), ("tractor", tractor), ("rocket", rocket)]
