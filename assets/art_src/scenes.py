"""The night scene behind the menus and the reels, at 16:9 and at a wide 20:9."""
import math
from svgkit import P, f, svg, lin, rad, circle, ellipse, rect, path, group, poly, smooth, sparkle, Rng


def hills(w, h, base, amp, seed, step=40):
    r = Rng(seed)
    waves = [(r.u(0.6, 1.6), r.u(0, 6.28), r.u(0.4, 1.0)) for _ in range(3)]
    pts = []
    x = -step
    while x <= w + step:
        y = base
        for k, ph, a in waves:
            y += amp * a * math.sin(x / w * 6.28 * k + ph) / 2
        pts.append((x, y))
        x += step
    return smooth(pts) + f' L{f(w + step)},{f(h + 10)} L{f(-step)},{f(h + 10)} Z'


def bat(cx, cy, s, col, flap=0.0):
    """A flying bat seen from below, about 60 * s wide."""
    up = -10 * flap
    d = (f'M0,0 C-6,-8 -14,-10 -20,{f(-12 + up)} C-22,-4 -28,-2 -32,{f(-4 + up)} '
         f'C-29,2 -26,6 -24,10 C-19,6 -14,6 -11,10 C-8,6 -4,6 0,8 '
         f'C4,6 8,6 11,10 C14,6 19,6 24,10 C26,6 29,2 32,{f(-4 + up)} '
         f'C28,-2 22,-4 20,{f(-12 + up)} C14,-10 6,-8 0,0 Z '
         f'M-4,-2 L-5,-9 L-2,-5 L2,-5 L5,-9 L4,-2 Z')
    return group(path(d, col), transform=f'translate({f(cx)},{f(cy)}) scale({f(s)})')


def tree(x, y, height, seed, col):
    """A dead tree: branches as rounded strokes that thin out."""
    r = Rng(seed)
    out = []

    def branch(x0, y0, ang, length, width, depth):
        x1 = x0 + length * math.sin(math.radians(ang))
        y1 = y0 - length * math.cos(math.radians(ang))
        bend = r.u(-0.25, 0.25) * length
        mx = (x0 + x1) / 2 + bend * math.cos(math.radians(ang))
        my = (y0 + y1) / 2 + bend * math.sin(math.radians(ang))
        out.append(path(f'M{f(x0)},{f(y0)} Q{f(mx)},{f(my)} {f(x1)},{f(y1)}', 'none', col, width))
        if depth == 0:
            return
        n = 2 if depth > 2 else r.pick([2, 3])
        for i in range(n):
            spread = r.u(18, 42)
            a = ang + (spread if i % 2 == 0 else -spread) + r.u(-8, 8)
            branch(x1, y1, a, length * r.u(0.6, 0.78), width * 0.62, depth - 1)

    # trunk with roots
    out.append(path(f'M{f(x - height * 0.12)},{f(y)} Q{f(x - height * 0.03)},{f(y - height * 0.05)} '
                    f'{f(x - height * 0.025)},{f(y - height * 0.2)} L{f(x + height * 0.03)},{f(y - height * 0.2)} '
                    f'Q{f(x + height * 0.04)},{f(y - height * 0.05)} {f(x + height * 0.14)},{f(y)} Z', col))
    branch(x, y - height * 0.15, r.u(-4, 4), height * 0.36, height * 0.06, 5)
    return ''.join(out)


def castle(x, y, s, col, window):
    """A castle on a hill, its base centred at (x, y)."""
    b = ''
    def tower(tx, ty, tw, th, roof):
        o = rect(tx - tw / 2, ty - th, tw, th + 2, col)
        o += path(poly([(tx - tw / 2 - tw * 0.15, ty - th), (tx, ty - th - roof), (tx + tw / 2 + tw * 0.15, ty - th)]), col)
        return o
    b += rect(-90, -70, 180, 72, col)
    # battlements of the hall
    for i in range(9):
        b += rect(-90 + i * 20, -80, 12, 12, col)
    b += tower(-95, 0, 38, 120, 70)
    b += tower(95, 0, 34, 100, 60)
    b += tower(-20, -60, 30, 90, 66)
    b += tower(38, -60, 24, 60, 44)
    b += path('M-14,0 L-14,-30 Q0,-46 14,-30 L14,0 Z', '#050309')
    for wx, wy, ww, wh in [(-99, -96, 8, 14), (-24, -120, 8, 16), (91, -76, 8, 14), (34, -90, 6, 12), (-55, -50, 8, 12), (55, -48, 8, 12)]:
        b += rect(wx, wy, ww, wh, window, rx=3)
    b += path('M-20,-150 L-20,-186 L4,-178 L-20,-170', col)  # flag
    return group(b, transform=f'translate({f(x)},{f(y)}) scale({f(s)})')


