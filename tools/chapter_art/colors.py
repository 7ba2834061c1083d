"""Colours of the chapter art: ramps, mixing and the ink that reads best on a fill."""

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


# Colour vision as the three common deficiencies see it (Machado, Oliveira and Fernandes 2009, full
# severity), on linear RGB.
VIEWS = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}


def _linear(v):
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def _encoded(v):
    return 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055


def _f(t):
    return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116


def lightness(c, view="normal"):
    """CIE L* (0 black to 100 white) of `c` as seen in `view`."""
    lin = [_linear(v) for v in c]
    seen = [max(0.0, min(1.0, sum(m * v for m, v in zip(row, lin)))) for row in VIEWS[view]]
    return 116 * _f(0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2]) - 16


def to_lab(c):
    r, g, b = (_linear(v) for v in c)
    x = _f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047)
    y = _f(0.2126 * r + 0.7152 * g + 0.0722 * b)
    z = _f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883)
    return 116 * y - 16, 500 * (x - y), 200 * (y - z)


def from_lab(lab):
    fy = (lab[0] + 16) / 116
    fx, fz = fy + lab[1] / 500, fy - lab[2] / 200

    def g(t):
        return t ** 3 if t ** 3 > 0.008856 else (t - 16 / 116) / 7.787
    x, y, z = g(fx) * 0.95047, g(fy), g(fz) * 1.08883
    rgb = (3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
           0.0557 * x - 0.2040 * y + 1.0570 * z)
    return tuple(_encoded(max(0.0, v)) for v in rgb)


def with_lightness(c, target):
    """`c` at lightness `target`, its hue kept and its colourfulness cut as far as the screen needs."""
    _, a, b = to_lab(c)
    for k in range(101):
        out = from_lab((target, a * (1 - k / 100), b * (1 - k / 100)))
        if all(v <= 1.0 for v in out):
            return out
    return from_lab((target, 0, 0))


def tile_ramp(anchors, steps=11, light=95.0, dark=25.0):
    """The tile colours: the hues of the anchors, lightest to deepest, each one evenly darker than
    the last in every colour vision, so that the tiles are told apart without their hue. The tile's
    face is a little lighter than its colour (its soft light from above); that is what is fitted."""
    out = []
    for i, c in enumerate(ramp(anchors, steps)):
        target = light - i * (light - dark) / (steps - 1)
        lo, hi = 0.0, 100.0
        for _ in range(30):
            mid = (lo + hi) / 2
            seen = [lightness(mix(with_lightness(c, mid), (1, 1, 1), 0.17), v) for v in VIEWS]
            lo, hi = (mid, hi) if min(seen) + max(seen) < 2 * target else (lo, mid)
        out.append(with_lightness(c, (lo + hi) / 2))
    return out
