"""Pictures of the credits store (the five packs, the free gift, its clock, the video reward)
and of our own house ads (a 320 x 50 banner, a 300 x 250 box and a full-screen poster)."""
import math
from svgkit import P, f, svg, lin, rad, circle, ellipse, rect, path, group, poly, sparkle, star_points, Rng
import bonus
import scenes
import ui
import icons


def pack(i):
    """Pack i (0..4): from a small stack of coins to an overflowing chest."""
    d = rad('coinTop', 0.4, 0.3, 0.8, [(0, P['moonPale']), (0.5, P['gold']), (1, '#d08f1a')])
    d += rad('glow', 0.5, 0.5, 0.5, [(0, P['moon'], 0.3 + i * 0.1), (1, P['moon'], 0)])
    d += lin('wood', 0, 0, 0, 1, [(0, '#9a5a2a'), (1, '#5a2c0e')])
    d += lin('bag', 0, 0, 1, 1, [(0, '#c08a4a'), (1, '#6a3a12')])
    b = circle(120, 130, 110, 'url(#glow)')

    def stack(x, y, n):
        out = ''
        for k in range(n):
            out += ellipse(x, y - k * 11, 34, 12, '#d08f1a', P['goldDark'], 3)
            out += ellipse(x, y - k * 11 - 4, 34, 12, 'url(#coinTop)', P['goldDark'], 3)
        return out
    if i == 0:
        b += stack(120, 190, 5)
    elif i == 1:
        b += stack(90, 194, 5) + stack(150, 198, 7)
    elif i == 2:
        b += path('M62,200 C40,150 70,100 120,100 C170,100 200,150 178,200 Z', 'url(#bag)', P['ink'], 5)
        b += path('M96,104 L86,76 L120,90 L154,76 L144,104', 'url(#bag)', P['ink'], 5)
        b += path('M92,104 L148,104', 'none', P['gold'], 6)
        b += circle(120, 160, 24, 'url(#coinTop)', P['goldDark'], 4)
        b += stack(190, 206, 3)
    elif i == 3:
        b += stack(54, 208, 6) + stack(190, 208, 4)
        b += path('M80,206 C62,160 86,116 126,116 C166,116 186,160 170,206 Z', 'url(#bag)', P['ink'], 5)
        b += path('M104,120 L96,96 L126,108 L156,96 L148,120', 'url(#bag)', P['ink'], 5)
        b += circle(126, 168, 22, 'url(#coinTop)', P['goldDark'], 4)
    else:
        b += path('M34,120 L206,120 L206,210 L34,210 Z', 'url(#wood)', P['ink'], 6)
        for k in range(9):
            b += ellipse(52 + k * 17, 116 - (k % 3) * 8, 22, 9, 'url(#coinTop)', P['goldDark'], 2.5)
        b += path('M34,120 C30,70 70,52 120,52 C170,52 210,70 206,120 L190,124 C190,84 160,70 120,70 C80,70 50,84 50,124 Z',
                  'url(#wood)', P['ink'], 5)
        b += path('M34,140 L206,140 M120,120 L120,210', 'none', P['gold'], 8)
        b += rect(106, 128, 28, 30, P['gold'], rx=5, stroke=P['goldDark'], sw=3)
        b += path(poly([(70, 100), (88, 118), (70, 136), (52, 118)]), P['teal'], P['ink'], 3)
        b += circle(170, 104, 10, P['red'], P['redDark'], 3)
    for k in range(i + 1):
        a = math.radians(-150 + k * 30)
        b += sparkle(120 + 96 * math.cos(a), 120 + 96 * math.sin(a), 12, P['moonPale'])
    return svg(240, 240, b, d)


