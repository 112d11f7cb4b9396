"""A picture for every entry of the tracing book, 360 x 360, in the art style: flat friendly
colours, round shapes, #3B2A4A outlines 8 px, a white gloss. Letters and words share the
picture of their word (a: apple); numbers show that many apples."""
import math

O = "#3B2A4A"
S = f'stroke="{O}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'
DIR = "picture/tracing/pictures/"


def svg(body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360" viewBox="0 0 360 360">\n'
            f'<!-- {comment} -->\n<ellipse cx="180" cy="332" rx="120" ry="16" fill="{O}" fill-opacity="0.12"/>\n'
            f'{body}\n</svg>\n')


def gloss(x, y, r=10):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.75"/>'


def eyes(x1, x2, y, r=9):
    return (f'<circle cx="{x1}" cy="{y}" r="{r}" fill="{O}"/><circle cx="{x2}" cy="{y}" r="{r}" fill="{O}"/>'
            f'<circle cx="{x1 + 3}" cy="{y - 3}" r="3" fill="#FFFFFF"/><circle cx="{x2 + 3}" cy="{y - 3}" r="3" fill="#FFFFFF"/>')


def apple(cx=180, cy=195, k=1.0):
    r = 105 * k
    return (f'<path d="M{cx} {cy - r * 0.75} C{cx - r * 1.3} {cy - r * 1.2} {cx - r * 1.2} {cy + r * 1.05} {cx} {cy + r * 0.92} '
            f'C{cx + r * 1.2} {cy + r * 1.05} {cx + r * 1.3} {cy - r * 1.2} {cx} {cy - r * 0.75} Z" fill="#FF6B6B" {S}/>'
            f'<path d="M{cx} {cy - r * 0.72} Q{cx + 6 * k} {cy - r * 1.05} {cx + 16 * k} {cy - r * 1.25}" fill="none" '
            f'stroke="{O}" stroke-width="{max(4, 8 * k):.0f}" stroke-linecap="round"/>'
            f'<path d="M{cx + 14 * k} {cy - r * 1.1} Q{cx + 60 * k} {cy - r * 1.4} {cx + 70 * k} {cy - r * 0.95} '
            f'Q{cx + 30 * k} {cy - r * 0.85} {cx + 14 * k} {cy - r * 1.1} Z" fill="#7BCB4E" stroke="{O}" '
            f'stroke-width="{max(4, 7 * k):.0f}" stroke-linejoin="round"/>'
            + gloss(cx - r * 0.5, cy - r * 0.3, 14 * k))


