"""Album B1: fairy tales."""
from art import *


def flag(x, y, colour="coral"):
    return line(f"M{x} {y} V{y - 110}", 12) + shape(POLY([(x, y - 120), (x + 110, y - 86), (x, y - 52)]), colour)


def castle():
    o = []
    o.append(shape(P("M0 890 Q512 840 1024 890 V1024 H0 Z"), "grass"))
    o.append(flag(512, 170, "pink"))
    o.append(shape(R(440, 250, 144, 260), "lav_lt"))
    o.append(shape(POLY([(420, 262), (512, 160), (604, 262)]), "lav"))
    wall = "M320 420 H380 V480 H450 V420 H574 V480 H644 V420 H704 V880 H320 Z"
    o.append(shape(P(wall), "lav_lt"))
    o.append(shape(P("M440 880 V740 Q440 660 512 660 Q584 660 584 740 V880 Z"), "brown"))
    o.append(line("M512 664 V880", 12))
    o.append(shape(P("M480 600 V560 Q480 524 512 524 Q544 524 544 560 V600 Z"), "sun"))
    for x in (170, 694):
        o.append(flag(x + 80, 190, "sky"))
        o.append(shape(R(x, 340, 160, 540), "lav_lt"))
        o.append(shape(POLY([(x - 24, 350), (x + 80, 200), (x + 184, 350)]), "lav"))
        o.append(shape(P(f"M{x + 50} 560 V500 Q{x + 50} 456 {x + 80} 456 Q{x + 110} 456 {x + 110} 500 V560 Z"),
                       "sun"))
        o.append(shape(P(f"M{x + 50} 760 V700 Q{x + 50} 656 {x + 80} 656 Q{x + 110} 656 {x + 110} 700 V760 Z"),
                       "sun"))
    return o


def princess():
    o = []
    o.append(shape(P("M380 270 Q372 140 512 135 Q652 140 644 270 Q668 400 660 500 Q620 530 580 505 H556 V380 "
                     "H468 V505 H444 Q404 530 364 500 Q356 400 380 270 Z"), "sun"))
    o.append(shape(R(474, 360, 76, 90, 12), "cream"))
    o.append(shape(P("M434 440 Q512 424 590 440 L606 570 Q736 760 760 900 Q512 950 264 900 "
                     "Q288 760 418 570 Z"), "pink"))
    o.append(shape(P("M264 900 Q512 950 760 900 Q770 850 745 830 Q512 880 279 830 Q254 850 264 900 Z"), "lav"))
    o.append(tube("M420 570 Q512 600 604 570", 30, "lav"))
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(tube(f"M{x(420)} 480 Q{x(370)} 570 {x(392)} 660", 42, "cream"))
        o.append(shape(C(x(394), 676, 34), "cream"))
        o.append(shape(C(x(428), 474, 46), "pink_lt"))
    o.append(shape(C(512, 265, 125), "cream"))
    o.append(shape(P("M388 262 Q390 150 512 148 Q634 150 636 262 Q594 196 512 206 Q430 196 388 262 Z"), "sun"))
    o.append(shape(P("M430 156 L416 60 L468 104 L512 36 L556 104 L608 60 L594 156 Z"), "sun_dk"))
    o.append(eye(466, 262, 15))
    o.append(eye(558, 262, 15))
    o.append(smile(512, 318, 50, 22))
    o.append(shape(C(440, 312, 28), "pink"))
    o.append(shape(C(584, 312, 28), "pink"))
    return o


def dragon():
    o = []
    o.append(tube("M640 800 C780 840 880 760 860 640", 56, "grass"))
    o.append(shape(POLY([(820, 640), (870, 520), (920, 640)]), "orange"))
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(shape(P(f"M{x(430)} 560 L{x(180)} 380 Q{x(150)} 470 {x(190)} 520 Q{x(170)} 590 {x(230)} 620 "
                         f"Q{x(250)} 690 {x(330)} 680 L{x(440)} 660 Z"), "grass_lt"))
    o.append(shape(P("M360 900 C320 820 330 660 400 580 C450 530 574 530 624 580 C694 660 704 820 664 900 Z"),
                   "grass"))
    belly = P("M430 900 C410 820 420 700 460 640 Q512 610 564 640 C604 700 614 820 594 900 Z")
    o.append(clipped(belly, [line(f"M380 {y} H650") for y in (700, 770, 840)], "sun"))
    o.append(shape(E(430, 900, 70, 40), "grass"))
    o.append(shape(E(594, 900, 70, 40), "grass"))
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(shape(P(f"M{x(396)} 250 Q{x(330)} 150 {x(280)} 96 Q{x(400)} 104 {x(466)} 200 Z"), "sun"))
    for x, h in ((436, 100), (512, 70), (588, 100)):
        o.append(shape(POLY([(x - 48, 220), (x, h), (x + 48, 220)]), "orange"))
    o.append(shape(E(512, 330, 170, 150), "grass"))
    o.append(solid(E(488, 372, 9, 7)))
    o.append(solid(E(536, 372, 9, 7)))
    o.append(line("M420 400 Q512 470 604 400", 12))
    o.append(shape(C(400, 380, 30), "pink"))
    o.append(shape(C(624, 380, 30), "pink"))
    o.append(eye(440, 300, 22))
    o.append(eye(584, 300, 22))
    return o


