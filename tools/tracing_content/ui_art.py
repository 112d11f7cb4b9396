"""The tracing book's interface pictures (docs/art-style.md: flat friendly colours, round
shapes, #3B2A4A outlines, white gloss). Each is authored at the size it is shown (reference
pixels)."""
import math

import geometry as geo
import strokes as table

OUT = "#3B2A4A"
UI = "picture/tracing/ui/"
PENCILS = [("01", "#FF6B6B", "#E04B55"), ("02", "#FFA94D", "#F0862A"), ("03", "#FFD23F", "#F0AE1E"),
           ("04", "#7BCB4E", "#5AA838"), ("05", "#5BC0F0", "#3A9BD6"), ("06", "#B59CF0", "#8F75D6"),
           ("07", "#FF9BC8", "#F070A8")]


def glyph_text(text, x, baseline, size, colour, outline=True, anchor="middle"):
    """`text` written with the book's own strokes (no font: SVG text would need one at run
    time), `size` px to the glyph unit (x-height), its baseline at `baseline`."""
    glyphs = []
    for ch in text:
        if ch == " ":
            glyphs.append((None, 0.6))
            continue
        strokes = table.LOWER.get(ch) or table.UPPER.get(ch) or table.DIGITS.get(ch)
        x0, x1, _, _ = geo.bounds(strokes)
        glyphs.append((strokes, x1 - x0))
    width = sum(w for _, w in glyphs) + 0.45 * (len(glyphs) - 1)
    cx = x - width * size / 2 if anchor == "middle" else x
    body = []
    for strokes, w in glyphs:
        if strokes:
            x0 = geo.bounds(strokes)[0]
            for st in strokes:
                pts = [(cx + (px - x0) * size, baseline - py * size) for px, py in geo.stroke_points(st)]
                if len(pts) == 1:
                    pts = [pts[0], (pts[0][0] + 0.01, pts[0][1])]
                d = "M" + " L".join(f"{px:.1f} {py:.1f}" for px, py in pts)
                if outline:
                    body.append(f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{size * 0.5:.1f}" '
                                f'stroke-linecap="round" stroke-linejoin="round"/>')
                body.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{size * 0.3:.1f}" '
                            f'stroke-linecap="round" stroke-linejoin="round"/>')
        cx += (w + 0.45) * size
    return "".join(body)


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<!-- {comment} -->\n{body}\n</svg>\n')


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def round_button(size, base, shade, glyph, comment):
    c = size / 2
    body = (f'<circle cx="{c}" cy="{c + 6}" r="{c - 8}" fill="{OUT}" fill-opacity="0.22"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="{shade}"/>'
            f'<circle cx="{c}" cy="{c - 5}" r="{c - 14}" fill="{base}"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="none" stroke="{OUT}" stroke-width="8"/>'
            f'<path d="M{c * 0.55:.0f} {c * 0.5:.0f} A{c * 0.6:.0f} {c * 0.6:.0f} 0 0 1 {c * 0.95:.0f} {c * 0.3:.0f}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.6"/>' + glyph)
    return svg(size, size, body, comment)


def icon_home(c):
    return (f'<path d="M{c - 34} {c + 2} L{c} {c - 30} L{c + 34} {c + 2} M{c - 24} {c - 6} V{c + 30} H{c + 24} V{c - 6}" '
            f'fill="#FFFFFF" stroke="{OUT}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>'
            f'<rect x="{c - 8}" y="{c + 8}" width="16" height="22" rx="4" fill="#C98B5A" stroke="{OUT}" stroke-width="5"/>')


def icon_reset(c):
    return (f'<path d="M{c + 26} {c - 4} A28 28 0 1 1 {c + 10} {c - 26}" fill="none" stroke="#FFFFFF" stroke-width="11" '
            f'stroke-linecap="round"/><path d="M{c + 2} {c - 40} L{c + 20} {c - 26} L{c + 2} {c - 12} Z" fill="#FFFFFF" '
            f'stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>')


