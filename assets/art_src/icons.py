"""The ten reel icons, ids 0 to 9, in the row sets the reels use.

0 bat, 1 candle, 2 spider, 3 skull, 4 ghost: the plain icons, paying more from 0 to 4.
5 jaguar (bonus 4), 6 cauldron (bonus 2), 7 sun (bonus 1), 8 wheel (bonus 5).
9 the crowned black cat on the moon: the jackpot icon.

Each icon sits on a tile shaded like the drum of a reel: the top row darkens towards the top,
the bottom row towards the bottom, the middle row is lit. The enlarged sets (for winning cells)
put a golden glow behind the icon and draw it a little bigger.
"""
import math
from svgkit import P, f, svg, lin, rad, circle, ellipse, rect, path, group, poly, smooth, star_points, sparkle

BROWN = '#4a2308'


def bat():
    d = lin('batWing', 0, 0, 0, 1, [(0, P['lavender']), (1, P['violet'])])
    d += rad('batBody', 0.4, 0.35, 0.7, [(0, '#6a4aa8'), (1, '#2a1850')])
    wing = ('M92,86 C78,66 52,52 18,56 C26,66 28,76 26,86 C34,84 42,88 46,98 C54,94 62,98 66,108 '
            'C74,102 84,104 90,112 Z')
    b = path(wing, 'url(#batWing)', P['ink'], 5)
    b += group(path(wing, 'url(#batWing)', P['ink'], 5), transform='translate(200,0) scale(-1,1)')
    # wing bones
    b += path('M90,90 L30,62 M88,94 L46,96 M88,100 L66,106', 'none', '#2a1850', 3, op=0.7)
    b += path('M110,90 L170,62 M112,94 L154,96 M112,100 L134,106', 'none', '#2a1850', 3, op=0.7)
    b += ellipse(100, 112, 19, 28, 'url(#batBody)', P['ink'], 5)
    # head with ears
    b += path('M80,84 L78,52 L92,66 L108,66 L122,52 L120,84 C120,98 80,98 80,84 Z', 'url(#batBody)', P['ink'], 5)
    b += ellipse(91, 78, 6, 7, P['moon'])
    b += ellipse(109, 78, 6, 7, P['moon'])
    b += circle(92, 79, 3, P['ink'])
    b += circle(110, 79, 3, P['ink'])
    b += path('M93,89 L96,96 L99,90 M101,90 L104,96 L107,89', P['bone'], P['bone'], 1.5)
    b += path('M90,104 Q100,110 110,104', 'none', P['lavender'], 3, op=0.6)
    return d, b


def candle():
    d = lin('wax', 0, 0, 1, 0, [(0, P['boneShade']), (0.4, P['bone']), (1, '#b4a78c')])
    d += rad('flame', 0.5, 0.7, 0.6, [(0, P['moonPale']), (0.5, P['moon']), (1, P['pumpkin'])])
    d += rad('candleGlow', 0.5, 0.5, 0.5, [(0, P['moon'], 0.55), (0.5, P['pumpkin'], 0.18), (1, P['pumpkin'], 0)])
    d += lin('dish', 0, 0, 0, 1, [(0, P['gold']), (1, P['goldDark'])])
    b = circle(100, 62, 62, 'url(#candleGlow)')
    b += path('M74,96 C74,90 80,88 86,90 L114,90 C120,88 126,90 126,96 L126,168 L74,168 Z', 'url(#wax)', P['ink'], 4)
    # drips
    b += path('M74,96 C74,88 126,88 126,96 L126,112 C126,118 118,118 118,112 L118,104 C118,98 110,98 110,106 '
              'L110,124 C110,132 100,132 100,124 L100,104 C100,98 90,98 90,104 L90,110 C90,116 82,116 82,110 '
              'L82,104 C82,100 74,100 74,106 Z', P['bone'], P['ink'], 3)
    b += path('M100,90 L100,78', 'none', P['ink'], 4)
    b += path('M100,30 C112,48 116,60 112,70 C108,80 92,80 88,70 C84,60 90,48 100,30 Z', 'url(#flame)', P['pumpkinDark'], 3)
    b += ellipse(100, 68, 5, 8, P['moonPale'])
    b += ellipse(100, 170, 44, 12, 'url(#dish)', P['ink'], 4)
    b += path('M144,166 C162,162 162,182 146,178', 'none', P['goldDark'], 6)
    return d, b