def unicorn():
    o = []
    o.append(union([C(790, 510, 64), C(850, 570, 64), C(870, 650, 60), C(840, 730, 56)], "lav"))
    for x in (420, 660):
        o.append(shape(R(x - 40, 600, 80, 280, 36), "white"))
    o.append(shape(E(580, 560, 240, 150), "white"))
    for x in (480, 720):
        o.append(shape(R(x - 40, 620, 80, 270, 36), "white"))
        o.append(shape(R(x - 40, 840, 80, 50, 16), "lav_dk"))
    o.append(shape(P("M380 540 C350 450 330 380 320 300 L470 260 C490 340 520 420 560 470 Z"), "white"))
    o.append(union([C(470, 260, 54), C(510, 340, 52), C(540, 420, 50), C(410, 200, 50)], "pink"))
    o.append(shape(P("M330 280 C330 200 400 170 440 200 C480 230 470 300 440 350 "
                     "C400 420 260 440 220 400 C190 370 220 320 270 300 Z"), "white"))
    o.append(shape(POLY([(320, 240), (350, 130), (410, 220)]), "white"))
    horn = POLY([(256, 240), (220, 40), (336, 212)])
    o.append(clipped(horn, [line("M180 190 L380 150")], "sun"))
    o.append(solid(E(350, 280, 14, 18)))
    o.append(solid(E(240, 380, 10, 8)))
    o.append(smile(280, 410, 40, 14, 8))
    return o


def crown():
    o = []
    top = P("M220 640 L170 300 L350 470 L512 230 L674 470 L854 300 L804 640 Z")
    o.append(shape(top, "sun"))
    for x, y in [(170, 280), (512, 210), (854, 280)]:
        o.append(shape(C(x, y, 42), "pink"))
    o.append(shape(R(200, 620, 624, 150, 40), "sun_dk"))
    o.append(shape(POLY([(512, 640), (560, 695), (512, 750), (464, 695)]), "sky"))
    o.append(shape(C(340, 695, 44), "coral"))
    o.append(shape(C(684, 695, 44), "grass"))
    o.append(shape(STAR(512, 480, 70, 36), "coral"))
    return o


def magic_wand():
    o = []
    # The wand is drawn lying along x and turned into place, so its stripes stay square to it.
    wand = R(-240, -38, 480, 76, 38)
    o.append(group([clipped(wand, [R(x, -50, 60, 100).el(f'fill="{fill("pink")}" stroke="{ink()}" '
                                                         f'stroke-width="{SW}"') for x in (-190, -60, 70)],
                            "lav")], "translate(507 665) rotate(-72)"))
    o.append(shape(STAR(600, 380, 220, 110, rot=-72), "sun"))
    o.append(eye(560, 380, 16))
    o.append(eye(640, 380, 16))
    o.append(smile(600, 420, 50, 22))
    for x, y, r in [(230, 230, 64), (860, 720, 70), (840, 140, 54), (200, 520, 54), (700, 880, 54)]:
        o.append(shape(STAR(x, y, r, r * 0.55), "sun_lt"))
    for x, y, r in [(400, 110, 64), (900, 440, 64), (320, 760, 64)]:
        o.append(shape(STAR(x, y, r, r * 0.5, 4), "pink"))
    return o


def fairy_house():
    o = []
    o.append(shape(P("M0 900 Q512 820 1024 900 V1024 H0 Z"), "grass"))
    o.append(shape(P("M512 880 Q470 940 440 1024 H584 Q554 940 512 880 Z"), "sand"))
    o.append(shape(P("M330 500 Q310 700 320 890 Q512 920 704 890 Q714 700 694 500 Z"), "cream"))
    o.append(shape(P("M450 890 V760 Q450 700 512 700 Q574 700 574 760 V890 Z"), "orange"))
    o.append(solid(C(552, 800, 10)))
    o.append(shape(C(410, 640, 44), "sky_lt"))
    o.append(line("M366 640 H454", 12))
    o.append(shape(C(614, 640, 44), "sky_lt"))
    o.append(line("M570 640 H658", 12))
    o.append(shape(R(640, 130, 84, 200, 14), "grey"))
    cap = P("M150 540 C150 260 360 170 512 170 C664 170 874 260 874 540 Q512 600 150 540 Z")
    o.append(clipped(cap, [shape(C(x, y, r), "white") for x, y, r in
                           [(512, 270, 60), (340, 400, 56), (690, 400, 56), (512, 450, 46), (200, 520, 46),
                            (830, 520, 46)]], "pink"))
    for x in (220, 810):
        o.append(line(f"M{x} 900 V780", 14))
        o.append(union([C(x + 46 * math.cos(math.radians(a - 90)), 740 + 46 * math.sin(math.radians(a - 90)), 38)
                        for a in range(0, 360, 72)], "lav"))
        o.append(shape(C(x, 740, 32), "sun"))
    return o


def shield():
    o = []
    outer = P("M512 110 C600 160 740 170 844 150 C860 500 760 760 512 910 "
              "C264 760 164 500 180 150 C284 170 424 160 512 110 Z")
    inner = P("M512 190 C590 230 700 240 774 228 C780 500 700 700 512 822 "
              "C324 700 244 500 250 228 C324 240 434 230 512 190 Z")
    o.append(shape(outer, "sun"))
    o.append(clipped(inner, [
        R(470, 100, 84, 900).el(f'fill="{fill("coral")}" stroke="{ink()}" stroke-width="{SW}"'),
        R(100, 400, 900, 84).el(f'fill="{fill("coral")}" stroke="{ink()}" stroke-width="{SW}"'),
        R(470, 390, 84, 104).el(f'fill="{fill("coral")}"'),
    ], "sky"))
    o.append(shape(STAR(512, 450, 110, 56), "sun"))
    return o


SUBJECTS = [("castle", castle), ("princess", princess), ("dragon", dragon), ("unicorn", unicorn),
            ("crown", crown), ("magic_wand", magic_wand), ("fairy_house", fairy_house), ("shield", shield)]
