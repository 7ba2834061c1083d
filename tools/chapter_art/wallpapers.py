"""The chapters' wallpapers (540x960): a sky gradient and a scene drawn over it. The game screen's
board covers the middle, so each scene keeps its landmarks near the top and the bottom."""
import math
import random

from .motifs import (m_apple, m_blossom, m_bubble, m_cactus, m_cloud, m_crown, m_crystal, m_diamond, m_fish,
                     m_flame, m_flower, m_gear, m_leaf, m_lantern, m_moon, m_mountain, m_petal, m_pine,
                     m_pyramid, m_shell, m_snowflake, m_spark, m_square, m_star, m_sun)
from .pictures import svg

W, H = 540, 960


def hills(color, base, amp, opacity=1.0, waves=3, phase=0.0):
    d = "M 0 %d" % H
    for x in range(0, W + 1, 20):
        y = base + amp * math.sin(x / W * math.pi * waves + phase)
        d += " L %d %.1f" % (x, y)
    d += " L %d %d Z" % (W, H)
    return '<path d="%s" fill="#%s" opacity="%.2f"/>' % (d, color, opacity)


def dots(rnd, count, y_range, radius, opacity, color="ffffff"):
    """Specks of light: stars, snow, embers, plankton."""
    return ['<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#%s" opacity="%.2f"/>' % (
        rnd.uniform(0, W), rnd.uniform(*y_range), rnd.uniform(*radius), color, rnd.uniform(*opacity))
        for _ in range(count)]


def scatter(rnd, count, motif, y_range, size, colors, opacity=1.0):
    return ['<g opacity="%.2f">%s</g>' % (opacity, motif(rnd.uniform(10, W - 10), rnd.uniform(*y_range),
                                                         rnd.uniform(*size), "#" + rnd.choice(colors)))
            for _ in range(count)]


def workshop(rnd):
    parts = []
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        col = rnd.choice(["f2c98f", "e99a5b", "f6e7c8", "d9b38c"])
        parts.append('<g opacity="0.35" transform="rotate(%.0f %.1f %.1f)">%s</g>' % (
            rnd.uniform(-20, 20), x, y, m_square(x, y, rnd.uniform(24, 60), "#" + col)))
    return parts


def meadow(rnd):
    parts = ['<circle cx="400" cy="230" r="150" fill="#fff1b0" opacity="0.6"/>', m_sun(400, 230, 220, "#ffd35e"),
             hills("c9e59a", 640, 40, 1.0, 2.2, 0.4), hills("9fd17a", 730, 35, 1.0, 3, 2.0),
             hills("7bbd63", 830, 30, 1.0, 2.5, 1.0)]
    for _ in range(30):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(700, 950)
        parts.append(m_flower(x, y, rnd.uniform(14, 26), "#" + rnd.choice(["ffffff", "ffd36b", "f7a24b", "f28fb0"])))
    return parts


def bay(rnd):
    parts = [hills(col, base, 14, 0.9, 6 + i, i * 1.3) for i, (base, col) in enumerate(
        ((360, "bfeef0"), (470, "8fdbe0"), (590, "5fc2d3"), (720, "3aa3c4"), (850, "237ba8")))]
    for _ in range(26):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(80, 920)
        parts.append('<g opacity="0.45">%s</g>' % m_bubble(x, y, rnd.uniform(14, 40), "#ffffff"))
    return parts


def market(rnd):
    parts = []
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
    parts += [m_diamond(i * 50 + 25, 920, 40, "#7e2550") for i in range(12)]
    parts.append('<rect y="900" width="%d" height="60" fill="#7e2550" opacity="0.25"/>' % W)
    return parts


def pines(rnd):
    parts = ['<polygon points="-40,640 140,330 320,640" fill="#d7ebe4"/>',
             '<polygon points="180,640 380,280 600,640" fill="#cbe4dc"/>',
             '<polygon points="140,330 112,380 126,373 139,385 153,372 168,380" fill="#ffffff" opacity="0.9"/>',
             '<polygon points="380,280 347,340 362,332 378,344 395,331 417,340" fill="#ffffff"/>',
             hills("e8f4ef", 700, 20, 1.0, 2, 0.0)]
    for y0, s0, col in ((640, 110, "6fbf8e"), (760, 150, "2f8a62"), (900, 190, "1b4d3e")):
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
    return parts


