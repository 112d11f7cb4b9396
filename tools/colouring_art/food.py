"""Album A3: food."""
from art import *


def leaf(x0, y0, x1, y1, bulge, colour="grass", vein=True):
    """A pointed leaf from (x0, y0) to (x1, y1), about `bulge` px wide on each side."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * bulge * 2, dx / n * bulge * 2
    d = (f"M{f(x0)} {f(y0)} Q{f(mx + nx)} {f(my + ny)} {f(x1)} {f(y1)} "
         f"Q{f(mx - nx)} {f(my - ny)} {f(x0)} {f(y0)} Z")
    out = shape(P(d), colour)
    if vein:
        out += line(f"M{f(x0 + dx * 0.15)} {f(y0 + dy * 0.15)} L{f(x0 + dx * 0.7)} {f(y0 + dy * 0.7)}", 10)
    return out


def apple():
    o = []
    o.append(tube("M512 320 Q504 240 536 180", 34, "brown"))
    o.append(leaf(540, 226, 740, 170, 52, vein=False))
    o.append(shape(P("M512 300 C440 240 250 250 232 460 C214 660 360 870 470 856 C495 853 500 840 512 840 "
                     "C524 840 529 853 554 856 C664 870 810 660 792 460 C774 250 584 240 512 300 Z"), "coral"))
    o.append(shape(E(350, 450, 34, 78, 20), "white"))
    return o


def pear():
    o = []
    o.append(tube("M512 230 Q508 160 540 110", 48, "brown"))
    o.append(leaf(540, 150, 730, 100, 48, vein=False))
    o.append(shape(P("M512 200 C566 200 586 262 594 330 C604 410 716 470 736 610 C756 770 630 870 512 870 "
                     "C394 870 268 770 288 610 C308 470 420 410 430 330 C438 262 458 200 512 200 Z"), "grass_lt"))
    o.append(shape(E(380, 640, 34, 80, 15), "white"))
    o.append(shape(C(600, 720, 34), "grass"))
    o.append(shape(C(660, 620, 32), "grass"))
    return o


CONE_STEP = 110


def ice_cream():
    o = []
    cone = P("M320 500 L512 920 L704 500 Z")
    k = 192 / 420    # the cone's sides: x changes by k px per px down
    lines = []
    for i in range(1, 4):
        x = 320 + i * CONE_STEP
        lines.append(line(f"M{f(x)} 500 L{f(x + k * 500)} 1000"))
        x = 704 - i * CONE_STEP
        lines.append(line(f"M{f(x)} 500 L{f(x - k * 500)} 1000"))
    o.append(clipped(cone, lines, "sand"))
    o.append(shape(C(512, 320, 140), "pink"))
    o.append(shape(P("M316 500 Q320 340 512 330 Q704 340 708 500 Q690 550 650 520 Q620 575 584 530 "
                     "Q550 580 512 535 Q474 580 440 530 Q404 575 374 520 Q334 550 316 500 Z"), "cream"))
    o.append(line("M520 150 Q540 100 590 80", 14))
    o.append(shape(C(512, 170, 46), "coral"))
    for x, y, a in [(420, 270, 30), (560, 250, -20), (600, 330, 60), (460, 350, -40)]:
        o.append(solid(R(x - 18, y - 7, 36, 14, 7, a)))
    return o


def cupcake():
    o = []
    wrap = P("M300 560 L366 870 Q368 880 384 880 H640 Q656 880 658 870 L724 560 Z")
    o.append(clipped(wrap, [line(f"M{x} 540 L{512 + (x - 512) * 0.69} 900") for x in range(368, 700, 72)], "sky"))
    o.append(shape(R(250, 520, 524, 90, 45), "pink"))
    o.append(shape(R(300, 430, 424, 100, 50), "pink"))
    o.append(shape(P("M360 440 Q360 300 512 250 Q664 300 664 440 Z"), "pink"))
    o.append(line("M520 200 Q540 140 590 120", 14))
    o.append(shape(C(512, 220, 50), "coral"))
    for x, y, a in [(420, 380, 30), (600, 360, -30), (360, 480, -20), (520, 470, 40), (660, 490, 10),
                    (300, 570, 50), (460, 565, -10), (620, 575, 30), (720, 560, -40), (520, 350, 80)]:
        o.append(solid(R(x - 18, y - 7, 36, 14, 7, a)))
    return o


def pizza_slice():
    o = []
    slice_ = P("M220 270 Q512 190 804 270 L530 880 Q512 910 494 880 Z")
    o.append(clipped(slice_, [
        P("M150 0 H900 V336 Q512 250 150 336 Z").el(f'fill="{fill("orange")}"'),
        line("M150 336 Q512 250 900 336"),
    ], "sun"))
    for x, y, r in [(410, 410, 50), (612, 410, 50), (512, 540, 50), (440, 630, 46), (588, 630, 46),
                    (512, 760, 40)]:
        o.append(shape(C(x, y, r), "coral"))
    for x, y in [(512, 400), (396, 520), (626, 520)]:
        o.append(leaf(x - 40, y + 24, x + 40, y - 24, 30, "grass", False))
    return o


def watermelon():
    o = []
    melon = P("M150 420 A362 362 0 0 0 874 420 Z")
    o.append(clipped(melon, [
        C(512, 420, 362).el(f'fill="{fill("grass_dk")}"'),
        C(512, 420, 302).el(f'fill="{fill("grass_lt")}" stroke="{ink()}" stroke-width="{SW}"'),
        C(512, 420, 250).el(f'fill="{fill("coral")}" stroke="{ink()}" stroke-width="{SW}"'),
    ], "coral"))
    for x, y, a in [(400, 500, 20), (512, 540, 0), (624, 500, -20), (460, 610, 15), (570, 610, -15),
                    (330, 450, 40), (694, 450, -40), (512, 460, 0)]:
        o.append(solid(E(x, y, 11, 18, a)))
    return o


def carrot():
    o = []
    o.append(leaf(500, 330, 380, 130, 50, "grass"))
    o.append(leaf(512, 330, 512, 90, 52, "grass"))
    o.append(leaf(524, 330, 650, 130, 50, "grass"))
    o.append(shape(P("M392 340 Q512 290 632 340 Q640 460 560 820 Q512 900 464 820 Q384 460 392 340 Z"), "orange"))
    o.append(line("M632 470 H590", 12))
    o.append(line("M396 560 H440", 12))
    o.append(line("M610 660 H570", 12))
    o.append(eye(470, 430, 16))
    o.append(eye(554, 430, 16))
    o.append(smile(512, 480, 56, 24))
    return o


def strawberry():
    o = []
    o.append(shape(P("M512 870 C370 810 250 640 270 450 C280 350 400 320 512 340 C624 320 744 350 754 450 "
                     "C774 640 654 810 512 870 Z"), "coral"))
    o.append(union([E(512 + 110 * math.cos(math.radians(a)), 350 + 50 * math.sin(math.radians(a)),
                      90, 38, a) for a in (-5, 45, 90, 135, 185)] + [E(512, 340, 90, 44)], "grass"))
    o.append(tube("M512 320 Q505 250 540 200", 30, "grass_dk"))
    for x, y in [(380, 480), (512, 470), (644, 480), (440, 580), (584, 580), (370, 640), (654, 640),
                 (512, 650), (450, 730), (574, 730), (512, 800)]:
        o.append(solid(E(x, y, 9, 14)))
    return o


SUBJECTS = [("apple", apple), ("pear", pear), ("ice_cream", ice_cream), ("cupcake", cupcake),
            ("pizza_slice", pizza_slice), ("watermelon", watermelon), ("carrot", carrot),
            ("strawberry", strawberry)]