PICTURES = {
    "apple": apple(),
    "ball": (f'<circle cx="180" cy="190" r="120" fill="#5BC0F0" {S}/>'
             f'<path d="M70 150 Q180 210 290 150" fill="none" stroke="#FFD23F" stroke-width="34"/>'
             f'<path d="M70 230 Q180 290 290 230" fill="none" stroke="#FF6B6B" stroke-width="30"/>'
             f'<circle cx="180" cy="190" r="120" fill="none" {S}/>' + gloss(130, 120, 16)),
    "cat": (f'<path d="M95 110 L110 40 L160 90 Z M265 110 L250 40 L200 90 Z" fill="#FFA94D" {S}/>'
            f'<circle cx="180" cy="180" r="110" fill="#FFA94D" {S}/>' + eyes(140, 220, 165, 12) +
            f'<path d="M172 200 L188 200 L180 210 Z" fill="#FF9BC8" {S}/>'
            f'<path d="M160 225 Q180 240 200 225 M90 200 L140 205 M90 225 L140 215 M270 200 L220 205 M270 225 L220 215" '
            f'fill="none" stroke="{O}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M120 280 Q180 330 240 280" fill="#FFCD94" {S}/>'),
    "dog": (f'<ellipse cx="180" cy="185" rx="105" ry="110" fill="#C98B5A" {S}/>'
            f'<path d="M85 110 Q40 150 60 240 Q95 230 105 150 Z M275 110 Q320 150 300 240 Q265 230 255 150 Z" fill="#8E5631" {S}/>'
            f'<ellipse cx="180" cy="230" rx="60" ry="45" fill="#F2C9A0" {S}/>' + eyes(145, 215, 165, 12) +
            f'<ellipse cx="180" cy="210" rx="20" ry="14" fill="{O}"/><path d="M165 245 Q180 258 195 245" fill="none" '
            f'stroke="{O}" stroke-width="6" stroke-linecap="round"/><path d="M172 252 Q180 280 190 252 Z" fill="#FF6B6B" {S}/>'),
    "egg": (f'<path d="M180 50 C270 50 290 200 280 240 C265 310 95 310 80 240 C70 200 90 50 180 50 Z" fill="#FFF5E1" {S}/>'
            f'<path d="M100 200 L135 180 L165 205 L195 180 L225 205 L260 182" fill="none" stroke="#FFD23F" stroke-width="14" '
            f'stroke-linecap="round" stroke-linejoin="round"/>' + gloss(140, 110, 14)),
    "fish": (f'<path d="M60 180 C100 90 230 90 270 180 C230 270 100 270 60 180 Z" fill="#FFA94D" {S}/>'
             f'<path d="M265 180 L330 120 L330 240 Z" fill="#FF6B6B" {S}/>'
             f'<path d="M140 120 Q170 80 200 120" fill="#FF6B6B" {S}/>' + eyes(110, 110, 165, 12)[:0] +
             f'<circle cx="110" cy="165" r="14" fill="#FFFFFF" {S}/><circle cx="112" cy="165" r="6" fill="{O}"/>'
             f'<path d="M160 150 Q180 180 160 210 M195 150 Q215 180 195 210" fill="none" stroke="#F0862A" stroke-width="8" '
             f'stroke-linecap="round"/>'),
    "grapes": (f'<path d="M180 70 Q190 40 210 30" fill="none" stroke="#8E5631" stroke-width="12" stroke-linecap="round"/>'
               f'<path d="M190 60 Q250 30 270 80 Q220 90 190 60 Z" fill="#7BCB4E" {S}/>' +
               "".join(f'<circle cx="{x}" cy="{y}" r="36" fill="#B59CF0" {S}/>' + gloss(x - 12, y - 12, 7)
                       for x, y in ((130, 110), (190, 100), (250, 115), (160, 165), (220, 165), (130, 220), (190, 220),
                                    (250, 215), (160, 270), (220, 270), (190, 315)))),
    "hat": (f'<ellipse cx="180" cy="260" rx="150" ry="40" fill="#5BC0F0" {S}/>'
            f'<path d="M95 255 L110 110 Q180 70 250 110 L265 255 Z" fill="#5BC0F0" {S}/>'
            f'<path d="M103 200 Q180 225 257 200 L262 240 Q180 265 98 240 Z" fill="#FF6B6B" {S}/>' + gloss(140, 130, 12)),
    "igloo": (f'<path d="M50 290 A130 130 0 0 1 310 290 Z" fill="#FFFFFF" {S}/>'
              f'<path d="M70 230 H290 M60 180 H300 M100 130 H260 M140 290 V230 M220 290 V230 M120 230 V180 M240 230 V180 '
              f'M180 180 V130" fill="none" stroke="#A8E0FA" stroke-width="6" stroke-linecap="round"/>'
              f'<path d="M140 290 V250 A40 40 0 0 1 220 250 V290 Z" fill="#5BC0F0" {S}/>'
              f'<path d="M50 290 A130 130 0 0 1 310 290 Z" fill="none" {S}/>'),
    "jam": (f'<rect x="90" y="110" width="180" height="200" rx="40" fill="#E04B55" {S}/>'
            f'<rect x="80" y="70" width="200" height="50" rx="16" fill="#FFFFFF" {S}/>'
            f'<path d="M80 95 H280" stroke="#FF6B6B" stroke-width="10" stroke-dasharray="20 14"/>'
            f'<rect x="120" y="170" width="120" height="80" rx="18" fill="#FFF5E1" {S}/>'
            f'<circle cx="180" cy="210" r="20" fill="#FF6B6B" {S}/>' + gloss(115, 150, 12)),
    "kite": (f'<path d="M180 40 L280 150 L180 300 L80 150 Z" fill="#FFD23F" {S}/>'
             f'<path d="M180 40 L180 300 M80 150 H280" stroke="{O}" stroke-width="6"/>'
             f'<path d="M180 40 L280 150 L180 150 Z M180 150 L80 150 L180 300 Z" fill="#FF6B6B" {S}/>'
             f'<path d="M180 300 Q150 320 170 340 Q200 345 190 330" fill="none" stroke="{O}" stroke-width="5"/>'),
    "leaf": (f'<path d="M70 290 C60 150 170 60 300 60 C300 200 220 300 70 290 Z" fill="#7BCB4E" {S}/>'
             f'<path d="M70 290 Q180 200 270 95 M150 220 L140 160 M200 170 L205 120 M170 200 L230 205 M120 250 L180 260" '
             f'fill="none" stroke="#5AA838" stroke-width="8" stroke-linecap="round"/>'),
    "moon": (f'<path d="M210 40 A140 140 0 1 0 320 240 A110 110 0 1 1 210 40 Z" fill="#FFD23F" {S}/>'
             f'<circle cx="140" cy="210" r="14" fill="#F0AE1E"/><circle cx="110" cy="150" r="9" fill="#F0AE1E"/>'
             + gloss(120, 110, 10)),
    "nest": (f'<ellipse cx="150" cy="180" rx="34" ry="42" fill="#A8E0FA" {S}/><ellipse cx="210" cy="175" rx="34" ry="42" '
             f'fill="#FFF5E1" {S}/>'
             f'<path d="M50 190 Q180 230 310 190 Q300 300 180 300 Q60 300 50 190 Z" fill="#C98B5A" {S}/>'
             f'<path d="M70 220 Q180 260 290 220 M90 255 Q180 285 270 255" fill="none" stroke="#8E5631" stroke-width="7" '
             f'stroke-linecap="round"/>'),
    "owl": (f'<ellipse cx="180" cy="190" rx="110" ry="130" fill="#C98B5A" {S}/>'
            f'<path d="M90 90 L110 50 L140 80 M270 90 L250 50 L220 80" fill="#C98B5A" {S}/>'
            f'<ellipse cx="180" cy="240" rx="65" ry="70" fill="#F2C9A0" {S}/>'
            f'<circle cx="140" cy="140" r="34" fill="#FFFFFF" {S}/><circle cx="220" cy="140" r="34" fill="#FFFFFF" {S}/>'
            f'<circle cx="145" cy="142" r="14" fill="{O}"/><circle cx="215" cy="142" r="14" fill="{O}"/>'
            f'<path d="M170 175 L190 175 L180 195 Z" fill="#FFD23F" {S}/>'),
    "pig": (f'<path d="M90 100 L100 50 L145 85 Z M270 100 L260 50 L215 85 Z" fill="#FF9BC8" {S}/>'
            f'<circle cx="180" cy="185" r="120" fill="#FFC8E0" {S}/>' + eyes(135, 225, 150, 11) +
            f'<ellipse cx="180" cy="210" rx="50" ry="36" fill="#FF9BC8" {S}/><ellipse cx="163" cy="210" rx="8" ry="12" '
            f'fill="{O}"/><ellipse cx="197" cy="210" rx="8" ry="12" fill="{O}"/>'
            f'<path d="M150 265 Q180 285 210 265" fill="none" stroke="{O}" stroke-width="6" stroke-linecap="round"/>'),
    "queen_crown": (f'<path d="M60 270 L50 110 L120 180 L180 80 L240 180 L310 110 L300 270 Z" fill="#FFD23F" {S}/>'
                    f'<rect x="60" y="250" width="240" height="40" rx="12" fill="#F0AE1E" {S}/>'
                    f'<circle cx="180" cy="200" r="20" fill="#FF6B6B" {S}/><circle cx="110" cy="220" r="14" fill="#5BC0F0" {S}/>'
                    f'<circle cx="250" cy="220" r="14" fill="#7BCB4E" {S}/><circle cx="50" cy="110" r="14" fill="#FF9BC8" {S}/>'
                    f'<circle cx="180" cy="80" r="14" fill="#FF9BC8" {S}/><circle cx="310" cy="110" r="14" fill="#FF9BC8" {S}/>'),
    "rainbow": ("".join(f'<path d="M{40 + i * 28} 280 A{140 - i * 28} {140 - i * 28} 0 0 1 {320 - i * 28} 280" fill="none" '
                        f'stroke="{c}" stroke-width="30"/>' for i, c in
                        enumerate(["#FF6B6B", "#FFA94D", "#FFD23F", "#7BCB4E", "#5BC0F0"])) +
                f'<path d="M25 280 A155 155 0 0 1 335 280 M167 280 A13 13 0 0 1 193 280" fill="none" {S}/>'
                f'<ellipse cx="70" cy="285" rx="55" ry="30" fill="#FFFFFF" {S}/><ellipse cx="290" cy="285" rx="55" ry="30" '
                f'fill="#FFFFFF" {S}/>'),
    "sun": ("".join(f'<path d="M{180 + 95 * math.cos(math.radians(a)):.0f} {180 + 95 * math.sin(math.radians(a)):.0f} '
                    f'L{180 + 150 * math.cos(math.radians(a)):.0f} {180 + 150 * math.sin(math.radians(a)):.0f}" '
                    f'stroke="{O}" stroke-width="28" stroke-linecap="round"/>'
                    f'<path d="M{180 + 95 * math.cos(math.radians(a)):.0f} {180 + 95 * math.sin(math.radians(a)):.0f} '
                    f'L{180 + 150 * math.cos(math.radians(a)):.0f} {180 + 150 * math.sin(math.radians(a)):.0f}" '
                    f'stroke="#FFA94D" stroke-width="14" stroke-linecap="round"/>' for a in range(0, 360, 45)) +
            f'<circle cx="180" cy="180" r="90" fill="#FFD23F" {S}/>' + eyes(150, 210, 165, 10) +
            f'<path d="M145 205 Q180 235 215 205" fill="none" stroke="{O}" stroke-width="7" stroke-linecap="round"/>'),
    "tree": (f'<rect x="155" y="200" width="50" height="110" rx="14" fill="#B97A4B" {S}/>'
             f'<circle cx="180" cy="130" r="80" fill="#7BCB4E" {S}/><circle cx="110" cy="180" r="55" fill="#7BCB4E" {S}/>'
             f'<circle cx="250" cy="180" r="55" fill="#7BCB4E" {S}/><circle cx="180" cy="180" r="60" fill="#7BCB4E"/>'
             f'<circle cx="140" cy="130" r="12" fill="#FF6B6B" {S}/><circle cx="220" cy="170" r="12" fill="#FF6B6B" {S}/>'
             f'<circle cx="170" cy="200" r="12" fill="#FF6B6B" {S}/>'),
    "umbrella": (f'<path d="M180 190 V290 Q180 320 150 315" fill="none" stroke="{O}" stroke-width="14" stroke-linecap="round"/>'
                 f'<path d="M40 190 Q50 60 180 60 Q310 60 320 190 Q285 165 250 190 Q215 165 180 190 Q145 165 110 190 '
                 f'Q75 165 40 190 Z" fill="#FF9BC8" {S}/><path d="M180 60 Q140 120 110 190 M180 60 Q220 120 250 190" '
                 f'fill="none" stroke="{O}" stroke-width="6"/>'),
    "van": (f'<path d="M40 250 V130 Q40 100 70 100 H230 Q260 100 280 130 L320 190 V250 Z" fill="#5BC0F0" {S}/>'
            f'<path d="M230 120 H255 L290 185 H230 Z" fill="#A8E0FA" {S}/><rect x="70" y="125" width="130" height="60" rx="12" '
            f'fill="#A8E0FA" {S}/><path d="M40 215 H320" stroke="#FFD23F" stroke-width="14"/>'
            f'<circle cx="100" cy="255" r="34" fill="{O}"/><circle cx="100" cy="255" r="14" fill="#C9CED8"/>'
            f'<circle cx="260" cy="255" r="34" fill="{O}"/><circle cx="260" cy="255" r="14" fill="#C9CED8"/>'),
    "whale": (f'<path d="M40 200 C40 110 240 90 280 180 C300 230 260 280 170 280 C90 280 40 260 40 200 Z" fill="#5BC0F0" {S}/>'
              f'<path d="M270 170 L330 120 L320 200 Z" fill="#5BC0F0" {S}/><path d="M60 230 Q160 270 260 230" fill="none" '
              f'stroke="#A8E0FA" stroke-width="10" stroke-linecap="round"/><circle cx="100" cy="180" r="10" fill="{O}"/>'
              f'<path d="M150 100 Q140 60 120 50 M150 100 Q160 60 180 50" fill="none" stroke="#5BC0F0" stroke-width="10" '
              f'stroke-linecap="round"/>'),
    "xylophone": ("".join(f'<rect x="{50 + i * 45}" y="{90 + i * 12}" width="36" height="{200 - i * 24}" rx="12" '
                          f'fill="{c}" {S}/>' for i, c in
                          enumerate(["#FF6B6B", "#FFA94D", "#FFD23F", "#7BCB4E", "#5BC0F0", "#B59CF0"])) +
                  f'<path d="M40 130 H320 M40 250 H320" stroke="#8E5631" stroke-width="12" stroke-linecap="round"/>'
                  f'<path d="M250 40 L300 110" stroke="{O}" stroke-width="10" stroke-linecap="round"/>'
                  f'<circle cx="250" cy="40" r="16" fill="#FF9BC8" {S}/>'),
    "yoyo": (f'<path d="M180 40 V120" stroke="{O}" stroke-width="6" stroke-linecap="round"/>'
             f'<circle cx="180" cy="200" r="110" fill="#B59CF0" {S}/><circle cx="180" cy="200" r="70" fill="#D8CBFA" {S}/>'
             f'<circle cx="180" cy="200" r="22" fill="#FFD23F" {S}/>' + gloss(130, 140, 14)),
    "zebra": (f'<ellipse cx="180" cy="190" rx="95" ry="125" fill="#FFFFFF" {S}/>'
              f'<path d="M110 80 L120 30 L150 75 M250 80 L240 30 L210 75" fill="#FFFFFF" {S}/>'
              f'<path d="M95 140 Q130 150 140 130 M265 140 Q230 150 220 130 M90 190 Q130 200 145 180 M270 190 Q230 200 215 180 '
              f'M150 70 Q165 100 160 110 M210 70 Q195 100 200 110" fill="none" stroke="{O}" stroke-width="14" '
              f'stroke-linecap="round"/>'
              f'<ellipse cx="180" cy="255" rx="60" ry="45" fill="#C9CED8" {S}/>' + eyes(145, 215, 170, 11) +
              f'<ellipse cx="160" cy="255" rx="7" ry="10" fill="{O}"/><ellipse cx="200" cy="255" rx="7" ry="10" fill="{O}"/>'),
}


def count_picture(n):
    # Rows of apples, as many as the number: 1, 2, 3, 2+2, 3+2, 3+3, then rows of four.
    cols = 1 if n == 1 else 2 if n in (2, 4) else 3 if n <= 6 else 4
    rows = math.ceil(n / cols)
    k = {1: 0.95, 2: 0.55, 3: 0.5}.get(cols, 0.34 if rows <= 2 else 0.3)
    dx, dy = 320 / cols, 290 / rows
    body = ""
    for i in range(n):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        x = 180 + (c - (in_row - 1) / 2) * dx
        y = 185 + (r - (rows - 1) / 2) * dy + 10 * k
        body += apple(x, y, k)
    return svg(body, f"{n} apple{'s' if n > 1 else ''} to count")


def write_all(write_text):
    for name, body in PICTURES.items():
        write_text(DIR + name + ".svg", svg(body, name.replace("_", " ")))
    for n in range(1, 11):
        write_text(DIR + f"count_{n:02d}.svg", count_picture(n))