def night(rnd):
    parts = ['<circle cx="150" cy="200" r="110" fill="#ffffff" opacity="0.08"/>', m_moon(150, 200, 150, "#fff4c9")]
    for i in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 760)
        if i % 6 == 0:
            parts.append(m_star(x, y, rnd.uniform(14, 22), "#fff4c9"))
        else:
            parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="%.2f"/>' % (
                x, y, rnd.uniform(1.2, 2.8), rnd.uniform(0.5, 0.95)))
    parts += [hills("5e4bb3", 780, 40, 1.0, 2, 1.0), hills("2c2466", 860, 30, 1.0, 3, 0.3)]
    return parts


def orchard(rnd):
    parts = [hills("d9e59a", 700, 30, 1.0, 2, 0.6), hills("a9c96a", 800, 26, 1.0, 2.6, 2.2)]
    for x, y, r in ((70, 690, 70), (260, 650, 84), (450, 700, 72), (160, 820, 90), (400, 850, 96)):
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="#6b4a2b"/>' % (x - 9, y, 18, r * 1.3))
        parts.append('<circle cx="%d" cy="%d" r="%d" fill="#5f9a3e"/>' % (x, y, r))
        parts.append('<circle cx="%d" cy="%d" r="%d" fill="#7bb150" opacity="0.8"/>' % (x - r * 0.3, y - r * 0.3, r * 0.55))
        for _ in range(5):
            a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.2, 0.75) * r
            parts.append(m_apple(x + d * math.cos(a), y + d * math.sin(a), 20, "#d9572f"))
    parts += scatter(rnd, 18, m_leaf, (40, 560), (18, 30), ["e8a33c", "d9572f", "9cc25a", "c9832a"], 0.85)
    return parts


def dunes(rnd):
    parts = ['<circle cx="130" cy="210" r="90" fill="#fff3c4" opacity="0.9"/>',
             '<circle cx="130" cy="210" r="140" fill="#fff3c4" opacity="0.25"/>',
             m_pyramid(400, 610, 150, "#d9a066"), m_pyramid(300, 630, 90, "#c98a55"),
             hills("efd39b", 650, 30, 1.0, 1.4, 0.5), hills("e2b677", 760, 40, 1.0, 1.8, 2.5),
             hills("c98f57", 870, 30, 1.0, 1.2, 1.0)]
    for x, y, s in ((80, 690, 120), (470, 780, 150), (220, 880, 110)):
        parts.append(m_cactus(x, y, s, "#3d6b6b"))
    return parts


def peaks(rnd):
    parts = []
    for x, y, s, col in ((120, 650, 420, "8aa9d2"), (420, 640, 460, "7396c6"), (270, 760, 420, "5677a8"),
                         (20, 860, 360, "3f5f8f"), (520, 880, 380, "2c3f66")):
        parts.append(m_mountain(x, y, s, "#" + col))
    for _ in range(7):
        x, y = rnd.uniform(0, W), rnd.uniform(60, 420)
        parts.append('<g opacity="0.9">%s</g>' % m_cloud(x, y, rnd.uniform(90, 160), "#ffffff"))
    return parts


def blossom(rnd):
    parts = [hills("f6d0dc", 840, 24, 1.0, 1.6, 0.3), hills("eab3c5", 900, 18, 1.0, 2.4, 1.8)]
    branch = "M -20 180 C 120 150 200 240 320 200 S 480 120 560 150"
    twig = "M 180 205 C 220 280 260 300 300 300 M 380 170 C 400 110 440 90 470 80"
    parts.append('<path d="%s" stroke="#6b3a4a" stroke-width="16" fill="none" stroke-linecap="round"/>' % branch)
    parts.append('<path d="%s" stroke="#6b3a4a" stroke-width="8" fill="none" stroke-linecap="round"/>' % twig)
    for x, y in ((40, 170), (110, 150), (170, 215), (240, 230), (300, 300), (330, 195), (400, 160), (470, 80),
                 (500, 135), (230, 280), (440, 100), (80, 185)):
        parts.append(m_blossom(x + rnd.uniform(-8, 8), y + rnd.uniform(-14, 6), rnd.uniform(36, 52),
                               "#" + rnd.choice(["fbc8d6", "f7a8c0", "fde3ea"])))
    parts += scatter(rnd, 30, m_petal, (260, 940), (12, 20), ["f7a8c0", "fbc8d6", "f28fae"], 0.85)
    return parts


