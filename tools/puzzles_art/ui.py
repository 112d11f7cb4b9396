#!/usr/bin/env python3
"""Writes the puzzle screens' own pictures into content/picture/puzzles/ui/ and .../cake/:
backgrounds, theme covers, buttons, the board frame, the start cover, the sparkle, the nine
floaters and six pop effects of the win screen, clouds, and the cake page's cakes, dish,
piping bags, dollops and decorations.

Usage: python3 tools/puzzles_art/ui.py   (after levels.py: the covers show level pictures)
Committed outputs; every picture is authored at the size it is shown (reference pixels).
"""
import json
import math
import os

import subjects  # noqa: F401  (puts the colouring book's modules on the path)
import art
from levels import COLOR_BLOCK, CLASSIC, svg_doc, write, OUT, INK, PAL

UI = os.path.join(OUT, "ui")
CAKE = os.path.join(OUT, "cake")
ROUND = 'stroke-linejoin="round" stroke-linecap="round"'


def put(folder, name, w, h, body, comment):
    write(os.path.join(folder, name + ".svg"), svg_doc(w, h, body, comment))


def gloss(d, width=6):
    return f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{width}" stroke-linecap="round" stroke-opacity="0.6"/>'


# ---- backgrounds -------------------------------------------------------------------------------

def sky(top, mid, bottom, gid):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect width="1920" height="1080" fill="url(#{gid})"/>')


def cloud(x, y, s, fill="#FFFFFF", edge="#A9DDF4"):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M0 60 a50 50 0 0 1 70 -40 a70 70 0 0 1 130 0 '
            f'a50 50 0 0 1 60 40 a30 30 0 0 1 -10 40 H10 a30 30 0 0 1 -10 -40 Z" fill="{fill}" stroke="{edge}" '
            f'stroke-width="6" {ROUND}/></g>')


def hills():
    return ('<path d="M0 820 Q300 700 640 800 T1280 780 T1920 800 V1080 H0 Z" fill="#B5E59A" stroke="#95D27A" stroke-width="6"/>'
            '<path d="M0 930 Q420 850 900 920 T1920 900 V1080 H0 Z" fill="#7BCB4E" stroke="#5AA838" stroke-width="6"/>'
            '<path d="M0 1010 Q600 960 1200 1010 T1920 1000 V1080 H0 Z" fill="#66B842" stroke="#4E9A33" stroke-width="6"/>')


def confetti_dots(seed):
    import random
    rnd = random.Random(seed)
    cols = ["#FFD23F", "#FF9BC8", "#B59CF0", "#5BC0F0", "#7BCB4E", "#FFA94D"]
    return "".join(f'<circle cx="{rnd.randint(140, 1780)}" cy="{rnd.randint(60, 700)}" r="{rnd.randint(6, 14)}" '
                   f'fill="{rnd.choice(cols)}" fill-opacity="0.5"/>' for _ in range(40))


def backgrounds():
    put(UI, "background_themes", 1920, 1080,
        sky("#7CCFF4", "#C4ECFB", "#E6F7FD", "g") + cloud(200, 120, 1.1) + cloud(1500, 90, 0.9) + hills(),
        "Theme screens' background: sky and hills, nothing important in the outer 120 px.")
    put(UI, "background_levels", 1920, 1080,
        sky("#C9B6F7", "#FFD9EA", "#FFF1DA", "g") + confetti_dots(3),
        "Level browser's background: the kids' sky with soft confetti.")
    put(UI, "background_game", 1920, 1080,
        sky("#FFF1DA", "#FFF5E1", "#F5E2BC", "g")
        + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.5"/>'
                  for x, y, r in [(200, 160, 60), (1700, 240, 80), (420, 900, 50), (1500, 960, 70), (960, 80, 40)]),
        "Game page's background: warm paper.")
    put(UI, "background_vectory", 1920, 1080,
        sky("#7CCFF4", "#C4ECFB", "#E6F7FD", "g") + hills(),
        "Win screen's background: sky and hills.")
    rays = "".join(
        f'<path d="M600 600 L{600 + 700 * math.cos(math.radians(a)):.1f} {600 + 700 * math.sin(math.radians(a)):.1f} '
        f'L{600 + 700 * math.cos(math.radians(a + 12)):.1f} {600 + 700 * math.sin(math.radians(a + 12)):.1f} Z" '
        f'fill="#FFE98F" fill-opacity="0.55"/>' for a in range(0, 360, 24))
    put(UI, "shine", 1200, 1200, rays + '<circle cx="600" cy="600" r="300" fill="#FFF5E1" fill-opacity="0.6"/>',
        "Win screen's shine: soft sun rays behind the finished picture (it turns slowly).")
    put(UI, "cloud1", 300, 130, cloud(20, 10, 1.0), "Drifting cloud.")
    put(UI, "cloud2", 300, 130, cloud(20, 10, 1.0, "#FBEFF8", "#EBCFEA"), "Drifting pink-sky cloud.")


