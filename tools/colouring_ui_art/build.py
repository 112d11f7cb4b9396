#!/usr/bin/env python3
"""Writes the colouring book's interface pictures (crayons, buttons, backgrounds, panels)
as SVG files in the style of docs/art-style.md.

Usage: build.py [OUT_DIR]   (default: content/picture/colouring/ui next to this repo)
The SVGs are committed; the app's build does not run this.
"""
import json
import math
import os
import sys

INK = "#3B2A4A"          # every outline and dark detail
SHADOW = 0.22            # drop-shadow opacity (pieces inside a badge use 0.15)
WHITE = "#FFFFFF"

# Palette of docs/art-style.md: (base, shade, light).
SKY = ("#5BC0F0", "#3A9BD6", "#A8E0FA")
GRASS = ("#7BCB4E", "#5AA838", "#B5E59A")
SUN = ("#FFD23F", "#F0AE1E", "#FFE98F")
CORAL = ("#FF6B6B", "#E04B55", "#FFA3A3")
ORANGE = ("#FFA94D", "#F0862A", "#FFCD94")
LAV = ("#B59CF0", "#8F75D6", "#D8CBFA")
PINK = ("#FF9BC8", "#F070A8", "#FFC8E0")
CREAM = ("#FFF5E1", "#F5E2BC", "#FFFBF2")
WOOD = ("#C98B5A", "#8E5631", "#F2C9A0")

# The fourteen brush colours: (file number, name, body colour). The body fill is exactly this
# colour; the app paints with the same value.
BRUSHES = [
    (1, "red", "#E8413C"), (2, "orange", "#FF9A2E"), (3, "yellow", "#FFD93B"),
    (4, "lime", "#9BDB4D"), (5, "green", "#2FA84F"), (6, "sky blue", "#4FC3F7"),
    (7, "blue", "#2F6FE0"), (8, "purple", "#9B5DE5"), (9, "pink", "#FF7EB6"),
    (10, "brown", "#A0673A"), (11, "peach", "#FFC9A0"), (12, "grey", "#9AA0A8"),
    (13, "white", "#FFFFFF"), (14, "dark", "#4A4E69"),
]


def _rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(a, b, t):
    """Colour t of the way from a to b."""
    ra, rb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def crayon_tones(body):
    if body.upper() == "#FFFFFF":
        return "#E3E8F0", "#FFFFFF"          # key shade keeps white visible
    return mix(body, "#2A1A38", 0.24), mix(body, WHITE, 0.5)


