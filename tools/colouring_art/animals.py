"""Album A1: animals."""
from art import *


def cat():
    o = []
    o.append(tube("M650 850 C800 860 870 760 840 640 C825 585 860 560 880 575", 48, "orange"))
    o.append(shape(P("M372 890 C320 870 318 760 352 670 C382 595 440 560 512 560 "
                     "C584 560 642 595 672 670 C706 760 704 870 652 890 Z"), "orange"))
    o.append(shape(E(512, 760, 88, 108), "cream"))
    o.append(shape(E(450, 888, 68, 40), "cream"))
    o.append(shape(E(574, 888, 68, 40), "cream"))
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(shape(POLY([(x(318), 320), (x(334), 110), (x(484), 226)]), "orange"))
    o.append(shape(E(512, 390, 205, 172), "orange"))
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(line(f"M{x(352)} 256 L{x(358)} 180 L{x(436)} 236", 12))
        o.append(shape(C(x(410), 458, 30), "pink"))
        o.append(line(f"M{x(372)} 430 L{x(262)} 412", 10))
        o.append(line(f"M{x(372)} 452 L{x(266)} 462", 10))
        o.append(solid(E(x(440), 378, 20, 27)))
    o.append(solid(P("M486 418 H538 L512 446 Z"), 10))
    o.append(line("M512 446 Q512 478 480 478", 10))
    o.append(line("M512 446 Q512 478 544 478", 10))
    o.append(line("M512 222 V270", 12))
    o.append(line("M462 228 L472 268", 12))
    o.append(line("M562 228 L552 268", 12))
    return o


def dog():
    o = []
    o.append(tube("M660 830 C760 820 800 740 790 660", 50, "sand"))
    o.append(shape(P("M372 895 C320 875 318 760 352 680 C382 605 440 570 512 570 "
                     "C584 570 642 605 672 680 C706 760 704 875 652 895 Z"), "sand"))
    o.append(shape(E(512, 770, 86, 100), "cream"))
    o.append(shape(E(450, 892, 68, 40), "cream"))
    o.append(shape(E(574, 892, 68, 40), "cream"))
    o.append(tube("M404 588 Q512 630 620 588", 34, "coral"))
    o.append(shape(E(512, 380, 195, 172), "sand"))
    o.append(shape(E(590, 326, 62, 62), "brown"))
    o.append(shape(E(310, 414, 62, 140, 18), "brown"))
    o.append(shape(E(714, 414, 62, 140, -18), "brown"))
    o.append(shape(P("M466 470 Q466 620 512 620 Q558 620 558 470 Z"), "coral"))
    o.append(shape(E(512, 460, 100, 70), "cream"))
    o.append(solid(E(512, 425, 34, 24)))
    o.append(line("M512 446 V474", 10))
    o.append(line("M512 474 Q490 498 462 484", 10))
    o.append(line("M512 474 Q534 498 562 484", 10))
    o.append(eye(446, 340, 20))
    o.append(eye(590, 326, 20))
    return o


def bunny():
    o = []
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(shape(E(x(430), 200, 62, 165, s * -10), "white"))
        o.append(shape(E(x(430), 214, 30, 115, s * -10), "pink"))
    o.append(shape(E(512, 740, 195, 175), "white"))
    o.append(shape(E(512, 790, 105, 105), "pink_lt"))
    o.append(shape(E(420, 905, 92, 44), "white"))
    o.append(shape(E(604, 905, 92, 44), "white"))
    o.append(shape(C(512, 430, 178), "white"))
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        o.append(shape(C(x(416), 470, 32), "pink"))
        o.append(eye(x(446), 405, 20))
    o.append(shape(R(482, 494, 60, 48, 10), "white", 12))
    o.append(shape(E(464, 614, 52, 40), "white"))
    o.append(shape(E(560, 614, 52, 40), "white"))
    o.append(solid(E(512, 460, 26, 18)))
    o.append(line("M512 476 V492", 10))
    return o


def elephant():
    o = []
    o.append(line("M880 500 Q950 510 940 650", 12))
    o.append(shape(E(940, 660, 34, 44), "grey_dk"))
    for x in (500, 790):
        o.append(shape(R(x - 62, 620, 124, 250, 44), "grey"))
    o.append(shape(E(640, 550, 260, 200), "grey"))
    for x in (560, 850):
        o.append(shape(R(x - 62, 650, 124, 230, 44), "grey"))
        o.append(line(f"M{x - 62} 830 H{x + 62}", 12))
    o.append(tube("M240 500 C160 590 160 730 240 770 C290 795 330 750 305 722", 80, "grey"))
    o.append(shape(C(330, 410, 180), "grey"))
    o.append(shape(P("M430 250 C590 210 640 380 610 490 C580 600 450 610 410 530 "
                     "C380 470 380 310 430 250 Z"), "pink"))
    o.append(eye(300, 380, 22))
    o.append(smile(330, 490, 76, 28))
    o.append(shape(C(250, 450, 30), "pink"))
    return o