def icon_speech(c):
    return (f'<path d="M{c - 30} {c - 12} H{c - 14} L{c + 6} {c - 30} V{c + 30} L{c - 14} {c + 12} H{c - 30} Z" '
            f'fill="#FFFFFF" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M{c + 16} {c - 14} A20 20 0 0 1 {c + 16} {c + 14} M{c + 26} {c - 26} A34 34 0 0 1 {c + 26} {c + 26}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>')


def icon_check(c):
    return (f'<path d="M{c - 30} {c + 2} L{c - 8} {c + 24} L{c + 32} {c - 22}" fill="none" stroke="#FFFFFF" '
            f'stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_cross(c):
    return (f'<path d="M{c - 24} {c - 24} L{c + 24} {c + 24} M{c + 24} {c - 24} L{c - 24} {c + 24}" fill="none" '
            f'stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>')


def icon_table(c):
    cells = "".join(f'<rect x="{c - 32 + 24 * (i % 3)}" y="{c - 30 + 24 * (i // 3)}" width="18" height="18" rx="5" '
                    f'fill="#FFFFFF" stroke="{OUT}" stroke-width="4"/>' for i in range(9))
    return cells


def number_badge(n):
    body = (f'<circle cx="40" cy="43" r="34" fill="{OUT}" fill-opacity="0.25"/>'
            f'<circle cx="40" cy="40" r="34" fill="#FF6B6B"/><circle cx="40" cy="37" r="28" fill="#FFA3A3" fill-opacity="0.35"/>'
            f'<circle cx="40" cy="40" r="34" fill="none" stroke="{OUT}" stroke-width="5"/>'
            + glyph_text(str(n), 40, 58, 18, "#FFFFFF", outline=False))
    return svg(80, 80, body, f"stroke-order number {n}: a coral badge")


def start_marker():
    body = (f'<circle cx="40" cy="40" r="30" fill="#7BCB4E" fill-opacity="0.35"/>'
            f'<circle cx="40" cy="40" r="22" fill="#7BCB4E" stroke="{OUT}" stroke-width="5"/>'
            f'<circle cx="34" cy="34" r="6" fill="#FFFFFF" fill-opacity="0.8"/>')
    return svg(80, 80, body, "where a stroke starts: a green dot in a soft halo")


def hand():
    # A pointing hand, the index fingertip at (34, 10) of 120 x 150 (the sprite's pivot).
    body = (f'<g stroke="{OUT}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">'
            f'<path d="M22 22 C22 8 46 8 46 22 L48 70 L56 64 C60 52 80 54 80 66 L84 64 C88 54 106 58 104 72 '
            f'C104 96 100 120 84 136 L42 138 C30 124 18 104 14 92 C10 80 26 70 32 80 L34 84 Z" fill="#FFE0C2"/>'
            f'<path d="M58 70 L60 92 M82 70 L82 94" fill="none"/>'
            f'<rect x="40" y="130" width="50" height="18" rx="6" fill="#5BC0F0"/></g>'
            f'<path d="M28 20 C28 14 36 14 38 20" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>')
    return svg(120, 150, body, "the demonstration hand: index finger up, fingertip at the top left")


def star(on, size=120):
    c = size / 2
    fill, shade = ("#FFD23F", "#F0AE1E") if on else ("#EAD7B0", "#DCC496")
    body = (f'<path d="{star_path(c, c + 5, c - 8, (c - 8) * 0.48)}" fill="{OUT}" fill-opacity="0.2"/>'
            f'<path d="{star_path(c, c, c - 8, (c - 8) * 0.48)}" fill="{shade}" stroke="{OUT}" stroke-width="6" '
            f'stroke-linejoin="round"/>'
            f'<path d="{star_path(c, c - 3, c - 20, (c - 20) * 0.48)}" fill="{fill}"/>')
    if on:
        body += f'<circle cx="{c - 12}" cy="{c - 14}" r="6" fill="#FFFFFF" fill-opacity="0.8"/>'
    return svg(size, size, body, "a star, " + ("earned" if on else "not earned"))


def lock():
    body = (f'<path d="M34 58 V40 A26 26 0 0 1 86 40 V58" fill="none" stroke="{OUT}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M34 58 V40 A26 26 0 0 1 86 40 V58" fill="none" stroke="#C9CED8" stroke-width="10" stroke-linecap="round"/>'
            f'<rect x="18" y="54" width="84" height="66" rx="16" fill="#FFD23F" stroke="{OUT}" stroke-width="7"/>'
            f'<rect x="26" y="60" width="68" height="14" rx="7" fill="#FFE98F"/>'
            f'<circle cx="60" cy="86" r="9" fill="{OUT}"/><rect x="56" y="88" width="8" height="18" rx="4" fill="{OUT}"/>')
    return svg(120, 130, body, "a padlock: the entry is still locked")


def card():
    body = (f'<rect x="10" y="16" width="200" height="200" rx="36" fill="{OUT}" fill-opacity="0.2"/>'
            f'<rect x="10" y="8" width="200" height="200" rx="36" fill="#F5E2BC"/>'
            f'<rect x="10" y="8" width="200" height="192" rx="36" fill="#FFFBF2"/>'
            f'<rect x="10" y="8" width="200" height="200" rx="36" fill="none" stroke="{OUT}" stroke-width="7"/>'
            f'<path d="M34 26 H120" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>')
    return svg(220, 220, body, "an album entry's card")


def cover():
    body = (f'<rect x="10" y="8" width="200" height="200" rx="36" fill="#B59CF0" fill-opacity="0.55"/>'
            f'<rect x="10" y="8" width="200" height="200" rx="36" fill="none" stroke="{OUT}" stroke-width="7"/>')
    return svg(220, 220, body, "the veil over a locked entry")


def pencil(num, base, shade):
    body = (f'<g stroke="{OUT}" stroke-width="6" stroke-linejoin="round">'
            f'<path d="M30 92 L30 250 Q30 262 42 262 L78 262 Q90 262 90 250 L90 92 Z" fill="{base}"/>'
            f'<path d="M50 92 L50 262 M70 92 L70 262" stroke="{shade}" stroke-width="6"/>'
            f'<path d="M30 92 L60 22 L90 92 Z" fill="#F2C9A0"/>'
            f'<path d="M47 52 L60 22 L73 52 Q60 60 47 52 Z" fill="{base}"/>'
            f'<path d="M30 92 L60 22 L90 92 Z" fill="none"/>'
            f'<path d="M30 92 L30 250 Q30 262 42 262 L78 262 Q90 262 90 250 L90 92 Z" fill="none"/></g>'
            f'<path d="M38 110 V230" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-opacity="0.55"/>')
    return svg(120, 280, body, f"pencil {num}")


def panel(w, h, base, shade, comment):
    body = (f'<rect x="16" y="28" width="{w - 32}" height="{h - 40}" rx="60" fill="{OUT}" fill-opacity="0.25"/>'
            f'<rect x="16" y="14" width="{w - 32}" height="{h - 40}" rx="60" fill="{shade}"/>'
            f'<rect x="16" y="14" width="{w - 32}" height="{h - 52}" rx="60" fill="{base}"/>'
            f'<rect x="48" y="46" width="{w - 96}" height="{h - 116}" rx="40" fill="#FFF5E1"/>'
            f'<rect x="48" y="46" width="{w - 96}" height="{h - 116}" rx="40" fill="none" stroke="{OUT}" stroke-width="6"/>'
            f'<rect x="16" y="14" width="{w - 32}" height="{h - 40}" rx="60" fill="none" stroke="{OUT}" stroke-width="10"/>'
            f'<path d="M90 30 H{w * 0.45:.0f}" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-opacity="0.6"/>')
    return svg(w, h, body, comment)


def pill(w, h, comment, base="#FFF5E1", shade="#F5E2BC"):
    r = h / 2 - 6
    body = (f'<rect x="6" y="10" width="{w - 12}" height="{h - 14}" rx="{r}" fill="{OUT}" fill-opacity="0.2"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="{r}" fill="{shade}"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 20}" rx="{r}" fill="{base}"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 14}" rx="{r}" fill="none" stroke="{OUT}" stroke-width="6"/>')
    return svg(w, h, body, comment)


def bar_fill():
    return svg(400, 40, '<rect x="0" y="0" width="400" height="40" rx="20" fill="#FFFFFF"/>',
               "the time bar's fill (tinted green, yellow or red by the game)")


def bar_frame():
    body = (f'<rect x="4" y="4" width="432" height="52" rx="26" fill="#FFF5E1" stroke="{OUT}" stroke-width="6"/>')
    return svg(440, 60, body, "the time bar's frame")


def sparkle():
    return svg(64, 64, f'<path d="{star_path(32, 32, 30, 9, 4, -90)}" fill="#FFFFFF"/>', "a sparkle particle")


def background(sky_top, sky_mid, ground, comment, lines=True):
    body = (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_top}"/>'
            f'<stop offset="1" stop-color="{sky_mid}"/></linearGradient></defs>'
            f'<rect width="1920" height="1080" fill="url(#sky)"/>')
    # Soft paper dots and a meadow line at the bottom.
    for i in range(18):
        x = (i * 397) % 1920
        y = 90 + (i * 173) % 760
        body += f'<circle cx="{x}" cy="{y}" r="{10 + (i % 4) * 6}" fill="#FFFFFF" fill-opacity="0.35"/>'
    body += (f'<path d="M0 960 Q480 900 960 950 T1920 930 V1080 H0 Z" fill="{ground}"/>'
             f'<path d="M0 960 Q480 900 960 950 T1920 930" fill="none" stroke="#5AA838" stroke-width="6"/>')
    return svg(1920, 1080, body, comment)