# ---- covers, buttons, frame, cover, sparkle -----------------------------------------------------

def theme_cover(name, fill, panel, subject_names, comment):
    out = [f'<rect x="12" y="22" width="456" height="376" rx="48" fill="{INK}" fill-opacity="0.22"/>',
           f'<rect x="12" y="8" width="456" height="376" rx="48" fill="{PAL[fill]}" stroke="{INK}" stroke-width="8"/>',
           f'<rect x="36" y="32" width="408" height="328" rx="30" fill="{PAL[panel]}" stroke="{INK}" stroke-width="6"/>',
           '<defs><clipPath id="p"><rect x="36" y="32" width="408" height="328" rx="30"/></clipPath></defs>',
           '<g clip-path="url(#p)">']
    placements = [(36, 46, 0.3), (180, 70, 0.3)] if len(subject_names) > 1 else [(96, 40, 0.32)]
    for nm, (x, y, s) in zip(subject_names, placements):
        out.append(f'<g transform="translate({x} {y}) scale({s})">{subjects.whole(nm)}</g>')
    out.append("</g>")
    out.append(gloss("M60 26 Q160 20 260 22"))
    put(UI, name, 480, 400, "".join(out), comment)


def covers():
    fills = ["sun", "sky", "coral", "grass", "lav", "sky_dk", "orange"]
    for t, (title, panel, names) in enumerate(COLOR_BLOCK, 1):
        theme_cover(f"cover_cb{t}", fills[t - 1], panel, names[:2], f"Colour-block theme {t} cover ({title}).")
    cfill = [("grass", "sun_lt"), ("sky", "sky_lt"), ("sky_dk", "sky"), ("pink", "grass_lt")]
    for t, (title, kind, names) in enumerate(CLASSIC, 1):
        theme_cover(f"cover_classic{t}", cfill[t - 1][0], cfill[t - 1][1], names[:2],
                    f"Classic theme {t} cover ({title}).")


def round_button(name, base, shade, glyph, comment, size=200):
    c = size / 2
    r = c - 12
    body = (f'<circle cx="{c}" cy="{c + 8}" r="{r}" fill="{INK}" fill-opacity="0.22"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="{shade}"/>'
            f'<circle cx="{c}" cy="{c - 5}" r="{r - 5}" fill="{base}"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{INK}" stroke-width="7"/>'
            + gloss(f"M{c - r * 0.7:.0f} {c - r * 0.3:.0f} Q{c - r * 0.55:.0f} {c - r * 0.75:.0f} {c - r * 0.1:.0f} {c - r * 0.9:.0f}")
            + glyph)
    put(UI, name, size, size, body, comment)


