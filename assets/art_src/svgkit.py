"""Small helpers for writing our SVG artwork.

Every picture is plain SVG that SDL_image's built-in rasteriser draws: paths, basic shapes,
linear and radial gradients, strokes, transforms and opacity. No text, filters, masks,
patterns, clip paths, <use> or CSS classes. Gradients are always defined before they are used.
"""
import math
import random

# The palette of the night scene (the same values as assets/palette.h).
P = {
    'ink': '#0a0614',        # silhouettes
    'night0': '#0e0820',     # top of the sky
    'night1': '#1b1040',
    'night2': '#2d1a5e',
    'violet': '#4b2a85',
    'lavender': '#8a63c9',
    'lilac': '#c7b2f0',
    'dusk': '#6a2f7e',       # the glow at the horizon
    'pumpkin': '#ff7a1a',
    'pumpkinDark': '#c2470a',
    'pumpkinLight': '#ffae4a',
    'moon': '#ffe27a',
    'moonPale': '#fff5c8',
    'gold': '#ffc53d',
    'goldDark': '#a8680e',
    'teal': '#2ec4b6',
    'tealDark': '#12796f',
    'green': '#6fd44a',
    'greenDark': '#2f7d1e',
    'bone': '#f4ecd8',
    'boneShade': '#c9bda3',
    'red': '#e0314b',
    'redDark': '#8c1226',
    'pink': '#ff6fb5',
    'white': '#ffffff',
    'grey': '#6d6780',
    'greyDark': '#3a3548',
}


def f(v):
    """A number in short form."""
    if isinstance(v, str):
        return v
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def svg(w, h, body, defs=''):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
    d = f'<defs>\n{defs}</defs>\n' if defs else ''
    return head + d + body + '</svg>\n'


def stops(pairs):
    out = ''
    for p in pairs:
        off, col = p[0], p[1]
        op = p[2] if len(p) > 2 else 1
        out += f'<stop offset="{f(off)}" stop-color="{col}" stop-opacity="{f(op)}"/>'
    return out


def _u(v, user):
    # Bounding-box units must be written as percentages: the rasteriser reads a bare 0..1 as pixels.
    return f(v) if user else f(v * 100) + '%'


def lin(gid, x1, y1, x2, y2, pairs, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ''
    x1, y1, x2, y2 = (_u(v, user) for v in (x1, y1, x2, y2))
    return (f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{units}>'
            + stops(pairs) + '</linearGradient>\n')


def rad(gid, cx, cy, r, pairs, fx=None, fy=None, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ''
    foc = ''
    if fx is not None:
        foc = f' fx="{_u(fx, user)}" fy="{_u(fy, user)}"'
    cx, cy, r = (_u(v, user) for v in (cx, cy, r))
    return (f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{foc}{units}>'
            + stops(pairs) + '</radialGradient>\n')


def attrs(fill=None, stroke=None, sw=None, op=None, extra=''):
    a = ''
    if fill is not None:
        a += f' fill="{fill}"'
    if stroke is not None:
        a += f' stroke="{stroke}"'
        if sw is not None:
            a += f' stroke-width="{f(sw)}"'
        a += ' stroke-linecap="round" stroke-linejoin="round"'
    if op is not None:
        a += f' opacity="{f(op)}"'
    return a + extra


def circle(cx, cy, r, fill='none', stroke=None, sw=None, op=None):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrs(fill, stroke, sw, op)}/>\n'


def ellipse(cx, cy, rx, ry, fill='none', stroke=None, sw=None, op=None, rot=None):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ''
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrs(fill, stroke, sw, op)}{t}/>\n'


def rect(x, y, w, h, fill='none', rx=0, stroke=None, sw=None, op=None):
    r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ''
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}{attrs(fill, stroke, sw, op)}/>\n'


def path(d, fill='none', stroke=None, sw=None, op=None, rule=None):
    extra = f' fill-rule="{rule}"' if rule else ''
    return f'<path d="{d}"{attrs(fill, stroke, sw, op, extra)}/>\n'


def group(body, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ''
    o = f' opacity="{f(op)}"' if op is not None else ''
    return f'<g{t}{o}>\n{body}</g>\n'


def poly(points, close=True):
    d = 'M' + ' L'.join(f'{f(x)},{f(y)}' for x, y in points)
    return d + (' Z' if close else '')


def smooth(points, close=False):
    """A smooth curve through the points (Catmull-Rom turned into cubic Beziers)."""
    pts = list(points)
    if close:
        pts = [pts[-1]] + pts + [pts[0], pts[1]]
    else:
        pts = [pts[0]] + pts + [pts[-1]]
    d = f'M{f(pts[1][0])},{f(pts[1][1])}'
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f' C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}'
    return d + (' Z' if close else '')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill, op=1):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = (f'M{f(cx)},{f(cy - r)} Q{f(cx + k)},{f(cy - k)} {f(cx + r)},{f(cy)} '
         f'Q{f(cx + k)},{f(cy + k)} {f(cx)},{f(cy + r)} Q{f(cx - k)},{f(cy + k)} {f(cx - r)},{f(cy)} '
         f'Q{f(cx - k)},{f(cy - k)} {f(cx)},{f(cy - r)} Z')
    return path(d, fill, op=op)


def glow(gid, col, inner=0.55):
    """A radial glow that fades to nothing at its edge."""
    return rad(gid, 0.5, 0.5, 0.5, [(0, col, inner), (0.45, col, inner * 0.45), (1, col, 0)])


def arc_sector(cx, cy, r0, r1, a0, a1):
    """A ring sector between angles a0 and a1 (degrees, clockwise from the top)."""
    def pt(r, a):
        t = math.radians(a - 90)
        return cx + r * math.cos(t), cy + r * math.sin(t)
    large = 1 if (a1 - a0) > 180 else 0
    x0, y0 = pt(r1, a0)
    x1, y1 = pt(r1, a1)
    x2, y2 = pt(r0, a1)
    x3, y3 = pt(r0, a0)
    if r0 <= 0:
        return (f'M{f(cx)},{f(cy)} L{f(x0)},{f(y0)} A{f(r1)},{f(r1)} 0 {large} 1 {f(x1)},{f(y1)} Z')
    return (f'M{f(x0)},{f(y0)} A{f(r1)},{f(r1)} 0 {large} 1 {f(x1)},{f(y1)} '
            f'L{f(x2)},{f(y2)} A{f(r0)},{f(r0)} 0 {large} 0 {f(x3)},{f(y3)} Z')


class Rng:
    """Seeded randomness so that every run writes the same pictures."""

    def __init__(self, seed):
        self.r = random.Random(seed)

    def u(self, a, b):
        return self.r.uniform(a, b)

    def i(self, a, b):
        return self.r.randint(a, b)

    def pick(self, seq):
        return self.r.choice(seq)