def house(x, y, s, col, window):
    """A crooked little house with a lit window, its base centred at (x, y)."""
    b = path('M-60,0 L-56,-70 L-72,-70 L-8,-128 L62,-74 L48,-72 L52,0 Z', col)
    b += rect(22, -140, 18, 40, col)  # chimney
    b += rect(-36, -58, 24, 26, window, rx=3)
    b += rect(14, -60, 22, 24, window, rx=3)
    b += path('M-36,-45 L-12,-45 M-24,-58 L-24,-32 M14,-48 L36,-48 M25,-60 L25,-36', 'none', col, 3)
    b += path('M-8,0 L-8,-34 Q2,-44 12,-34 L12,0 Z', '#050309')
    b += circle(-10, -100, 6, window)  # round attic window
    return group(b, transform=f'translate({f(x)},{f(y)}) scale({f(s)})')


def pumpkin(cx, cy, s):
    """A glowing jack-o'-lantern on the ground."""
    b = ellipse(0, 0, 70, 55, 'url(#lanternGlow)')
    b += ellipse(-22, 0, 24, 30, P['pumpkinDark'])
    b += ellipse(22, 0, 24, 30, P['pumpkinDark'])
    b += ellipse(0, 0, 26, 32, P['pumpkin'])
    b += ellipse(-12, 0, 18, 31, P['pumpkin'])
    b += ellipse(12, 0, 18, 31, P['pumpkin'])
    b += path('M-4,-30 Q-2,-42 6,-46', 'none', P['greenDark'], 6)
    b += path(poly([(-22, -8), (-12, -18), (-8, -6)]), P['moon'])
    b += path(poly([(22, -8), (12, -18), (8, -6)]), P['moon'])
    b += path('M-24,6 Q0,28 24,6 L16,8 L12,14 L6,9 L0,16 L-6,9 L-12,14 L-16,8 Z', P['moon'])
    return group(b, transform=f'translate({f(cx)},{f(cy)}) scale({f(s)})')


def gravestone(x, y, s, col):
    b = path('M-20,0 L-20,-40 Q-20,-62 0,-62 Q20,-62 20,-40 L20,0 Z', col)
    b += path('M0,-50 L0,-24 M-9,-40 L9,-40', 'none', P['night1'], 4)
    return group(b, transform=f'translate({f(x)},{f(y)}) scale({f(s)})')