def buttons():
    play = (f'<path d="M80 60 L150 100 L80 140 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="10" {ROUND}/>')
    round_button("button_play", "#7BCB4E", "#5AA838", play, "Play: a white triangle on a green disc.")
    retry = (f'<path d="M140 100 A40 40 0 1 1 124 68" fill="none" stroke="{INK}" stroke-width="26" {ROUND}/>'
             f'<path d="M140 100 A40 40 0 1 1 124 68" fill="none" stroke="#FFFFFF" stroke-width="12" {ROUND}/>'
             f'<path d="M108 52 L140 60 L132 92 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="8" {ROUND}/>')
    round_button("button_retry", "#5BC0F0", "#3A9BD6", retry, "Retry: a round arrow on a sky disc.")
    nxt = (f'<path d="M60 100 H130 M105 70 L138 100 L105 130" fill="none" stroke="{INK}" stroke-width="30" {ROUND}/>'
           f'<path d="M60 100 H130 M105 70 L138 100 L105 130" fill="none" stroke="#FFFFFF" stroke-width="14" {ROUND}/>')
    round_button("button_next_level", "#FFD23F", "#F0AE1E", nxt, "Next level: a white arrow on a sunny disc.", 240)
    # Board frame (classic): wood around a 512 x 512 board, shown at 1.6x over the board.
    put(UI, "board_frame", 560, 560,
        f'<rect x="4" y="12" width="552" height="544" rx="34" fill="{INK}" fill-opacity="0.22"/>'
        f'<rect x="4" y="4" width="552" height="544" rx="34" fill="#C98B5A" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="22" y="22" width="516" height="508" rx="14" fill="#8E5631"/>'
        + gloss("M30 14 Q160 8 300 10", 4),
        "Classic board frame: wood, drawn under the board picture.")
    put(UI, "board_panel", 800, 800,
        f'<rect x="8" y="22" width="784" height="770" rx="80" fill="{INK}" fill-opacity="0.18"/>'
        f'<rect x="8" y="8" width="784" height="770" rx="80" fill="#FFFFFF" stroke="{INK}" stroke-width="8"/>'
        f'<rect x="30" y="30" width="740" height="726" rx="60" fill="#FFFBF2"/>',
        "Colour-block board: the card the picture is built on.")
    put(UI, "tray", 360, 1000,
        f'<rect x="10" y="24" width="340" height="966" rx="70" fill="{INK}" fill-opacity="0.18"/>'
        f'<rect x="10" y="10" width="340" height="966" rx="70" fill="#FFE98F" stroke="#F0AE1E" stroke-width="6"/>',
        "The tray the pieces wait in (tone-on-tone: not touchable itself).")
    # The start cover: a puzzle of four big pieces coming together.
    pieces = []
    cols = [("#FF6B6B", "#E04B55"), ("#5BC0F0", "#3A9BD6"), ("#FFD23F", "#F0AE1E"), ("#7BCB4E", "#5AA838")]
    for k, (x, y) in enumerate([(660, 240), (960, 240), (660, 540), (960, 540)]):
        f, sh = cols[k]
        pieces.append(f'<g transform="translate({x} {y}) rotate({[-6, 4, 3, -5][k]} 150 150)">'
                      f'<rect x="0" y="12" width="300" height="300" rx="40" fill="{INK}" fill-opacity="0.22"/>'
                      f'<rect x="0" y="0" width="300" height="300" rx="40" fill="{f}" stroke="{INK}" stroke-width="8"/>'
                      f'<circle cx="{300 if k % 2 == 0 else 0}" cy="150" r="48" fill="{f}" stroke="{INK}" stroke-width="8"/>'
                      + gloss("M30 40 Q60 16 120 14") + "</g>")
    put(UI, "start_cover", 1920, 1080,
        sky("#C9B6F7", "#FFD9EA", "#FFF1DA", "g") + confetti_dots(9) + "".join(pieces),
        "Cover shown while a level is built: four big puzzle pieces.")
    star = art.star_points(100, 100, 90, 38, 4, -90)
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in star)
    put(UI, "sparkle", 200, 200,
        f'<polygon points="{pts}" fill="#FFE98F" stroke="#F0AE1E" stroke-width="6" {ROUND}/>'
        '<circle cx="100" cy="100" r="20" fill="#FFFFFF"/>'
        + "".join(f'<circle cx="{100 + 80 * math.cos(math.radians(a)):.0f}" cy="{100 + 80 * math.sin(math.radians(a)):.0f}" '
                  f'r="8" fill="#FFFFFF" stroke="#F0AE1E" stroke-width="3"/>' for a in (45, 135, 225, 315)),
        "Snap sparkle: a four-point star with white glints.")


