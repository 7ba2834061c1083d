"""The pictures of one chapter as SVG text: its tiles, their previews and its emblem (tile 0000)."""
import math

from .colors import h, hex_to_rgb, ink_for, mix, tile_ramp

FONT = "DejaVu Sans"


def svg(width, height, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (width, height, width, height, defs, body))


def font_size_for(value, size, diamond):
    """Digits as large as the shape holds: a diamond has room for a word of width w and height h
    where w / 2 + h / 2 stays inside its half-diagonal."""
    digits = len(str(value))
    if diamond:
        return size * {1: 0.46, 2: 0.40, 3: 0.30, 4: 0.24}[digits]
    return size * {1: 0.50, 2: 0.46, 3: 0.38, 4: 0.29}[digits]


def rounded_diamond(cx, cy, r, corner):
    """A diamond of half-diagonal r centred on (cx, cy), its corners rounded over `corner`."""
    pts = [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)]
    k = corner / (r * math.sqrt(2))
    d = []
    for i, (x, y) in enumerate(pts):
        (ax, ay), (bx, by) = pts[i - 1], pts[(i + 1) % 4]
        d.append("%s %.1f %.1f Q %.1f %.1f %.1f %.1f" % ("M" if i == 0 else "L", x + (ax - x) * k, y + (ay - y) * k,
                                                       x, y, x + (bx - x) * k, y + (by - y) * k))
    return " ".join(d) + " Z"


def tile(ch, value, size, diamond):
    """A tile: colour from the chapter's ramp (each value evenly darker), a soft light from above, a faint motif and the value
    in large bold digits. Board tiles are diamonds, for the board stands on its corner; the digits
    stay upright. Previews are rounded squares."""
    colors = tile_ramp(ch["ramp"])
    ink_dark = hex_to_rgb(ch["ink"])
    k = size / 128.0
    inset, radius = 4 * k, 18 * k
    w = size - 2 * inset
    if value == 0:
        return emblem(ch, size)
    idx = int(math.log2(value)) - 1
    fill = colors[idx]
    ink = ink_for(fill, ink_dark)
    light = mix(fill, (1, 1, 1), 0.35)
    shade = mix(fill, (0, 0, 0), 0.18)
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (h(light), h(fill)))
    body = []
    if diamond:
        r = size / 2 - inset
        body.append('<path d="%s" fill="%s"/>' % (rounded_diamond(size / 2, size / 2 + 1.5 * k, r - 1.5 * k, 14 * k), h(shade)))
        body.append('<path d="%s" fill="url(#g)"/>' % rounded_diamond(size / 2, size / 2 - 1.5 * k, r - 1.5 * k, 14 * k))
    else:
        body.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (
            inset, inset + 3 * k, w, w, radius, h(shade)))
        body.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#g)"/>' % (
            inset, inset, w, w - 2 * k, radius))
    if size >= 96:
        # A faint motif in two corners, more of them as the tile grows: above and below the digits
        # on a diamond, top left and bottom right on a square.
        motif = ch["motifs"][idx % len(ch["motifs"])]
        mcol = h(mix(fill, ink, 0.18))
        if diamond:
            figures = motif(size * 0.5, size * 0.19, size * 0.14, mcol) + motif(size * 0.5, size * 0.81, size * 0.14, mcol)
        else:
            figures = motif(size * 0.2, size * 0.2, size * 0.2, mcol) + motif(size * 0.8, size * 0.8, size * 0.2, mcol)
        body.append('<g opacity="0.9">%s</g>' % figures)
    fs = font_size_for(value, size, diamond)
    if size < 96:
        fs *= 1.12  # previews are small: make the digits take more of the tile
    y = size / 2 + fs * 0.36
    text = str(value)
    shadow_col = h(mix(fill, (0, 0, 0), 0.3)) if ink == (1.0, 1.0, 1.0) else h(mix(fill, (1, 1, 1), 0.5))
    body.append('<text x="%.1f" y="%.1f" font-family="%s" font-weight="bold" font-size="%.1f" '
                'text-anchor="middle" fill="%s">%s</text>' % (size / 2, y + 1.5 * k, FONT, fs, shadow_col, text))
    body.append('<text x="%.1f" y="%.1f" font-family="%s" font-weight="bold" font-size="%.1f" '
                'text-anchor="middle" fill="%s">%s</text>' % (size / 2, y, FONT, fs, h(ink), text))
    return svg(size, size, "\n".join(body), defs)


def emblem(ch, size):
    """The chapter's back picture: its darker colours with a ring of its motifs and a centre badge."""
    a, b = (hex_to_rgb(c) for c in ch["back"])
    k = size / 128.0
    inset, radius = 4 * k, 18 * k
    w = size - 2 * inset
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (h(a), h(b)))
    body = ['<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#g)"/>' % (inset, inset, w, w, radius),
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="none" stroke="#ffffff" '
            'stroke-opacity="0.55" stroke-width="%.1f"/>' % (inset + 6 * k, inset + 6 * k, w - 12 * k, w - 12 * k,
                                                            radius * 0.7, 2.5 * k)]
    pale = h(mix(a, (1, 1, 1), 0.55))
    motifs = ch["motifs"]
    for i in range(8):
        ang = i * math.pi / 4
        x = size / 2 + size * 0.3 * math.cos(ang)
        y = size / 2 + size * 0.3 * math.sin(ang)
        body.append('<g opacity="0.75">%s</g>' % motifs[i % len(motifs)](x, y, size * 0.14, pale))
    body.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" fill-opacity="0.92"/>' % (size / 2, size / 2, size * 0.2))
    body.append(motifs[0](size / 2, size / 2, size * 0.26, h(b)))
    return svg(size, size, "\n".join(body), defs)
