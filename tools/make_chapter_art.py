#!/usr/bin/env python3
"""Writes the SVG sources of every chapter's pictures and card faces.

    python3 tools/make_chapter_art.py [resources folder]

For each chapter it writes, under <resources>/art/Levels/<name>/: the wallpaper (540x960), the tile
pictures 0000..2048 (128x128 diamonds for the board on its corner, 0000 being the square
back/emblem) and their square -preview versions (64x64); under <resources>/art/Cards/<name>/ the
twelve card faces (128x128); and <resources>/Levels/<name>/data.json with the chapter's background
colour. The outputs are committed; the build only
rasterises them. Standard library only.
"""
import json
import math
import os
import random
import sys

VALUES = [0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048]
FONT = "DejaVu Sans"


def sprite_name(value):
    return "%04d" % value


# ---------------------------------------------------------------- colours

def hex_to_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_to_hex(c):
    return "".join("%02x" % max(0, min(255, round(v * 255))) for v in c)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ramp(anchors, steps):
    """`steps` colours spread evenly along the anchor colours."""
    cols = [hex_to_rgb(a) for a in anchors]
    out = []
    for i in range(steps):
        pos = i / (steps - 1) * (len(cols) - 1)
        k = min(int(pos), len(cols) - 2)
        out.append(mix(cols[k], cols[k + 1], pos - k))
    return out


def luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def ink_for(fill, dark):
    """Whichever of white and the chapter's dark ink reads better on `fill`."""
    white = (1.0, 1.0, 1.0)
    return white if contrast(white, fill) >= contrast(dark, fill) else dark


def h(c):
    return "#" + rgb_to_hex(c)


# ---------------------------------------------------------------- motifs
# Each motif draws one small figure centred on (x, y) with size s, in colour `col`.

def star_points(x, y, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append("%.1f,%.1f" % (x + r * math.cos(a), y + r * math.sin(a)))
    return " ".join(pts)


def m_star(x, y, s, col):
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>' % (
        star_points(x, y, s / 2, s / 4.4), col, col, s / 14)


def m_sun(x, y, s, col):
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        rays.append("M %.1f %.1f L %.1f %.1f" % (x + s * 0.33 * math.cos(a), y + s * 0.33 * math.sin(a),
                                                 x + s * 0.5 * math.cos(a), y + s * 0.5 * math.sin(a)))
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, s * 0.24, col) +
            '<path d="%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round" fill="none"/>' % (
                " ".join(rays), col, s * 0.07))


def m_flower(x, y, s, col):
    out = []
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (
            x + s * 0.25 * math.cos(a), y + s * 0.25 * math.sin(a), s * 0.19, col))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.6"/>' % (x, y, s * 0.13, "#ffffff"))
    return "".join(out)


def m_wave(x, y, s, col):
    w = s / 4
    d = "M %.1f %.1f" % (x - 2 * w, y)
    for i in range(4):
        d += " q %.1f %.1f %.1f 0" % (w / 2, -w * 0.9 if i % 2 == 0 else w * 0.9, w)
    return '<path d="%s" stroke="%s" stroke-width="%.1f" fill="none" stroke-linecap="round"/>' % (d, col, s * 0.09)


def m_bubble(x, y, s, col):
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>' % (
        x, y, s * 0.4, col, s * 0.07) +
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x - s * 0.14, y - s * 0.14, s * 0.08, col))


def m_lantern(x, y, s, col):
    return ('<path d="M %.1f %.1f V %.1f" stroke="%s" stroke-width="%.1f"/>' % (x, y - s * 0.5, y - s * 0.32, col, s * 0.05) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (
                x - s * 0.16, y - s * 0.36, s * 0.32, s * 0.08, s * 0.03, col) +
            '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (x, y, s * 0.3, s * 0.3, col) +
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (
                x - s * 0.16, y + s * 0.27, s * 0.32, s * 0.08, s * 0.03, col) +
            '<path d="M %.1f %.1f V %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>' % (
                x, y + s * 0.35, y + s * 0.5, col, s * 0.05))


def m_diamond(x, y, s, col):
    return '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
        x, y - s / 2, x + s / 3, y, x, y + s / 2, x - s / 3, y, col)


def m_pine(x, y, s, col):
    out = []
    for i, (w, top) in enumerate(((0.28, -0.5), (0.36, -0.28), (0.44, -0.06))):
        out.append('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>' % (
            x, y + s * top, x + s * w, y + s * (top + 0.34), x - s * w, y + s * (top + 0.34), col, col, s * 0.03))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (
        x - s * 0.06, y + s * 0.28, s * 0.12, s * 0.2, col))
    return "".join(out)