def svg(w, h, comment, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<!-- {comment} -->\n{d}{body}</svg>\n")


def gloss(d, w=6, op=0.6):
    return (f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round" stroke-opacity="{op}"/>')


def stroke(d, colour, w, fill="none", extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def sparkle(x, y, r, colour="#FFFFFF", op=0.9):
    k = r * 0.18
    return (f'<path d="M{x} {y - r} Q{x + k} {y - k} {x + r} {y} Q{x + k} {y + k} {x} {y + r} '
            f'Q{x - k} {y + k} {x - r} {y} Q{x - k} {y - k} {x} {y - r} Z" fill="{colour}" fill-opacity="{op}"/>')


# ---------------------------------------------------------------- crayons

CRAYON_SIL = "M72 24 H222 Q234 24 234 36 V64 Q234 76 222 76 H72 L24 58.5 Q10 54 10 50 Q10 46 24 41.5 Z"


def crayon_parts(body, line, uid, lw=5, shadow=True):
    """A wax crayon lying horizontally in a 240 x 100 box, tip point at (8, 50)."""
    shade, light = crayon_tones(body)
    clip = f'<clipPath id="c{uid}"><path d="{CRAYON_SIL}"/></clipPath>'
    out = []
    if shadow:
        out.append(f'<path d="{CRAYON_SIL}" transform="translate(0 8)" fill="{INK}" fill-opacity="{SHADOW}"/>')
    out.append(f'<path d="{CRAYON_SIL}" fill="{body}"/>')
    out.append(f'<g clip-path="url(#c{uid})">')
    # lower side of the round body in shade, for volume
    out.append(f'<rect x="0" y="64" width="240" height="14" fill="{shade}"/>')
    # the sharpened cone: lit upper facet, shaded lower facet
    out.append(f'<path d="M72 24 L24 41.5 Q14 45 12 50 L72 44 Z" fill="{light}" fill-opacity="0.5"/>')
    out.append(f'<path d="M72 60 L12 51 Q14 55 24 58.5 L72 76 Z" fill="{shade}" fill-opacity="0.55"/>')
    # paper wrapper (x 92..214) with a darker band in the middle
    out.append(f'<rect x="92" y="20" width="122" height="60" fill="{body}"/>')
    out.append(f'<rect x="92" y="64" width="122" height="16" fill="{shade}"/>')
    out.append(f'<rect x="128" y="20" width="50" height="60" fill="{shade}"/>')
    out.append(f'<path d="M138 36 Q146 30 153 36 T168 36" fill="none" stroke="{light}" stroke-width="4" stroke-linecap="round"/>')
    out.append(f'<path d="M138 52 Q146 46 153 52 T168 52" fill="none" stroke="{light}" stroke-width="4" stroke-linecap="round"/>')
    out.append('</g>')
    seam = f'stroke="{line}" stroke-width="{lw - 1}" stroke-linecap="round"'
    out.append(f'<path d="M92 24 V76 M214 24 V76 M128 24 V76 M178 24 V76" fill="none" {seam}/>')
    out.append(f'<path d="M72 24 V76" fill="none" stroke="{line}" stroke-width="{lw - 1}" stroke-linecap="round" stroke-opacity="0.5"/>')
    out.append(f'<path d="{CRAYON_SIL}" fill="none" stroke="{line}" stroke-width="{lw}" stroke-linejoin="round"/>')
    out.append(gloss("M100 33 H120 M186 33 H206 M226 34 V40", 5, 0.65 if body.upper() != "#FFFFFF" else 0.0))
    out.append(gloss("M34 44 L62 34", 4, 0.6))
    return clip, "\n".join(out) + "\n"


def brush(n, name, body):
    clip, parts = crayon_parts(body, INK, f"{n:02d}")
    comment = (f"Brush {n:02d} ({name}, body {body}): a wax crayon lying horizontally, tip point at "
               f"(8, 50), pivot [0.033, 0.5]; shadow 8 px down.")
    return svg(240, 100, comment, parts, clip)


def placed_crayon(body, x, y, angle, uid, line=None, scale=1.0):
    """A crayon for a background: tone-on-tone outline, no drop shadow of its own."""
    shade, _ = crayon_tones(body)
    clip, parts = crayon_parts(body, line or shade, uid, lw=5, shadow=False)
    sh = f'<path d="{CRAYON_SIL}" transform="translate(0 8)" fill="{INK}" fill-opacity="0.12"/>'
    return clip, (f'<g transform="translate({x} {y}) rotate({angle}) scale({scale}) translate(-120 -50)">'
                  f"{sh}{parts}</g>\n")


# ---------------------------------------------------------------- round buttons

def round_button(colours, glyph, comment, size=160):
    base, shade, _ = colours
    b = [
        f'<circle cx="80" cy="88" r="70" fill="{INK}" fill-opacity="{SHADOW}"/>',
        f'<circle cx="80" cy="80" r="70" fill="{shade}"/>',
        f'<circle cx="80" cy="76" r="66" fill="{base}"/>',
        f'<circle cx="80" cy="74" r="52" fill="#FFFFFF"/>',
        f'<circle cx="80" cy="80" r="70" fill="none" stroke="{INK}" stroke-width="6"/>',
        gloss("M30 62 Q38 34 64 20", 6, 0.6),
        glyph,
    ]
    body = "\n".join(b) + "\n"
    if size != 160:
        body = f'<g transform="scale({size / 160:g})">\n{body}</g>\n'
    return svg(size, size, comment, body)


def arrow_hook(col):
    """Undo: a hook arrow curling back to the left (double stroke, dark 12 px wider)."""
    d = "M74 100 H88 A22 22 0 0 0 88 56 H64"
    head_o = "M66 38 L46 56 L66 74 Z"
    head_i = "M66 42 L50 56 L66 70 Z"
    return "\n".join([
        stroke(d, INK, 26),
        f'<path d="{head_o}" fill="{INK}" stroke="{INK}" stroke-width="14" stroke-linejoin="round"/>',
        stroke(d, col, 14),
        f'<path d="{head_i}" fill="{col}" stroke="{col}" stroke-width="6" stroke-linejoin="round"/>',
    ])


def glyph_trash(c):
    base, shade, light = c
    return "\n".join([
        f'<path d="M56 60 H104 L99 106 Q98 112 92 112 H68 Q62 112 61 106 Z" fill="{base}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        stroke("M70 70 L72 102 M80 70 V102 M90 70 L88 102", INK, 4),
        stroke("M66 66 L68 80", "#FFFFFF", 4, extra=' stroke-opacity="0.6"'),
        f'<rect x="68" y="36" width="24" height="14" rx="6" fill="none" stroke="{INK}" stroke-width="6"/>',
        f'<rect x="48" y="46" width="64" height="14" rx="7" fill="{base}" stroke="{INK}" stroke-width="6"/>',
        gloss("M56 51 H70", 4, 0.65),
    ])


def glyph_home(c):
    base, shade, light = c
    out = []
    for i, (x, y) in enumerate([(50, 44), (84, 44), (50, 78), (84, 78)]):
        out.append(f'<rect x="{x}" y="{y}" width="26" height="26" rx="7" fill="{base}" stroke="{INK}" stroke-width="5"/>')
        out.append(gloss(f"M{x + 6} {y + 7} H{x + 13}", 4, 0.7))
    return "\n".join(out)


def glyph_table(c):
    base, shade, light = c
    out = []
    for x, rot in [(52, -8), (80, 0), (108, 8)]:
        g = (f'<g transform="rotate({rot} {x} 76)">'
             f'<rect x="{x - 12}" y="58" width="24" height="34" rx="6" fill="{base}" stroke="{INK}" stroke-width="5"/>'
             f'<rect x="{x - 6}" y="64" width="12" height="14" rx="3" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>'
             f"</g>")
        out.append(g)
    out.append(stroke("M40 104 H120", INK, 5))
    return "\n".join(out)


def glyph_magnifier(c, inner):
    base, shade, light = c
    return "\n".join([
        stroke("M94 88 L110 104", INK, 24),
        stroke("M94 88 L110 104", base, 12),
        f'<circle cx="72" cy="66" r="30" fill="#FFFFFF" stroke="{INK}" stroke-width="18"/>',
        f'<circle cx="72" cy="66" r="30" fill="none" stroke="{base}" stroke-width="7"/>',
        inner,
    ])


def glyph_camera(c):
    base, shade, light = c
    return "\n".join([
        f'<path d="M64 54 L69 44 H91 L96 54 Z" fill="{base}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        f'<rect x="42" y="52" width="76" height="52" rx="12" fill="{base}" stroke="{INK}" stroke-width="6"/>',
        f'<circle cx="80" cy="78" r="17" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>',
        f'<circle cx="80" cy="78" r="8" fill="{shade}" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="77" cy="75" r="2.5" fill="#FFFFFF"/>',
        f'<rect x="102" y="59" width="10" height="7" rx="3" fill="{light}" stroke="{INK}" stroke-width="3"/>',
        gloss("M50 62 V70", 4, 0.65),
    ])


def _star_pts(cx, cy, ro, ri, n=5, rot=-90):
    return star_path(cx, cy, ro, ri, n, rot)[1:-2].split(" L")


def star_path(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    """A heart about 2s wide, its centre at (cx, cy)."""
    return (f"M{cx} {cy + s * 0.9} C{cx - s * 1.3} {cy + s * 0.1} {cx - s * 1.0} {cy - s * 1.0} {cx} {cy - s * 0.45} "
            f"C{cx + s * 1.0} {cy - s * 1.0} {cx + s * 1.3} {cy + s * 0.1} {cx} {cy + s * 0.9} Z")


def glyph_rate():
    d = star_path(80, 76, 40, 18)
    return "\n".join([
        f'<path d="{d}" fill="#FFD23F" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M80 76 L{_star_pts(80, 76, 40, 18)[2]} L{_star_pts(80, 76, 40, 18)[3]} L{_star_pts(80, 76, 40, 18)[4]} L{_star_pts(80, 76, 40, 18)[5]} Z" fill="#F0AE1E" fill-opacity="0.55"/>',
        f'<path d="{heart_path(80, 80, 10)}" fill="#FF6B6B" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        gloss("M64 66 Q68 60 74 58", 4, 0.9),
    ])


def glyph_tick(col):
    d = "M54 76 L72 94 L106 58"
    return stroke(d, INK, 30) + "\n" + stroke(d, col, 18)


def glyph_cross(col):
    d = "M60 54 L100 94 M100 54 L60 94"
    return stroke(d, INK, 28) + "\n" + stroke(d, col, 16)


def buttons():
    plus = stroke("M59 66 H85 M72 53 V79", INK, 8)
    minus = stroke("M59 66 H85", INK, 8)
    fit = stroke("M58 60 V52 H66 M78 52 H86 V60 M86 72 V80 H78 M66 80 H58 V72", INK, 6)
    redo = f'<g transform="translate(160 0) scale(-1 1)">{arrow_hook(SKY[0])}</g>'
    return {
        "button_undo": (SKY, arrow_hook(SKY[0]), "Undo button: a hook arrow curling back to the left."),
        "button_redo": (SKY, redo, "Redo button: the undo arrow mirrored, curling forward to the right."),
        "button_trash": (CORAL, glyph_trash(CORAL), "Clear-the-drawing button: a waste bin."),
        "button_home": (ORANGE, glyph_home(ORANGE), "Back to the album choice: four small squares (the album grid)."),
        "button_table": (ORANGE, glyph_table(ORANGE), "Back to the album's table: three little picture cards in a row."),
        "button_zoom_in": (LAV, glyph_magnifier(LAV, plus), "Zoom in: a magnifier with a plus."),
        "button_zoom_out": (LAV, glyph_magnifier(LAV, minus), "Zoom out: a magnifier with a minus."),
        "button_zoom_reset": (LAV, glyph_magnifier(LAV, fit), "Zoom to fit: a magnifier with a small square in fit corners."),
        "button_share": (GRASS, glyph_camera(GRASS), "Share / save the picture: a camera."),
        "button_rate": (SUN, glyph_rate(), "Rate the app: a star with a little heart."),
    }


# ---------------------------------------------------------------- cursor

def cursor():
    d = "M6 60 L54 14 Q62 8 64 20 V40 H104 Q114 40 114 50 V70 Q114 80 104 80 H64 V100 Q62 112 54 106 Z"
    body = "\n".join([
        f'<path d="{d}" transform="translate(0 6)" fill="{INK}" fill-opacity="{SHADOW}" stroke="{INK}" stroke-opacity="{SHADOW}" stroke-width="6" stroke-linejoin="round"/>',
        f'<clipPath id="cur"><path d="{d}"/></clipPath>',
        f'<path d="{d}" fill="#FFFFFF"/>',
        f'<g clip-path="url(#cur)"><rect x="0" y="70" width="120" height="50" fill="#E3E8F0"/>'
        f'<path d="M0 60 L60 114 H0 Z" fill="#E3E8F0"/></g>',
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        gloss("M22 54 L50 28 M72 48 H100", 5, 0.0),
        stroke("M24 54 L50 30", LAV[2], 5),
        stroke("M74 50 H102", LAV[2], 5),
    ])
    return svg(120, 120, "Cursor: a chunky arrow pointing left, tip at (6, 60), pivot [0.05, 0.5].", body + "\n")


# ---------------------------------------------------------------- shared pictorial pieces

PALETTE_D = ("M88 198 Q70 130 140 106 Q210 84 258 128 Q292 162 264 202 Q248 224 224 212 "
             "Q202 202 198 224 Q192 258 150 258 Q102 256 88 198 Z")
PALETTE_C = (176, 180)   # rough centre of PALETTE_D


def palette(cx, cy, scale, line=INK, lw=8, rot=0, face=False, shadow_op=SHADOW, sh=10):
    """The drawing-pad palette (from launcher_drawing_pad), centred on (cx, cy)."""
    s = scale
    t = f"translate({cx} {cy}) rotate({rot}) scale({s}) translate({-PALETTE_C[0]} {-PALETTE_C[1]})"
    w = lambda px: f"{px / s:.2f}"
    o = [f'<g transform="{t}">']
    o.append(f'<path d="{PALETTE_D}" transform="translate(0 {sh / s:.1f})" fill="{INK}" fill-opacity="{shadow_op}"/>')
    o.append(f'<path d="{PALETTE_D}" fill="#F2C9A0" stroke="{line}" stroke-width="{w(lw)}" stroke-linejoin="round"/>')
    o.append(f'<path d="M104 150 Q130 112 176 104" fill="none" stroke="#FFFFFF" stroke-width="{w(lw * 0.8)}" stroke-linecap="round" stroke-opacity="0.6"/>')
    for x, y, r, c in [(136, 212, 17, PINK), (126, 150, 19, CORAL), (174, 126, 19, SUN),
                       (224, 138, 18, GRASS), (166, 184, 18, SKY)]:
        lc = line if line == INK else c[1]
        o.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c[0]}" stroke="{lc}" stroke-width="{w(lw * 0.62)}"/>')
        o.append(f'<path d="M{x - 8} {y - 6} Q{x - 5} {y - 11} {x + 1} {y - 11}" fill="none" stroke="#FFFFFF" stroke-width="{w(lw * 0.5)}" stroke-linecap="round"/>')
    if face:
        o.append(f'<ellipse cx="206" cy="176" rx="5" ry="7" fill="{INK}"/><ellipse cx="236" cy="170" rx="5" ry="7" fill="{INK}"/>')
        o.append(f'<circle cx="204" cy="173" r="1.8" fill="#FFFFFF"/><circle cx="234" cy="167" r="1.8" fill="#FFFFFF"/>')
        o.append(stroke("M210 190 Q222 200 234 186", INK, w(lw * 0.6)))
        o.append(f'<ellipse cx="196" cy="194" rx="7" ry="4.5" fill="#FF9BC8" fill-opacity="0.8"/><ellipse cx="248" cy="184" rx="7" ry="4.5" fill="#FF9BC8" fill-opacity="0.8"/>')
    o.append("</g>")
    return "\n".join(o) + "\n"


def paint_brush(x, y, rot, s, tip=LAV, handle=CORAL, line=INK, lw=6):
    """The launcher's brush: handle from (x, y) outwards along rot degrees; ferrule and tip at the far end."""
    w = lambda px: f"{px / s:.2f}"
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({s})">'
            f'<rect x="-40" y="-10" width="112" height="20" rx="10" fill="{handle[0]}" stroke="{line}" stroke-width="{w(lw)}"/>'
            f'<rect x="70" y="-13" width="26" height="26" rx="4" fill="#C9CED8" stroke="{line}" stroke-width="{w(lw)}"/>'
            f'<path d="M96 -13 Q136 -14 152 0 Q136 14 96 13 Z" fill="{tip[0]}" stroke="{line}" stroke-width="{w(lw)}" stroke-linejoin="round"/>'
            f'<path d="M-28 -2 H56" stroke="#FFFFFF" stroke-width="{w(lw * 0.66)}" stroke-linecap="round" stroke-opacity="0.7"/>'
            f"</g>\n")


def mini_picture(x, y, w, h, line=INK, lw=4, uid="mp"):
    """A tiny coloured drawing (sky, sun, hill, flower) filling the box (x, y, w, h)."""
    s = w / 200.0
    t = f"translate({x} {y}) scale({s:.4f} {h / 160.0:.4f})"
    L = lambda px: f"{px / s:.2f}"
    return (f'<clipPath id="{uid}"><rect x="0" y="0" width="200" height="160"/></clipPath>'
            f'<g transform="{t}"><g clip-path="url(#{uid})">'
            f'<rect x="0" y="0" width="200" height="160" fill="{SKY[2]}"/>'
            f'<circle cx="156" cy="42" r="22" fill="{SUN[0]}" stroke="{line}" stroke-width="{L(lw)}"/>'
            f'<path d="M-10 170 V118 Q60 84 120 110 Q170 128 210 112 V170 Z" fill="{GRASS[0]}" stroke="{line}" stroke-width="{L(lw)}" stroke-linejoin="round"/>'
            f'<path d="M62 132 V94" stroke="{line}" stroke-width="{L(lw)}" stroke-linecap="round"/>'
            f'<circle cx="62" cy="82" r="17" fill="{PINK[0]}" stroke="{line}" stroke-width="{L(lw)}"/>'
            f'<circle cx="62" cy="82" r="7" fill="{SUN[0]}" stroke="{line}" stroke-width="{L(lw * 0.75)}"/>'
            f'<path d="M34 40 Q48 28 62 40" fill="none" stroke="#FFFFFF" stroke-width="{L(lw * 1.6)}" stroke-linecap="round"/>'
            f"</g></g>\n")


def tone_star(x, y, r, col, op=1.0):
    return (f'<path d="{star_path(x, y, r, r * 0.48)}" fill="{col[2]}" stroke="{col[0]}" stroke-width="6" '
            f'stroke-linejoin="round" fill-opacity="{op}" stroke-opacity="{op}"/>')


def tone_heart(x, y, s, col, op=1.0):
    return (f'<path d="{heart_path(x, y, s)}" fill="{col[2]}" stroke="{col[0]}" stroke-width="6" '
            f'stroke-linejoin="round" fill-opacity="{op}" stroke-opacity="{op}"/>')


def splat(x, y, r, col, op=1.0, seed=0):
    """A soft round paint blob with a few droplets, tone-on-tone outline."""
    n = 14
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + seed
        rr = r * (1.0 + 0.13 * math.sin(5 * a + seed * 3) + 0.05 * math.cos(3 * a))
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    mid = lambda p, q: ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    m0 = mid(pts[0], pts[1])
    d = f"M{m0[0]:.1f} {m0[1]:.1f} "
    for i in range(1, n + 1):
        p = pts[i % n]
        m = mid(p, pts[(i + 1) % n])
        d += f"Q{p[0]:.1f} {p[1]:.1f} {m[0]:.1f} {m[1]:.1f} "
    d += "Z"
    out = f'<g fill-opacity="{op}" stroke-opacity="{op}"><path d="{d}" fill="{col[2]}" stroke="{col[0]}" stroke-width="6" stroke-linejoin="round"/>'
    a = seed + 0.8
    out += f'<circle cx="{x + r * 1.45 * math.cos(a):.1f}" cy="{y + r * 1.45 * math.sin(a):.1f}" r="{r * 0.16:.1f}" fill="{col[2]}" stroke="{col[0]}" stroke-width="5"/>'
    a = seed + 2.6
    out += f'<circle cx="{x + r * 1.4 * math.cos(a):.1f}" cy="{y + r * 1.4 * math.sin(a):.1f}" r="{r * 0.11:.1f}" fill="{col[2]}" stroke="{col[0]}" stroke-width="4"/>'
    return out + "</g>\n"


def drop_path(cx, cy, s):
    """A paint drop s px tall with its point up, centred on (cx, cy)."""
    top = cy - s / 2
    r = s * 0.34
    by = cy + s / 2 - r
    return (f"M{cx} {top:.1f} C{cx + r * 0.3:.1f} {top + s * 0.25:.1f} {cx + r:.1f} {by - r * 0.6:.1f} {cx + r:.1f} {by:.1f} "
            f"A{r:.1f} {r:.1f} 0 0 1 {cx - r:.1f} {by:.1f} "
            f"C{cx - r:.1f} {by - r * 0.6:.1f} {cx - r * 0.3:.1f} {top + s * 0.25:.1f} {cx} {top:.1f} Z")


# ---------------------------------------------------------------- backgrounds

def bunting(x0, x1, y, sag, cols, n, op=1.0):
    out = [f'<path d="M{x0} {y} Q{(x0 + x1) / 2} {y + 2 * sag} {x1} {y}" fill="none" stroke="#E8D2AE" stroke-width="5" stroke-opacity="{op}"/>']
    for i in range(n):
        t = (i + 0.5) / n
        px = x0 + (x1 - x0) * t
        py = y + 2 * sag * t * (1 - t) * 2 * 0.5 * 2  # point on the quadratic string
        py = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + 2 * sag) + t * t * y
        c = cols[i % len(cols)]
        out.append(f'<path d="M{px - 30:.0f} {py - 2:.0f} L{px + 30:.0f} {py + 2:.0f} L{px:.0f} {py + 58:.0f} Z" '
                   f'fill="{c[2]}" stroke="{c[0]}" stroke-width="6" stroke-linejoin="round" fill-opacity="{op}" stroke-opacity="{op}"/>')
    return "\n".join(out) + "\n"


def background_select():
    o, defs = [], []
    o.append('<rect width="1920" height="1080" fill="#FFF5E1"/>')
    # soft wallpaper stripes, tone on tone
    o.append("".join(f'<rect x="{x}" y="0" width="60" height="960" fill="#FFEFD6"/>' for x in range(30, 1920, 120)))
    # little dots between the stripes
    dots = []
    for j, y in enumerate(range(200, 920, 120)):
        for x in range(90 + (60 if j % 2 else 0), 1920, 240):
            dots.append(f'<circle cx="{x}" cy="{y}" r="7" fill="#F8E6C6"/>')
    o.append("".join(dots))
    o.append(bunting(-20, 1940, 24, 36, [CORAL, SUN, GRASS, SKY, LAV, PINK, ORANGE], 17))
    # framed pictures at the far edges of the wall
    for fx, fy, rot, col, uid in [(150, 430, -4, SKY, "fa"), (1770, 520, 5, PINK, "fb")]:
        o.append(f'<g transform="rotate({rot} {fx} {fy})">'
                 f'<rect x="{fx - 92}" y="{fy - 76}" width="184" height="152" rx="22" fill="{WOOD[2]}" stroke="{WOOD[0]}" stroke-width="6"/>'
                 f'<rect x="{fx - 72}" y="{fy - 56}" width="144" height="112" rx="10" fill="#FFFFFF" stroke="{WOOD[0]}" stroke-width="5"/>'
                 + mini_picture(fx - 66, fy - 50, 132, 100, line="#C7B6D6", lw=4, uid=uid) +
                 f'<rect x="{fx - 72}" y="{fy - 56}" width="144" height="112" rx="10" fill="none" stroke="{WOOD[0]}" stroke-width="5"/>'
                 f'<circle cx="{fx}" cy="{fy - 96}" r="9" fill="{col[2]}" stroke="{col[0]}" stroke-width="5"/>'
                 f'<path d="M{fx - 60} {fy - 76} L{fx} {fy - 96} L{fx + 60} {fy - 76}" fill="none" stroke="{WOOD[0]}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
                 f"</g>")
    o.append(tone_star(150, 700, 26, SUN) + tone_heart(1780, 800, 22, PINK) + tone_star(1790, 250, 22, LAV)
             + tone_heart(140, 240, 20, CORAL))
    # the table: top face, front edge, grain
    o.append('<rect x="0" y="950" width="1920" height="130" fill="#C98B5A"/>')
    o.append('<rect x="0" y="950" width="1920" height="56" fill="#DDA271"/>')
    o.append('<path d="M-10 950 H1930" stroke="#B97A4B" stroke-width="6"/>')
    o.append('<path d="M-10 1006 H1930" stroke="#B97A4B" stroke-width="6"/>')
    o.append('<path d="M0 1014 H1920" stroke="#D89A68" stroke-width="6"/>')
    grain = "M60 1040 Q200 1030 340 1042 M520 1056 Q700 1046 880 1058 M1000 1036 Q1180 1028 1360 1040 M1500 1058 Q1650 1050 1820 1060 M260 978 Q420 972 580 980 M1240 982 Q1400 974 1560 984"
    o.append(f'<path d="{grain}" fill="none" stroke="#B97A4B" stroke-width="5" stroke-linecap="round"/>')
    # things lying on the table at the far edges
    o.append(palette(150, 966, 0.82, line=WOOD[1], lw=6, rot=-8, shadow_op=0.12, sh=8))
    for body, x, y, a, uid in [("#2F6FE0", 300, 990, 4, "t1"), ("#FFD93B", 1640, 986, -6, "t2"),
                               ("#E8413C", 1790, 1000, 3, "t3"), ("#2FA84F", 1770, 960, -14, "t4")]:
        c, g = placed_crayon(body, x, y, a, uid, scale=0.8)
        defs.append(c)
        o.append(g)
    comment = ("Album-choice room: cream wall with stripes and bunting, a wooden table at the bottom "
               "(top edge y 950) with a palette and crayons at the far edges; x 260..1660, y 150..950 is calm for the covers.")
    return svg(1920, 1080, comment, "\n".join(o) + "\n", "".join(defs))


def background_table():
    o = ['<rect width="1920" height="1080" fill="#EEE8FC"/>']
    # faint diagonal paper weave on the wall
    o.append("".join(f'<circle cx="{x + (40 if (y // 80) % 2 else 0)}" cy="{y}" r="6" fill="#E4DCF8"/>'
                     for y in range(40, 1080, 80) for x in range(40, 1920, 80)))
    # bunting across the top and doodles along the bottom and the edges
    o.append(bunting(-20, 1940, 20, 30, [SKY, PINK, SUN, LAV, GRASS, ORANGE], 16))
    o.append(tone_star(70, 560, 24, SUN) + tone_heart(1850, 560, 20, PINK) + tone_star(1850, 300, 18, SKY)
             + tone_heart(70, 320, 18, CORAL))
    wav = "M260 990 Q300 960 340 990 T420 990 T500 990 T580 990"
    o.append(stroke(wav, CORAL[2], 12) + stroke("M1360 1000 Q1400 970 1440 1000 T1520 1000 T1600 1000 T1680 1000", SKY[2], 12))
    o.append(tone_star(960, 1000, 26, SUN) + tone_heart(760, 1006, 18, PINK) + tone_heart(1160, 1006, 18, LAV))
    o.append(splat(90, 900, 34, GRASS, 0.8, 1.0) + splat(1830, 900, 34, ORANGE, 0.8, 2.0))
    comment = ("Album table backdrop: a pale lavender wall with bunting and doodles at the edges; the pin board "
               "(table_card) is a picture of its own, laid out over it to fit the screen.")
    return svg(1920, 1080, comment, "\n".join(o) + "\n")


def table_card():
    # The board body is 1620 x 706 with its soft shadow 14 px below (720 in all); the face is
    # x 28..1592, y 28..678.
    o = ['<rect x="0" y="14" width="1620" height="706" rx="60" fill="#3B2A4A" fill-opacity="0.06"/>']
    o.append('<rect x="3" y="3" width="1614" height="700" rx="58" fill="#A8E0FA" stroke="#8FD0F2" stroke-width="6"/>')
    o.append('<rect x="28" y="28" width="1564" height="650" rx="40" fill="#EAF7FE" stroke="#8FD0F2" stroke-width="6"/>')
    o.append(gloss("M40 70 Q46 24 90 16", 10, 0.6) + gloss("M150 14 H550", 10, 0.6))
    # pins in the board corners
    for x, y, c in [(64, 64, CORAL), (1556, 64, SUN), (64, 642, GRASS), (1556, 642, LAV)]:
        o.append(f'<circle cx="{x}" cy="{y + 4}" r="15" fill="#3B2A4A" fill-opacity="0.12"/>'
                 f'<circle cx="{x}" cy="{y}" r="15" fill="{c[0]}" stroke="{c[1]}" stroke-width="5"/>'
                 f'<circle cx="{x - 5}" cy="{y - 5}" r="4" fill="#FFFFFF" fill-opacity="0.8"/>')
    comment = ("Album table card: a pale sky pin board with a pin in each corner; the page label, three thumbnail "
               "cards and the page dots sit on its face (x 28..1592, y 28..678).")
    return svg(1620, 720, comment, "\n".join(o) + "\n")


def background_game():
    top, bottom = "#EEE6FC", "#FFF5E4"
    o = [f'<rect width="1920" height="1080" fill="{top}"/>']
    for i, y in enumerate([230, 470, 710, 900]):
        c = mix(top, bottom, (i + 1) / 4)
        d = f"M0 {y} Q480 {y - 30} 960 {y} T1920 {y} V1080 H0 Z"
        o.append(f'<path d="{d}" fill="{c}"/>')
    # subtle shapes at the edges only (x < 400 and x > 1520)
    o.append(splat(200, 180, 60, LAV, 0.45, 0.3) + splat(1730, 860, 70, PINK, 0.45, 1.7)
             + splat(170, 880, 46, SKY, 0.45, 2.5) + splat(1760, 200, 44, SUN, 0.5, 0.9))
    o.append(tone_star(300, 520, 22, SUN, 0.6) + tone_star(1640, 560, 20, LAV, 0.6)
             + tone_heart(110, 420, 16, PINK, 0.6) + tone_heart(1820, 420, 16, CORAL, 0.5))
    for x, y, r in [(330, 80, 14), (1600, 90, 12), (90, 640, 12), (1850, 700, 14), (300, 1000, 12), (1630, 1010, 14)]:
        o.append(sparkle(x, y, r, "#FFFFFF", 0.95))
    comment = ("Colouring screen backdrop: calm pastel bands from light lavender to cream; soft shapes only at the "
               "edges, nothing behind the drawing (x 420..1500).")
    return svg(1920, 1080, comment, "\n".join(o) + "\n")


def loading_backdrop():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#C9B6F7"/>'
            '<stop offset="0.5" stop-color="#FFD9EA"/><stop offset="1" stop-color="#FFF1DA"/></linearGradient>')
    o = ['<rect width="1920" height="1080" fill="url(#sky)"/>']
    for x, y, r in [(200, 140, 18), (520, 80, 12), (860, 170, 10), (1180, 70, 14), (1500, 150, 12), (1740, 90, 18),
                    (330, 420, 12), (1600, 420, 14), (240, 700, 10), (1700, 700, 12)]:
        o.append(sparkle(x, y, r))
    # pink-sky clouds along the bottom
    for cx, cy, s in [(160, 1010, 1.2), (560, 1040, 1.0), (1360, 1040, 1.0), (1760, 1010, 1.2)]:
        parts = [("rect", -130, -20, 260, 60, 30), ("circle", -80, -20, 50), ("circle", -10, -50, 70), ("circle", 70, -25, 55)]
        g = [f'<g transform="translate({cx} {cy}) scale({s})">']
        for fill, st in [("#EBCFEA", True), ("#FBEFF8", False)]:
            for p in parts:
                extra = f' stroke="#EBCFEA" stroke-width="12"' if st else ""
                if p[0] == "rect":
                    g.append(f'<rect x="{p[1]}" y="{p[2]}" width="{p[3]}" height="{p[4]}" rx="{p[5]}" fill="{fill}"{extra}/>')
                else:
                    g.append(f'<circle cx="{p[1]}" cy="{p[2]}" r="{p[3]}" fill="{fill}"{extra}/>')
        g.append("</g>")
        o.append("".join(g))
    o.append(splat(380, 300, 50, CORAL, 0.8, 0.5) + splat(1540, 300, 44, SKY, 0.8, 1.4)
             + splat(420, 760, 40, GRASS, 0.8, 2.2) + splat(1500, 780, 52, SUN, 0.8, 3.0))
    # the friendly palette in the centre, with a brush tucked in
    o.append(palette(960, 470, 2.6, INK, 12, rot=-6, face=True, sh=16))
    o.append(paint_brush(1130, 640, -55, 2.0, tip=LAV, handle=CORAL, lw=10))
    comment = ("Loading screen while an album opens: kids-menu sky with a big friendly paint palette centred at "
               "(960, 470); the spinner goes below it, centre (960, 880).")
    return svg(1920, 1080, comment, "\n".join(o) + "\n", defs)


