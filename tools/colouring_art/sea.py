"""Album B2: the sea."""
from art import *


def mirror_path(d):
    """The same path mirrored about x = 512 (paths of absolute M, L, C, Q commands)."""
    out = []
    for tok in d.replace(",", " ").split():
        if tok[0].isalpha():
            out.append(tok[0])
            tok = tok[1:]
            if not tok:
                continue
        out.append(tok)
    res, i = [], 0
    for tok in out:
        if tok.isalpha():
            res.append(tok)
            i = 0
        else:
            v = float(tok)
            res.append(f(1024 - v) if i % 2 == 0 else f(v))
            i += 1
    return " ".join(res)


def bubbles(points):
    return "".join(shape(C(x, y, r), "sky_lt") for x, y, r in points)


def whale():
    o = []
    o.append(union([C(330, 170, 40), C(280, 120, 36), C(380, 120, 36), C(240, 190, 30), C(420, 190, 30)], "sky_lt"))
    o.append(tube("M330 330 V200", 30, "sky_lt"))
    o.append(shape(P("M760 560 Q820 440 900 400 Q930 470 880 520 Q960 540 980 610 Q880 640 800 620 Z"), "sky"))
    body = P("M140 560 C140 380 300 300 460 320 C640 340 760 460 800 580 C820 660 760 720 600 730 "
             "H300 C200 730 140 660 140 560 Z")
    o.append(clipped(body, [
        P("M100 600 Q400 660 860 600 V800 H100 Z").el(f'fill="{fill("sky_lt")}"'),
        line("M100 600 Q400 660 860 600"),
        line("M200 640 L190 760"), line("M300 655 L295 780"), line("M400 660 L400 780"),
        line("M500 660 L505 780"), line("M600 650 L610 780"),
    ], "sky"))
    o.append(shape(P("M420 620 Q480 700 560 690 Q540 630 470 600 Z"), "sky_dk"))
    o.append(eye(260, 500, 20))
    o.append(smile(250, 570, 80, 30))
    o.append(shape(C(330, 560, 30), "pink"))
    o.append(bubbles([(700, 250, 40), (820, 180, 32), (880, 300, 30)]))
    return o


def octopus():
    o = []
    left = ["M400 560 C330 630 250 640 200 610 C160 585 175 540 215 555",
            "M430 600 C400 690 340 770 280 790 C240 800 225 760 255 745",
            "M480 620 C470 700 490 780 440 870"]
    arms = left + [mirror_path(d) for d in left]
    for d in arms:
        o.append(tube(d, 58, "lav"))
    o.append(shape(P("M300 450 C300 230 400 160 512 160 C624 160 724 230 724 450 C724 560 640 630 512 630 "
                     "C384 630 300 560 300 450 Z"), "lav"))
    o.append(eye(450, 400, 24))
    o.append(eye(574, 400, 24))
    o.append(smile(512, 470, 80, 34))
    o.append(shape(C(400, 470, 34), "pink"))
    o.append(shape(C(624, 470, 34), "pink"))
    o.append(shape(E(430, 260, 40, 26, -30), "lav_lt"))
    o.append(bubbles([(180, 220, 40), (250, 120, 30), (840, 260, 36)]))
    return o


def seahorse():
    o = []
    o.append(tube("M540 700 C540 850 650 910 722 856 C784 810 752 728 690 750", 64, "orange"))
    fin = P("M590 410 Q730 420 740 560 Q670 590 600 550 Z")
    o.append(clipped(fin, [line("M600 480 L760 500")], "sun"))
    body = P("M440 330 C560 320 640 420 620 560 C610 650 590 720 530 744 C470 756 440 700 450 640 "
             "C460 580 400 520 410 450 C415 400 420 360 440 330 Z")
    o.append(clipped(body, [
        P("M380 430 Q470 470 490 560 Q505 660 440 760 H300 V430 Z").el(f'fill="{fill("sun")}"'),
        line("M380 430 Q470 470 490 560 Q505 660 440 760"),
    ], "orange"))
    o.append(tube("M400 296 L240 310", 44, "orange"))
    o.append(shape(E(462, 266, 112, 92, -20), "orange"))
    o.append(eye(476, 246, 22))
    o.append(bubbles([(200, 170, 40), (250, 80, 30), (200, 520, 36), (820, 240, 34)]))
    return o


