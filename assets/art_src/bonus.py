"""Pictures of the bonus games and award screens: suns (bonus 1), kettles and what they hide
(bonus 2 and 3), the running jaguar (bonus 4), the wheel of 24 (bonus 5), the dice (bonus 6),
the award panels, the vanishing cat of the bad-luck prize and the potions."""
import math
from svgkit import P, f, svg, lin, rad, circle, ellipse, rect, path, group, poly, smooth, star_points, sparkle, arc_sector, Rng
from glyphs import number_strokes
import icons
import scenes
import ui

BROWN = '#4a2308'


def scaled(defs_body, size, s=None):
    """An icon drawing (drawn in 200 x 200) at another size."""
    d, b = defs_body
    k = size / 200.0
    return svg(size, size, group(b, transform=f'scale({f(k)})'), d)


def bad_sun():
    d = rad('sunBody', 0.42, 0.38, 0.65, [(0, '#b9a7d8'), (0.6, '#6d5a94'), (1, '#3a2d58')])
    d += rad('corona', 0.5, 0.5, 0.5, [(0, P['red'], 0.5), (0.6, P['redDark'], 0.2), (1, P['redDark'], 0)])
    b = circle(100, 100, 96, 'url(#corona)')
    for i in range(16):
        a = math.radians(i * 22.5 + 11)
        r0, r1, wd = 52, (82 if i % 2 == 0 else 70), 11
        pts = [(100 + r0 * math.cos(a - math.radians(wd)), 100 + r0 * math.sin(a - math.radians(wd))),
               (100 + r1 * math.cos(a), 100 + r1 * math.sin(a)),
               (100 + r0 * math.cos(a + math.radians(wd)), 100 + r0 * math.sin(a + math.radians(wd)))]
        b += path(poly(pts), '#5a4a7a', P['ink'], 3)
    b += circle(100, 100, 54, 'url(#sunBody)', P['ink'], 5)
    # grumpy face: slanted brows, crossed eyes, a wobbly frown
    b += path('M68,80 L88,88 M132,80 L112,88', 'none', P['ink'], 5)
    b += path('M74,94 L86,104 M86,94 L74,104 M114,94 L126,104 M126,94 L114,104', 'none', P['ink'], 4.5)
    b += path('M76,130 Q88,116 100,126 Q112,116 124,130', 'none', P['ink'], 5)
    b += path('M120,60 C126,66 126,72 120,76 C114,72 114,66 120,60 Z', P['teal'], op=0.8)  # a tear of sweat
    return d, b


def sun_cover():
    """The cloud that hides a sun until it is picked."""
    d = lin('cloud', 0, 0, 0, 1, [(0, '#cbb8f2'), (0.6, P['lavender']), (1, P['violet'])])
    puffs = [(62, 118, 30), (96, 96, 38), (138, 104, 32), (160, 126, 22), (110, 120, 28), (40, 130, 18)]
    b = ''.join(circle(x, y, r, P['ink'], P['ink'], 10) for x, y, r in puffs)  # the outline of the union
    b += ''.join(circle(x, y, r, 'url(#cloud)') for x, y, r in puffs)
    b += rect(40, 124, 122, 26, 'url(#cloud)', rx=13)
    b += path('M28,150 L172,150', 'none', P['ink'], 6)
    b += path('M70,80 C78,68 92,64 104,68', 'none', P['white'], 5, op=0.7)
    b += sparkle(100, 108, 20, P['moonPale'])
    b += sparkle(140, 100, 10, P['moonPale'], 0.8)
    b += sparkle(66, 122, 8, P['moonPale'], 0.8)
    return svg(200, 200, b, d)