def paper():
    # The writing sheet behind a shape: cream paper with the four school lines.
    w, h = 1100, 760
    body = (f'<rect x="12" y="22" width="{w - 24}" height="{h - 30}" rx="50" fill="{OUT}" fill-opacity="0.2"/>'
            f'<rect x="12" y="12" width="{w - 24}" height="{h - 30}" rx="50" fill="#FFFBF2" stroke="{OUT}" stroke-width="8"/>')
    # The cap line, the x-height (dashed) and the baseline of the game's letters (1.75 world
    # units a glyph unit, the sheet drawn at 0.86: 125.6 px a world unit, centre at y 377).
    for y, colour, dash in ((85, "#5BC0F0", ""), (305, "#FFA3A3", 'stroke-dasharray="22 18"'), (525, "#5BC0F0", "")):
        body += f'<path d="M60 {y} H{w - 60}" stroke="{colour}" stroke-width="5" stroke-linecap="round" {dash}/>'
    return svg(w, h, body, "the writing sheet with its guide lines")


def logo():
    letters = [("a", "#FF6B6B"), ("b", "#FFA94D"), ("c", "#7BCB4E"), ("1", "#5BC0F0"), ("2", "#B59CF0")]
    body = (f'<ellipse cx="500" cy="470" rx="420" ry="60" fill="{OUT}" fill-opacity="0.15"/>'
            f'<rect x="150" y="120" width="700" height="330" rx="70" fill="#FFF5E1" stroke="{OUT}" stroke-width="10"/>'
            f'<path d="M500 130 V440" stroke="#F5E2BC" stroke-width="14"/>'
            f'<path d="M190 340 H810" stroke="#5BC0F0" stroke-width="5"/>'
            f'<path d="M190 255 H810" stroke="#FFA3A3" stroke-width="5" stroke-dasharray="18 14"/>')
    for i, (ch, col) in enumerate(letters):
        body += glyph_text(ch, 230 + i * 135, 340, 85 if ch.isdigit() else 85, col)
    body += (f'<g transform="translate(830 30) rotate(35)"><rect x="0" y="0" width="60" height="260" rx="14" '
             f'fill="#FFD23F" stroke="{OUT}" stroke-width="8"/><path d="M0 260 L30 330 L60 260 Z" fill="#F2C9A0" '
             f'stroke="{OUT}" stroke-width="8" stroke-linejoin="round"/></g>')
    body += glyph_text("Trace", 500, 640, 62, "#B59CF0")
    return svg(1000, 680, body, "the tracing book's logo")