# ---- floaters and pop effects -----------------------------------------------------------------

FLOAT_COLOURS = {"red": ("#FF6B6B", "#E04B55", "#FFA3A3"), "blue": ("#5BC0F0", "#3A9BD6", "#A8E0FA"),
                 "purple": ("#B59CF0", "#8F75D6", "#D8CBFA")}


def floaters():
    for colour, (base, shade, light) in FLOAT_COLOURS.items():
        put(UI, f"balloon_{colour}", 180, 320,
            f'<path d="M90 232 C80 260 104 280 88 316" fill="none" stroke="{INK}" stroke-width="4" {ROUND}/>'
            f'<path d="M90 14 C150 14 172 70 170 114 C166 176 120 222 90 226 C60 222 14 176 10 114 C8 70 30 14 90 14 Z" '
            f'fill="{base}" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M90 226 C60 222 14 176 10 114 C40 170 70 196 90 200 Z" fill="{shade}" fill-opacity="0.6"/>'
            f'<path d="M78 224 L90 244 L102 224 Z" fill="{shade}" stroke="{INK}" stroke-width="5" {ROUND}/>'
            f'<ellipse cx="58" cy="70" rx="16" ry="28" fill="#FFFFFF" fill-opacity="0.65" transform="rotate(25 58 70)"/>',
            f"Balloon ({colour}) of the win screen; a tap pops it.")
        put(UI, f"bubble_{colour}", 180, 180,
            f'<circle cx="90" cy="90" r="80" fill="{light}" fill-opacity="0.45" stroke="{base}" stroke-width="7"/>'
            f'<path d="M40 70 Q50 40 80 32" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" stroke-opacity="0.85"/>'
            f'<circle cx="126" cy="126" r="10" fill="#FFFFFF" fill-opacity="0.7"/>',
            f"Soap bubble ({colour}) of the win screen.")
        put(UI, f"rocket_{colour}", 150, 320,
            f'<path d="M60 250 Q75 316 90 250 Z" fill="#FFA94D" stroke="#F0862A" stroke-width="5" {ROUND}/>'
            f'<path d="M66 250 Q75 290 84 250 Z" fill="#FFD23F"/>'
            f'<path d="M40 190 L10 250 L50 236 Z" fill="{shade}" stroke="{INK}" stroke-width="6" {ROUND}/>'
            f'<path d="M110 190 L140 250 L100 236 Z" fill="{shade}" stroke="{INK}" stroke-width="6" {ROUND}/>'
            f'<path d="M75 10 C120 50 120 150 110 246 H40 C30 150 30 50 75 10 Z" fill="{base}" stroke="{INK}" stroke-width="7" {ROUND}/>'
            f'<circle cx="75" cy="110" r="24" fill="#A8E0FA" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M52 60 Q60 36 75 24" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-opacity="0.6"/>',
            f"Rocket ({colour}) of the win screen.")
        drops = "".join(
            f'<circle cx="{150 + 100 * math.cos(math.radians(a)):.0f}" cy="{150 + 100 * math.sin(math.radians(a)):.0f}" '
            f'r="{14 if a % 60 else 20}" fill="{light}" stroke="{base}" stroke-width="5"/>' for a in range(0, 360, 30))
        put(UI, f"pop_bubble_{colour}", 300, 300,
            drops + f'<circle cx="150" cy="150" r="54" fill="none" stroke="{light}" stroke-width="10" stroke-dasharray="18 22"/>',
            f"Popped bubble ({colour}): a splash of droplets.")
        rays = "".join(
            f'<path d="M{150 + 40 * math.cos(math.radians(a)):.0f} {150 + 40 * math.sin(math.radians(a)):.0f} '
            f'L{150 + 130 * math.cos(math.radians(a)):.0f} {150 + 130 * math.sin(math.radians(a)):.0f}" '
            f'stroke="{base if a % 60 else "#FFD23F"}" stroke-width="14" {ROUND}/>' for a in range(0, 360, 30))
        put(UI, f"pop_rocket_{colour}", 300, 300,
            rays + '<circle cx="150" cy="150" r="26" fill="#FFE98F" stroke="#F0AE1E" stroke-width="5"/>',
            f"Rocket burst ({colour}): a firework star.")