def m_snowflake(x, y, s, col):
    d = []
    for i in range(6):
        a = i * math.pi / 3
        ex, ey = x + s * 0.45 * math.cos(a), y + s * 0.45 * math.sin(a)
        d.append("M %.1f %.1f L %.1f %.1f" % (x, y, ex, ey))
        mx, my = x + s * 0.28 * math.cos(a), y + s * 0.28 * math.sin(a)
        for side in (-1, 1):
            b = a + side * math.pi / 4
            d.append("M %.1f %.1f L %.1f %.1f" % (mx, my, mx + s * 0.12 * math.cos(b), my + s * 0.12 * math.sin(b)))
    return '<path d="%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round" fill="none"/>' % (
        " ".join(d), col, s * 0.06)


def m_moon(x, y, s, col):
    r = s * 0.42
    return '<path d="M %.1f %.1f A %.1f %.1f 0 1 0 %.1f %.1f A %.1f %.1f 0 1 1 %.1f %.1f Z" fill="%s"/>' % (
        x + r * 0.3, y - r * 0.95, r, r, x + r * 0.3, y + r * 0.95, r * 0.8, r * 0.8, x + r * 0.3, y - r * 0.95, col)


def m_square(x, y, s, col):
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (
        x - s * 0.4, y - s * 0.4, s * 0.8, s * 0.8, s * 0.16, col)


# ---------------------------------------------------------------- chapters

CHAPTERS = [
    {
        "name": "tutorial", "kind": "levels", "color": "f3e9dc",
        "ramp": ["f6e7c8", "f2c98f", "e99a5b", "c9684a"], "ink": "4a3526",
        "back": ["c9684a", "8c4a35"], "motifs": [m_square], "scene": "workshop",
    },
    {
        "name": "f40", "kind": "both", "color": "fdf2d0",
        "ramp": ["fff4b8", "ffd36b", "f7a24b", "e9604a", "b8325a"], "ink": "4b2a14",
        "back": ["f7a24b", "d9604a"], "motifs": [m_sun, m_flower], "scene": "meadow",
    },
    {
        "name": "f41", "kind": "both", "color": "d8f1f2",
        "ramp": ["d9f6ef", "8fe0d3", "3fb8c0", "1f7fa8", "1c3f7a"], "ink": "113542",
        "back": ["1f7fa8", "1c3f7a"], "motifs": [m_wave, m_bubble], "scene": "bay",
    },
    {
        "name": "f42", "kind": "both", "color": "f9e4d6",
        "ramp": ["ffe9c2", "ffc26b", "f08a3e", "d0423b", "7e2550"], "ink": "4a1c20",
        "back": ["d0423b", "7e2550"], "motifs": [m_lantern, m_diamond], "scene": "market",
    },
    {
        "name": "f43", "kind": "both", "color": "e3f0ea",
        "ramp": ["e8f6ee", "b7e2c3", "6fbf8e", "2f8a62", "1b4d3e"], "ink": "163a2d",
        "back": ["2f8a62", "1b4d3e"], "motifs": [m_pine, m_snowflake], "scene": "pines",
    },
    {
        "name": "f44", "kind": "both", "color": "e6e2f5",
        "ramp": ["ece6ff", "c6b5f2", "9781dd", "5e4bb3", "2c2466"], "ink": "241c4a",
        "back": ["5e4bb3", "2c2466"], "motifs": [m_star, m_moon], "scene": "night",
    },
]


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
    """A tile: colour from the chapter's ramp, a soft light from above, a faint motif and the value
    in large bold digits. Board tiles are diamonds, for the board stands on its corner; the digits
    stay upright. Previews are rounded squares."""
    colors = ramp(ch["ramp"], 11)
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