def spider():
    d = rad('abdomen', 0.4, 0.3, 0.75, [(0, '#5a3a8c'), (0.6, '#2a1850'), (1, '#140a28')])
    d += rad('eyeGlow', 0.5, 0.5, 0.5, [(0, P['green']), (1, P['greenDark'])])
    b = path('M100,4 L100,72', 'none', P['lilac'], 2.5, op=0.85)
    legs = [
        'M88,96 C70,80 52,78 34,92 L26,108', 'M86,104 C66,96 44,104 30,124',
        'M86,112 C68,116 52,130 44,150', 'M90,118 C80,130 70,148 68,170',
    ]
    for L in legs:
        b += path(L, 'none', P['ink'], 9)
        b += group(path(L, 'none', P['ink'], 9), transform='translate(200,0) scale(-1,1)')
    for L in legs:
        b += path(L, 'none', P['lavender'], 2, op=0.6)
        b += group(path(L, 'none', P['lavender'], 2, op=0.6), transform='translate(200,0) scale(-1,1)')
    b += circle(100, 128, 32, 'url(#abdomen)', P['ink'], 5)
    b += path('M100,108 L92,120 L100,126 L108,120 Z M96,136 L104,136 L100,146 Z', P['red'], op=0.9)
    b += circle(100, 88, 20, 'url(#abdomen)', P['ink'], 5)
    b += circle(92, 86, 6.5, 'url(#eyeGlow)')
    b += circle(108, 86, 6.5, 'url(#eyeGlow)')
    b += circle(93.5, 84.5, 2, P['white'])
    b += circle(109.5, 84.5, 2, P['white'])
    b += path('M94,100 L96,106 M106,100 L104,106', 'none', P['bone'], 2.5)
    return d, b


def skull():
    d = rad('bone', 0.4, 0.3, 0.8, [(0, P['white']), (0.6, P['bone']), (1, P['boneShade'])])
    d += rad('socket', 0.5, 0.5, 0.5, [(0, P['pumpkinLight']), (0.35, P['pumpkin'], 0.8), (1, P['ink'], 0)])
    b = path('M100,28 C62,28 40,54 40,88 C40,108 50,120 62,126 L64,146 C64,156 72,164 82,164 L118,164 '
             'C128,164 136,156 136,146 L138,126 C150,120 160,108 160,88 C160,54 138,28 100,28 Z',
             'url(#bone)', P['ink'], 5)
    b += path('M58,92 C58,76 70,70 82,72 C94,74 94,92 88,102 C82,112 58,110 58,92 Z', P['ink'])
    b += path('M142,92 C142,76 130,70 118,72 C106,74 106,92 112,102 C118,112 142,110 142,92 Z', P['ink'])
    b += circle(78, 92, 9, 'url(#socket)')
    b += circle(122, 92, 9, 'url(#socket)')
    b += path('M100,108 L92,124 L108,124 Z', P['ink'])
    b += path('M76,138 L124,138', 'none', P['ink'], 3)
    for x in (84, 96, 108, 120):
        b += path(f'M{x},132 L{x},160', 'none', P['ink'], 2.5)
    b += path('M70,44 C80,36 92,34 100,34', 'none', P['white'], 4, op=0.8)
    b += path('M140,62 L130,66 L134,74', 'none', P['boneShade'], 2.5)  # a crack
    return d, b


def ghost():
    d = lin('sheet', 0, 0, 0, 1, [(0, P['white']), (0.7, '#e8e0fb'), (1, P['lilac'])])
    d += rad('ghostGlow', 0.5, 0.5, 0.5, [(0, P['lilac'], 0.5), (1, P['lilac'], 0)])
    b = circle(100, 100, 80, 'url(#ghostGlow)')
    body = ('M100,26 C66,26 48,52 48,86 L48,150 C48,160 54,166 60,158 C66,150 72,150 76,160 '
            'C80,170 90,170 94,160 C98,150 104,150 108,160 C112,170 122,170 126,160 C130,150 136,150 140,158 '
            'C146,166 152,160 152,150 L152,86 C152,52 134,26 100,26 Z')
    b += path(body, 'url(#sheet)', P['ink'], 5)
    b += path('M50,104 C36,104 30,116 34,124 C42,118 46,118 50,118', 'url(#sheet)', P['ink'], 4)
    b += path('M150,104 C164,104 170,116 166,124 C158,118 154,118 150,118', 'url(#sheet)', P['ink'], 4)
    b += ellipse(82, 84, 9, 13, P['ink'])
    b += ellipse(118, 84, 9, 13, P['ink'])
    b += circle(85, 80, 3.5, P['white'])
    b += circle(121, 80, 3.5, P['white'])
    b += ellipse(100, 116, 9, 11, P['ink'])
    b += ellipse(70, 104, 8, 5, P['pink'], op=0.6)
    b += ellipse(130, 104, 8, 5, P['pink'], op=0.6)
    b += path('M72,44 C80,36 90,34 98,34', 'none', P['white'], 5, op=0.9)
    return d, b