def witch_kettle(state=''):
    """A kettle standing upside down over its hidden picture, 240 x 240."""
    d = rad('pot', 0.35, 0.3, 0.8, [(0, '#6a5f8c'), (0.55, '#2b2540'), (1, '#120f1e')])
    d += lin('band', 0, 0, 0, 1, [(0, P['gold']), (1, P['goldDark'])])
    d += rad('shadow', 0.5, 0.5, 0.5, [(0, P['ink'], 0.6), (1, P['ink'], 0)])
    b = ellipse(120, 214, 100, 18, 'url(#shadow)')
    body = 'M30,206 C22,150 40,70 120,62 C200,70 218,150 210,206 Z'
    b += path(body, 'url(#pot)', P['ink'], 6)
    b += path('M36,176 C80,188 160,188 204,176 L206,196 C160,208 80,208 34,196 Z', 'url(#band)', P['ink'], 4)
    b += ellipse(120, 206, 92, 14, '#1a1528', P['ink'], 5)
    b += path('M110,62 C110,40 130,40 130,62', 'none', P['ink'], 14)
    b += path('M110,62 C110,40 130,40 130,62', 'none', P['gold'], 6)
    b += path('M60,120 C64,96 84,80 104,76', 'none', P['lilac'], 6, op=0.55)
    # a spout and a little moon emblem
    b += path('M204,120 C226,112 236,96 238,84 L226,86 C222,98 214,106 202,108 Z', '#2b2540', P['ink'], 4)
    b += circle(120, 132, 22, P['night1'], P['gold'], 4)
    b += path('M124,116 A16,16 0 1 0 124,148 A20,20 0 0 1 124,116 Z', P['moon'])
    return svg(240, 240, b, d)


def coins_pile(n, seed):
    r = Rng(seed)
    out = ''
    for i in range(n):
        x = 100 + r.u(-14 - n * 4, 14 + n * 4)
        y = 168 - r.u(0, 10 + n * 5) + (i * 40 / max(1, n)) * 0.2
        out += ellipse(x, y, 26, 10, '#d08f1a', P['goldDark'], 3)
        out += ellipse(x, y - 4, 26, 10, 'url(#coinTop)', P['goldDark'], 3)
    return out


def treasure(value, bonus3):
    """What a kettle hides: in bonus 2 the values 0..3 are prizes and 4 the frog that leads on;
    in bonus 3 all five are prizes, richer ones."""
    d = rad('coinTop', 0.4, 0.3, 0.8, [(0, P['moonPale']), (0.5, P['gold']), (1, '#d08f1a')])
    d += rad('sparkle', 0.5, 0.5, 0.5, [(0, P['moon'], 0.6), (1, P['moon'], 0)])
    d += rad('gem', 0.35, 0.3, 0.8, [(0, '#d6fff9'), (0.5, P['teal']), (1, P['tealDark'])])
    d += rad('frog', 0.4, 0.3, 0.8, [(0, '#c8ff6a'), (0.6, P['green']), (1, P['greenDark'])])
    d += lin('wood', 0, 0, 0, 1, [(0, '#9a5a2a'), (1, '#5a2c0e')])
    d += rad('potion', 0.4, 0.6, 0.6, [(0, '#ffc2f0'), (0.6, P['pink']), (1, '#a02a78')])
    b = circle(100, 110, 90, 'url(#sparkle)')
    if not bonus3:
        if value in (0, 1, 2):
            b += coins_pile([3, 6, 10][value], 10 + value)
            if value == 2:
                b += path('M70,120 C60,90 80,70 100,70 C120,70 140,90 130,120 Z', '#8a5a2a', P['ink'], 4)  # a coin bag
                b += path('M86,72 L100,56 L114,72', 'none', P['ink'], 6)
                b += circle(100, 100, 12, P['gold'], P['goldDark'], 3)
        elif value == 3:
            b += coins_pile(6, 40)
            b += path(poly([(100, 60), (134, 90), (100, 150), (66, 90)]), 'url(#gem)', P['ink'], 5)
            b += path('M66,90 L134,90 M84,90 L100,60 L116,90 L100,150 L84,90', 'none', P['tealDark'], 2.5)
        else:  # the frog that leads on to bonus 3, with a tiny crown
            b += ellipse(100, 130, 56, 40, 'url(#frog)', P['ink'], 5)
            b += circle(76, 92, 18, 'url(#frog)', P['ink'], 5)
            b += circle(124, 92, 18, 'url(#frog)', P['ink'], 5)
            b += circle(76, 92, 9, P['white'], P['ink'], 2)
            b += circle(124, 92, 9, P['white'], P['ink'], 2)
            b += circle(78, 93, 5, P['ink'])
            b += circle(122, 93, 5, P['ink'])
            b += path('M72,128 Q100,150 128,128', 'none', P['ink'], 5)
            b += ellipse(68, 120, 7, 4, P['pink'], op=0.6) + ellipse(132, 120, 7, 4, P['pink'], op=0.6)
            b += path('M84,74 L82,56 L92,64 L100,50 L108,64 L118,56 L116,74 Z', P['gold'], P['goldDark'], 3)
            b += path('M56,160 C44,166 40,172 48,174 M144,160 C156,166 160,172 152,174', 'none', P['greenDark'], 8)
    else:
        if value == 0:
            b += coins_pile(12, 50)
        elif value == 1:
            b += coins_pile(8, 51)
            b += path('M86,60 L114,60 L114,80 C134,90 140,120 130,140 C120,160 80,160 70,140 C60,120 66,90 86,80 Z', 'url(#potion)', P['ink'], 5)
            b += rect(84, 48, 32, 14, '#8a5a2a', rx=4, stroke=P['ink'], sw=3)
        elif value == 2:  # a treasure chest
            b += coins_pile(6, 52)
            b += path('M46,100 L154,100 L154,160 L46,160 Z', 'url(#wood)', P['ink'], 5)
            b += path('M46,100 C46,66 154,66 154,100 Z', 'url(#wood)', P['ink'], 5)
            b += path('M46,116 L154,116 M100,84 L100,160', 'none', P['gold'], 7)
            b += rect(90, 106, 20, 22, P['gold'], rx=4, stroke=P['goldDark'], sw=3)
            b += ellipse(100, 96, 40, 8, P['moon'], op=0.8)
        elif value == 3:  # a crown
            b += coins_pile(8, 53)
            b += path('M50,140 L44,70 L76,100 L100,56 L124,100 L156,70 L150,140 Z', 'url(#coinTop)', P['goldDark'], 5)
            b += circle(100, 112, 10, P['red'], P['redDark'], 3)
            b += circle(70, 120, 7, P['teal']) + circle(130, 120, 7, P['teal'])
        else:  # the great trove: chest, gems and a crown
            b += coins_pile(14, 54)
            b += path(poly([(60, 70), (84, 92), (60, 130), (36, 92)]), 'url(#gem)', P['ink'], 4)
            b += path(poly([(140, 70), (164, 92), (140, 130), (116, 92)]), 'url(#gem)', P['ink'], 4)
            b += path('M70,110 L66,60 L86,80 L100,48 L114,80 L134,60 L130,110 Z', 'url(#coinTop)', P['goldDark'], 4)
            b += circle(100, 92, 7, P['red'], P['redDark'], 2)
        for x, y, s in [(40, 56, 12), (162, 48, 10), (150, 150, 8)]:
            b += sparkle(x, y, s, P['moonPale'])
    return svg(200, 200, b, d)


