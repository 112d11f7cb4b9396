#!/usr/bin/env python3
"""Checks the colouring book's line drawings the way the app will use them.

Each SVG is rasterised at 1024 x 1024 without antialiasing (rsvg-convert with a
crisp-edges style sheet), then:
  * only two colours may occur: white #FFFFFF and the outline colour #2B1B33,
    fully opaque;
  * the white pixels are split into 4-connected regions (the flood fill's
    connectivity); the region at the top-left corner inside the frame is the
    background; it must touch the frame and no white pixel may lie outside it;
  * a region smaller than MIN_AREA pixels, or one in which no THIN x THIN square
    fits (too thin for a finger), is reported.

Usage: check.py [--list] FILE.svg...   (exit status 1 when a drawing fails)
Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert; python3 only otherwise.
"""

import os
import subprocess
import sys
import tempfile

N = 1024
MIN_AREA = 1200
THIN = 28
WHITE = (255, 255, 255, 255)
INK = (0x2B, 0x1B, 0x33, 255)
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def rasterise(svg):
    with tempfile.TemporaryDirectory() as tmp:
        css = os.path.join(tmp, "crisp.css")
        png = os.path.join(tmp, "out.png")
        with open(css, "w") as fh:
            fh.write("* { shape-rendering: crispEdges }\n")
        subprocess.run(["rsvg-convert", "-s", css, "-w", str(N), "-h", str(N), "-o", png, svg], check=True)
        raw = subprocess.run([CONVERT, png, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    if len(raw) != N * N * 4:
        raise RuntimeError(f"{svg}: unexpected raster size {len(raw)}")
    return raw


def white_rows(raw):
    """Each row as a list of (x0, x1) runs of white pixels (x1 exclusive)."""
    colours = {}
    rows = []
    stride = N * 4
    for y in range(N):
        row = raw[y * stride:(y + 1) * stride]
        runs = []
        x = 0
        px = [row[i:i + 4] for i in range(0, stride, 4)]
        prev = None
        for x, p in enumerate(px):
            colours[p] = colours.get(p, 0) + 1
            w = p == b"\xff\xff\xff\xff"
            if w and prev is None:
                prev = x
            elif not w and prev is not None:
                runs.append((prev, x))
                prev = None
        if prev is not None:
            runs.append((prev, N))
        rows.append(runs)
    return rows, colours


def label(rows):
    """Union-find over row runs with 4-connectivity: runs in adjacent rows join
    when their x ranges overlap (sharing a column, not only a corner)."""
    parent = []

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    ids = []
    for y, runs in enumerate(rows):
        cur = []
        for r in runs:
            parent.append(len(parent))
            cur.append(len(parent) - 1)
        if y > 0:
            prev, pid = rows[y - 1], ids[y - 1]
            i = j = 0
            while i < len(runs) and j < len(prev):
                a0, a1 = runs[i]
                b0, b1 = prev[j]
                if a0 < b1 and b0 < a1:
                    ra, rb = find(cur[i]), find(pid[j])
                    if ra != rb:
                        parent[ra] = rb
                if a1 < b1:
                    i += 1
                else:
                    j += 1
        ids.append(cur)
    regions = {}
    for y, runs in enumerate(rows):
        for (x0, x1), rid in zip(runs, ids[y]):
            root = find(rid)
            reg = regions.setdefault(root, {"area": 0, "box": [x0, y, x1 - 1, y], "runs": []})
            reg["area"] += x1 - x0
            b = reg["box"]
            b[0], b[1], b[2], b[3] = min(b[0], x0), min(b[1], y), max(b[2], x1 - 1), max(b[3], y)
            reg["runs"].append((y, x0, x1))
    return regions


def fits_square(reg, k):
    """True when a k x k square of the region's pixels exists (erosion by
    bit masks: horizontal runs of k, then k consecutive rows)."""
    masks = {}
    for y, x0, x1 in reg["runs"]:
        if x1 - x0 >= k:
            masks[y] = masks.get(y, 0) | (((1 << (x1 - x0 - k + 1)) - 1) << x0)
    for y in sorted(masks):
        m = masks[y]
        for dy in range(1, k):
            m &= masks.get(y + dy, 0)
            if not m:
                break
        if m:
            return True
    return False


def check(svg):
    raw = rasterise(svg)
    rows, colours = white_rows(raw)
    problems = []
    for c, n in colours.items():
        t = tuple(c)
        if t not in (WHITE, INK):
            problems.append(f"foreign colour #{t[0]:02X}{t[1]:02X}{t[2]:02X} alpha {t[3]} in {n} px")
    regions = label(rows)
    # The frame: background is the region holding the first white pixel on the diagonal.
    bg = None
    for d in range(N // 2):
        for (x0, x1) in rows[d]:
            if x0 <= d < x1:
                bg = d
                break
        if bg is not None:
            break
    if bg is None:
        problems.append("no background found")
        bg_root = None
    else:
        bg_root = next(k for k, r in regions.items()
                       if any(y == bg and x0 <= bg < x1 for y, x0, x1 in r["runs"]))
        if bg > 20:
            problems.append(f"background starts {bg} px in: frame too thick or missing")
        # No white outside the frame: a margin there would be a second background.
        for y, runs in enumerate(rows):
            if runs and (y < bg or y >= N - bg or runs[0][0] < bg or runs[-1][1] > N - bg):
                problems.append(f"white outside the frame in row {y}")
                break
    small, thin = [], []
    for k, r in regions.items():
        x0, y0, x1, y1 = r["box"]
        where = f"{r['area']} px at ({x0},{y0})-({x1},{y1})"
        if r["area"] < MIN_AREA:
            small.append(where)
        elif not fits_square(r, THIN):
            thin.append(where)
    frame_touch = 0
    if bg is not None:
        for k, r in regions.items():
            x0, y0, x1, y1 = r["box"]
            if x0 <= bg or y0 <= bg or x1 >= N - 1 - bg or y1 >= N - 1 - bg:
                frame_touch += 1
    return {"regions": len(regions), "problems": problems, "small": small, "thin": thin,
            "frame_regions": frame_touch,
            "bg_area": regions[bg_root]["area"] if bg_root is not None else 0}


def main(argv):
    bad = 0
    for svg in argv:
        r = check(svg)
        status = "ok"
        if r["problems"]:
            status = "FAIL"
            bad += 1
        elif r["small"] or r["thin"]:
            status = "note"
        print(f"{status:4} {svg}: {r['regions']} regions, background {r['bg_area']} px, "
              f"{r['frame_regions']} touching the frame")
        for p in r["problems"]:
            print(f"     problem: {p}")
        for s in r["small"]:
            print(f"     small region: {s}")
        for s in r["thin"]:
            print(f"     thin region: {s}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
