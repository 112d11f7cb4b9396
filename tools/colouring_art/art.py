"""Building blocks for the colouring book's line drawings and album covers.

Every shape is written twice over by the same subject function: once as a line
drawing (pure white fill, one outline colour, rasterised without antialiasing so a
flood fill sees clean regions) and once as a coloured picture for an album cover.
A subject function only names the colour each region has on the cover; the
module-level Mode decides what is actually written.

Coordinates are in the 1024 x 1024 drawing space. SW is the outline width: 14 px
stays a solid border after a crisp rasterisation and still reads well when the
drawing is shown small in the album table.
"""

import math

SW = 14                       # outline width in drawing pixels
LINE_INK = "#2B1B33"          # outline colour of the line drawings: not a brush colour
COVER_INK = "#3B2A4A"         # outline colour of the shell's coloured pictures

# The shell's palette with its darker and lighter shades (see docs/art-style.md).
PALETTE = {
    "white": "#FFFFFF",
    "sky": "#5BC0F0", "sky_dk": "#3A9BD6", "sky_lt": "#A8E0FA",
    "grass": "#7BCB4E", "grass_dk": "#5AA838", "grass_lt": "#B5E59A",
    "sun": "#FFD23F", "sun_dk": "#F0AE1E", "sun_lt": "#FFE98F",
    "coral": "#FF6B6B", "coral_dk": "#E04B55", "coral_lt": "#FFA3A3",
    "orange": "#FFA94D", "orange_dk": "#F0862A", "orange_lt": "#FFCD94",
    "lav": "#B59CF0", "lav_dk": "#8F75D6", "lav_lt": "#D8CBFA",
    "pink": "#FF9BC8", "pink_dk": "#F070A8", "pink_lt": "#FFC8E0",
    "cream": "#FFF5E1", "cream_dk": "#F5E2BC",
    "sand": "#EAD7B0", "sand_dk": "#DCC496",
    "brown": "#C98B5A", "brown_dk": "#8E5631",
    "grey": "#C9CED8", "grey_dk": "#9AA0AE",
}


class Mode:
    """What the shapes are written for: 'line' (colouring page) or 'cover'."""
    kind = "line"
    _ids = 0

    @classmethod
    def new_id(cls, prefix):
        cls._ids += 1
        return f"{prefix}{cls._ids}"


def fill(name):
    """The fill written for a region whose cover colour is `name`."""
    if Mode.kind == "line":
        return "#FFFFFF"
    return PALETTE.get(name, name)


def ink():
    return LINE_INK if Mode.kind == "line" else COVER_INK


def f(v):
    """Numbers as short text: whole numbers without a decimal point."""
    v = round(v, 2)
    return str(int(v)) if v == int(v) else str(v)


# --- geometry: each returns the attribute part of an SVG element ----------------

class Geo:
    def __init__(self, tag, attrs):
        self.tag = tag
        self.attrs = attrs

    def el(self, extra):
        return f"<{self.tag} {self.attrs} {extra}/>"


def C(cx, cy, r):
    return Geo("circle", f'cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"')


def E(cx, cy, rx, ry, rot=0):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return Geo("ellipse", f'cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t}')


def R(x, y, w, h, rx=0, rot=0):
    t = f' transform="rotate({f(rot)} {f(x + w / 2)} {f(y + h / 2)})"' if rot else ""
    return Geo("rect", f'x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}"{t}')


def P(d):
    return Geo("path", f'd="{d}"')


def POLY(points):
    return Geo("polygon", 'points="' + " ".join(f"{f(x)},{f(y)}" for x, y in points) + '"')


def star_points(cx, cy, r_out, r_in=None, n=5, rot=-90):
    r_in = r_out * 0.5 if r_in is None else r_in
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def STAR(cx, cy, r_out, r_in=None, n=5, rot=-90):
    return POLY(star_points(cx, cy, r_out, r_in, n, rot))


# --- drawing ------------------------------------------------------------------

STROKE = 'stroke-linejoin="round" stroke-linecap="round"'


def shape(geo, colour="white", sw=SW):
    """A closed region: filled, outlined."""
    return geo.el(f'fill="{fill(colour)}" stroke="{ink()}" stroke-width="{sw}" {STROKE}')


def solid(geo, sw=0):
    """A detail drawn in the outline colour only (eyes, noses): never fillable."""
    s = f' stroke="{ink()}" stroke-width="{sw}" {STROKE}' if sw else ""
    return geo.el(f'fill="{ink()}"{s}')


def outline(geo, sw=SW):
    """Only the outline of a shape, no fill (used to redraw an edge on top)."""
    return geo.el(f'fill="none" stroke="{ink()}" stroke-width="{sw}" {STROKE}')


def line(d, sw=SW):
    """An open line in the outline colour."""
    return P(d).el(f'fill="none" stroke="{ink()}" stroke-width="{sw}" {STROKE}')


def tube(d, width, colour="white", sw=SW):
    """A band of fillable colour `width` wide along an open path, outlined on
    both sides and round at the ends (tails, stems, legs, handles)."""
    return (P(d).el(f'fill="none" stroke="{ink()}" stroke-width="{width + 2 * sw}" {STROKE}')
            + P(d).el(f'fill="none" stroke="{fill(colour)}" stroke-width="{width}" {STROKE}'))


def union(geos, colour="white", sw=SW):
    """One region shaped like the union of several shapes (clouds, manes,
    frosting): only the outer edge of the union is outlined."""
    out = [g.el(f'fill="{ink()}" stroke="{ink()}" stroke-width="{2 * sw}" {STROKE}') for g in geos]
    out += [g.el(f'fill="{fill(colour)}"') for g in geos]
    return "".join(out)


def clipped(geo, inner, colour="white", sw=SW):
    """A region split by the lines and shapes of `inner`, which are cut off at
    the region's edge; the edge is drawn again on top so every part is closed."""
    cid = Mode.new_id("clip")
    return (shape(geo, colour, sw)
            + f'<clipPath id="{cid}">{geo.el("")}</clipPath>'
            + f'<g clip-path="url(#{cid})">{"".join(inner)}</g>'
            + outline(geo, sw))


def group(items, transform=None):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>" + "".join(items) + "</g>"


def smile(cx, cy, w, depth, sw=10):
    return line(f"M{f(cx - w / 2)} {f(cy)} Q{f(cx)} {f(cy + depth)} {f(cx + w / 2)} {f(cy)}", sw)


def eye(cx, cy, r=16):
    return solid(C(cx, cy, r))


def page(items, comment):
    """A complete line drawing: a white background framed by a border, so the
    background is one closed region, then the subject. The border is drawn again
    last because scenery (ground, water) may run under it."""
    body = "".join(items)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" '
            'viewBox="0 0 1024 1024" shape-rendering="crispEdges">\n'
            f'<!-- {comment} -->\n'
            f'<rect x="0" y="0" width="1024" height="1024" fill="#FFFFFF" stroke="{LINE_INK}" stroke-width="24"/>\n'
            + body.replace("/><", "/>\n<") + "\n"
            f'<rect x="0" y="0" width="1024" height="1024" fill="none" stroke="{LINE_INK}" stroke-width="24"/>\n'
            "</svg>\n")
