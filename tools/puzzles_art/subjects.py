"""The colouring book's subjects, coloured in, as the puzzles' pictures.

The colouring book draws every subject twice from one function (line drawing and coloured
cover). The puzzles use the coloured form: whole, for classic pictures and previews, or split
into a handful of pieces for the colour-block boards. A piece is one coloured region of the
subject together with the outline-only details drawn over it (eyes, whiskers, seams), so that
every piece reads as a recognisable part (a head, a wheel, a sail).
"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.append(os.path.join(HERE, "..", "colouring_art"))

import art        # noqa: E402
import animals    # noqa: E402
import vehicles   # noqa: E402
import food       # noqa: E402
import nature     # noqa: E402
import fairy      # noqa: E402
import sea        # noqa: E402

BY_NAME = {}
for module in (animals, vehicles, food, nature, fairy, sea):
    for name, fn in module.SUBJECTS:
        BY_NAME[name] = fn

PROBE = 256          # pixels a side at which each element is measured
INKS = {art.COVER_INK.lower(), "none", "#ffffff"}


def elements(name):
    """The coloured SVG elements of a subject, in drawing order."""
    art.Mode.kind = "cover"
    art.Mode._ids = 0
    return BY_NAME[name]()


def whole(name):
    return "".join(elements(name))


def _is_detail(el):
    """Drawn in the outline colour (and white gloss) only: belongs to the region under it."""
    colours = {c.lower() for c in re.findall(r'(?:fill|stroke)="([^"]+)"', el)}
    return colours <= INKS


def _measure(el):
    """(bbox in 1024 units as (x0, y0, x1, y1), covered fraction of the page)."""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">'
           + el + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as fh:
        fh.write(svg)
        path = fh.name
    try:
        png = subprocess.run(["rsvg-convert", "-w", str(PROBE), "-h", str(PROBE), path],
                             check=True, capture_output=True).stdout
        out = subprocess.run(["convert", "png:-", "-alpha", "extract", "-format", "%@ %[fx:mean]", "info:"],
                             input=png, check=True, capture_output=True).stdout.decode()
    finally:
        os.unlink(path)
    geo, mean = out.split()
    m = re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", geo)
    w, h, x, y = (int(v) for v in m.groups())
    k = 1024 / PROBE
    return (x * k, y * k, (x + w) * k, (y + h) * k), float(mean)


def _union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _contains(box, point):
    return box[0] <= point[0] <= box[2] and box[1] <= point[1] <= box[3]


def _overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return max(w, 0) * max(h, 0)


def split(name, most=8, fewest=3, smallest=0.018):
    """The subject as pieces: a list of {"els": [element indices], "box": bbox, "area": fraction},
    in drawing order (a later piece is drawn over an earlier one)."""
    els = elements(name)
    with ThreadPoolExecutor(8) as pool:
        measured = list(pool.map(_measure, els))
    parts = []
    for i, (el, (box, area)) in enumerate(zip(els, measured)):
        centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        if parts and (_is_detail(el) or area < 0.004):
            owner = next((p for p in reversed(parts) if _contains(p["box"], centre)), parts[-1])
            owner["els"].append(i)
            owner["box"] = _union(owner["box"], box)
            continue
        parts.append({"els": [i], "box": box, "area": area})

    def merge_smallest():
        small = min(range(len(parts)), key=lambda k: parts[k]["area"])
        p = parts[small]
        others = [k for k in range(len(parts)) if k != small]
        target = max(others, key=lambda k: (_overlap(parts[k]["box"], p["box"]), -abs(k - small)))
        t = parts[target]
        t["els"] = sorted(t["els"] + p["els"])
        t["box"] = _union(t["box"], p["box"])
        t["area"] += p["area"]
        del parts[small]

    while len(parts) > most:
        merge_smallest()
    while len(parts) > fewest and min(p["area"] for p in parts) < smallest:
        merge_smallest()
    for p in parts:
        p["svg"] = "".join(els[i] for i in p["els"])
    return parts