# ---------------------------------------------------------------- panels and pieces

def drawing_paper():
    o = [
        '<rect x="20" y="20" width="920" height="920" rx="28" transform="translate(0 16)" fill="#3B2A4A" fill-opacity="0.22"/>',
        '<rect x="20" y="20" width="920" height="920" rx="28" fill="#FFFFFF" stroke="#D8CFE6" stroke-width="4"/>',
        # the soft lifted corner, bottom right
        '<path d="M940 880 Q930 932 880 940 Q900 904 940 880 Z" fill="#EEE8F6" stroke="#D8CFE6" stroke-width="4" stroke-linejoin="round"/>',
    ]
    for x, y, rot, col in [(100, 88, -40, PINK), (860, 88, 40, SKY)]:
        stripes = "".join(f'<path d="M{-78 + k * 30} -28 L{-62 + k * 30} 28" stroke="{col[0]}" stroke-width="9" stroke-opacity="0.45" stroke-linecap="round"/>' for k in range(6))
        o.append(f'<g transform="translate({x} {y}) rotate({rot})">'
                 f'<path d="M-95 -30 H95 L87 -15 L95 0 L87 15 L95 30 H-95 L-87 15 L-95 0 L-87 -15 Z" fill="{col[2]}" fill-opacity="0.9" stroke="{col[0]}" stroke-width="4" stroke-linejoin="round"/>'
                 f"{stripes}</g>")
    comment = ("Drawing paper: a white sheet (x 20..940, y 20..940, shadow 16 px down) with washi tape on the top "
               "corners; the drawing lies on the white area x 30..930, y 30..930 (centre 480, 480).")
    return svg(960, 960, comment, "\n".join(o) + "\n")


