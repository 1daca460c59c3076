"""Controls and frames: buttons in three looks (normal, pressed, disabled), panels, plates, the
title, rating stars, the share icon, coins, the black cats of the bad-luck row and the digits.
Buttons carry no words: the screens write their labels over them."""
import math
from svgkit import P, f, svg, lin, rad, circle, ellipse, rect, path, group, poly, star_points, sparkle, smooth
from glyphs import number_strokes, word_strokes, word_width, digit_strokes

STATES = ['normal', 'pressed', 'disabled']

# colour schemes per state: (light, mid, dark, rim)
WARM = {'normal': ('#ffc36b', P['pumpkin'], P['pumpkinDark'], P['gold']),
        'pressed': ('#e8913a', '#d85f0e', '#8f3304', P['goldDark']),
        'disabled': ('#8d86a0', '#6d6780', '#4a4560', '#5a5570')}
COOL = {'normal': ('#9a74dc', P['violet'], P['night1'], P['lavender']),
        'pressed': ('#6e4bb0', '#3a2070', '#140a2e', '#6a4aa8'),
        'disabled': ('#77708a', '#57516a', '#3a3548', '#4d4760')}
TEAL = {'normal': ('#7fe8dc', P['teal'], P['tealDark'], P['moonPale']),
        'pressed': ('#4fbfb2', '#1d9a8e', '#0b5a52', P['lilac']),
        'disabled': ('#8d86a0', '#6d6780', '#4a4560', '#5a5570')}


def rounded_button(w, h, state, scheme, radius=None, glyph=''):
    light, mid, dark, rim = scheme[state]
    r = radius if radius is not None else h * 0.32
    pressed = state == 'pressed'
    dy = 4 if pressed else 0
    d = lin('face', 0, 0, 0, 1, [(0, light), (0.5, mid), (1, dark)])
    d += lin('shine', 0, 0, 0, 1, [(0, P['white'], 0.5), (1, P['white'], 0)])
    b = rect(4, 10, w - 8, h - 12, P['ink'], rx=r, op=0.55)  # drop shadow
    b += rect(4, 4 + dy, w - 8, h - 12, 'url(#face)', rx=r, stroke=P['ink'], sw=5)
    b += rect(12, 10 + dy, w - 24, h - 28, 'none', rx=r * 0.8, stroke=rim, sw=3, op=0.9)
    if not pressed and state != 'disabled':
        b += rect(18, 12, w - 36, (h - 12) * 0.38, 'url(#shine)', rx=r * 0.6)
    if glyph:
        b += group(glyph, transform=f'translate(0,{dy})')
    return svg(w, h, b, d)


def round_button(size, state, scheme, glyph=''):
    light, mid, dark, rim = scheme[state]
    c = size / 2
    pressed = state == 'pressed'
    dy = 5 if pressed else 0
    d = rad('face', 0.4, 0.3, 0.75, [(0, light), (0.55, mid), (1, dark)])
    d += lin('shine', 0, 0, 0, 1, [(0, P['white'], 0.55), (1, P['white'], 0)])
    d += lin('ring', 0, 0, 0, 1, [(0, P['moonPale']), (0.5, rim), (1, P['goldDark'] if state != 'disabled' else '#3a3548')])
    b = circle(c, c + 8, c - 8, P['ink'], op=0.5)
    b += circle(c, c + dy, c - 8, 'url(#ring)', P['ink'], 5)
    b += circle(c, c + dy, c - 24, 'url(#face)', P['ink'], 4)
    if not pressed and state != 'disabled':
        b += ellipse(c, c * 0.62, c * 0.5, c * 0.26, 'url(#shine)')
    # rivets round the ring, like a dial of the machine
    for i in range(12):
        a = math.radians(i * 30)
        b += circle(c + (c - 16) * math.cos(a), c + dy + (c - 16) * math.sin(a), 3.5, P['moonPale'] if state == 'normal' else rim, op=0.9)
    if glyph:
        b += group(glyph, transform=f'translate(0,{dy})')
    return svg(size, size, b, d)


def glyph_paint(state):
    return P['moonPale'] if state != 'disabled' else '#aaa4b8'


def plus_glyph(s, state):
    c = s / 2
    k = s * 0.2
    d = f'M{f(c - k)},{f(c - 4)} L{f(c + k)},{f(c - 4)} M{f(c)},{f(c - 4 - k)} L{f(c)},{f(c - 4 + k)}'
    return path(d, 'none', P['ink'], 20) + path(d, 'none', glyph_paint(state), 11)


