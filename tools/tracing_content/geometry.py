"""Turns the stroke table into the pieces of a traced shape: for every stroke its path (centre,
size, rotation, fill settings, completion threshold), its start, the points along it (for the
demonstration hand and for scripted tracing) and the SVG of its guide and its fill.

World units: the game's camera sees 10 units from top to bottom. A shape is drawn at S world
units per glyph unit (glyph units: the x-height is 1)."""
import math

STROKE = 0.34        # stroke width, glyph units
GUIDE = "#DCD3EC"    # the grey-lavender guide the child traces over
GUIDE_EDGE = "#B7A9D0"
PX = 108             # reference pixels per world unit (1080 / 10)


def clock_point(cx, cy, r, angle):
    a = math.radians(angle)
    return (cx + r * math.sin(a), cy + r * math.cos(a))


def stroke_points(s, n=None):
    """Points along a stroke in glyph units, from its start to its end."""
    if s[0] == "line":
        (x0, y0), (x1, y1) = s[1], s[2]
        n = n or max(4, int(math.hypot(x1 - x0, y1 - y0) / 0.12))
        return [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n + 1)]
    if s[0] == "arc":
        (cx, cy), r, start, sweep = s[1], s[2], s[3], s[4]
        n = n or max(8, int(abs(sweep) / 10))
        return [clock_point(cx, cy, r, start + sweep * i / n) for i in range(n + 1)]
    return [s[1]]


def bounds(strokes):
    pts = [p for s in strokes for p in stroke_points(s)]
    for s in strokes:
        if s[0] == "arc":  # the arc's extreme points
            (cx, cy), r, start, sweep = s[1], s[2], s[3], s[4]
            for k in range(0, 361, 15):
                rel = (k - start) % 360 if sweep > 0 else (start - k) % 360
                if rel <= abs(sweep):
                    pts.append(clock_point(cx, cy, r, k))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), max(xs), min(ys), max(ys)


def radial_settings(start, sweep):
    """Fill origin, clockwise flag, angle offset and the fill image's rotation of an arc.

    The fill measures its angle from one of four origins (0 bottom, 1 right, 2 top, 3 left) in
    its turning sense; the origin chosen is the last one at or before the stroke's start, and the
    fill image is turned by the rest (so its filled part begins at the stroke's start)."""
    clockwise = sweep > 0
    # Each origin's angle in the fill's own sense (clockwise: clock angles; else counter).
    if clockwise:
        origins = {2: 0, 1: 90, 0: 180, 3: 270}
        a = start % 360
    else:
        origins = {2: 0, 3: 90, 0: 180, 1: 270}
        a = (360 - start) % 360
    origin, base = max(((o, b) for o, b in origins.items() if b <= a + 1e-9), key=lambda ob: ob[1])
    offset = a - base
    rotation = -offset if clockwise else offset  # degrees, counter-clockwise
    return origin, clockwise, offset, rotation


def arc_svg(size_px, r_px, w_px, start, sweep, colour, edge=None, dashed=False):
    c = size_px / 2

    def pt(angle):
        a = math.radians(angle)
        return (c + r_px * math.sin(a), c - r_px * math.cos(a))

    x0, y0 = pt(start)
    x1, y1 = pt(start + sweep)
    large = 1 if abs(sweep) > 180 else 0
    flag = 1 if sweep > 0 else 0
    d = f"M{x0:.2f} {y0:.2f} A{r_px:.2f} {r_px:.2f} 0 {large} {flag} {x1:.2f} {y1:.2f}"
    return stroke_svg(size_px, size_px, d, w_px, colour, edge, dashed)


def line_svg(w_px, h_px, colour, edge=None, dashed=False):
    x = w_px / 2
    d = f"M{x:.2f} {w_px / 2:.2f} L{x:.2f} {h_px - w_px / 2:.2f}"
    return stroke_svg(w_px, h_px, d, w_px * 0.999, colour, edge, dashed, margin=0)