def lion():
    o = []
    o.append(tube("M660 860 C790 870 840 780 822 700", 42, "sun"))
    o.append(union([C(826, 690, 46), C(806, 660, 40), C(848, 660, 38)], "orange"))
    o.append(shape(P("M372 900 C320 880 318 770 352 690 C382 615 440 580 512 580 "
                     "C584 580 642 615 672 690 C706 770 704 880 652 900 Z"), "sun"))
    o.append(shape(E(440, 896, 62, 38), "sun_lt"))
    o.append(shape(E(584, 896, 62, 38), "sun_lt"))
    mane = [C(512, 400, 215)]
    for i in range(12):
        a = math.radians(i * 30 + 15)
        mane.append(C(512 + 218 * math.cos(a), 400 + 218 * math.sin(a), 74))
    o.append(union(mane, "orange"))
    o.append(shape(C(392, 262, 48), "sun"))
    o.append(shape(C(632, 262, 48), "sun"))
    o.append(shape(C(512, 410, 168), "sun"))
    o.append(shape(E(474, 480, 52, 42), "cream"))
    o.append(shape(E(550, 480, 52, 42), "cream"))
    o.append(shape(E(512, 530, 36, 24), "coral", 12))
    o.append(solid(P("M480 434 H544 L512 466 Z"), 12))
    o.append(eye(446, 376, 20))
    o.append(eye(578, 376, 20))
    return o


def duck():
    o = []
    o.append(shape(E(512, 850, 380, 82), "sky_lt"))
    o.append(line("M250 850 Q300 830 350 850", 10))
    o.append(line("M680 860 Q730 840 780 860", 10))
    o.append(shape(P("M230 480 C300 540 360 570 480 570 C600 570 640 530 700 535 "
                     "C800 545 830 640 800 700 C770 770 670 810 520 810 C360 810 260 770 240 690 "
                     "C225 630 215 550 230 480 Z"), "sun"))
    o.append(shape(P("M350 620 C410 580 540 590 590 640 C610 690 550 730 470 720 "
                     "C400 710 350 680 350 620 Z"), "sun_dk"))
    o.append(shape(C(640, 400, 140), "sun"))
    o.append(shape(P("M760 380 C820 360 880 380 900 420 C880 470 820 480 765 462 Z"), "orange"))
    o.append(line("M772 425 Q830 432 896 420", 10))
    o.append(eye(680, 360, 22))
    o.append(shape(C(702, 450, 30), "pink"))
    return o


def fish():
    o = []
    o.append(shape(P("M690 500 L880 330 Q910 500 880 670 Z"), "orange"))
    o.append(shape(P("M360 340 Q460 210 600 260 Q620 330 600 340 Z"), "orange"))
    o.append(shape(P("M430 650 Q480 760 580 740 Q560 680 560 650 Z"), "orange"))
    body = E(480, 500, 270, 185)
    o.append(clipped(body, [
        line("M400 300 Q440 500 400 700", SW), line("M540 300 Q580 500 540 700", SW),
        P("M400 300 Q440 500 400 700 L540 700 Q580 500 540 300 Z").el(f'fill="{fill("sun")}"'),
        line("M400 300 Q440 500 400 700", SW), line("M540 300 Q580 500 540 700", SW),
    ], "coral"))
    o.append(line("M300 410 Q340 500 300 590", 12))
    o.append(eye(300, 460, 22))
    o.append(smile(255, 540, 50, 18))
    o.append(shape(C(140, 280, 42), "sky_lt"))
    o.append(shape(C(210, 170, 32), "sky_lt"))
    o.append(shape(C(120, 120, 36), "sky_lt"))
    return o


def turtle():
    o = []
    o.append(shape(P("M280 520 Q190 540 150 600 Q230 610 290 580 Z"), "grass"))
    o.append(tube("M690 610 C780 610 830 560 850 430", 90, "grass"))
    o.append(shape(C(850, 430, 108), "grass"))
    o.append(eye(880, 400, 20))
    o.append(smile(880, 468, 70, 26))
    for x in (320, 660):
        o.append(shape(E(x, 700, 62, 76), "grass"))
    dome = P("M230 620 C230 290 770 290 770 620 Z")
    o.append(clipped(dome, [
        shape(POLY([(440, 420), (560, 420), (610, 515), (560, 610), (440, 610), (390, 515)]), "sun"),
        line("M440 420 L380 320"), line("M560 420 L620 320"),
        line("M390 515 L200 515"), line("M610 515 L800 515"),
    ], "grass_dk"))
    o.append(shape(R(200, 600, 600, 66, 33), "sun"))
    return o


SUBJECTS = [("cat", cat), ("dog", dog), ("bunny", bunny), ("elephant", elephant),
            ("lion", lion), ("duck", duck), ("fish", fish), ("turtle", turtle)]