def minus_glyph(s, state):
    c = s / 2
    k = s * 0.2
    d = f'M{f(c - k)},{f(c - 4)} L{f(c + k)},{f(c - 4)}'
    return path(d, 'none', P['ink'], 20) + path(d, 'none', glyph_paint(state), 11)


def back_glyph(s, state):
    c = s / 2
    d = f'M{f(c + s * 0.16)},{f(c - 4)} L{f(c - s * 0.16)},{f(c - 4)} M{f(c - s * 0.02)},{f(c - 4 - s * 0.15)} L{f(c - s * 0.17)},{f(c - 4)} L{f(c - s * 0.02)},{f(c - 4 + s * 0.15)}'
    return path(d, 'none', P['ink'], 18) + path(d, 'none', glyph_paint(state), 9)


def close_glyph(s, state):
    c = s / 2
    k = s * 0.15
    d = f'M{f(c - k)},{f(c - 4 - k)} L{f(c + k)},{f(c - 4 + k)} M{f(c + k)},{f(c - 4 - k)} L{f(c - k)},{f(c - 4 + k)}'
    return path(d, 'none', P['ink'], 18) + path(d, 'none', glyph_paint(state), 9)


def share_glyph(s, state):
    c = s / 2
    col = glyph_paint(state)
    pts = [(c + s * 0.14, c - s * 0.17), (c - s * 0.15, c - 4), (c + s * 0.14, c + s * 0.12)]
    d = f'M{f(pts[0][0])},{f(pts[0][1])} L{f(pts[1][0])},{f(pts[1][1])} L{f(pts[2][0])},{f(pts[2][1])}'
    out = path(d, 'none', P['ink'], 12) + path(d, 'none', col, 5)
    for x, y in pts:
        out += circle(x, y, s * 0.085, col, P['ink'], 4)
    return out


def sound_glyph(s, state, on):
    c = s / 2
    col = glyph_paint(state)
    spk = poly([(c - s * 0.2, c - s * 0.08 - 4), (c - s * 0.1, c - s * 0.08 - 4), (c + s * 0.03, c - s * 0.2 - 4),
                (c + s * 0.03, c + s * 0.2 - 4), (c - s * 0.1, c + s * 0.08 - 4), (c - s * 0.2, c + s * 0.08 - 4)])
    out = path(spk, col, P['ink'], 5)
    if on:
        for r in (0.12, 0.22):
            a = f'M{f(c + s * 0.08)},{f(c - s * r - 4)} Q{f(c + s * (0.08 + r))},{f(c - 4)} {f(c + s * 0.08)},{f(c + s * r - 4)}'
            out += path(a, 'none', P['ink'], 9) + path(a, 'none', col, 4)
    else:
        k = s * 0.09
        x = c + s * 0.18
        a = f'M{f(x - k)},{f(c - 4 - k)} L{f(x + k)},{f(c - 4 + k)} M{f(x + k)},{f(c - 4 - k)} L{f(x - k)},{f(c - 4 + k)}'
        out += path(a, 'none', P['ink'], 9) + path(a, 'none', col, 4)
    return out


def cobweb(x, y, s, flip_x=False, flip_y=False):
    """A small cobweb in a corner, (x, y) being the corner."""
    sx = -1 if flip_x else 1
    sy = -1 if flip_y else 1
    out = ''
    for i in range(5):
        a = math.radians(i * 22.5)
        out += path(f'M0,0 L{f(math.cos(a) * s)},{f(math.sin(a) * s)}', 'none', P['lilac'], 1.6, op=0.6)
    for r in (0.35, 0.62, 0.9):
        pts = [(math.cos(math.radians(i * 22.5)) * s * r, math.sin(math.radians(i * 22.5)) * s * r) for i in range(5)]
        dd = f'M{f(pts[0][0])},{f(pts[0][1])}'
        for p0, p1 in zip(pts, pts[1:]):
            mx, my = (p0[0] + p1[0]) / 2 * 0.86, (p0[1] + p1[1]) / 2 * 0.86
            dd += f' Q{f(mx)},{f(my)} {f(p1[0])},{f(p1[1])}'
        out += path(dd, 'none', P['lilac'], 1.6, op=0.6)
    return group(out, transform=f'translate({f(x)},{f(y)}) scale({sx},{sy})')