def jaguar():
    d = rad('fur', 0.5, 0.4, 0.7, [(0, P['moon']), (0.55, P['gold']), (1, P['pumpkin'])])
    d += lin('muzzle', 0, 0, 0, 1, [(0, P['bone']), (1, P['boneShade'])])
    d += rad('iris', 0.5, 0.5, 0.5, [(0, '#c8ff6a'), (1, P['greenDark'])])
    b = ''
    # ears
    for s in (1, -1):
        t = '' if s == 1 else 'translate(200,0) scale(-1,1)'
        e = path('M46,70 C40,44 50,28 70,34 C78,38 82,46 84,54 Z', 'url(#fur)', P['ink'], 5)
        e += path('M54,62 C52,48 58,40 68,42 C72,44 74,48 76,54 Z', P['pink'], op=0.7)
        b += group(e, transform=t) if t else e
    head = ('M100,46 C138,46 166,66 166,102 C166,124 156,138 146,148 C134,162 118,170 100,170 '
            'C82,170 66,162 54,148 C44,138 34,124 34,102 C34,66 62,46 100,46 Z')
    b += path(head, 'url(#fur)', P['ink'], 5)
    # rosettes
    for cx, cy, r in [(74, 70, 7), (100, 62, 6), (126, 70, 7), (56, 98, 6), (144, 98, 6), (62, 126, 5), (138, 126, 5), (88, 78, 4), (112, 78, 4)]:
        b += circle(cx, cy, r, 'none', BROWN, 3.2)
        b += circle(cx + 0.5, cy + 0.5, r * 0.35, BROWN, op=0.7)
    b += path('M100,110 C82,110 66,120 66,138 C66,156 82,164 100,164 C118,164 134,156 134,138 C134,120 118,110 100,110 Z',
              'url(#muzzle)', P['ink'], 3)
    # eyes
    for cx in (76, 124):
        b += path(f'M{cx - 16},96 C{cx - 8},84 {cx + 8},84 {cx + 16},96 C{cx + 8},106 {cx - 8},106 {cx - 16},96 Z',
                  'url(#iris)', P['ink'], 3.5)
        b += ellipse(cx, 96, 3, 9, P['ink'])
        b += circle(cx + 4, 92, 2.2, P['white'])
    b += path('M88,118 L112,118 L100,130 Z', '#3a1a10', P['ink'], 2)
    b += path('M100,130 L100,140 M100,140 C94,148 84,148 80,142 M100,140 C106,148 116,148 120,142', 'none', P['ink'], 3.5)
    for s in (1, -1):
        for dy in (-4, 4):
            b += path(f'M{100 + s * 30},{138 + dy} L{100 + s * 62},{132 + dy * 3}', 'none', P['bone'], 2, op=0.9)
    return d, b


def cauldron():
    d = rad('pot', 0.35, 0.3, 0.8, [(0, '#5c5278'), (0.55, '#2b2540'), (1, '#120f1e')])
    d += rad('brew', 0.5, 0.5, 0.6, [(0, '#c8ff6a'), (0.6, P['green']), (1, P['greenDark'])])
    d += rad('brewGlow', 0.5, 0.5, 0.5, [(0, P['green'], 0.6), (1, P['green'], 0)])
    b = ellipse(100, 78, 80, 44, 'url(#brewGlow)')
    b += path('M52,150 L44,176 M148,150 L156,176 M100,160 L100,180', 'none', P['ink'], 9)
    b += path('M30,94 C26,140 60,166 100,166 C140,166 174,140 170,94 Z', 'url(#pot)', P['ink'], 5)
    b += ellipse(100, 94, 72, 16, 'url(#brew)', P['ink'], 5)
    b += path('M40,110 C46,134 66,150 92,154', 'none', P['lilac'], 4, op=0.5)
    b += path('M28,92 C28,84 172,84 172,92', 'none', '#3d3556', 10)
    b += ellipse(100, 92, 76, 14, 'none', P['ink'], 4)
    # bubbles and drips
    for cx, cy, r in [(72, 90, 9), (108, 86, 12), (134, 92, 7), (92, 66, 7), (120, 52, 5), (84, 40, 4)]:
        b += circle(cx, cy, r, 'url(#brew)', P['greenDark'], 2)
        b += circle(cx - r * 0.3, cy - r * 0.35, r * 0.25, P['white'], op=0.8)
    b += path('M62,100 C62,112 68,112 68,100 M138,100 C138,116 146,116 146,100', P['green'], P['greenDark'], 2)
    return d, b