def palette_tray():
    o = [
        '<rect x="12" y="16" width="536" height="960" rx="72" transform="translate(0 16)" fill="#3B2A4A" fill-opacity="0.22"/>',
        f'<rect x="12" y="16" width="536" height="960" rx="72" fill="{WOOD[1]}"/>',
        f'<rect x="12" y="16" width="536" height="946" rx="72" fill="{WOOD[0]}"/>',
        f'<rect x="34" y="38" width="492" height="904" rx="50" fill="#E7B283" stroke="{INK}" stroke-width="5"/>',
        f'<rect x="12" y="16" width="536" height="960" rx="72" fill="none" stroke="{INK}" stroke-width="8"/>',
        gloss("M26 120 Q28 40 100 30", 8, 0.55) + gloss("M150 28 H330", 8, 0.55),
    ]
    for i in range(7):
        cy = 110 + 130 * i
        for x0 in (30, 290):
            o.append(f'<rect x="{x0 + 14}" y="{cy - 26}" width="212" height="60" rx="28" fill="#D39A68"/>')
            o.append(f'<rect x="{x0 + 14}" y="{cy - 26}" width="212" height="60" rx="28" fill="none" stroke="#B97A4B" stroke-width="4"/>')
    comment = ("Crayon tray: a wooden tray holding two columns of seven 240 x 100 crayons; crayon boxes at x 30 and "
               "x 290, top y = 60 + 130 * row (row 0..6), so the slot centres are (150 | 410, 110 + 130 * row).")
    return svg(560, 1000, comment, "\n".join(o) + "\n")