# ---- the cake ---------------------------------------------------------------------------------

CAKE_CENTRE = (320, 320)   # the cakes are seen from above, 640 x 640
CAKES = [("#FF9BC8", "#F070A8", "#FFC8E0"), ("#C98B5A", "#8E5631", "#F2C9A0"), ("#FFF5E1", "#F5E2BC", "#FFFFFF")]
CREAMS = [("#FFFFFF", "#F5E2BC"), ("#FF9BC8", "#F070A8"), ("#8E5631", "#6B3E22")]


def cake_pictures():
    for k, (base, shade, light) in enumerate(CAKES, 1):
        body = (f'<circle cx="320" cy="334" r="300" fill="{INK}" fill-opacity="0.22"/>'
                f'<circle cx="320" cy="320" r="300" fill="{shade}" stroke="{INK}" stroke-width="8"/>'
                f'<circle cx="320" cy="312" r="278" fill="{base}"/>'
                f'<circle cx="320" cy="312" r="200" fill="{light}" fill-opacity="0.55"/>'
                + "".join(f'<circle cx="{320 + 240 * math.cos(math.radians(a)):.0f}" cy="{312 + 240 * math.sin(math.radians(a)):.0f}" '
                          f'r="10" fill="{light}"/>' for a in range(0, 360, 20))
                + gloss("M110 150 Q170 70 270 44", 8))
        put(CAKE, f"Select{k}", 640, 640, body, f"Cake {k}, seen from above (its button and the cake on the dish).")
    put(CAKE, "dish", 760, 760,
        f'<circle cx="380" cy="394" r="370" fill="{INK}" fill-opacity="0.18"/>'
        f'<circle cx="380" cy="380" r="370" fill="#FFFFFF" stroke="{INK}" stroke-width="8"/>'
        f'<circle cx="380" cy="380" r="320" fill="none" stroke="#C9CED8" stroke-width="8"/>',
        "The dish the cake is put on.")
    for k, (base, shade) in enumerate(CREAMS, 1):
        put(CAKE, f"cream{k}", 100, 100,
            f'<path d="M50 6 C62 24 80 22 84 42 C98 50 98 74 80 84 C70 96 30 96 20 84 C2 74 2 50 16 42 C20 22 38 24 50 6 Z" '
            f'fill="{base}" stroke="{INK}" stroke-width="5" {ROUND}/>'
            f'<path d="M50 20 C58 40 72 44 72 60 M50 20 C42 40 28 44 28 60" fill="none" stroke="{shade}" stroke-width="5" {ROUND}/>'
            f'<circle cx="38" cy="36" r="6" fill="#FFFFFF" fill-opacity="0.7"/>',
            f"Cream dollop {k}.")
        put(CAKE, f"BigSoother{k}", 220, 340,
            f'<path d="M30 20 H190 L130 250 H90 Z" fill="{base}" stroke="{INK}" stroke-width="7" {ROUND}/>'
            f'<path d="M30 20 H190 L176 74 H44 Z" fill="#5BC0F0" stroke="{INK}" stroke-width="7" {ROUND}/>'
            f'<path d="M90 250 H130 L118 320 H102 Z" fill="#C9CED8" stroke="{INK}" stroke-width="6" {ROUND}/>'
            f'<path d="M60 96 Q80 150 96 200" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.6"/>',
            f"Piping bag {k} ({'white', 'pink', 'chocolate'}).")


