"""Small figures drawn on tiles and wallpapers.

Each motif draws one figure centred on (x, y) with size s, in colour col, and returns SVG text.
"""
import math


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


def m_leaf(x, y, s, col):
    return ('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s"/>' % (
        x - s * 0.4, y + s * 0.4, x - s * 0.45, y - s * 0.45, x + s * 0.42, y - s * 0.42,
        x + s * 0.45, y + s * 0.45, x - s * 0.4, y + s * 0.4, col) +
        '<path d="M %.1f %.1f L %.1f %.1f" stroke="#ffffff" stroke-opacity="0.45" stroke-width="%.1f" '
        'stroke-linecap="round"/>' % (x - s * 0.3, y + s * 0.3, x + s * 0.3, y - s * 0.3, s * 0.05))


def m_apple(x, y, s, col):
    return ('<path d="M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" fill="%s"/>' % (
        x, y - s * 0.22, x - s * 0.55, y - s * 0.45, x - s * 0.5, y + s * 0.5, x, y + s * 0.38,
        x + s * 0.5, y + s * 0.5, x + s * 0.55, y - s * 0.45, x, y - s * 0.22, col) +
        '<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" stroke="%s" stroke-width="%.1f" fill="none" '
        'stroke-linecap="round"/>' % (x, y - s * 0.2, x + s * 0.02, y - s * 0.4, x + s * 0.12, y - s * 0.48, col, s * 0.07) +
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" transform="rotate(-30 %.1f %.1f)"/>' % (
            x + s * 0.22, y - s * 0.38, s * 0.13, s * 0.06, col, x + s * 0.22, y - s * 0.38))


def m_cactus(x, y, s, col):
    w = s * 0.16
    d = ("M %.1f %.1f V %.1f" % (x, y + s * 0.48, y - s * 0.38) +
         " M %.1f %.1f H %.1f V %.1f" % (x, y + s * 0.1, x - s * 0.26, y - s * 0.16) +
         " M %.1f %.1f H %.1f V %.1f" % (x, y - s * 0.04, x + s * 0.26, y - s * 0.3))
    return '<path d="%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round" fill="none"/>' % (
        d, col, w)


def m_pyramid(x, y, s, col):
    return ('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
        x, y - s * 0.4, x + s * 0.5, y + s * 0.35, x - s * 0.5, y + s * 0.35, col) +
        '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#000000" fill-opacity="0.15"/>' % (
            x, y - s * 0.4, x + s * 0.5, y + s * 0.35, x + s * 0.1, y + s * 0.35))


def m_cloud(x, y, s, col):
    return ('<g fill="%s"><circle cx="%.1f" cy="%.1f" r="%.1f"/><circle cx="%.1f" cy="%.1f" r="%.1f"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f"/><rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"/></g>' % (
                col, x - s * 0.2, y + s * 0.02, s * 0.2, x + s * 0.06, y - s * 0.1, s * 0.26,
                x + s * 0.3, y + s * 0.06, s * 0.16, x - s * 0.4, y + s * 0.02, s * 0.86, s * 0.2, s * 0.1))


def m_mountain(x, y, s, col):
    return ('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
        x, y - s * 0.42, x + s * 0.5, y + s * 0.38, x - s * 0.5, y + s * 0.38, col) +
        '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#ffffff" fill-opacity="0.85"/>' % (
            x, y - s * 0.42, x + s * 0.17, y - s * 0.15, x + s * 0.05, y - s * 0.19, x - s * 0.06, y - s * 0.12,
            x - s * 0.17, y - s * 0.15))


def m_blossom(x, y, s, col):
    out = []
    for i in range(5):
        a = -90 + i * 72
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" transform="rotate(%d %.1f %.1f)"/>' % (
            x, y - s * 0.24, s * 0.15, s * 0.24, col, a + 90, x, y))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff3a8"/>' % (x, y, s * 0.09))
    return "".join(out)


def m_petal(x, y, s, col):
    return ('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s" '
            'transform="rotate(25 %.1f %.1f)"/>' % (
                x, y + s * 0.45, x - s * 0.42, y, x - s * 0.12, y - s * 0.4, x, y - s * 0.28,
                x + s * 0.12, y - s * 0.4, x + s * 0.42, y, x, y + s * 0.45, col, x, y))


def m_crystal(x, y, s, col):
    def prism(cx, w, top, bottom):
        return '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
            cx, top, cx + w, top + w, cx + w, bottom, cx - w, bottom, cx - w, top + w, col)
    base = y + s * 0.45
    return (prism(x - s * 0.24, s * 0.1, y - s * 0.1, base) + prism(x + s * 0.24, s * 0.1, y - s * 0.02, base) +
            prism(x, s * 0.14, y - s * 0.48, base) +
            '<path d="M %.1f %.1f V %.1f" stroke="#ffffff" stroke-opacity="0.5" stroke-width="%.1f"/>' % (
                x - s * 0.04, y - s * 0.3, y + s * 0.35, s * 0.04))