def album_cover(text, base, shade, comment):
    body = (f'<rect x="14" y="30" width="372" height="462" rx="56" fill="{OUT}" fill-opacity="0.22"/>'
            f'<rect x="14" y="14" width="372" height="462" rx="56" fill="{shade}"/>'
            f'<rect x="14" y="14" width="372" height="448" rx="56" fill="{base}"/>'
            f'<rect x="46" y="50" width="308" height="300" rx="40" fill="#FFFBF2" stroke="{OUT}" stroke-width="6"/>'
            f'<path d="M70 240 H330" stroke="#FFA3A3" stroke-width="5" stroke-dasharray="16 12"/>'
            + glyph_text(text, 200, 300, 58 if text.islower() else 46, shade) +
            f'<rect x="14" y="14" width="372" height="462" rx="56" fill="none" stroke="{OUT}" stroke-width="10"/>'
            f'<path d="M60 30 H200" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-opacity="0.6"/>')
    return svg(400, 500, body, comment)


def write_all(write_text):
    for n in range(1, 6):
        write_text(UI + f"number_{n}.svg", number_badge(n))
    write_text(UI + "start_marker.svg", start_marker())
    write_text(UI + "hand.svg", hand())
    write_text(UI + "hand.sprite.json", '{"pivot": [0.283, 0.933]}\n')
    write_text(UI + "star_on.svg", star(True))
    write_text(UI + "star_off.svg", star(False))
    write_text(UI + "lock.svg", lock())
    write_text(UI + "card.svg", card())
    write_text(UI + "cover.svg", cover())
    for num, base, shade in PENCILS:
        write_text(UI + f"pencil_{num}.svg", pencil(num, base, shade))
    write_text(UI + "dialog_panel.svg", panel(900, 560, "#5BC0F0", "#3A9BD6", "the question dialog"))
    write_text(UI + "win_panel.svg", panel(900, 640, "#FFD23F", "#F0AE1E", "the win dialog"))
    write_text(UI + "label_pill.svg", pill(260, 100, "the label behind a text"))
    write_text(UI + "write_pill.svg", pill(760, 100, "the instruction line's label"))
    write_text(UI + "bar_fill.svg", bar_fill())
    write_text(UI + "bar_frame.svg", bar_frame())
    write_text(UI + "sparkle.svg", sparkle())
    write_text(UI + "burst_star.svg", star(True, size=56).replace("a star, earned", "a little star of the stars effect"))
    write_text(UI + "paper.svg", paper())
    write_text(UI + "logo.svg", logo())
    write_text(UI + "background_book.svg", background("#C9B6F7", "#FFF1DA", "#7BCB4E", "the tracing book's sky"))
    write_text(UI + "background_logo.svg", background("#7CCFF4", "#E6F7FD", "#7BCB4E", "the opening screen's sky"))
    buttons = {"button_home": ("#FFA94D", "#F0862A", icon_home), "button_reset": ("#FF6B6B", "#E04B55", icon_reset),
               "button_speech": ("#B59CF0", "#8F75D6", icon_speech), "button_yes": ("#7BCB4E", "#5AA838", icon_check),
               "button_no": ("#FF6B6B", "#E04B55", icon_cross), "button_table": ("#5BC0F0", "#3A9BD6", icon_table)}
    for name, (base, shade, icon) in buttons.items():
        write_text(UI + name + ".svg", round_button(140, base, shade, icon(70), name.replace("_", " ")))
    covers = {"cover_lower": ("abc", "#FF9BC8", "#F070A8"), "cover_upper": ("ABC", "#5BC0F0", "#3A9BD6"),
              "cover_numbers": ("123", "#FFD23F", "#F0AE1E"), "cover_words": ("cat", "#7BCB4E", "#5AA838")}
    for name, (text, base, shade) in covers.items():
        write_text(UI + name + ".svg", album_cover(text, base, shade, f"album cover: {text}"))