# The gallop in four poses: (thigh, shin) angles in degrees from straight down, positive
# forward (to the left, where the jaguar runs), for the far front, near front, far back and
# near back legs.
JAGUAR_STRIDE = [
    [(48, 72), (60, 84), (-52, -70), (-40, -58)],    # stretched out in the air
    [(18, 0), (30, 20), (-22, -44), (-8, 6)],        # front paws land, hind legs swing in
    [(-18, -36), (-6, -24), (34, 18), (22, 8)],      # gathered under the body
    [(6, 28), (22, 46), (8, -26), (-16, -34)],       # hind legs push off, front legs reach
]
JAGUAR_FRAMES = len(JAGUAR_STRIDE)


def jaguar_leg(hip, thigh, shin, far):
    a, b = math.radians(thigh), math.radians(shin)
    knee = (hip[0] - 42 * math.sin(a), hip[1] + 42 * math.cos(a))
    paw = (knee[0] - 40 * math.sin(b), knee[1] + 40 * math.cos(b))
    line = f'M{f(hip[0])},{f(hip[1])} L{f(knee[0])},{f(knee[1])} L{f(paw[0])},{f(paw[1])}'
    out = path(line, 'none', P['ink'], 28)
    out += path(line, 'none', P['goldDark'] if far else P['gold'], 18)
    out += ellipse(paw[0] - 4, paw[1] + 2, 13, 8, P['goldDark'] if far else P['gold'], P['ink'], 4)
    return out