def thumb_card():
    o = [
        '<rect x="16" y="12" width="448" height="448" rx="60" transform="translate(0 16)" fill="#3B2A4A" fill-opacity="0.22"/>',
        f'<rect x="16" y="12" width="448" height="448" rx="60" fill="{SUN[1]}"/>',
        f'<rect x="16" y="12" width="448" height="434" rx="60" fill="{SUN[0]}"/>',
        '<rect x="40" y="34" width="400" height="400" rx="28" fill="#FFFFFF" stroke="#3B2A4A" stroke-width="6"/>',
        '<rect x="16" y="12" width="448" height="448" rx="60" fill="none" stroke="#3B2A4A" stroke-width="8"/>',
        gloss("M26 90 Q28 28 84 22", 7, 0.6) + gloss("M120 22 H260", 7, 0.6),
    ]
    comment = ("Thumbnail card: sunny-yellow rim with lip and shadow; the white square x 40..440, y 34..434 "
               "(corner radius 28, centre 240, 234) holds the drawing thumbnail.")
    return svg(480, 480, comment, "\n".join(o) + "\n")


def cover_frame_glow():
    o = [
        '<rect x="0" y="0" width="680" height="520" rx="88" fill="#FFD23F" fill-opacity="0.18"/>',
        '<rect x="6" y="6" width="668" height="508" rx="80" fill="#FFD23F" fill-opacity="0.25"/>',
        '<rect x="13" y="13" width="654" height="494" rx="72" fill="#FFE98F" fill-opacity="0.4"/>',
        '<rect x="22" y="22" width="636" height="476" rx="62" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.5"/>',
    ]
    for x, y, r in [(38, 40, 16), (646, 36, 12), (650, 486, 16), (30, 480, 11), (340, 10, 9)]:
        o.append(sparkle(x, y, r, "#FFFFFF", 0.95))
    comment = ("Glow behind a pressed album cover: a soft sunny halo 20 px wider than the 640 x 480 cover on "
               "every side; centre the cover on (340, 260).")
    return svg(680, 520, comment, "\n".join(o) + "\n")