def panel(w, h, accent=None):
    accent = accent or P['gold']
    d = lin('panelFace', 0, 0, 0, 1, [(0, '#2e1a5c'), (0.5, P['night1']), (1, '#120930')])
    d += lin('edge', 0, 0, 1, 1, [(0, P['moonPale']), (0.5, accent), (1, P['goldDark'])])
    b = rect(6, 14, w - 12, h - 16, P['ink'], rx=44, op=0.55)
    b += rect(6, 6, w - 12, h - 16, 'url(#edge)', rx=44, stroke=P['ink'], sw=5)
    b += rect(20, 20, w - 40, h - 44, 'url(#panelFace)', rx=32, stroke=P['ink'], sw=4)
    b += rect(30, 30, w - 60, h - 64, 'none', rx=24, stroke=P['lavender'], sw=2, op=0.5)
    b += cobweb(34, 34, 70) + cobweb(w - 34, 34, 70, flip_x=True)
    # a little bat hanging from the top edge
    b += group(path('M0,0 C-6,-8 -14,-10 -20,-12 C-22,-4 -28,-2 -32,-4 C-29,2 -26,6 -24,10 C-19,6 -14,6 -11,10 '
                    'C-8,6 -4,6 0,8 C4,6 8,6 11,10 C14,6 19,6 24,10 C26,6 29,2 32,-4 C28,-2 22,-4 20,-12 C14,-10 6,-8 0,0 Z', P['ink']),
               transform=f'translate({f(w * 0.82)},{f(30)}) scale(1.2)')
    return svg(w, h, b, d)


def banner(w, h):
    d = lin('ribbon', 0, 0, 0, 1, [(0, P['pumpkinLight']), (0.5, P['pumpkin']), (1, P['pumpkinDark'])])
    d += lin('fold', 0, 0, 0, 1, [(0, P['pumpkinDark']), (1, '#7a2a02')])
    e = w * 0.1
    top, bot = h * 0.18, h * 0.78
    b = path(poly([(0, top + 26), (e * 1.3, top + 26), (e * 1.3, bot + 26), (0, bot + 26), (e * 0.45, (top + bot) / 2 + 26)]), 'url(#fold)', P['ink'], 5)
    b += path(poly([(w, top + 26), (w - e * 1.3, top + 26), (w - e * 1.3, bot + 26), (w, bot + 26), (w - e * 0.45, (top + bot) / 2 + 26)]), 'url(#fold)', P['ink'], 5)
    body = f'M{f(e)},{f(top)} Q{f(w / 2)},{f(top - 24)} {f(w - e)},{f(top)} L{f(w - e)},{f(bot)} Q{f(w / 2)},{f(bot - 24)} {f(e)},{f(bot)} Z'
    b += path(body, 'url(#ribbon)', P['ink'], 6)
    b += path(f'M{f(e + 16)},{f(top + 12)} Q{f(w / 2)},{f(top - 10)} {f(w - e - 16)},{f(top + 12)}', 'none', P['moon'], 3, op=0.8)
    b += path(f'M{f(e + 16)},{f(bot - 12)} Q{f(w / 2)},{f(bot - 34)} {f(w - e - 16)},{f(bot - 12)}', 'none', P['pumpkinDark'], 3, op=0.8)
    return svg(w, h, b, d)


def coin_body(cx, cy, r):
    out = circle(cx, cy, r, 'url(#coinFace)', P['goldDark'], r * 0.12)
    out += circle(cx, cy, r * 0.72, 'none', P['goldDark'], r * 0.07, op=0.8)
    # a crescent moon struck into the coin
    out += path(f'M{f(cx + r * 0.1)},{f(cy - r * 0.45)} A{f(r * 0.45)},{f(r * 0.45)} 0 1 0 {f(cx + r * 0.1)},{f(cy + r * 0.45)} '
                f'A{f(r * 0.6)},{f(r * 0.6)} 0 0 1 {f(cx + r * 0.1)},{f(cy - r * 0.45)} Z', P['goldDark'])
    out += path(f'M{f(cx - r * 0.55)},{f(cy - r * 0.5)} A{f(r * 0.75)},{f(r * 0.75)} 0 0 1 {f(cx + r * 0.2)},{f(cy - r * 0.78)}', 'none', P['white'], r * 0.08, op=0.8)
    return out