def jaguar_run(frame):
    """The jaguar running left, 420 x 240; frame 0..3 of its gallop."""
    d = lin('fur', 0, 0, 0, 1, [(0, P['moon']), (0.5, P['gold']), (1, P['pumpkin'])])
    d += rad('iris', 0.5, 0.5, 0.5, [(0, '#c8ff6a'), (1, P['greenDark'])])
    pose = JAGUAR_STRIDE[frame % JAGUAR_FRAMES]
    lift = [0, 6, -4, 4][frame % JAGUAR_FRAMES]  # the body rises and sinks with the stride
    b = ellipse(210, 226, 150 if frame % 2 else 165, 10, P['ink'], op=0.35)
    hips = [(118, 130), (142, 138), (292, 128), (312, 138)]
    legs = ''.join(jaguar_leg(hips[i], *pose[i], far=i % 2 == 0) for i in range(4))
    top = legs
    body = 'M100,110 C110,80 170,74 230,80 C280,84 320,92 340,110 C350,136 330,160 280,160 L150,160 C110,160 96,138 100,110 Z'
    top += path('M336,110 C370,96 392,70 410,76 C416,80 412,88 404,88 C390,88 372,118 340,130 Z', 'url(#fur)', P['ink'], 5)  # tail
    top += path(body, 'url(#fur)', P['ink'], 5)
    for cx, cy in [(150, 100), (190, 94), (230, 98), (270, 102), (305, 112), (170, 130), (215, 128), (260, 134), (300, 140)]:
        top += circle(cx, cy, 8, 'none', BROWN, 3.5)
        top += circle(cx, cy, 2.8, BROWN)
    # head facing left
    head = 'M110,70 C80,56 44,66 32,92 C26,108 40,122 60,124 C80,126 104,118 116,104 Z'
    top += path(head, 'url(#fur)', P['ink'], 5)
    top += path('M86,66 L92,42 L106,66 Z', 'url(#fur)', P['ink'], 4)
    top += path('M40,100 C48,112 60,116 72,114', 'none', P['ink'], 3.5)
    top += path('M34,92 L26,92 L30,100 Z', '#3a1a10', P['ink'], 2)
    top += path('M60,84 C66,78 76,78 80,86 C74,90 66,90 60,84 Z', 'url(#iris)', P['ink'], 2.5)
    top += ellipse(70, 84, 2, 5, P['ink'])
    for dy in (-3, 4):
        top += path(f'M44,{104 + dy} L12,{100 + dy * 3}', 'none', P['bone'], 2)
    # speed lines
    for y, x0 in [(96, 360), (124, 372), (150, 352)]:
        top += path(f'M{x0},{y} L{x0 + 44},{y}', 'none', P['moonPale'], 4, op=0.6)
    b += group(top, transform=f'translate(0,{-lift})')
    return svg(420, 240, b, d)


def finish_flag():
    d = lin('pole', 0, 0, 1, 0, [(0, P['moonPale']), (1, P['grey'])])
    b = rect(18, 30, 12, 270, 'url(#pole)', rx=6, stroke=P['ink'], sw=3)
    b += circle(24, 26, 10, P['gold'], P['goldDark'], 3)
    for i in range(4):
        for j in range(3):
            col = P['bone'] if (i + j) % 2 == 0 else P['ink']
            b += rect(30 + i * 16, 36 + j * 16, 16, 16, col)
    b += rect(30, 36, 64, 48, 'none', stroke=P['ink'], sw=3)
    return svg(100, 300, b, d)


WHEEL_COLS = [P['pumpkin'], P['violet'], P['gold'], P['teal'], P['red'], P['lavender']]


def wheel24():
    """The wheel of bonus 5, 800 x 800. Sector v (1..24) is centred (v - 1) * 15 degrees clockwise
    from the top, and carries its number; turning the picture counter-clockwise by (v - 1) * 15
    degrees brings sector v under a pointer at the top."""
    c, R = 400, 380
    d = lin('rim', 0, 0, 0, 1, [(0, P['moonPale']), (0.5, P['gold']), (1, P['goldDark'])])
    d += rad('hub', 0.4, 0.35, 0.7, [(0, P['moonPale']), (0.6, P['gold']), (1, P['goldDark'])])
    b = circle(c, c, R, 'url(#rim)', P['ink'], 8)
    for k in range(24):
        a0 = k * 15 - 7.5
        b += path(arc_sector(c, c, 70, R - 34, a0, a0 + 15), WHEEL_COLS[k % 6], P['ink'], 3)
    for k in range(24):
        # the number, upright when its sector is at the top
        a = k * 15
        num = number_strokes(k + 1, 0, 0, 40, 6.5, (P['ink'], P['moonPale'], P['white']))
        b += group(num, transform=f'rotate({f(a)} {c} {c}) translate({c},{c - R + 92})')
    for k in range(24):
        a = math.radians(k * 15 + 7.5 - 90)
        b += circle(c + (R - 17) * math.cos(a), c + (R - 17) * math.sin(a), 7, P['moonPale'], P['goldDark'], 2)
    b += circle(c, c, 72, 'url(#hub)', P['ink'], 6)
    b += circle(c, c, 40, P['night1'], P['goldDark'], 4)
    b += path(f'M{c + 6},{c - 28} A28,28 0 1 0 {c + 6},{c + 28} A36,36 0 0 1 {c + 6},{c - 28} Z', P['moon'])
    return svg(800, 800, b, d)