def m_gem(x, y, s, col):
    return ('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
        x - s * 0.24, y - s * 0.3, x + s * 0.24, y - s * 0.3, x + s * 0.45, y - s * 0.08, x, y + s * 0.45,
        x - s * 0.45, y - s * 0.08, col) +
        '<path d="M %.1f %.1f H %.1f M %.1f %.1f L %.1f %.1f L %.1f %.1f" stroke="#ffffff" stroke-opacity="0.45" '
        'stroke-width="%.1f" fill="none"/>' % (
            x - s * 0.45, y - s * 0.08, x + s * 0.45, x - s * 0.14, y - s * 0.08, x, y + s * 0.4,
            x + s * 0.14, y - s * 0.08, s * 0.04))


def m_flame(x, y, s, col):
    return ('<path d="M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" fill="%s"/>' % (
        x, y - s * 0.5, x + s * 0.5, y - s * 0.05, x + s * 0.4, y + s * 0.46, x, y + s * 0.46,
        x - s * 0.4, y + s * 0.46, x - s * 0.5, y - s * 0.05, x, y - s * 0.5, col) +
        '<path d="M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" fill="#ffffff" '
        'fill-opacity="0.4"/>' % (
            x, y - s * 0.05, x + s * 0.22, y + s * 0.15, x + s * 0.2, y + s * 0.4, x, y + s * 0.4,
            x - s * 0.2, y + s * 0.4, x - s * 0.22, y + s * 0.15, x, y - s * 0.05))


def m_gear(x, y, s, col):
    teeth = []
    for i in range(8):
        a = i * 45
        teeth.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" transform="rotate(%d %.1f %.1f)"/>' % (
            x - s * 0.08, y - s * 0.48, s * 0.16, s * 0.2, s * 0.03, col, a, x, y))
    return ("".join(teeth) +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>' % (
                x, y, s * 0.24, col, s * 0.17))


def m_fish(x, y, s, col):
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (x - s * 0.05, y, s * 0.32, s * 0.2, col) +
            '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s"/>' % (
                x + s * 0.2, y, x + s * 0.5, y - s * 0.22, x + s * 0.5, y + s * 0.22, col) +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff"/>' % (x - s * 0.2, y - s * 0.04, s * 0.05))


def m_shell(x, y, s, col):
    ribs = []
    for i in range(5):
        a = math.radians(-150 + i * 30)
        ribs.append("M %.1f %.1f L %.1f %.1f" % (x, y + s * 0.38, x + s * 0.38 * math.cos(a), y + s * 0.1 + s * 0.38 * math.sin(a)))
    return ('<path d="M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f Z" fill="%s"/>' % (
        x - s * 0.46, y + s * 0.12, s * 0.46, s * 0.46, x + s * 0.46, y + s * 0.12, x, y + s * 0.42, col) +
        '<path d="%s" stroke="#ffffff" stroke-opacity="0.5" stroke-width="%.1f" fill="none"/>' % (" ".join(ribs), s * 0.04))


def m_spark(x, y, s, col):
    return '<polygon points="%s" fill="%s"/>' % (star_points(x, y, s / 2, s / 9, 4), col)


def m_ribbon(x, y, s, col):
    d = "M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f" % (
        x - s * 0.45, y + s * 0.3, x - s * 0.15, y - s * 0.6, x + s * 0.15, y + s * 0.6, x + s * 0.45, y - s * 0.3)
    return '<path d="%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round" fill="none"/>' % (d, col, s * 0.16)


def m_crown(x, y, s, col):
    pts = [(-0.45, 0.3), (-0.45, -0.22), (-0.22, 0.02), (0, -0.34), (0.22, 0.02), (0.45, -0.22), (0.45, 0.3)]
    return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>' % (
        " ".join("%.1f,%.1f" % (x + s * a, y + s * b) for a, b in pts), col, col, s * 0.05) +
        "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x + s * a, y + s * b - s * 0.06, s * 0.07, col)
                for a, b in ((-0.45, -0.22), (0, -0.34), (0.45, -0.22))))


def m_key(x, y, s, col):
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>' % (
        x - s * 0.26, y, s * 0.16, col, s * 0.1) +
        '<path d="M %.1f %.1f H %.1f M %.1f %.1f V %.1f M %.1f %.1f V %.1f" stroke="%s" stroke-width="%.1f" '
        'stroke-linecap="round" fill="none"/>' % (
            x - s * 0.1, y, x + s * 0.46, x + s * 0.4, y, y + s * 0.18, x + s * 0.24, y, y + s * 0.14, col, s * 0.1))