COIN_DEFS = rad('coinFace', 0.38, 0.32, 0.75, [(0, P['moonPale']), (0.45, P['gold']), (1, '#d08f1a')])


def coin():
    return svg(100, 100, coin_body(50, 50, 44), COIN_DEFS)


def credit_plate(w, h):
    """The plate the credit is written on: a coin at the left, the number's box to its right
    (from x = h to x = w - 20)."""
    d = lin('plate', 0, 0, 0, 1, [(0, '#0c0620'), (1, '#24124a')])
    d += lin('rim', 0, 0, 0, 1, [(0, P['moonPale']), (0.5, P['gold']), (1, P['goldDark'])])
    d += COIN_DEFS
    b = rect(4, 4, w - 8, h - 8, 'url(#rim)', rx=h * 0.42, stroke=P['ink'], sw=4)
    b += rect(12, 12, w - 24, h - 24, 'url(#plate)', rx=h * 0.34, stroke=P['ink'], sw=3)
    b += rect(h * 0.9, h * 0.22, w - h * 0.9 - 24, 3, P['lavender'], op=0.25)
    b += coin_body(h * 0.5, h * 0.5, h * 0.36)
    return svg(w, h, b, d)


def value_plate(w, h):
    """A small inset plate for bet, lines and prize values."""
    d = lin('plate', 0, 0, 0, 1, [(0, '#0c0620'), (1, '#24124a')])
    d += lin('rim', 0, 0, 0, 1, [(0, P['lilac']), (1, P['violet'])])
    b = rect(3, 3, w - 6, h - 6, 'url(#rim)', rx=h * 0.3, stroke=P['ink'], sw=4)
    b += rect(10, 10, w - 20, h - 20, 'url(#plate)', rx=h * 0.24)
    return svg(w, h, b, d)


def logo(w=1200, h=400):
    text_a, text_b = 'Vorla', 'Mokel'
    scale = 1.75
    gap_words = 46
    total = (word_width(text_a) + word_width(text_b) + gap_words) * scale
    x0 = (w - total) / 2
    y0 = h * 0.22
    d = rad('halo', 0.5, 0.5, 0.5, [(0, P['moon'], 0.45), (0.6, P['pumpkin'], 0.12), (1, P['pumpkin'], 0)])
    d += rad('moonL', 0.4, 0.4, 0.6, [(0, P['moonPale']), (1, P['moon'])])
    b = ellipse(w / 2, h * 0.5, w * 0.48, h * 0.46, 'url(#halo)')
    # a crescent moon rising behind the words
    mx, my, mr = w * 0.5, h * 0.42, h * 0.36
    b += path(f'M{f(mx)},{f(my - mr)} A{f(mr)},{f(mr)} 0 1 0 {f(mx)},{f(my + mr)} A{f(mr * 1.3)},{f(mr * 1.3)} 0 0 1 {f(mx)},{f(my - mr)} Z',
              'url(#moonL)', op=0.9)
    colours = (P['ink'], P['pumpkin'], P['moon'])
    wob_a = [(-4, -6), (6, 4), (-2, -5), (4, 6), (-3, -4)]
    wob_b = [(2, 5), (-5, -4), (3, 6), (-4, -5), (5, 4)]
    b += word_strokes(text_a, x0, y0, scale, 17, colours, wob_a)
    b += word_strokes(text_b, x0 + (word_width(text_a) + gap_words) * scale, y0, scale, 17, colours, wob_b)
    # bats and sparkles around the title
    from scenes import bat
    b += bat(w * 0.05, h * 0.1, 1.3, P['ink'], 0.6) + bat(w * 0.95, h * 0.16, 1.1, P['ink'], -0.4)
    b += bat(w * 0.86, h * 0.06, 0.7, P['ink'], 0.3)
    b += sparkle(w * 0.14, h * 0.8, 14, P['moonPale']) + sparkle(w * 0.88, h * 0.78, 11, P['moonPale'])
    b += sparkle(w * 0.3, h * 0.1, 9, P['moonPale'])
    # a small pumpkin underline
    b += path(f'M{f(w * 0.2)},{f(h * 0.86)} Q{f(w * 0.5)},{f(h * 0.96)} {f(w * 0.8)},{f(h * 0.86)}', 'none', P['ink'], 16)
    b += path(f'M{f(w * 0.2)},{f(h * 0.86)} Q{f(w * 0.5)},{f(h * 0.96)} {f(w * 0.8)},{f(h * 0.86)}', 'none', P['gold'], 7)
    return svg(w, h, b, d)