def title_colouring():
    o = [
        '<path d="M16 92 H160 V200 H16 L64 146 Z" fill="#3B2A4A" fill-opacity="0.22" transform="translate(0 10)"/>',
        '<path d="M884 92 H740 V200 H884 L836 146 Z" fill="#3B2A4A" fill-opacity="0.22" transform="translate(0 10)"/>',
        '<path d="M16 92 H160 V200 H16 L64 146 Z" fill="#E04B55" stroke="#3B2A4A" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M884 92 H740 V200 H884 L836 146 Z" fill="#E04B55" stroke="#3B2A4A" stroke-width="8" stroke-linejoin="round"/>',
        '<path d="M116 152 L160 200 V152 Z M784 152 L740 200 V152 Z" fill="#B8343F" stroke="#3B2A4A" stroke-width="6" stroke-linejoin="round"/>',
        '<rect x="116" y="36" width="668" height="116" rx="28" fill="#3B2A4A" fill-opacity="0.22" transform="translate(0 12)"/>',
        '<rect x="116" y="36" width="668" height="116" rx="28" fill="#E04B55"/>',
        '<rect x="116" y="36" width="668" height="106" rx="28" fill="#FF6B6B"/>',
        '<rect x="116" y="36" width="668" height="116" rx="28" fill="none" stroke="#3B2A4A" stroke-width="8"/>',
        gloss("M146 58 H380", 8, 0.55),
        palette(440, 104, 1.08, INK, 6, rot=-4, shadow_op=0.22, sh=10),
        paint_brush(566, 170, -128, 1.0, tip=SKY, handle=SUN, lw=6),
    ]
    for x, y, r in [(220, 94, 18), (280, 66, 11), (690, 94, 18), (640, 124, 11), (250, 126, 9), (676, 60, 10)]:
        o.append(sparkle(x, y, r, "#FFFFFF", 0.9))
    comment = "Colouring book title: a coral ribbon with folded ends carrying a palette and a brush (no letters)."
    return svg(900, 220, comment, "\n".join(o) + "\n")


