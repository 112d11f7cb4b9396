#!/usr/bin/env python3
"""Writes every picture of the car wash into content/picture/carwash/ (generated: do not edit the
outputs) and, with --sheet, the contact sheet docs/art/carwash-vehicles.png of all 22 vehicles,
clean and fully dirty.

  python3 tools/carwash_art/build.py [--sheet]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import parts  # noqa: E402
import scenery as s  # noqa: E402
from svg import n, svg  # noqa: E402
from vehicles import GROUND, VEHICLES  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "picture", "carwash")


def write(rel, text):
    p = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def wheel_radii():
    return sorted({r for v in VEHICLES for _, r in v.wheels})


def build():
    radii = wheel_radii()
    wheel_svgs = {r: parts.wheel(r) for r in radii}
    for r in radii:
        write(f"parts/wheel_r{r}.svg", wheel_svgs[r])
        write(f"parts/flat_tire_r{r}.svg", parts.flat_tire(r))
        write(f"parts/wheel_dirt_r{r}.svg", parts.wheel_dirt(r))
    write("parts/valve.svg", parts.valve())
    write("parts/foam.svg", parts.foam())
    write("parts/leaf_pile.svg", parts.leaf_pile())
    for k in range(4):
        write(f"parts/leaf{k}.svg", parts.leaf(k))
    write("parts/branch.svg", parts.branch())
    write("parts/sparkle.svg", parts.sparkle())
    write("parts/fuel_tank.svg", parts.fuel_tank())
    for v in VEHICLES:
        lay = v.layout()
        write(f"vehicles/{v.slug}/body.svg", svg(600, 320, v.body_svg(), f"{v.name}: the body without its wheels (600 x 320, ground y {GROUND})."))
        for kind, key in (("dirt", "dirt"), ("stain", "stains"), ("wax", "wax")):
            for k, (x, y, r) in enumerate(lay[key]):
                text, _ = parts.cropped(v, kind, x, y, r, v.index * 10 + k)
                write(f"vehicles/{v.slug}/{kind}{k + 1}.svg", text)
        write(f"vehicles/{v.slug}/water.svg", parts.water_sheet(v))
        write(f"vehicles/{v.slug}/thumb.svg", parts.thumb(v, wheel_svgs))
    pictures = {
        "bay/salon_bg.svg": s.salon_bg(), "bay/salon_pillar.svg": s.salon_pillar(), "bay/salon_beam.svg": s.salon_beam(), "bay/garage_bg.svg": s.garage_bg(),
        "bay/garage_bg_top.svg": s.garage_bg_top(), "bay/garage_bar_mask.svg": s.garage_bar_mask(),
        "bay/garage_door.svg": s.garage_door(), "bay/exit_door.svg": s.exit_door(), "bay/lift.svg": s.lift(),
        "bay/lift_bar.svg": s.lift_bar(), "drive/speed_meter.svg": s.speed_meter(), "drive/needle.svg": s.needle(),
        "drive/pedal.svg": s.pedal(), "drive/bush0.svg": s.bush(0), "drive/bush1.svg": s.bush(1),
        "ui/star_small_empty.svg": s.small_star(False), "ui/star_small_lit.svg": s.small_star(True), "ui/glow.svg": s.glow(),
        "ui/next.svg": s.next_button(), "ui/home.svg": s.home_button(), "ui/offer_paint.svg": s.offer("paint"),
        "ui/offer_puzzle.svg": s.offer("puzzle"),
        "tools/leaf_blower.svg": s.tool(s.g_leaf_blower, 340, 240, "Leaf blower; its mouth is at the right end."),
        "tools/shears.svg": s.tool(s.g_shears, 340, 200, "Shears; the blades point right."),
        "tools/nozzle.svg": s.tool(s.g_nozzle, 300, 90, "Hose nozzle; the jet leaves at the right end.", 0.9),
        "tools/water_gun.svg": s.tool(s.g_water_gun, 340, 240, "Pressure water gun; the jet leaves at the right end."),
        "tools/wheel_brush.svg": s.tool(s.g_wheel_brush, 260, 300, "Wheel brush, bristles down."),
        "tools/sponge.svg": s.tool(s.g_sponge, 320, 180, "Sponge."),
        "tools/cloth.svg": s.tool(s.g_cloth, 320, 220, "Wax cloth."),
        "tools/polisher.svg": s.tool(s.g_polisher, 320, 300, "Polisher."),
        "tools/tire_pump.svg": s.tire_pump_body(), "tools/tire_pump_handle.svg": s.tire_pump_handle(),
        "tools/gas_pump.svg": s.gas_pump_body(), "tools/gas_nozzle.svg": s.gas_nozzle(),
        "fx/air.svg": s.air_stream(), "fx/dust.svg": s.dust(),
        "tools/hose_segment.svg": s.hose_segment("grass"), "tools/gun_hose_segment.svg": s.hose_segment("sun"),
        "tools/rotating_brush.svg": s.rotating_brush_roll(), "tools/brush_frame.svg": s.brush_frame(),
        "tools/nozzle_up.svg": svg(90, 300, [f'<g transform="translate(45 150) rotate(-90) scale(0.9)">{s.g_nozzle()}</g>'],
                                   "Hose nozzle pointing up; the hose joins at the bottom (45, 290)."),
        "tools/water_gun_left.svg": svg(340, 240, [f'<g transform="translate(170 120) scale(-1 1)">{s.g_water_gun()}</g>'],
                                        "Pressure water gun pointing left; the hose joins the handle (240, 230)."),
        "fx/splash_up.svg": s.splash_up(), "fx/splash_left.svg": s.splash_left(),
        "fx/splash.svg": s.splash(), "fx/drop.svg": s.drop(), "fx/smoke.svg": s.smoke(), "fx/bubble.svg": s.bubble(),
        "fx/puff_star.svg": s.puff_star(),
    }
    for code, fn in s.GLYPHS.items():
        row = 1 if int(code) <= 7 else 2
        pictures[f"ui/tool_{code}.svg"] = s.tool_button(fn(), row)
    for k, (kind, mid, dark) in enumerate(s.ROADS):
        pictures[f"drive/road{k}.svg"] = s.road_panel(kind, mid, dark)
    for rel, text in pictures.items():
        write(rel, text)


def dirty_composite(v):
    """One vehicle with every layer on, for the contact sheet."""
    lay = v.layout()
    body = [parts.strip(open(os.path.join(OUT, f"vehicles/{v.slug}/body.svg")).read())]
    def nest(rel, x, y, w, h):
        text = open(os.path.join(OUT, rel)).read()
        vb = text.split('viewBox="')[1].split('"')[0]
        return f'<svg x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" viewBox="{vb}">{parts.strip(text)}</svg>'
    for x, cy, r in lay["wheels"]:
        sz = 2 * r + 16
        body.append(nest(f"parts/wheel_r{r}.svg", x - sz / 2, cy - sz / 2, sz, sz))
        body.append(nest(f"parts/wheel_dirt_r{r}.svg", x - sz / 2, cy - sz / 2, sz, sz))
    for kind, key in (("dirt", "dirt"), ("stain", "stains")):
        for k, (x, y, r) in enumerate(lay[key]):
            _, (x0, y0, w, h) = parts.cropped(v, kind, x, y, r, 0)
            body.append(nest(f"vehicles/{v.slug}/{kind}{k + 1}.svg", x0, y0, w, h))
    for x, y in lay["foam"][:6]:
        body.append(nest("parts/foam.svg", x - 30, y - 30, 60, 60))
    for x, y in lay["leaves"]:
        body.append(nest("parts/leaf_pile.svg", x - 50, y - 36, 100, 60))
    for x, y, rot in lay["branches"][:2]:
        body.append(f'<g transform="rotate({rot} {n(x)} {n(y)})">' + nest("parts/branch.svg", x - 70, y - 24, 140, 48) + "</g>")
    fx, fy = lay["fuel"]
    body.append(nest("parts/fuel_tank.svg", fx - 22, fy - 22, 44, 44))
    return svg(600, 340, body, f"{v.name} fully dirty (contact sheet only).")


def sheet():
    tmp = tempfile.mkdtemp(prefix="carwash-sheet-")
    tiles = []
    for v in VEHICLES:
        lay = v.layout()
        clean = [parts.strip(open(os.path.join(OUT, f"vehicles/{v.slug}/body.svg")).read())]
        for x, cy, r in lay["wheels"]:
            sz = 2 * r + 16
            clean.append(f'<svg x="{n(x - sz / 2)}" y="{n(cy - sz / 2)}" width="{sz}" height="{sz}" viewBox="0 0 {sz} {sz}">'
                         + parts.strip(open(os.path.join(OUT, f"parts/wheel_r{r}.svg")).read()) + "</svg>")
        for tag, text in (("a", svg(600, 340, clean, v.name)), ("b", dirty_composite(v))):
            src = os.path.join(tmp, f"{v.slug}{tag}.svg")
            png = src[:-4] + ".png"
            with open(src, "w") as f:
                f.write(text)
            subprocess.run(["rsvg-convert", "-w", "300", "-b", "#E6F7FD", "-o", png, src], check=True)
            tiles.append(png)
    out = os.path.join(ROOT, "docs", "art", "carwash-vehicles.png")
    labels = []
    for v in VEHICLES:
        labels += ["-label", f"{v.index} {v.name} clean", tiles[2 * v.index], "-label", f"{v.index} {v.name} dirty", tiles[2 * v.index + 1]]
    subprocess.run(["montage", *labels, "-tile", "8x", "-geometry", "+6+6", "-pointsize", "14", "-font", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", out], check=True)
    print(out)


def tools_sheet():
    """The hand tools and what they show at work, for docs/art/carwash-tools.png."""
    tmp = tempfile.mkdtemp(prefix="carwash-tools-")
    names = ["tools/leaf_blower", "fx/air", "parts/leaf_pile", "tools/shears", "parts/branch", "tools/nozzle",
             "tools/water_gun", "tools/wheel_brush", "fx/dust", "tools/sponge", "tools/rotating_brush", "tools/cloth",
             "tools/polisher", "parts/sparkle", "tools/tire_pump", "tools/tire_pump_handle", "parts/valve",
             "tools/gas_pump", "tools/gas_nozzle", "parts/fuel_tank"]
    labels = []
    for name in names:
        png = os.path.join(tmp, name.replace("/", "_") + ".png")
        subprocess.run(["rsvg-convert", "-h", "160", "-b", "#E6F7FD", "-o", png, os.path.join(OUT, name + ".svg")], check=True)
        labels += ["-label", name, png]
    out = os.path.join(ROOT, "docs", "art", "carwash-tools.png")
    subprocess.run(["montage", *labels, "-tile", "5x", "-geometry", "240x180+6+6", "-background", "#E6F7FD", "-pointsize", "14",
                    "-font", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", out], check=True)
    print(out)


if __name__ == "__main__":
    build()
    if "--sheet" in sys.argv:
        sheet()
        tools_sheet()