def star(on):
    d = rad('starFace', 0.45, 0.35, 0.7, [(0, P['moonPale']), (0.5, P['gold']), (1, '#d08f1a')])
    pts = star_points(60, 64, 54, 23)
    if on:
        b = path(poly(pts), 'url(#starFace)', P['ink'], 5)
        b += path(poly(star_points(60, 64, 38, 16)), 'none', P['white'], 2.5, op=0.6)
    else:
        b = path(poly(pts), '#2a1850', P['ink'], 5)
        b += path(poly(star_points(60, 64, 44, 19)), 'none', P['lavender'], 3, op=0.6)
    return svg(120, 120, b, d)


def black_cat(lit):
    """A sitting black cat of the bad-luck row, 160 x 200; lit cats glow and open their eyes."""
    d = rad('catGlow', 0.5, 0.5, 0.5, [(0, P['pumpkin'], 0.75), (0.55, P['pumpkin'], 0.25), (1, P['pumpkin'], 0)])
    d += rad('eye', 0.5, 0.5, 0.5, [(0, '#f6ff9a'), (1, P['green'] if lit else '#8a8a5a')])
    b = ''
    if lit:
        b += ellipse(80, 110, 80, 96, 'url(#catGlow)')
    rim = P['pumpkinLight'] if lit else P['lavender']
    body = ('M40,192 C30,160 36,126 58,112 C46,98 44,82 48,68 L42,30 L66,50 C74,48 86,48 94,50 '
            'L118,30 L112,68 C116,82 114,98 102,112 C124,126 130,160 120,192 Z')
    tail = 'M116,186 C146,184 158,160 150,140 C144,128 134,134 140,142 C146,152 136,170 114,172 Z'
    b += path(tail, P['ink'], rim, 4, op=None)
    b += path(body, P['ink'], rim, 4)
    b += path(body, P['ink'])
    b += path(tail, P['ink'])
    b += path('M46,36 L52,58 M114,36 L108,58', 'none', P['violet'], 4)
    if lit:
        b += path('M52,76 C56,68 70,68 72,78 C68,86 56,86 52,76 Z', 'url(#eye)')
        b += path('M108,76 C104,68 90,68 88,78 C92,86 104,86 108,76 Z', 'url(#eye)')
        b += ellipse(63, 77, 2.5, 6, P['ink'])
        b += ellipse(97, 77, 2.5, 6, P['ink'])
    else:
        # sleepy, half-closed eyes
        b += path('M52,78 Q62,72 72,78 Q62,82 52,78 Z', 'url(#eye)')
        b += path('M108,78 Q98,72 88,78 Q98,82 108,78 Z', 'url(#eye)')
    b += path('M76,90 L84,90 L80,95 Z', P['pink'] if lit else P['grey'])
    for s in (1, -1):
        b += path(f'M{80 + s * 12},94 L{80 + s * 40},88 M{80 + s * 12},98 L{80 + s * 40},100', 'none', P['grey'], 1.6)
    return svg(160, 200, b, d)


def digit_picture(n):
    """A golden digit, 80 x 120 (the number places of bonus 4 and the bad-luck counts)."""
    return svg(80, 120, digit_strokes(n, 10, 10, 1.0, 13, (P['ink'], P['gold'], P['moonPale'])))


def auto_glyph(s, state):
    """Two arrows chasing each other round a circle: spins that follow one another."""
    c = s / 2
    col = glyph_paint(state)
    r = s * 0.2
    out = ''
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 130)
        x0, y0 = c + r * math.cos(a0), c - 4 + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c - 4 + r * math.sin(a1)
        arc = f'M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}'
        out += path(arc, 'none', P['ink'], 16) + path(arc, 'none', col, 8)
        # the arrow head at the arc's end, pointing along it
        t = a1 + math.pi / 2
        tip = (x1 + s * 0.07 * math.cos(t), y1 + s * 0.07 * math.sin(t))
        side = s * 0.075
        head = poly([tip, (x1 + side * math.cos(a1), y1 + side * math.sin(a1)),
                     (x1 - side * math.cos(a1), y1 - side * math.sin(a1))])
        out += path(head, col, P['ink'], 4)
    return out