def sun(face=True):
    d = rad('sunBody', 0.42, 0.38, 0.65, [(0, P['moonPale']), (0.5, P['moon']), (1, P['gold'])])
    d += rad('sunGlow', 0.5, 0.5, 0.5, [(0, P['moon'], 0.6), (0.6, P['pumpkin'], 0.2), (1, P['pumpkin'], 0)])
    b = circle(100, 100, 96, 'url(#sunGlow)')
    for i in range(16):
        a = math.radians(i * 22.5)
        long = i % 2 == 0
        r0, r1, wd = 52, (90 if long else 76), (13 if long else 10)
        pts = [(100 + r0 * math.cos(a - math.radians(wd)), 100 + r0 * math.sin(a - math.radians(wd))),
               (100 + r1 * math.cos(a), 100 + r1 * math.sin(a)),
               (100 + r0 * math.cos(a + math.radians(wd)), 100 + r0 * math.sin(a + math.radians(wd)))]
        b += path(poly(pts), P['pumpkin'] if long else P['gold'], P['pumpkinDark'], 3)
    b += circle(100, 100, 54, 'url(#sunBody)', P['pumpkinDark'], 5)
    if face:
        b += path('M72,92 Q80,82 88,92 M112,92 Q120,82 128,92', 'none', P['ink'], 5)
        b += path('M76,112 Q100,136 124,112', 'none', P['ink'], 5)
        b += ellipse(70, 108, 8, 5, P['pumpkin'], op=0.7)
        b += ellipse(130, 108, 8, 5, P['pumpkin'], op=0.7)
    return d, b


WHEEL_COLOURS = [P['pumpkin'], P['violet'], P['gold'], P['teal'], P['red'], P['lavender']]


def wheel():
    d = rad('hub', 0.4, 0.35, 0.7, [(0, P['moonPale']), (1, P['goldDark'])])
    d += lin('rim', 0, 0, 0, 1, [(0, P['gold']), (1, P['goldDark'])])
    b = path('M64,170 L100,110 L136,170 Z', '#3d3556', P['ink'], 5)  # stand
    b += circle(100, 96, 78, 'url(#rim)', P['ink'], 5)
    for i in range(12):
        from svgkit import arc_sector
        b += path(arc_sector(100, 96, 0, 64, i * 30, i * 30 + 30), WHEEL_COLOURS[i % 6], P['ink'], 2.5)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        b += circle(100 + 71 * math.cos(a), 96 + 71 * math.sin(a), 4, P['moonPale'], P['goldDark'], 1.5)
    b += circle(100, 96, 16, 'url(#hub)', P['ink'], 4)
    b += circle(100, 96, 5, P['ink'])
    b += path('M100,34 L88,12 L112,12 Z', P['red'], P['ink'], 4)  # pointer
    return d, b