def night_scene(w, h, seed=7, moon=True, ground=True):
    """The whole scene for a w x h picture."""
    r = Rng(seed)
    defs = lin('sky', 0, 0, 0, 1, [(0, P['night0']), (0.45, P['night1']), (0.78, P['night2']), (1, P['dusk'])])
    defs += rad('moonBody', 0.42, 0.4, 0.6, [(0, P['moonPale']), (0.7, P['moon']), (1, '#f2c85a')])
    defs += rad('moonHalo', 0.5, 0.5, 0.5, [(0, P['moon'], 0.35), (0.35, P['moon'], 0.16), (1, P['moon'], 0)])
    defs += rad('lanternGlow', 0.5, 0.5, 0.5, [(0, P['pumpkinLight'], 0.6), (1, P['pumpkin'], 0)])
    defs += lin('mist', 0, 0, 0, 1, [(0, P['lavender'], 0), (0.5, P['lavender'], 0.22), (1, P['lavender'], 0)])
    b = rect(0, 0, w, h, 'url(#sky)')
    # stars
    for _ in range(int(w * h / 9000)):
        x, y = r.u(0, w), r.u(0, h * 0.62)
        b += circle(x, y, r.u(0.8, 2.4), P['moonPale'], op=r.u(0.35, 0.95))
    for _ in range(int(w / 120)):
        b += sparkle(r.u(20, w - 20), r.u(20, h * 0.5), r.u(6, 13), P['moonPale'], op=r.u(0.6, 1))
    mx, my, mr = w * 0.77, h * 0.26, h * 0.14
    if moon:
        b += circle(mx, my, mr * 3.2, 'url(#moonHalo)')
        b += circle(mx, my, mr, 'url(#moonBody)')
        for cx, cy, cr in [(-0.35, -0.2, 0.18), (0.25, 0.3, 0.13), (0.3, -0.35, 0.09), (-0.1, 0.45, 0.08), (0.5, 0.05, 0.07)]:
            b += circle(mx + cx * mr, my + cy * mr, cr * mr, '#e9c25e', op=0.45)
        # a wisp of cloud across the moon
        b += path(smooth([(mx - mr * 1.8, my + mr * 0.55), (mx - mr * 0.8, my + mr * 0.25), (mx + mr * 0.3, my + mr * 0.5),
                          (mx + mr * 1.6, my + mr * 0.2), (mx + mr * 2.2, my + mr * 0.45), (mx + mr * 0.8, my + mr * 0.8),
                          (mx - mr * 0.6, my + mr * 0.75)], close=True), P['night2'], op=0.75)
    # bats near the moon
    for i in range(5):
        b += bat(mx + r.u(-mr * 3.2, mr * 2.4), my + r.u(-mr * 1.4, mr * 1.6), r.u(0.5, 1.0) * h / 900, P['ink'], flap=r.u(-0.6, 1))
    # layers of hills
    b += castle(w * 0.24, h * 0.73, h / 900 * 1.05, '#140a2a', P['pumpkinLight'])
    b += path(hills(w, h, h * 0.70, h * 0.10, seed + 1), '#3a1f6a')
    b += rect(0, h * 0.60, w, h * 0.2, 'url(#mist)')
    b += path(hills(w, h, h * 0.80, h * 0.08, seed + 2), '#22113f')
    b += house(w * 0.60, h * 0.80, h / 900 * 0.8, '#170b2c', P['pumpkin'])
    if ground:
        b += path(hills(w, h, h * 0.90, h * 0.05, seed + 3), P['ink'])
        b += tree(w - h * 0.2, h * 0.93, h * 0.5, seed + 4, P['ink'])
        b += tree(h * 0.07, h * 0.95, h * 0.34, seed + 5, P['ink'])
        for gx, gs in [(0.30, 0.9), (0.35, 0.7), (0.70, 0.8)]:
            b += gravestone(w * gx, h * 0.935, gs * h / 900, P['ink'])
        b += pumpkin(w * 0.12, h * 0.93, h / 900 * 0.9)
        b += pumpkin(w * 0.79, h * 0.95, h / 900 * 0.7)
    return svg(w, h, b, defs)


def plain_night(w, h, seed=3, tint=None):
    """A quieter sky for screens full of controls (reels, store): stars and far hills only."""
    r = Rng(seed)
    top, mid, low = tint or (P['night0'], P['night1'], P['night2'])
    defs = lin('sky', 0, 0, 0, 1, [(0, top), (0.6, mid), (1, low)])
    b = rect(0, 0, w, h, 'url(#sky)')
    for _ in range(int(w * h / 12000)):
        b += circle(r.u(0, w), r.u(0, h * 0.8), r.u(0.8, 2.0), P['moonPale'], op=r.u(0.25, 0.7))
    b += path(hills(w, h, h * 0.88, h * 0.06, seed + 1), '#1f0f3b')
    b += path(hills(w, h, h * 0.95, h * 0.04, seed + 2), '#140a28')
    return svg(w, h, b, defs)


def write(out):
    out('backgrounds/night_16x9.svg', night_scene(1600, 900))
    out('backgrounds/night_wide.svg', night_scene(2400, 1080))
    out('backgrounds/plain_16x9.svg', plain_night(1600, 900))
    out('backgrounds/plain_wide.svg', plain_night(2400, 1080))
