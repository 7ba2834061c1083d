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