def dialog_panel():
    o = [
        '<rect x="24" y="40" width="852" height="560" rx="84" fill="#3B2A4A" fill-opacity="0.25"/>',
        '<rect x="24" y="20" width="852" height="560" rx="84" fill="#3A9BD6"/>',
        '<rect x="24" y="20" width="852" height="544" rx="84" fill="#5BC0F0"/>',
        '<rect x="60" y="56" width="780" height="488" rx="54" fill="#3A9BD6"/>',
        '<rect x="60" y="62" width="780" height="482" rx="54" fill="#FFF5E1"/>',
        '<rect x="60" y="56" width="780" height="488" rx="54" fill="none" stroke="#3B2A4A" stroke-width="6"/>',
        '<rect x="24" y="20" width="852" height="560" rx="84" fill="none" stroke="#3B2A4A" stroke-width="10"/>',
        gloss("M42 134 A90 90 0 0 1 124 38", 10, 0.6) + gloss("M164 38 H380", 10, 0.6),
        '<g fill="#FFFFFF" fill-opacity="0.75"><circle cx="94" cy="554" r="7"/><circle cx="806" cy="554" r="7"/></g>',
    ]
    # the picture: a sheet half wiped clean, a sponge sweeping across and sparkles where it is clean
    sx, sy, sw, sh = 250, 86, 300, 220
    o.append('<g transform="translate(470 196) scale(1.1) translate(-470 -196)">')
    o.append(f'<g transform="rotate(-4 {sx + sw / 2} {sy + sh / 2})">')
    o.append(f'<rect x="{sx}" y="{sy + 10}" width="{sw}" height="{sh}" rx="18" fill="#3B2A4A" fill-opacity="0.15"/>')
    o.append(f'<rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="18" fill="#FFFFFF" stroke="#3B2A4A" stroke-width="6"/>')
    o.append(f'<clipPath id="left"><rect x="{sx + 14}" y="{sy + 14}" width="{sw * 0.55:.0f}" height="{sh - 28}" rx="8"/></clipPath>')
    o.append(f'<g clip-path="url(#left)">' + mini_picture(sx + 14, sy + 14, sw - 28, sh - 28, uid="mpd") + "</g>")
    o.append(f'<path d="M{sx + 14 + sw * 0.55:.0f} {sy + 14} V{sy + sh - 14}" stroke="#3B2A4A" stroke-width="4" stroke-dasharray="2 12" stroke-linecap="round"/>')
    o.append("</g>")
    # sponge
    o.append('<g transform="rotate(-18 600 220)">'
             '<rect x="516" y="182" width="170" height="96" rx="26" fill="#3B2A4A" fill-opacity="0.15" transform="translate(0 8)"/>'
             f'<rect x="516" y="182" width="170" height="96" rx="26" fill="{SUN[0]}" stroke="#3B2A4A" stroke-width="6"/>'
             f'<rect x="516" y="240" width="170" height="38" rx="18" fill="{GRASS[0]}" stroke="#3B2A4A" stroke-width="6"/>'
             f'<circle cx="556" cy="212" r="7" fill="{SUN[1]}"/><circle cx="610" cy="204" r="5" fill="{SUN[1]}"/>'
             f'<circle cx="650" cy="220" r="8" fill="{SUN[1]}"/><circle cx="590" cy="226" r="5" fill="{SUN[1]}"/>'
             + gloss("M536 200 Q540 192 552 192", 5, 0.7) + "</g>")
    # soap bubbles and sparkles
    for x, y, r in [(700, 120, 20), (740, 170, 12), (660, 96, 10)]:
        o.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{SKY[2]}" fill-opacity="0.7" stroke="#3B2A4A" stroke-width="4"/>'
                 f'<path d="M{x - r * 0.5:.0f} {y - r * 0.2:.0f} Q{x - r * 0.4:.0f} {y - r * 0.55:.0f} {x - r * 0.05:.0f} {y - r * 0.6:.0f}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>')
    for x, y, r in [(470, 140, 22), (430, 240, 14), (500, 270, 12), (200, 120, 16)]:
        o.append(f'<path d="{star_path(x, y, r, r * 0.4, 4, -90)}" fill="{SUN[0]}" stroke="#3B2A4A" stroke-width="4" stroke-linejoin="round"/>')
    o.append("</g>")
    comment = ("Clear-the-drawing confirmation panel: sky-blue board, cream face x 60..840, y 56..544; the picture "
               "(a drawing wiped clean by a sponge) fills y 76..320; y 324..544 is empty for the yes / no buttons "
               "(centres about (300, 434) and (600, 434)).")
    return svg(900, 620, comment, "\n".join(o) + "\n")