def card(ch, value, size=128):
    """A collectible card face: a framed little scene of the chapter's motifs, richer with every
    value, and the value on a ribbon."""
    if value == 0:
        return emblem(ch, size)
    colors = ramp(ch["ramp"], 11)
    idx = int(math.log2(value)) - 1
    fill = colors[idx]
    ink_dark = hex_to_rgb(ch["ink"])
    frame = mix(fill, (0, 0, 0), 0.25)
    paper = mix(fill, (1, 1, 1), 0.75)
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (
                h(paper), h(mix(fill, (1, 1, 1), 0.3))))
    body = ['<rect x="4" y="4" width="120" height="120" rx="14" fill="%s"/>' % h(frame),
            '<rect x="10" y="10" width="108" height="108" rx="9" fill="url(#sky)"/>']
    rnd = random.Random(value * 7919 + len(ch["name"]))
    motifs = ch["motifs"]
    count = idx + 1  # one figure for 2, eleven for 2048
    placed = []
    for i in range(count):
        for _ in range(40):
            x, y = rnd.uniform(24, 104), rnd.uniform(22, 82)
            if all((x - px) ** 2 + (y - py) ** 2 > 18 ** 2 for px, py in placed):
                break
        placed.append((x, y))
        s = rnd.uniform(16, 24) if count > 1 else 40
        # Deeper ramp colours than the card itself, so the figures stand out of the pale paper.
        col = h(mix(colors[min(10, idx + 2 + i % 3)], ink_dark, 0.25))
        if count == 1:
            x, y = 64, 52
        body.append(motifs[i % len(motifs)](x, y, s, col))
    ink = ink_for(fill, ink_dark)
    body.append('<rect x="18" y="90" width="92" height="26" rx="13" fill="%s"/>' % h(fill))
    body.append('<text x="64" y="110" font-family="%s" font-weight="bold" font-size="%d" text-anchor="middle" '
                'fill="%s">%d</text>' % (FONT, 20 if value < 1000 else 19, h(ink), value))
    return svg(size, size, "\n".join(body), defs)


# ---------------------------------------------------------------- wallpapers (540x960)