def wheel_pointer():
    d = lin('ptr', 0, 0, 1, 0, [(0, '#ff7d8f'), (0.5, P['red']), (1, P['redDark'])])
    b = path('M60,150 L18,40 C14,18 34,6 60,6 C86,6 106,18 102,40 Z', 'url(#ptr)', P['ink'], 6)
    b += circle(60, 40, 16, P['gold'], P['goldDark'], 4)
    return svg(120, 160, b, d)


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
        5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def die_face(n, rolling=False):
    d = lin('dieFace', 0, 0, 1, 1, [(0, P['white']), (0.6, P['bone']), (1, P['boneShade'])])
    d += rad('pip', 0.4, 0.35, 0.7, [(0, '#7a4ad0'), (1, P['night1'])])
    if rolling:
        # A die in mid-tumble, turned by the screen as it rolls: its earlier turns trail behind
        # it and its pips are smeared into arcs, so no face can be read until it lands.
        b = ''
        for i, op in enumerate((0.18, 0.32)):
            b += group(rect(30, 30, 140, 140, P['bone'], rx=32), transform=f'rotate({-30 + i * 14} 100 100)', op=op)
        body = rect(30, 30, 140, 140, 'url(#dieFace)', rx=32, stroke=P['ink'], sw=6)
        smears = ''
        for x, y in [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1), (0, -1), (0, 1)]:
            cx, cy = 100 + x * 36, 100 + y * 36
            smears += path(f'M{cx - 14},{cy + 6} A18,18 0 0 1 {cx + 14},{cy - 6}', 'none', P['lavender'], 9, op=0.55)
        b += group(body + smears, transform='rotate(18 100 100)')
        return svg(200, 200, b, d)
    b = rect(22, 30, 160, 160, P['ink'], rx=34, op=0.45)
    b += rect(20, 20, 160, 160, 'url(#dieFace)', rx=34, stroke=P['ink'], sw=6)
    pipcol = 'url(#pip)' if n != 1 else P['red']
    for x, y in PIPS[n]:
        r = 22 if n == 1 else 15
        b += circle(100 + x * 42, 100 + y * 42, r, pipcol)
        b += circle(100 + x * 42 - r * 0.3, 100 + y * 42 - r * 0.3, r * 0.28, P['white'], op=0.5)
    return svg(200, 200, b, d)


def potion(colour, dark, light):
    d = rad('liquid', 0.4, 0.6, 0.6, [(0, light), (0.6, colour), (1, dark)])
    d += lin('glass', 0, 0, 1, 0, [(0, P['white'], 0.35), (0.5, P['white'], 0.05), (1, P['white'], 0.25)])
    b = ellipse(60, 172, 44, 7, P['ink'], op=0.4)
    flask = 'M46,30 L74,30 L74,70 C104,82 112,118 100,146 C90,170 30,170 20,146 C8,118 16,82 46,70 Z'
    b += path(flask, 'url(#liquid)', P['ink'], 5)
    b += path(flask, 'url(#glass)')
    b += path('M24,104 C40,96 80,112 96,104', 'none', light, 4, op=0.8)
    b += rect(40, 14, 40, 20, '#8a5a2a', rx=5, stroke=P['ink'], sw=4)
    b += circle(44, 126, 7, P['white'], op=0.5) + circle(72, 140, 5, P['white'], op=0.4) + circle(58, 110, 4, P['white'], op=0.45)
    b += path('M34,90 C30,104 30,118 34,130', 'none', P['white'], 5, op=0.6)
    return svg(120, 180, b, d)


POTIONS = [(P['teal'], P['tealDark'], '#d6fff9'), (P['green'], P['greenDark'], '#e2ffc0'),
           ('#9b59e8', '#4b2a85', '#e6d2ff'), (P['pumpkin'], P['pumpkinDark'], '#ffe0b0'), (P['pink'], '#a02a78', '#ffd6f0')]


