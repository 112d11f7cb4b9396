#!/usr/bin/env python3
"""The tracing book's contact sheet: every entry of the four albums as the child traces it
(strokes in the pencils' colours, numbered starts, the stroke direction) beside its picture.

    python3 tools/tracing_content/contact_sheet.py     # writes docs/art/tracing-sheet.png
Needs rsvg-convert (librsvg2-bin)."""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import build  # noqa: E402
import geometry as geo  # noqa: E402
import pictures  # noqa: E402
import ui_art  # noqa: E402

CELL_W, CELL_H = 300, 210
COLS = 13
O = "#3B2A4A"


def cell(album, name, glyphs, picture):
    scale = 34 if album != "words" else 22
    placed, (x0, x1, y0, y1) = build.layout(glyphs, 1.0)
    body = [f'<rect x="4" y="4" width="{CELL_W - 8}" height="{CELL_H - 8}" rx="18" fill="#FFFBF2" stroke="{O}" stroke-width="3"/>']
    pic = pictures.PICTURES.get(picture) or pictures.count_picture(int(picture.split("_")[1]))
    if picture.startswith("count_"):
        inner = pic.split("-->", 1)[1].rsplit("</svg>", 1)[0]
    else:
        inner = pic
    body.append(f'<g transform="translate(12 12) scale(0.2)">{inner}</g>')
    ox = (CELL_W + 70) / 2 - (x0 + x1) / 2 * scale
    oy = 150
    colours = [c for _, c, _ in ui_art.PENCILS]
    k = 0
    for glyph, strokes, dx in placed:
        for item in geo.strokes_of(strokes, 1.0):
            pts = [(ox + (p[0] + dx) * scale, oy - p[1] * scale) for p in item["points"]]
            colour = colours[k % len(colours)]
            if len(pts) == 1:
                body.append(f'<circle cx="{pts[0][0]:.1f}" cy="{pts[0][1]:.1f}" r="{geo.STROKE * scale * 0.6:.1f}" fill="{colour}"/>')
            else:
                d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
                body.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{geo.STROKE * scale:.1f}" '
                            f'stroke-linecap="round" stroke-linejoin="round"/>')
                (ax, ay), (bx, by) = pts[-2], pts[-1]
                a = math.atan2(by - ay, bx - ax)
                tip = [(bx + 6 * math.cos(a), by + 6 * math.sin(a)), (bx + 7 * math.cos(a + 2.4), by + 7 * math.sin(a + 2.4)),
                       (bx + 7 * math.cos(a - 2.4), by + 7 * math.sin(a - 2.4))]
                body.append('<path d="M' + " L".join(f"{x:.1f} {y:.1f}" for x, y in tip) + f' Z" fill="{O}"/>')
            sx, sy = pts[0]
            body.append(f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="8" fill="#FF6B6B" stroke="{O}" stroke-width="2"/>'
                        f'<text x="{sx:.1f}" y="{sy + 4:.1f}" font-family="Andika" font-weight="bold" font-size="11" '
                        f'text-anchor="middle" fill="#FFFFFF">{item["index"] + 1}</text>')
            k += 1
    body.append(f'<text x="{CELL_W - 14}" y="28" font-family="Andika" font-size="18" text-anchor="end" fill="{O}">'
                f'{name.split("-")[0]}</text>')
    return "".join(body)


def main():
    root = build.ROOT
    entries = build.album_entries()
    rows = []
    for album in ("lower", "upper", "numbers", "words"):
        items = entries[album]
        for i in range(0, len(items), COLS):
            rows.append([(album, *e) for e in items[i:i + COLS]])
    w, h = COLS * CELL_W + 20, len(rows) * CELL_H + 20
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
             f'<rect width="{w}" height="{h}" fill="#E9E4EF"/>']
    for r, row in enumerate(rows):
        for c, (album, name, glyphs, picture, _) in enumerate(row):
            parts.append(f'<g transform="translate({10 + c * CELL_W} {10 + r * CELL_H})">{cell(album, name, glyphs, picture)}</g>')
    parts.append("</svg>")
    out = os.path.join(root, "docs", "art", "tracing-sheet.png")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write("".join(parts))
        src = f.name
    subprocess.run(["rsvg-convert", "-w", str(w // 2 * 2 // 2), src, "-o", out], check=True)
    os.unlink(src)
    print("wrote", out)


if __name__ == "__main__":
    main()