def dot_svg(size_px, colour, edge=None):
    c = size_px / 2
    body = f'<circle cx="{c:.2f}" cy="{c:.2f}" r="{c * 0.86:.2f}" fill="{colour}"/>'
    if edge:
        body += f'<circle cx="{c:.2f}" cy="{c:.2f}" r="{c * 0.86:.2f}" fill="none" stroke="{edge}" stroke-width="{c * 0.12:.2f}"/>'
    return svg(size_px, size_px, body)


def stroke_svg(w, h, d, width, colour, edge, dashed, margin=None):
    parts = []
    inner = width
    if edge:
        parts.append(f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="{width:.2f}" stroke-linecap="round"/>')
        inner = width * 0.84
    parts.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{inner:.2f}" stroke-linecap="round"/>')
    if dashed:
        parts.append(f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="{width * 0.1:.2f}" '
                     f'stroke-linecap="round" stroke-dasharray="{width * 0.28:.2f} {width * 0.42:.2f}"/>')
    return svg(w, h, "".join(parts))


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" '
            f'viewBox="0 0 {w:.2f} {h:.2f}">{body}</svg>\n')


def strokes_of(strokes, scale):
    """The traced pieces of a glyph, in world units around the glyph's own origin."""
    out = []
    w = STROKE * scale
    for k, s in enumerate(strokes):
        pts = [(x * scale, y * scale) for x, y in stroke_points(s)]
        item = {"kind": s[0], "index": k, "points": pts, "start": pts[0], "end": pts[-1], "width": w}
        if s[0] == "line":
            (x0, y0), (x1, y1) = pts[0], pts[-1]
            length = math.hypot(x1 - x0, y1 - y0)
            item["centre"] = ((x0 + x1) / 2, (y0 + y1) / 2)
            item["size"] = (w, length + w)
            item["rotation"] = math.degrees(math.atan2(x1 - x0, -(y1 - y0)))
            # Counts as traced once the finger has gone 85 % of the way.
            item["complete"] = round((w / 2 + 0.85 * length) / (length + w), 4)
            item["length"] = length
        elif s[0] == "arc":
            (cx, cy), r, start, sweep = s[1], s[2], s[3], s[4]
            origin, clockwise, offset, rotation = radial_settings(start, sweep)
            side = 2 * r * scale + w * 1.1
            item.update(centre=(cx * scale, cy * scale), size=(side, side), radius=r * scale, start_angle=start,
                        sweep=sweep, origin=origin, clockwise=clockwise, offset=offset, fill_rotation=rotation)
            # The fill's angle wraps to 0 at 360 - offset; a threshold just short of the wrap
            # (354 - offset) left a window of a few degrees that a quick finger, or a script
            # moving a few pixels a frame, jumps over (the stroke then empties near its end, as
            # the 6's loop did). Keep at least 24 degrees between the threshold and the wrap.
            need = min(0.9 * abs(sweep), 336 - offset)
            item["complete"] = round(need / 360, 4)
        else:
            item["centre"] = pts[0]
            item["size"] = (w * 1.25, w * 1.25)
        out.append(item)
    return out


def guide_and_fill_svgs(item):
    """(guide SVG, fill SVG) of one traced piece, at its size in reference pixels."""
    w_px = item["width"] * PX
    if item["kind"] == "line":
        wpx, hpx = item["size"][0] * PX, item["size"][1] * PX
        return (line_svg(wpx, hpx, GUIDE, GUIDE_EDGE, dashed=True), line_svg(wpx, hpx, "#FFFFFF"))
    if item["kind"] == "arc":
        size = item["size"][0] * PX
        r = item["radius"] * PX
        guide = arc_svg(size, r, w_px, item["start_angle"], item["sweep"], GUIDE, GUIDE_EDGE, dashed=True)
        # The fill image is turned by fill_rotation: draw its arc turned back by as much.
        local_start = item["start_angle"] + item["fill_rotation"]
        fill = arc_svg(size, r, w_px * 0.86, local_start, item["sweep"], "#FFFFFF")
        return guide, fill
    size = item["size"][0] * PX
    return dot_svg(size, GUIDE, GUIDE_EDGE), dot_svg(size, "#FFFFFF")