def award_panel(w, h, kind):
    """A frame for an award: 'jackpot' (gold, the crowned cat on top), 'sena' (teal, lottery
    balls), 'bigwin' (pumpkin, a burst of rays). The middle is left plain for the amount."""
    accent = {'jackpot': P['gold'], 'sena': P['teal'], 'bigwin': P['pumpkin']}[kind]
    d = lin('face', 0, 0, 0, 1, [(0, '#2e1a5c'), (1, '#100828')])
    d += lin('edge', 0, 0, 1, 1, [(0, P['moonPale']), (0.5, accent), (1, P['goldDark'])])
    d += rad('burst', 0.5, 0.5, 0.5, [(0, P['moon'], 0.55), (0.5, accent, 0.25), (1, accent, 0)])
    cx, cy = w / 2, h / 2
    b = ''
    # rays behind the frame, fading out before the picture's edge so no ray ends in a hard cut
    ray_len = min(w, h) * 0.5
    d += rad('rayFade', cx, cy, ray_len, [(0, accent, 0.3), (0.55, accent, 0.2), (1, accent, 0)], user=True)
    for i in range(24):
        a0 = i * 15
        if i % 2 == 0:
            b += path(arc_sector(cx, cy, 0, ray_len, a0, a0 + 7.5), 'url(#rayFade)')
    b += ellipse(cx, cy, w * 0.55, h * 0.6, 'url(#burst)')
    fx, fy, fw, fh = w * 0.1, h * 0.3, w * 0.8, h * 0.58
    b += rect(fx, fy + 10, fw, fh, P['ink'], rx=40, op=0.55)
    b += rect(fx, fy, fw, fh, 'url(#edge)', rx=40, stroke=P['ink'], sw=6)
    b += rect(fx + 16, fy + 16, fw - 32, fh - 32, 'url(#face)', rx=28, stroke=P['ink'], sw=4)
    b += rect(fx + 28, fy + 28, fw - 56, fh - 56, 'none', rx=20, stroke=accent, sw=2.5, op=0.6)
    for sx in (fx + 10, fx + fw - 10):
        for sy in (fy + 10, fy + fh - 10):
            b += sparkle(sx, sy, 22, P['moonPale'])
    if kind == 'jackpot':
        dd, bb = icons.jackpot_cat()
        d += dd
        b += group(bb, transform=f'translate({f(cx - 190)},{f(fy - 250)}) scale(1.9)')
        # the treasure spilt at the frame's foot
        d += rad('coinTop', 0.4, 0.3, 0.8, [(0, P['moonPale']), (0.5, P['gold']), (1, '#d08f1a')])
        b += group(coins_pile(9, 3), transform=f'translate({f(fx - 60)},{f(fy + fh - 200)}) scale(1.3)')
        b += group(coins_pile(8, 5), transform=f'translate({f(fx + fw - 200)},{f(fy + fh - 196)}) scale(1.3)')
    elif kind == 'sena':
        # The lottery ticket along the top, with a punched edge: the screen lays the six drawn
        # balls of the card on it (centres at x = cx + (i - 2.5) * 138, y = fy - 31).
        tw, th, ty = 900, 160, fy - 31
        tx = cx - tw / 2
        d += lin('ticket', 0, 0, 0, 1, [(0, P['bone']), (1, P['boneShade'])])
        b += rect(tx, ty - th / 2 + 10, tw, th, P['ink'], rx=26, op=0.5)
        b += rect(tx, ty - th / 2, tw, th, 'url(#ticket)', rx=26, stroke=P['ink'], sw=6)
        b += rect(tx + 14, ty - th / 2 + 14, tw - 28, th - 28, 'none', rx=18, stroke=P['tealDark'], sw=3, op=0.8)
        for sx in (tx, tx + tw):
            b += circle(sx, ty, 18, P['ink'])
        for i in range(7):
            x = cx + (i - 3) * 138
            b += circle(x, ty - th / 2 + 8, 4, P['tealDark'], op=0.6)
            b += circle(x, ty + th / 2 - 8, 4, P['tealDark'], op=0.6)
        for i in range(6):
            x = cx + (i - 2.5) * 138
            b += circle(x, ty, 60, P['tealDark'], op=0.25)
    else:
        b += scenes.pumpkin(cx, fy - 40, 3.4)
        b += sparkle(cx - 160, fy - 50, 24, P['moonPale']) + sparkle(cx + 170, fy - 40, 20, P['moonPale'])
    d += rad('lanternGlow', 0.5, 0.5, 0.5, [(0, P['pumpkinLight'], 0.6), (1, P['pumpkin'], 0)])
    return svg(w, h, b, d)