def crab():
    o = []
    for s in (1, -1):
        x = lambda v: 512 + s * (v - 512)
        for sx, sy, ex, ey in ((340, 560, 170, 520), (340, 610, 160, 640), (350, 660, 190, 770)):
            o.append(tube(f"M{x(sx)} {sy} L{x(ex)} {ey}", 40, "coral"))
        o.append(tube(f"M{x(360)} 500 Q{x(260)} 450 {x(240)} 360", 44, "coral"))
        o.append(shape(P(f"M{x(240)} 400 C{x(140)} 400 {x(110)} 290 {x(160)} 220 L{x(230)} 290 L{x(260)} 180 "
                         f"C{x(340)} 210 {x(340)} 400 {x(240)} 400 Z"), "coral"))
        o.append(tube(f"M{x(440)} 460 V320", 36, "coral"))
        o.append(shape(C(x(440), 290, 54), "white"))
        o.append(eye(x(440), 274, 22))
    o.append(shape(E(512, 570, 230, 150), "coral"))
    o.append(smile(512, 600, 110, 40))
    o.append(shape(C(396, 580, 36), "pink"))
    o.append(shape(C(628, 580, 36), "pink"))
    o.append(bubbles([(120, 130, 34), (910, 120, 34), (860, 220, 30)]))
    return o


def starfish():
    o = []
    pts = star_points(512, 540, 380, 170)
    d = f"M{f(pts[0][0])} {f(pts[0][1])}"
    for i in range(1, 11):
        p = pts[i % 10]
        q = pts[i - 1]
        if i % 2 == 1:      # from a tip inward: a soft curve
            d += f" Q{f((p[0] + q[0]) / 2 + (p[0] - 512) * 0.2)} {f((p[1] + q[1]) / 2 + (p[1] - 540) * 0.2)} {f(p[0])} {f(p[1])}"
        else:
            d += f" Q{f((p[0] + q[0]) / 2 + (q[0] - 512) * 0.2)} {f((p[1] + q[1]) / 2 + (q[1] - 540) * 0.2)} {f(p[0])} {f(p[1])}"
    o.append(shape(P(d + " Z"), "orange"))
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        o.append(shape(C(512 + 240 * math.cos(a), 540 + 240 * math.sin(a), 44), "sun"))
    o.append(eye(460, 510, 22))
    o.append(eye(564, 510, 22))
    o.append(smile(512, 580, 80, 34))
    return o


def jellyfish():
    o = []
    for x, w in ((360, 1), (450, -1), (574, 1), (664, -1)):
        o.append(tube(f"M{x} 520 Q{x + 50 * w} 620 {x} 700 Q{x - 50 * w} 780 {x} 880", 36, "pink_lt"))
    bell = P("M250 540 C250 260 400 170 512 170 C624 170 774 260 774 540 "
             "Q730 600 686 540 Q642 600 598 540 Q555 600 512 540 Q469 600 426 540 Q382 600 338 540 "
             "Q294 600 250 540 Z")
    o.append(clipped(bell, [
        P("M200 470 Q512 520 820 470 V700 H200 Z").el(f'fill="{fill("pink")}"'),
        line("M200 470 Q512 520 820 470"),
    ], "lav"))
    o.append(eye(450, 360, 22))
    o.append(eye(574, 360, 22))
    o.append(smile(512, 410, 70, 30))
    o.append(shape(C(390, 410, 30), "pink"))
    o.append(shape(C(634, 410, 30), "pink"))
    o.append(bubbles([(180, 200, 40), (850, 160, 34), (860, 720, 30), (170, 760, 36)]))
    return o


def submarine():
    o = []
    o.append(tube("M560 300 V180 H640", 34, "grey"))
    o.append(shape(R(440, 290, 230, 160, 40), "sun_dk"))
    o.append(shape(P("M200 520 L110 496 V664 L200 640 Z"), "grey"))
    o.append(shape(E(110, 450, 44, 72), "sky"))
    o.append(shape(E(110, 710, 44, 72), "sky"))
    body = R(150, 400, 740, 320, 160)
    o.append(clipped(body, [
        R(100, 640, 900, 200).el(f'fill="{fill("orange")}"'), line("M100 640 H1000"),
    ], "sun"))
    for x in (380, 530, 680):
        o.append(shape(C(x, 530, 58), "sky_lt"))
    o.append(bubbles([(900, 300, 40), (960, 200, 28), (840, 170, 32), (300, 220, 34)]))
    return o


def shell():
    o = []
    o.append(shape(P("M420 830 L380 900 H644 L604 830 Z"), "pink"))
    fan = P("M512 850 L170 520 C170 300 330 170 512 170 C694 170 854 300 854 520 Z")
    rays = [line(f"M512 850 L{f(512 + 900 * math.cos(math.radians(a)))} {f(850 + 900 * math.sin(math.radians(a)))}")
            for a in range(-160, -10, 24)]
    o.append(clipped(fan, rays, "pink_lt"))
    o.append(shape(C(512, 860, 52), "cream"))
    o.append(bubbles([(160, 200, 40), (860, 180, 34), (900, 300, 28)]))
    return o


SUBJECTS = [("whale", whale), ("octopus", octopus), ("seahorse", seahorse), ("crab", crab),
            ("starfish", starfish), ("jellyfish", jellyfish), ("submarine", submarine), ("shell", shell)]