def caves(rnd):
    parts = []
    x = -20
    while x < W + 20:
        w, d = rnd.uniform(40, 80), rnd.uniform(60, 200)
        parts.append('<polygon points="%.1f,0 %.1f,0 %.1f,%.1f" fill="#1f0f33"/>' % (x, x + w, x + w / 2, d))
        x += w * 0.8
    parts.append(hills("2a1544", 860, 26, 1.0, 3, 0.8))
    for i, (cx, cy, s) in enumerate(((90, 840, 130), (300, 880, 170), (470, 830, 120), (200, 930, 90))):
        col = ["d673d9", "9ff0e4", "c78cf2", "9ff0e4"][i]
        # A soft glow: faint discs, each smaller one adding light towards the crystal.
        parts += ['<circle cx="%d" cy="%d" r="%.1f" fill="#%s" opacity="0.05"/>' % (cx, cy, s * f, col)
                  for f in (0.75, 0.6, 0.45)]
        parts.append(m_crystal(cx, cy, s, "#" + col))
    parts += dots(rnd, 40, (120, 760), (1.5, 3.2), (0.4, 0.9), "f7d9ff")
    parts += scatter(rnd, 8, m_spark, (160, 700), (14, 24), ["ffffff", "f2b3f0"], 0.8)
    return parts


def forge(rnd):
    parts = ['<ellipse cx="270" cy="960" rx="380" ry="220" fill="#ff7b2e" opacity="0.35"/>']
    for x, y, s in ((80, 130, 170), (210, 60, 110), (470, 200, 190), (520, 70, 90)):
        parts.append('<g opacity="0.55">%s</g>' % m_gear(x, y, s, "#4a3f3a"))
    for i in range(11):
        parts.append(m_flame(i * 54 + rnd.uniform(-8, 8), 920 - rnd.uniform(0, 40), rnd.uniform(70, 120),
                             "#" + rnd.choice(["f08a24", "e0602f", "ffb347"])))
    parts.append('<rect y="930" width="%d" height="30" fill="#2a1c18"/>' % W)
    parts += dots(rnd, 45, (420, 900), (1.5, 3.5), (0.5, 1.0), "ffb347")
    return parts


def reef(rnd):
    parts = ['<polygon points="%d,0 %d,0 %d,%d %d,%d" fill="#ffffff" opacity="0.07"/>' % (
        x, x + 60, x + 160, H, x + 40, H) for x in (40, 220, 380)]
    parts.append(hills("e8c9a6", 890, 16, 1.0, 2, 0.3))
    for x0, col in ((60, "f4755f"), (180, "ffb49a"), (360, "b8405e"), (480, "f4755f")):
        d = "M %d 900 C %d 820 %d 800 %d 740 M %d 860 C %d 830 %d 800 %d 780 M %d 870 C %d 840 %d 820 %d 800" % (
            x0, x0 - 10, x0 + 20, x0 + 5, x0 + 2, x0 + 30, x0 + 40, x0 + 50, x0 - 2, x0 - 30, x0 - 40, x0 - 45)
        parts.append('<path d="%s" stroke="#%s" stroke-width="14" fill="none" stroke-linecap="round"/>' % (d, col))
    parts += [m_shell(x, 915, 34, "#ffe6dc") for x in (130, 300, 430)]
    parts += scatter(rnd, 12, m_fish, (80, 700), (26, 44), ["ffb49a", "f4755f", "ffe6dc", "8ee6d8"], 0.9)
    parts += dots(rnd, 30, (0, 880), (1.5, 3.0), (0.3, 0.6))
    return parts