def cat_vanishing(frame):
    """The black cat of the bad-luck prize fading into a puff of stars, frames 0..2."""
    d = rad('puff', 0.5, 0.5, 0.5, [(0, P['lilac'], 0.9), (0.6, P['lavender'], 0.5), (1, P['lavender'], 0)])
    d += rad('eye', 0.5, 0.5, 0.5, [(0, '#f6ff9a'), (1, P['green'])])
    b = ''
    op = [1.0, 0.55, 0.0][frame]
    puff = [0.0, 0.7, 1.0][frame]
    if op > 0:
        body = ('M40,192 C30,160 36,126 58,112 C46,98 44,82 48,68 L42,30 L66,50 C74,48 86,48 94,50 '
                'L118,30 L112,68 C116,82 114,98 102,112 C124,126 130,160 120,192 Z')
        cat = path(body, P['ink'], P['pumpkinLight'], 4)
        cat += path('M52,76 C56,68 70,68 72,78 C68,86 56,86 52,76 Z', 'url(#eye)')
        cat += path('M108,76 C104,68 90,68 88,78 C92,86 104,86 108,76 Z', 'url(#eye)')
        b += group(cat, transform='translate(40,20)', op=op)
    if puff > 0:
        r = Rng(frame)
        for i in range(7):
            b += circle(120 + r.u(-60, 60), 130 + r.u(-70, 60), r.u(26, 48) * puff, 'url(#puff)')
        for i in range(6):
            b += sparkle(120 + r.u(-90, 90), 120 + r.u(-90, 80), r.u(8, 16), P['moonPale'])
        if frame == 2:
            # only the grin and the eyes stay a moment
            b += path('M92,118 C100,112 108,112 112,120 C106,124 98,124 92,118 Z', 'url(#eye)')
            b += path('M148,118 C140,112 132,112 128,120 C134,124 142,124 148,118 Z', 'url(#eye)')
    return svg(240, 240, b, d)


def sena_ball(drawn):
    d = rad('ball', 0.38, 0.32, 0.75, [(0, P['white']), (0.5, P['moon'] if drawn else P['lilac']),
                                        (1, P['gold'] if drawn else P['violet'])])
    b = circle(50, 50, 44, 'url(#ball)', P['ink'], 4)
    b += circle(50, 52, 27, P['white'], op=0.9)
    b += ellipse(36, 30, 10, 6, P['white'], op=0.7)
    return svg(100, 100, b, d)