def wallpaper(ch):
    rnd = random.Random(ch["name"])
    scene = ch["scene"]
    W, H = 540, 960
    parts = []
    defs = ""

    def grad(name, top, bottom):
        return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#%s"/>'
                '<stop offset="1" stop-color="#%s"/></linearGradient>' % (name, top, bottom))

    def hills(color, base, amp, opacity=1.0, waves=3, phase=0.0):
        d = "M 0 %d" % H
        for x in range(0, W + 1, 20):
            y = base + amp * math.sin(x / W * math.pi * waves + phase)
            d += " L %d %.1f" % (x, y)
        d += " L %d %d Z" % (W, H)
        return '<path d="%s" fill="#%s" opacity="%.2f"/>' % (d, color, opacity)

    if scene == "workshop":
        defs = grad("bg", "fbf4ea", "efe0cc")
        parts.append('<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H))
        for i in range(40):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            s = rnd.uniform(24, 60)
            col = rnd.choice(["f2c98f", "e99a5b", "f6e7c8", "d9b38c"])
            parts.append('<g opacity="0.35" transform="rotate(%.0f %.1f %.1f)">%s</g>' % (
                rnd.uniform(-20, 20), x, y, m_square(x, y, s, "#" + col)))
    elif scene == "meadow":
        defs = grad("bg", "fff6d8", "ffd9a0")
        parts.append('<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H))
        parts.append('<circle cx="400" cy="230" r="150" fill="#fff1b0" opacity="0.6"/>')
        parts.append(m_sun(400, 230, 220, "#ffd35e"))
        parts.append(hills("c9e59a", 640, 40, 1.0, 2.2, 0.4))
        parts.append(hills("9fd17a", 730, 35, 1.0, 3, 2.0))
        parts.append(hills("7bbd63", 830, 30, 1.0, 2.5, 1.0))
        for i in range(30):
            x, y = rnd.uniform(10, W - 10), rnd.uniform(700, 950)
            parts.append(m_flower(x, y, rnd.uniform(14, 26), "#" + rnd.choice(["ffffff", "ffd36b", "f7a24b", "f28fb0"])))
    elif scene == "bay":
        defs = grad("bg", "e6fbf8", "7fcfe0")
        parts.append('<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H))
        for i, (base, col) in enumerate(((360, "bfeef0"), (470, "8fdbe0"), (590, "5fc2d3"), (720, "3aa3c4"), (850, "237ba8"))):
            parts.append(hills(col, base, 14, 0.9, 6 + i, i * 1.3))
        for i in range(26):
            x, y = rnd.uniform(20, W - 20), rnd.uniform(80, 920)
            parts.append('<g opacity="0.45">%s</g>' % m_bubble(x, y, rnd.uniform(14, 40), "#ffffff"))
    elif scene == "market":
        defs = grad("bg", "ffe8cf", "f4b38a")
        parts.append('<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H))
        for row, y0 in enumerate((150, 330, 520)):
            sag = 50
            d = "M -10 %d Q %d %d %d %d" % (y0, W / 2, y0 + 2 * sag, W + 10, y0)
            parts.append('<path d="%s" stroke="#7e2550" stroke-width="3" fill="none" opacity="0.5"/>' % d)
            for i in range(7):
                t = (i + 0.5 + row * 0.3) / 7.3
                x = (1 - t) ** 2 * -10 + 2 * (1 - t) * t * (W / 2) + t ** 2 * (W + 10)
                y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + 2 * sag) + t ** 2 * y0
                col = "#" + rnd.choice(["d0423b", "f08a3e", "ffc26b", "e0585a"])
                parts.append('<circle cx="%.1f" cy="%.1f" r="34" fill="#ffd98a" opacity="0.35"/>' % (x, y + 34))
                parts.append(m_lantern(x, y + 34, 64, col))
        for i in range(12):
            x = i * 50
            parts.append(m_diamond(x + 25, 920, 40, "#7e2550"))
        parts.append('<rect y="900" width="%d" height="60" fill="#7e2550" opacity="0.25"/>' % W)
    elif scene == "pines":
        defs = grad("bg", "eef7f4", "c8e6dc")
        parts.append('<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H))
        parts.append('<polygon points="-40,640 140,330 320,640" fill="#d7ebe4"/>')
        parts.append('<polygon points="180,640 380,280 600,640" fill="#cbe4dc"/>')
        parts.append('<polygon points="140,330 112,380 126,373 139,385 153,372 168,380" fill="#ffffff" opacity="0.9"/>')
        parts.append('<polygon points="380,280 347,340 362,332 378,344 395,331 417,340" fill="#ffffff"/>')
        parts.append(hills("e8f4ef", 700, 20, 1.0, 2, 0.0))
        for layer, (y0, s0, col) in enumerate(((640, 110, "6fbf8e"), (760, 150, "2f8a62"), (900, 190, "1b4d3e"))):
            x = rnd.uniform(-30, 20)
            while x < W + 40:
                s = s0 * rnd.uniform(0.8, 1.15)
                parts.append(m_pine(x, y0 - s * 0.3, s, "#" + col))
                x += s * rnd.uniform(0.55, 0.85)
        for i in range(45):
            x, y = rnd.uniform(0, W), rnd.uniform(0, 900)
            if i % 5 == 0:
                parts.append('<g opacity="0.8">%s</g>' % m_snowflake(x, y, rnd.uniform(14, 24), "#ffffff"))
            else:
                parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.85"/>' % (x, y, rnd.uniform(2, 4.5)))
    elif scene == "night":
        defs = grad("bg", "3a2f7a", "8b7bd6")
        parts.append('<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H))
        parts.append('<circle cx="150" cy="200" r="110" fill="#ffffff" opacity="0.08"/>')
        parts.append(m_moon(150, 200, 150, "#fff4c9"))
        for i in range(70):
            x, y = rnd.uniform(0, W), rnd.uniform(0, 760)
            if i % 6 == 0:
                parts.append(m_star(x, y, rnd.uniform(14, 22), "#fff4c9"))
            else:
                parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="%.2f"/>' % (
                    x, y, rnd.uniform(1.2, 2.8), rnd.uniform(0.5, 0.95)))
        parts.append(hills("5e4bb3", 780, 40, 1.0, 2, 1.0))
        parts.append(hills("2c2466", 860, 30, 1.0, 3, 0.3))
    return svg(W, H, "\n".join(parts), defs)


# ---------------------------------------------------------------- output

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    for ch in CHAPTERS:
        name = ch["name"]
        level = os.path.join(root, "art", "Levels", name)
        write(os.path.join(level, "wallpaper.svg"), wallpaper(ch))
        for v in VALUES:
            write(os.path.join(level, sprite_name(v) + ".svg"), tile(ch, v, 128, diamond=True))
            write(os.path.join(level, sprite_name(v) + "-preview.svg"), tile(ch, v, 64, diamond=False))
        write(os.path.join(root, "Levels", name, "data.json"), json.dumps({"color": ch["color"].upper()}) + "\n")
        if ch["kind"] == "both":
            cards = os.path.join(root, "art", "Cards", name)
            for v in VALUES:
                write(os.path.join(cards, sprite_name(v) + ".svg"), card(ch, v))


if __name__ == "__main__":
    main()