def bolt_glyph(s, state, on):
    """A lightning bolt: lit gold when quick spin is on, an outline when it is off."""
    c = s / 2
    pts = [(c + s * 0.06, c - s * 0.3), (c - s * 0.16, c + s * 0.02), (c - s * 0.01, c + s * 0.02),
           (c - s * 0.08, c + s * 0.28), (c + s * 0.17, c - s * 0.07), (c + s * 0.02, c - s * 0.07)]
    d = poly([(x, y - 4) for x, y in pts])
    if on:
        fill = P['gold'] if state != 'disabled' else '#aaa4b8'
        return path(d, P['ink'], P['ink'], 12) + path(d, fill, P['moonPale'], 3)
    return path(d, 'none', P['ink'], 12) + path(d, 'none', glyph_paint(state), 5)


def check_glyph(s, state, on):
    c = s / 2
    if not on:
        return rect(c - s * 0.2, c - 4 - s * 0.2, s * 0.4, s * 0.4, P['ink'], rx=s * 0.06, op=0.45)
    d = f'M{f(c - s * 0.2)},{f(c - 4)} L{f(c - s * 0.05)},{f(c - 4 + s * 0.15)} L{f(c + s * 0.22)},{f(c - 4 - s * 0.17)}'
    return path(d, 'none', P['ink'], 20) + path(d, 'none', glyph_paint(state), 11)


def write_play_controls(out):
    """The play screen's auto-spin and quick-spin controls and the switches of the auto-spin
    panel."""
    for st in STATES:
        out(f'buttons/auto_{st}.svg', rounded_button(120, 120, st, COOL, 34, auto_glyph(120, st)))
        out(f'buttons/quick_on_{st}.svg', rounded_button(120, 120, st, WARM, 34, bolt_glyph(120, st, True)))
        out(f'buttons/quick_off_{st}.svg', rounded_button(120, 120, st, COOL, 34, bolt_glyph(120, st, False)))
        out(f'buttons/check_on_{st}.svg', rounded_button(120, 120, st, TEAL, 34, check_glyph(120, st, True)))
        out(f'buttons/check_off_{st}.svg', rounded_button(120, 120, st, COOL, 34, check_glyph(120, st, False)))


def write(out):
    for st in STATES:
        out(f'buttons/spin_{st}.svg', round_button(240, st, WARM))
        out(f'buttons/menu_{st}.svg', rounded_button(480, 120, st, WARM))
        out(f'buttons/menu_alt_{st}.svg', rounded_button(480, 120, st, COOL))
        out(f'buttons/wide_{st}.svg', rounded_button(640, 160, st, TEAL))
        out(f'buttons/plus_{st}.svg', rounded_button(120, 120, st, COOL, 34, plus_glyph(120, st)))
        out(f'buttons/minus_{st}.svg', rounded_button(120, 120, st, COOL, 34, minus_glyph(120, st)))
        out(f'buttons/back_{st}.svg', rounded_button(120, 120, st, COOL, 34, back_glyph(120, st)))
        out(f'buttons/close_{st}.svg', rounded_button(120, 120, st, WARM, 34, close_glyph(120, st)))
        out(f'buttons/share_{st}.svg', rounded_button(120, 120, st, TEAL, 34, share_glyph(120, st)))
        out(f'buttons/sound_on_{st}.svg', rounded_button(120, 120, st, COOL, 34, sound_glyph(120, st, True)))
        out(f'buttons/sound_off_{st}.svg', rounded_button(120, 120, st, COOL, 34, sound_glyph(120, st, False)))
    write_play_controls(out)
    out('panels/dialog.svg', panel(900, 600))
    out('panels/dialog_wide.svg', panel(1400, 700))
    out('panels/title_banner.svg', banner(1000, 200))
    out('panels/credit_plate.svg', credit_plate(520, 110))
    out('panels/value_plate.svg', value_plate(260, 90))
    out('ui/logo.svg', logo())
    out('ui/coin.svg', coin())
    out('ui/star_on.svg', star(True))
    out('ui/star_off.svg', star(False))
    out('cats/black_cat.svg', black_cat(False))
    out('cats/black_cat_lit.svg', black_cat(True))
    for n in range(10):
        out(f'digits/digit_{n}.svg', digit_picture(n))