def bonus_background(kind):
    """Full-screen backgrounds of the bonus games, 1600 x 900."""
    tints = {
        'bonus1': ('#1a1240', '#5a2a6e', '#d0602a'),    # a dawn for the suns
        'bonus2': ('#0e0820', '#2a1248', '#3a1f5a'),    # the witch's cellar
        'bonus3': ('#06140f', '#123a2c', '#1f6a4a'),    # the green glow of bonus 3
        'bonus4': ('#08121a', '#12301e', '#24502a'),    # the jungle at night
        'bonus5': ('#140a2e', '#3a1a5e', '#7a2f6e'),    # the fair
        'bonus6': ('#0e0820', '#2d1a5e', '#4b2a85'),    # the dice table
    }
    top, mid, low = tints[kind]
    w, h = 1600, 900
    r = Rng(hash(kind) % 1000)
    d = lin('sky', 0, 0, 0, 1, [(0, top), (0.6, mid), (1, low)])
    d += rad('spot', 0.5, 0.5, 0.5, [(0, P['moon'], 0.25), (1, P['moon'], 0)])
    b = rect(0, 0, w, h, 'url(#sky)')
    for _ in range(120):
        b += circle(r.u(0, w), r.u(0, h * 0.7), r.u(0.8, 2.2), P['moonPale'], op=r.u(0.2, 0.7))
    b += ellipse(w / 2, h * 0.5, w * 0.45, h * 0.45, 'url(#spot)')
    if kind == 'bonus1':
        b += path(scenes.hills(w, h, h * 0.82, h * 0.08, 21), '#3a1a4a')
        b += path(scenes.hills(w, h, h * 0.9, h * 0.05, 22), P['ink'])
    elif kind in ('bonus2', 'bonus3'):
        shelf = '#1a0f2e' if kind == 'bonus2' else '#0a2a1e'
        for y in (200, 420):
            b += rect(0, y, w, 22, shelf)
            for i in range(10):
                x = 60 + i * 160 + r.u(-20, 20)
                hgt = r.u(40, 80)
                b += rect(x, y - hgt, 36, hgt, shelf, rx=8)
                b += circle(x + 18, y - hgt - 10, 12, shelf)
        b += rect(0, h * 0.8, w, h * 0.2, '#120a20' if kind == 'bonus2' else '#06180f')
        b += cobweb_corner(w)
    elif kind == 'bonus4':
        for i in range(14):
            x = i * 125 + r.u(-30, 30)
            b += leaf_cluster(x, h * 0.86, r.u(0.8, 1.4), '#06140c', r)
        b += rect(0, h * 0.88, w, h * 0.12, '#040a06')
    elif kind == 'bonus5':
        for i in range(18):
            x = i * 94
            b += circle(x + 47, 40, 10, P['gold'] if i % 2 else P['pumpkin'], op=0.9)
        b += path('M0,40 ' + ' '.join(f'Q{i * 94 + 47},{70} {(i + 1) * 94},40' for i in range(18)), 'none', P['ink'], 3)
        b += path(scenes.hills(w, h, h * 0.9, h * 0.04, 23), P['ink'])
    else:
        b += ellipse(w / 2, h * 0.86, w * 0.42, h * 0.12, '#1f4a3a', P['ink'], 6)
        b += ellipse(w / 2, h * 0.86, w * 0.38, h * 0.09, '#2a6a4e')
    return svg(w, h, b, d)


def cobweb_corner(w):
    return ui.cobweb(0, 0, 220) + ui.cobweb(w, 0, 220, flip_x=True)


def leaf_cluster(x, y, s, col, r):
    out = ''
    for i in range(5):
        a = -70 + i * 35 + r.u(-10, 10)
        ln = r.u(120, 200) * s
        rad_ = math.radians(a)
        tx, ty = x + ln * math.sin(rad_), y - ln * math.cos(rad_)
        nx, ny = math.cos(rad_) * 30 * s, math.sin(rad_) * 30 * s
        out += path(f'M{f(x)},{f(y)} Q{f((x + tx) / 2 + nx)},{f((y + ty) / 2 + ny)} {f(tx)},{f(ty)} '
                    f'Q{f((x + tx) / 2 - nx)},{f((y + ty) / 2 - ny)} {f(x)},{f(y)} Z', col)
    return out


def write(out):
    out('bonus1/sun_good.svg', scaled(icons.sun(), 240))
    out('bonus1/sun_bad.svg', scaled(bad_sun(), 240))
    out('bonus1/sun_cover.svg', sun_cover())
    out('bonus2/kettle.svg', witch_kettle())
    for v in range(5):
        out(f'bonus2/prize_{v}.svg', treasure(v, False))
        out(f'bonus3/prize_{v}.svg', treasure(v, True))
    for frame in range(JAGUAR_FRAMES):
        out(f'bonus4/jaguar_run_{frame}.svg', jaguar_run(frame))
    out('bonus4/finish_flag.svg', finish_flag())
    out('bonus5/wheel.svg', wheel24())
    out('bonus5/pointer.svg', wheel_pointer())
    for n in range(1, 7):
        out(f'bonus6/die_{n}.svg', die_face(n))
    out('bonus6/die_rolling.svg', die_face(0, rolling=True))
    for k in ('bonus1', 'bonus2', 'bonus3', 'bonus4', 'bonus5', 'bonus6'):
        out(f'backgrounds/{k}.svg', bonus_background(k))
    out('awards/jackpot.svg', award_panel(1200, 800, 'jackpot'))
    out('awards/sena.svg', award_panel(1200, 800, 'sena'))
    out('awards/big_win.svg', award_panel(1200, 800, 'bigwin'))
    for i in range(3):
        out(f'awards/cat_vanishing_{i}.svg', cat_vanishing(i))
    for i, (c, dk, lt) in enumerate(POTIONS):
        out(f'potions/potion_{i}.svg', potion(c, dk, lt))
    out('sena/ball.svg', sena_ball(False))
    out('sena/ball_drawn.svg', sena_ball(True))