def jackpot_cat():
    d = rad('jMoon', 0.42, 0.38, 0.65, [(0, P['moonPale']), (0.6, P['moon']), (1, P['gold'])])
    d += rad('jGlow', 0.5, 0.5, 0.5, [(0, P['moon'], 0.7), (0.6, P['gold'], 0.25), (1, P['gold'], 0)])
    d += lin('crown', 0, 0, 0, 1, [(0, P['moonPale']), (0.4, P['gold']), (1, P['goldDark'])])
    d += rad('catEye', 0.5, 0.5, 0.5, [(0, '#f6ff9a'), (1, P['green'])])
    b = circle(100, 100, 98, 'url(#jGlow)')
    b += circle(100, 104, 70, 'url(#jMoon)', P['goldDark'], 4)
    # the cat, sitting, its tail curling round
    body = ('M64,176 C56,150 62,124 80,112 C70,100 68,86 72,74 L66,46 L88,62 C96,60 104,60 112,62 '
            'L134,46 L128,74 C132,86 130,100 120,112 C138,124 144,150 136,176 Z')
    b += path('M132,170 C160,168 172,146 164,128 C158,116 148,122 154,130 C160,140 150,158 130,160 Z', P['ink'])
    b += path(body, P['ink'], P['ink'], 3)
    b += path('M70,50 L74,66 M130,50 L126,66', 'none', P['violet'], 3)
    b += path('M76,80 C80,74 92,74 94,82 C90,88 80,88 76,80 Z', 'url(#catEye)')
    b += path('M124,80 C120,74 108,74 106,82 C110,88 120,88 124,80 Z', 'url(#catEye)')
    b += ellipse(86, 81, 2, 5, P['ink'])
    b += ellipse(114, 81, 2, 5, P['ink'])
    b += path('M96,92 L104,92 L100,97 Z', P['pink'])
    b += path('M100,97 C96,102 92,102 90,99 M100,97 C104,102 108,102 110,99', 'none', P['grey'], 2)
    for s in (1, -1):
        b += path(f'M{100 + s * 14},{96} L{100 + s * 40},{90} M{100 + s * 14},{100} L{100 + s * 40},{102}', 'none', P['grey'], 1.6)
    # crown
    b += path('M72,50 L70,22 L86,36 L100,14 L114,36 L130,22 L128,50 Z', 'url(#crown)', P['goldDark'], 3.5)
    b += circle(100, 36, 5, P['red'], P['redDark'], 1.5)
    b += circle(82, 42, 3.5, P['teal'])
    b += circle(118, 42, 3.5, P['teal'])
    for (x, y) in [(70, 22), (100, 14), (130, 22)]:
        b += circle(x, y, 4, P['moonPale'], P['goldDark'], 1.5)
    # the golden collar with its bell
    b += path('M80,114 C92,120 108,120 120,114', 'none', P['gold'], 6)
    b += circle(100, 122, 6, P['gold'], P['goldDark'], 2)
    b += sparkle(36, 40, 12, P['moonPale'])
    b += sparkle(166, 58, 9, P['moonPale'])
    b += sparkle(160, 168, 8, P['moonPale'])
    return d, b


ICONS = [bat, candle, spider, skull, ghost, jaguar, cauldron, sun, wheel, jackpot_cat]
ICON_NAMES = ['bat', 'candle', 'spider', 'skull', 'ghost', 'jaguar', 'cauldron', 'sun', 'wheel', 'jackpot cat']

# drum shading per row: (top colour, middle colour, bottom colour)
ROW_TINTS = [
    ('#150a2e', '#2a1856', '#3a2470'),
    ('#2a1856', '#3e2678', '#2a1856'),
    ('#3a2470', '#2a1856', '#150a2e'),
]


def tile(row, large, special):
    top, mid, low = ROW_TINTS[row]
    d = lin('tile', 0, 0, 0, 1, [(0, top), (0.5, mid), (1, low)])
    edge = P['gold'] if special else P['lavender']
    b = rect(6, 6, 188, 188, 'url(#tile)', rx=30)
    if large:
        d += rad('win', 0.5, 0.5, 0.55, [(0, P['moonPale'], 0.85), (0.4, P['gold'], 0.45), (1, P['pumpkin'], 0)])
        b += rect(6, 6, 188, 188, 'url(#win)', rx=30)
        b += rect(6, 6, 188, 188, 'none', rx=30, stroke=P['gold'], sw=7)
        b += rect(13, 13, 174, 174, 'none', rx=24, stroke=P['moonPale'], sw=2, op=0.7)
    else:
        b += rect(6, 6, 188, 188, 'none', rx=30, stroke=edge, sw=3 if special else 2, op=0.9 if special else 0.45)
    return d, b


def icon_svg(i, row, large):
    td, tb = tile(row, large, i == 9)
    d, b = ICONS[i]()
    if large:
        b = group(b, transform='translate(100,102) scale(1.05) translate(-100,-100)')
        b += sparkle(28, 30, 11, P['moonPale']) + sparkle(172, 168, 9, P['moonPale'])
    return svg(200, 200, tb + b, td + d)


def write(out):
    for row in range(3):
        for i in range(10):
            out(f'icons/row{row}/icon_{i}.svg', icon_svg(i, row, False))
            out(f'icons/row{row}_large/icon_{i}.svg', icon_svg(i, row, True))
    # the same pictures without their tile, for the prize list and the bonus screens
    for i in range(10):
        d, b = ICONS[i]()
        out(f'icons/bare/icon_{i}.svg', svg(200, 200, b, d))
