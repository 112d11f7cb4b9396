#!/usr/bin/env python3
"""Writes the colouring book's line drawings and album covers as SVG files.

Usage: build.py OUT_DIR   (normally content/picture/colouring)
The SVGs are committed; the app's build does not run this.
"""
import os
import sys

import art
import animals
import vehicles
import food
import nature
import fairy
import sea
import check

ALBUMS = [
    ("A1", "Animals", animals.SUBJECTS),
    ("A2", "Vehicles", vehicles.SUBJECTS),
    ("A3", "Food", food.SUBJECTS),
    ("A4", "Nature", nature.SUBJECTS),
    ("B1", "Fairy tales", fairy.SUBJECTS),
    ("B2", "The sea", sea.SUBJECTS),
]


SPECK = 80   # white pockets up to this many pixels are closed with outline colour


def close_specks(svg):
    """Where two outlines meet at a shallow angle, the crisp rasteriser can leave
    a few white pixels cut off in the pinch of the wedge. They are too small to
    tap and would stay white after colouring, so they are covered with outline
    colour, one pixel row at a time, in a last path of the drawing."""
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as fh:
        fh.write(svg)
        name = fh.name
    try:
        rows, _ = check.white_rows(check.rasterise(name))
    finally:
        os.unlink(name)
    regions = check.label(rows)
    d = []
    for reg in regions.values():
        if reg["area"] <= SPECK:
            d += [f"M{x0} {y}h{x1 - x0}v1h{x0 - x1}z" for y, x0, x1 in reg["runs"]]
    if not d:
        return svg
    patch = f'<path fill="{art.LINE_INK}" d="{"".join(d)}"/>\n'
    return svg.replace("</svg>", patch + "</svg>")


def write_drawings(out, only=()):
    for code, title, subjects in ALBUMS:
        folder = os.path.join(out, code)
        os.makedirs(folder, exist_ok=True)
        for i, (name, fn) in enumerate(subjects, 1):
            if only and name not in only:
                continue
            art.Mode.kind = "line"
            art.Mode._ids = 0
            comment = (f"Colouring page {code}/{i:02d}: {name.replace('_', ' ')} ({title}). "
                       f"Pure white regions, outlines {art.LINE_INK}; rasterise without antialiasing.")
            svg = close_specks(art.page(fn(), comment))
            with open(os.path.join(folder, f"{i:02d}_{name}.svg"), "w") as fh:
                fh.write(svg)
            # Rasterised at their own size on every screen: stored fills are seeds in its pixels.
            with open(os.path.join(folder, f"{i:02d}_{name}.sprite.json"), "w") as fh:
                fh.write('{"rasterScale": 1}\n')


# Album covers: the frame colour, the panel colour, and one or two of the album's
# subjects coloured in, each as (subject, x, y, scale) placing its 1024 x 1024 square.
COVERS = {
    "A1": ("grass", "sun_lt", [(animals.dog, 250, 36, 0.38), (animals.cat, 34, 44, 0.38)]),
    "A2": ("sky", "sky_lt", [(vehicles.rocket, 268, 50, 0.34), (vehicles.car, 30, 120, 0.34)]),
    "A3": ("coral", "pink_lt", [(food.apple, 290, 110, 0.33), (food.ice_cream, 70, 40, 0.40)]),
    "A4": ("sun", "sky_lt", [(nature.butterfly, 284, 56, 0.36), (nature.flower, 44, 50, 0.36)]),
    "B1": ("lav", "lav_lt", [(fairy.crown, 320, 150, 0.28), (fairy.unicorn, 40, 60, 0.38)]),
    "B2": ("sky_dk", "sky", [(sea.starfish, 300, 130, 0.30), (sea.octopus, 50, 50, 0.40)]),
}

# Soft dots on a cover's panel, lighter than the panel, like confetti.
CONFETTI = [(90, 90, 14), (560, 100, 10), (540, 390, 16), (110, 380, 10), (320, 70, 8), (600, 250, 9)]


def cover(code, frame, panel, subjects):
    """A 640 x 480 album cover: drop shadow, coloured rim, a panel with the
    subjects coloured in (cut off at the panel's rounded edge) and a gloss stroke."""
    art.Mode.kind = "cover"
    art.Mode._ids = 0
    ink = art.COVER_INK
    pal = art.PALETTE
    title = next(t for c, t, _ in ALBUMS if c == code)
    names = " and ".join(fn.__name__.replace("_", " ") for fn, *_ in reversed(subjects))
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="640" height="480" viewBox="0 0 640 480">',
           f"<!-- Album cover {code} ({title}): {names} coloured in, in a rounded frame; no text. -->",
           '<defs><clipPath id="panel"><rect x="44" y="44" width="552" height="384" rx="30"/></clipPath></defs>',
           f'<rect x="16" y="24" width="608" height="448" rx="52" fill="{ink}" fill-opacity="0.22"/>',
           f'<rect x="16" y="12" width="608" height="448" rx="52" fill="{pal[frame]}" stroke="{ink}" stroke-width="8"/>',
           f'<rect x="44" y="40" width="552" height="392" rx="30" fill="{pal[panel]}" stroke="{ink}" stroke-width="6"/>',
           '<g clip-path="url(#panel)">']
    for x, y, r in CONFETTI:
        out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.55"/>')
    for fn, x, y, s in subjects:
        out.append(f'<g transform="translate({x} {y}) scale({s})">' + "".join(fn()) + "</g>")
    out.append("</g>")
    out.append(f'<rect x="44" y="40" width="552" height="392" rx="30" fill="none" stroke="{ink}" stroke-width="6"/>')
    out.append('<path d="M70 30 Q200 22 330 26" fill="none" stroke="#FFFFFF" stroke-width="6" '
               'stroke-linecap="round" stroke-opacity="0.6"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def write_covers(out):
    folder = os.path.join(out, "covers")
    os.makedirs(folder, exist_ok=True)
    for code, (frame, panel, subjects) in COVERS.items():
        with open(os.path.join(folder, f"{code}.svg"), "w") as fh:
            fh.write(cover(code, frame, panel, subjects))


if __name__ == "__main__":
    if sys.argv[2:] == ["covers"]:
        write_covers(sys.argv[1])
    else:
        write_drawings(sys.argv[1], sys.argv[2:])
        if not sys.argv[2:]:
            write_covers(sys.argv[1])