def decoration(kind):
    """(width, height, svg body) of one cake decoration, seen from above."""
    if kind == "cherry":
        return 120, 120, (f'<path d="M60 50 Q70 20 96 10" fill="none" stroke="#5AA838" stroke-width="8" {ROUND}/>'
                          f'<circle cx="56" cy="70" r="42" fill="#E04B55" stroke="{INK}" stroke-width="6"/>'
                          f'<circle cx="42" cy="56" r="10" fill="#FFFFFF" fill-opacity="0.7"/>')
    if kind == "strawberry":
        return 130, 150, (f'<path d="M65 30 C120 30 124 90 65 140 C6 90 10 30 65 30 Z" fill="#FF6B6B" stroke="{INK}" stroke-width="6" {ROUND}/>'
                          f'<path d="M40 30 L65 12 L90 30 L65 44 Z" fill="#7BCB4E" stroke="{INK}" stroke-width="5" {ROUND}/>'
                          + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#FFE98F"/>' for x, y in
                                    [(50, 60), (80, 60), (65, 80), (48, 96), (82, 96), (65, 114)]))
    if kind == "candle":
        return 90, 180, (f'<path d="M45 10 C64 34 60 52 45 56 C30 52 26 34 45 10 Z" fill="#FFD23F" stroke="#F0862A" stroke-width="5" {ROUND}/>'
                         f'<rect x="28" y="62" width="34" height="110" rx="10" fill="#5BC0F0" stroke="{INK}" stroke-width="6"/>'
                         f'<path d="M30 90 L60 80 M30 120 L60 110 M30 150 L60 140" stroke="#FFFFFF" stroke-width="7" {ROUND}/>')
    if kind == "star":
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in art.star_points(80, 82, 72, 32))
        return 160, 160, f'<polygon points="{pts}" fill="#FFD23F" stroke="{INK}" stroke-width="6" {ROUND}/>'
    if kind == "flower":
        petals = "".join(f'<circle cx="{70 + 34 * math.cos(math.radians(a)):.0f}" cy="{70 + 34 * math.sin(math.radians(a)):.0f}" '
                         f'r="26" fill="#FF9BC8" stroke="{INK}" stroke-width="5"/>' for a in range(0, 360, 72))
        return 140, 140, petals + f'<circle cx="70" cy="70" r="22" fill="#FFD23F" stroke="{INK}" stroke-width="5"/>'
    if kind == "heart":
        return 130, 120, (f'<path d="M65 110 C10 70 4 34 30 16 C48 6 60 16 65 30 C70 16 82 6 100 16 C126 34 120 70 65 110 Z" '
                          f'fill="#FF6B6B" stroke="{INK}" stroke-width="6" {ROUND}/>'
                          f'<circle cx="40" cy="38" r="8" fill="#FFFFFF" fill-opacity="0.7"/>')
    if kind == "choco":
        return 120, 120, (f'<rect x="10" y="10" width="100" height="100" rx="20" fill="#8E5631" stroke="{INK}" stroke-width="6"/>'
                          f'<path d="M60 16 V104 M16 60 H104" stroke="#6B3E22" stroke-width="6"/>'
                          f'<path d="M24 30 Q30 20 42 18" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.5"/>')
    raise KeyError(kind)


# Decorations per cake level: (kind, type code, x, y) with x, y the home from the cake's
# centre in world units (y up). Pieces of one type code are interchangeable.
CAKE_LEVELS = [
    # Level 1: the dollops ring the rim; everything sits well inside it.
    [("star", "01", 0, 0), ("cherry", "02", -100, 100), ("cherry", "02", 100, 100),
     ("strawberry", "03", -100, -100), ("strawberry", "03", 100, -100), ("candle", "04", -165, 0),
     ("candle", "04", 165, 0)],
    # Level 2: the dollops form a cross along the diagonals; the decorations keep to the axes.
    [("heart", "01", 0, 235), ("heart", "01", 0, -235), ("flower", "02", 0, 110), ("flower", "02", 0, -110),
     ("choco", "03", -125, 0), ("choco", "03", 125, 0), ("cherry", "04", -240, 0), ("cherry", "04", 240, 0)],
]