def gift():
    d = lin('box', 0, 0, 0, 1, [(0, '#9a74dc'), (1, P['violet'])])
    d += lin('ribbon', 0, 0, 0, 1, [(0, P['pumpkinLight']), (1, P['pumpkinDark'])])
    d += rad('glow', 0.5, 0.5, 0.5, [(0, P['moon'], 0.45), (1, P['moon'], 0)])
    b = circle(120, 124, 110, 'url(#glow)')
    b += rect(46, 110, 148, 104, 'url(#box)', rx=10, stroke=P['ink'], sw=5)
    b += rect(36, 84, 168, 36, 'url(#box)', rx=10, stroke=P['ink'], sw=5)
    b += rect(108, 84, 24, 130, 'url(#ribbon)', stroke=P['ink'], sw=4)
    b += path('M120,84 C90,40 58,56 76,80 C84,90 104,88 120,84 Z', 'url(#ribbon)', P['ink'], 4)
    b += path('M120,84 C150,40 182,56 164,80 C156,90 136,88 120,84 Z', 'url(#ribbon)', P['ink'], 4)
    b += circle(120, 84, 10, P['pumpkin'], P['ink'], 4)
    for x, y in [(40, 60), (200, 56), (206, 170)]:
        b += sparkle(x, y, 12, P['moonPale'])
    return svg(240, 240, b, d)


def clock():
    d = rad('face', 0.4, 0.35, 0.7, [(0, P['white']), (0.7, P['bone']), (1, P['boneShade'])])
    d += lin('case', 0, 0, 0, 1, [(0, P['lavender']), (1, P['night1'])])
    b = path('M64,52 L44,30 M176,52 L196,30', 'none', P['ink'], 12)
    b += circle(50, 34, 18, 'url(#case)', P['ink'], 5) + circle(190, 34, 18, 'url(#case)', P['ink'], 5)
    b += circle(120, 130, 92, 'url(#case)', P['ink'], 6)
    b += circle(120, 130, 74, 'url(#face)', P['ink'], 4)
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 60 if k % 3 else 54
        b += path(f'M{f(120 + r0 * math.sin(a))},{f(130 - r0 * math.cos(a))} L{f(120 + 68 * math.sin(a))},{f(130 - 68 * math.cos(a))}', 'none', P['ink'], 4 if k % 3 else 6)
    b += path('M120,130 L120,84', 'none', P['ink'], 8)
    b += path('M120,130 L152,146', 'none', P['pumpkinDark'], 6)
    b += circle(120, 130, 8, P['pumpkin'], P['ink'], 3)
    b += path('M84,218 L70,236 M156,218 L170,236', 'none', P['ink'], 10)
    return svg(240, 240, b, d)


def video():
    d = lin('screen', 0, 0, 0, 1, [(0, '#3a2270'), (1, '#100828')])
    d += lin('play', 0, 0, 1, 1, [(0, P['pumpkinLight']), (1, P['pumpkinDark'])])
    b = rect(20, 50, 200, 140, P['grey'], rx=22, stroke=P['ink'], sw=6)
    b += rect(34, 62, 172, 116, 'url(#screen)', rx=14)
    b += circle(120, 120, 40, 'url(#play)', P['ink'], 5)
    b += path('M108,98 L144,120 L108,142 Z', P['moonPale'], P['ink'], 3)
    b += path('M96,50 L76,20 M144,50 L164,20', 'none', P['ink'], 8)  # antennae, like an old set
    for x in (40, 60, 180, 200):
        b += rect(x - 8, 188, 16, 20, P['ink'], rx=4)
    b += ellipse(70, 84, 24, 8, P['white'], op=0.2)
    return svg(240, 240, b, d)


def play_badge(cx, cy, r):
    out = circle(cx, cy, r, P['pumpkin'], P['ink'], max(2, r * 0.12))
    out += path(poly([(cx - r * 0.32, cy - r * 0.45), (cx + r * 0.5, cy), (cx - r * 0.32, cy + r * 0.45)]), P['moonPale'])
    return out