def label_pill():
    o = [
        '<rect x="8" y="6" width="204" height="70" rx="35" transform="translate(0 8)" fill="#3B2A4A" fill-opacity="0.22"/>',
        f'<rect x="8" y="6" width="204" height="70" rx="35" fill="{CREAM[1]}"/>',
        f'<rect x="8" y="6" width="204" height="62" rx="31" fill="{CREAM[0]}"/>',
        '<rect x="8" y="6" width="204" height="70" rx="35" fill="none" stroke="#3B2A4A" stroke-width="6"/>',
        gloss("M30 22 Q36 16 48 16", 5, 0.9),
    ]
    comment = "Page-number label: a cream pill; the app writes the label centred on (110, 39)."
    return svg(220, 90, comment, "\n".join(o) + "\n")


def loading_spinner():
    cols = [CORAL, ORANGE, SUN, GRASS, SKY, ("#2F6FE0", "#2458B8", "#8FB2F0"), LAV, PINK]
    o = []
    for i, c in enumerate(cols):
        a = i * 45
        big = 1.0 - i * 0.04
        o.append(f'<g transform="rotate({a} 110 110) translate(110 36) scale({big:.2f}) rotate(-90)">'
                 f'<path d="{drop_path(0, 0, 54)}" fill="{c[0]}" stroke="#3B2A4A" stroke-width="{5 / big:.1f}" stroke-linejoin="round"/>'
                 f'<path d="M-12 10 Q-11 2 -5 -2" fill="none" stroke="#FFFFFF" stroke-width="{4 / big:.1f}" stroke-linecap="round" stroke-opacity="0.8"/>'
                 f"</g>")
    comment = "Loading spinner: eight paint drops in a ring round (110, 110), shrinking along the ring; the app rotates it about the centre."
    return svg(220, 220, comment, "\n".join(o) + "\n")


def saved_badge():
    o = [
        '<rect x="16" y="12" width="488" height="320" rx="64" transform="translate(0 16)" fill="#3B2A4A" fill-opacity="0.22"/>',
        f'<rect x="16" y="12" width="488" height="320" rx="64" fill="{CREAM[1]}"/>',
        f'<rect x="16" y="12" width="488" height="306" rx="64" fill="{CREAM[0]}"/>',
        '<rect x="16" y="12" width="488" height="320" rx="64" fill="none" stroke="#3B2A4A" stroke-width="8"/>',
        gloss("M28 100 Q30 30 96 22", 8, 0.8) + gloss("M130 22 H260", 8, 0.8),
        '<g transform="rotate(-7 230 172)">'
        '<rect x="120" y="54" width="220" height="250" rx="14" fill="#3B2A4A" fill-opacity="0.15" transform="translate(0 8)"/>'
        '<rect x="120" y="54" width="220" height="250" rx="14" fill="#FFFFFF" stroke="#3B2A4A" stroke-width="6"/>'
        + mini_picture(140, 74, 180, 160, uid="mps") +
        '<rect x="140" y="74" width="180" height="160" rx="4" fill="none" stroke="#3B2A4A" stroke-width="4"/>'
        '</g>',
        # the tick badge on the photo's corner
        '<circle cx="372" cy="112" r="62" fill="#3B2A4A" fill-opacity="0.22" transform="translate(0 8)"/>',
        f'<circle cx="372" cy="112" r="62" fill="{GRASS[1]}"/>',
        f'<circle cx="372" cy="108" r="58" fill="{GRASS[0]}"/>',
        '<circle cx="372" cy="112" r="62" fill="none" stroke="#3B2A4A" stroke-width="6"/>',
        gloss("M326 96 Q334 66 360 56", 6, 0.6),
        stroke("M346 112 L366 132 L400 94", "#3B2A4A", 30),
        stroke("M346 112 L366 132 L400 94", "#FFFFFF", 18),
    ]
    for x, y, r in [(460, 220, 16), (440, 270, 10), (80, 270, 12)]:
        o.append(f'<path d="{star_path(x, y, r, r * 0.4, 4, -90)}" fill="{SUN[0]}" stroke="#3B2A4A" stroke-width="4" stroke-linejoin="round"/>')
    comment = "Picture-saved toast: a cream panel with a polaroid of a tiny coloured picture and a big green tick badge on its corner."
    return svg(520, 360, comment, "\n".join(o) + "\n")


def zoom_panel():
    o = [
        '<rect x="10" y="8" width="180" height="532" rx="90" transform="translate(0 12)" fill="#3B2A4A" fill-opacity="0.22"/>',
        f'<rect x="10" y="8" width="180" height="532" rx="90" fill="{CREAM[1]}"/>',
        f'<rect x="10" y="8" width="180" height="522" rx="90" fill="{CREAM[0]}"/>',
        '<rect x="10" y="8" width="180" height="532" rx="90" fill="none" stroke="#3B2A4A" stroke-width="6"/>',
        gloss("M24 110 Q26 40 80 22", 6, 0.9),
    ]
    for cy in (100, 280, 460):
        o.append(f'<circle cx="100" cy="{cy + 4}" r="74" fill="{CREAM[1]}"/>')
    comment = ("Strip behind the three zoom buttons: 160 px buttons at x 20, y 20 / 200 / 380 "
               "(centres (100, 100), (100, 280), (100, 460)).")
    return svg(200, 560, comment, "\n".join(o) + "\n")


# ---------------------------------------------------------------- main

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "picture", "colouring", "ui")
    os.makedirs(out, exist_ok=True)
    files = {}
    for n, name, body in BRUSHES:
        files[f"brush_{n:02d}.svg"] = brush(n, name, body)
        files[f"brush_{n:02d}.sprite.json"] = json.dumps({"pivot": [0.033, 0.5]}) + "\n"
    files["cursor_arrow.svg"] = cursor()
    files["cursor_arrow.sprite.json"] = json.dumps({"pivot": [0.05, 0.5]}) + "\n"
    for name, (col, glyph, comment) in buttons().items():
        files[name + ".svg"] = round_button(col, glyph, comment)
    files["button_yes.svg"] = round_button(GRASS, glyph_tick(GRASS[0]), "Yes (confirm) button, 200 px: a tick.", 200)
    files["button_no.svg"] = round_button(CORAL, glyph_cross(CORAL[0]), "No (cancel) button, 200 px: a cross.", 200)
    files["background_select.svg"] = background_select()
    files["background_table.svg"] = background_table()
    files["table_card.svg"] = table_card()
    files["background_game.svg"] = background_game()
    files["drawing_paper.svg"] = drawing_paper()
    files["palette_tray.svg"] = palette_tray()
    files["thumb_card.svg"] = thumb_card()
    files["cover_frame_glow.svg"] = cover_frame_glow()
    files["title_colouring.svg"] = title_colouring()
    files["dialog_panel.svg"] = dialog_panel()
    files["label_pill.svg"] = label_pill()
    files["loading_backdrop.svg"] = loading_backdrop()
    files["loading_spinner.svg"] = loading_spinner()
    files["saved_badge.svg"] = saved_badge()
    files["zoom_panel.svg"] = zoom_panel()
    for name, text in files.items():
        with open(os.path.join(out, name), "w") as fh:
            fh.write(text)


if __name__ == "__main__":
    main()