def aurora(rnd):
    parts = dots(rnd, 60, (0, 700), (1.0, 2.6), (0.5, 0.95))
    for i, (y0, col) in enumerate(((180, "62d39a"), (250, "c8f27a"), (320, "8f7be6"))):
        d = "M -20 %d" % y0
        for x in range(0, W + 41, 40):
            d += " L %d %.1f" % (x, y0 + 40 * math.sin(x / 90.0 + i * 1.7))
        parts.append('<path d="%s" stroke="#%s" stroke-width="%d" fill="none" opacity="0.35" stroke-linecap="round"/>' % (
            d, col, 70 - i * 12))
    parts += [m_mountain(x, y, s, "#1d2b5c") for x, y, s in ((90, 770, 300), (300, 740, 380), (500, 780, 300))]
    parts.append('<rect y="830" width="%d" height="130" fill="#233a6e"/>' % W)
    parts += ['<rect x="%.1f" y="%.1f" width="%.1f" height="3" rx="1.5" fill="#62d39a" opacity="0.4"/>' % (
        rnd.uniform(0, W - 60), rnd.uniform(850, 950), rnd.uniform(30, 90)) for _ in range(12)]
    parts += scatter(rnd, 6, m_spark, (40, 600), (16, 26), ["ffffff", "c8f27a"])
    return parts


def citadel(rnd):
    parts = [m_cloud(x, y, s, "#ffffff") for x, y, s in ((100, 880, 300), (430, 900, 320), (270, 930, 360))]
    base, col = 820, "#3f64b5"
    parts.append('<rect x="150" y="%d" width="240" height="120" fill="%s"/>' % (base - 120, col))
    for x in range(150, 390, 30):
        parts.append('<rect x="%d" y="%d" width="18" height="18" fill="%s"/>' % (x, base - 138, col))
    for x, w, top in ((120, 60, 560), (360, 60, 560), (240, 60, 500)):
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, top, w, base - top, col))
        parts.append('<polygon points="%d,%d %d,%d %d,%d" fill="#1b2a5e"/>' % (x - 8, top, x + w / 2, top - 70, x + w + 8, top))
        parts.append('<path d="M %d %d V %d L %d %d L %d %d" stroke="#1b2a5e" stroke-width="3" fill="#e2b54a"/>' % (
            x + w / 2, top - 70, top - 110, x + w / 2 + 28, top - 100, x + w / 2, top - 90))
        parts.append('<rect x="%d" y="%d" width="14" height="22" rx="7" fill="#f3e2a6"/>' % (x + w / 2 - 7, top + 30))
    parts.append('<path d="M 245 820 V 770 A 25 25 0 0 1 295 770 V 820 Z" fill="#1b2a5e"/>')
    parts += [m_cloud(x, y, s, "#ffffff") for x, y, s in ((60, 250, 150), (440, 160, 180), (330, 330, 110))]
    parts += scatter(rnd, 10, m_spark, (60, 480), (14, 26), ["fff3c4", "ffffff"], 0.9)
    parts.append(m_crown(270, 120, 70, "#e2b54a"))
    return parts


# Scene name: (sky at the top, sky at the bottom, the scene's drawing).
SCENES = {
    "workshop": ("fbf4ea", "efe0cc", workshop),
    "meadow": ("fff6d8", "ffd9a0", meadow),
    "bay": ("e6fbf8", "7fcfe0", bay),
    "market": ("ffe8cf", "f4b38a", market),
    "pines": ("eef7f4", "c8e6dc", pines),
    "night": ("3a2f7a", "8b7bd6", night),
    "orchard": ("fdf6dc", "f3dfa6", orchard),
    "dunes": ("bfe6e3", "f6dfae", dunes),
    "peaks": ("dfeaf8", "b5cbe8", peaks),
    "blossom": ("fff4f7", "fbdde6", blossom),
    "caves": ("3b1e5c", "160a26", caves),
    "forge": ("2e2624", "5a1e14", forge),
    "reef": ("2a4f8a", "0e2d52", reef),
    "aurora": ("0e1838", "1d3a66", aurora),
    "citadel": ("fce9b8", "cfe0f7", citadel),
}


def wallpaper(ch):
    top, bottom, draw = SCENES[ch["scene"]]
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#%s"/>'
            '<stop offset="1" stop-color="#%s"/></linearGradient>' % (top, bottom))
    parts = ['<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H)] + draw(random.Random(ch["name"]))
    return svg(W, H, "\n".join(parts), defs)