def ad_banner():
    """Our house ad in the 320 x 50 banner slot."""
    d = lin('bg', 0, 0, 1, 0, [(0, P['night1']), (0.6, P['violet']), (1, P['dusk'])])
    d += rad('lanternGlow', 0.5, 0.5, 0.5, [(0, P['pumpkinLight'], 0.6), (1, P['pumpkin'], 0)])
    b = rect(0, 0, 320, 50, 'url(#bg)')
    r = Rng(5)
    for _ in range(24):
        b += circle(r.u(0, 320), r.u(0, 50), r.u(0.6, 1.4), P['moonPale'], op=0.7)
    b += circle(272, 14, 12, P['moon'])
    b += scenes.pumpkin(30, 27, 0.38)
    dd, cat = icons.jackpot_cat()
    d += dd
    b += group(cat, transform='translate(62,3) scale(0.22)')
    for i, x in enumerate((120, 150, 180)):
        b += rect(x, 10, 26, 30, P['night0'], rx=5, stroke=P['gold'], sw=2)
        b += circle(x + 13, 25, 7, [P['pumpkin'], P['gold'], P['teal']][i])
    b += play_badge(296, 30, 15)
    b += rect(1, 1, 318, 48, 'none', stroke=P['gold'], sw=2)
    return svg(320, 50, b, d)


def ad_box():
    """Our house ad in the 300 x 250 medium rectangle (the quit panel's slot)."""
    d = lin('bg', 0, 0, 0, 1, [(0, P['night0']), (0.6, P['night2']), (1, P['dusk'])])
    d += rad('lanternGlow', 0.5, 0.5, 0.5, [(0, P['pumpkinLight'], 0.6), (1, P['pumpkin'], 0)])
    d += rad('moonBody', 0.42, 0.4, 0.6, [(0, P['moonPale']), (1, P['moon'])])
    b = rect(0, 0, 300, 250, 'url(#bg)')
    r = Rng(6)
    for _ in range(40):
        b += circle(r.u(0, 300), r.u(0, 160), r.u(0.6, 1.6), P['moonPale'], op=0.7)
    b += circle(236, 56, 34, 'url(#moonBody)')
    b += path(scenes.hills(300, 250, 200, 24, 31, step=20), P['ink'])
    b += scenes.pumpkin(70, 196, 0.9)
    dd, bb = icons.wheel()
    d += dd
    b += group(bb, transform='translate(110,70) scale(0.7)')
    b += scenes.bat(60, 50, 0.7, P['ink'], 0.5)
    b += play_badge(250, 206, 26)
    b += rect(2, 2, 296, 246, 'none', rx=6, stroke=P['gold'], sw=3)
    return svg(300, 250, b, d)


def ad_poster():
    """Our full-screen house ad (the interstitial), 1600 x 900."""
    base = scenes.night_scene(1600, 900, seed=12)
    head, rest = base.split('<defs>', 1)
    defs, body = rest.split('</defs>', 1)
    body = body.replace('</svg>\n', '')
    d = rad('spot', 0.5, 0.5, 0.5, [(0, P['moon'], 0.35), (1, P['moon'], 0)])
    dd, cat = icons.jackpot_cat()
    d += dd
    extra = ellipse(800, 430, 520, 300, 'url(#spot)')
    extra += group(cat, transform='translate(560,150) scale(2.4)')
    for i, x in enumerate((380, 1110)):
        ddd, bb = (icons.sun() if i == 0 else icons.cauldron())
        d += ddd
        extra += group(bb, transform=f'translate({x},300) scale(1.1)')
    extra += play_badge(800, 760, 70)
    extra += rect(6, 6, 1588, 888, 'none', rx=20, stroke=P['gold'], sw=8)
    return head + '<defs>' + defs + d + '</defs>' + body + extra + '</svg>\n'


def write(out):
    for i in range(5):
        out(f'store/pack_{i}.svg', pack(i))
    out('store/gift.svg', gift())
    out('store/clock.svg', clock())
    out('store/video.svg', video())
    out('ads/banner_320x50.svg', ad_banner())
    out('ads/box_300x250.svg', ad_box())
    out('ads/interstitial.svg', ad_poster())