def finished_cake(level, cx, cy, scale):
    """The decorated cake of a level (seen from above) centred at cx, cy, for the win screen."""
    base, shade, light = CAKES[level - 1]
    cream, cream_shade = CREAMS[2 if level == 1 else 1]
    out = [f'<g transform="translate({cx} {cy}) scale({scale})">',
           f'<circle cx="0" cy="14" r="370" fill="{INK}" fill-opacity="0.18"/>',
           f'<circle cx="0" cy="0" r="370" fill="#FFFFFF" stroke="{INK}" stroke-width="8"/>',
           f'<circle cx="0" cy="0" r="300" fill="{shade}" stroke="{INK}" stroke-width="8"/>',
           f'<circle cx="0" cy="-8" r="278" fill="{base}"/>',
           f'<circle cx="0" cy="-8" r="200" fill="{light}" fill-opacity="0.55"/>']
    if level == 1:
        spots = [(240 * math.sin(math.radians(a)), -240 * math.cos(math.radians(a))) for a in range(0, 360, 28)][:13]
    else:
        spots = [(sx * d, sy * d) for sx in (-1, 1) for sy in (-1, 1) for d in (42, 142, 242)]
    for x, y in spots:
        out.append(f'<g transform="translate({x - 50:.0f} {y - 50:.0f})">'
                   f'<path d="M50 6 C62 24 80 22 84 42 C98 50 98 74 80 84 C70 96 30 96 20 84 C2 74 2 50 16 42 C20 22 38 24 50 6 Z" '
                   f'fill="{cream}" stroke="{INK}" stroke-width="5" {ROUND}/></g>')
    for kind, _, x, y in CAKE_LEVELS[level - 1]:
        w, h, body = decoration(kind)
        out.append(f'<g transform="translate({x - w / 2:.0f} {-y - h / 2:.0f})">{body}</g>')
    out.append("</g>")
    return "".join(out)


def cake_decorations():
    levels = []
    for lv, items in enumerate(CAKE_LEVELS, 1):
        pieces = []
        for k, (kind, code, x, y) in enumerate(items, 1):
            w, h, body = decoration(kind)
            put(CAKE, f"deco_{kind}", w, h, body, f"Cake decoration: {kind}, seen from above.")
            pieces.append({"name": f"part{k:02d}{code}", "sprite": f"picture/puzzles/cake/deco_{kind}", "x": x, "y": y,
                           "w": w, "h": h})
        levels.append({"name": f"Cake {lv}", "pic": f"picture/puzzles/cake/background_cake{lv}", "pieces": pieces})
    kitchen = (sky("#FFF1DA", "#FFE9C4", "#F5E2BC", "g")
               + '<rect y="700" width="1920" height="380" fill="#C98B5A"/>'
               + '<rect y="700" width="1920" height="30" fill="#8E5631"/>'
               + "".join(f'<rect x="{x}" y="120" width="200" height="300" rx="30" fill="#A8E0FA" stroke="#3A9BD6" stroke-width="6"/>'
                         for x in (260, 1460)))
    put(CAKE, "cakeBack", 1920, 1080, kitchen, "Cake page: a warm kitchen with a wooden table.")
    # The table alone, drawn by the page over its wall colour (a full-screen world picture costs a
    # software-drawn frame far more than this strip).
    # Tall enough for the widened view of a 4:3 screen (the page shows 1890 units across there).
    put(CAKE, "table", 2400, 700,
        '<rect y="0" width="2400" height="700" fill="#C98B5A"/><rect y="0" width="2400" height="30" fill="#8E5631"/>'
        + "".join(f'<path d="M{x} 60 Q{x + 300} 50 {x + 600} 70" fill="none" stroke="#B97A4B" stroke-width="6" stroke-linecap="round"/>'
                  for x in range(0, 2400, 700)),
        "Cake page: the wooden table under the dish.")
    for lv, (top, mid) in enumerate([("#FFC8E0", "#FFF1DA"), ("#D8CBFA", "#FFF1DA")], 1):
        put(CAKE, f"background_cake{lv}", 1920, 1080,
            sky(top, mid, "#FFF5E1", "g") + confetti_dots(20 + lv) + hills() + finished_cake(lv, 960, 500, 0.95),
            f"Win screen after cake level {lv}: the decorated cake on its dish.")
    return levels


def main():
    backgrounds()
    covers()
    buttons()
    floaters()
    cake_pictures()
    levels = cake_decorations()
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels.json")
    with open(path) as fh:
        catalogue = json.load(fh)
    catalogue["cake"] = levels
    with open(path, "w") as fh:
        json.dump(catalogue, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
