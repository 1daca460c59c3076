"""Pictures of the play screen's credit prompts: the countdown ring the prompts write their
number in, the empty purse of the not-enough-credits screen, and the gift of coins the
rewarded-interstitial offer shows."""
import math

from svgkit import P, svg, lin, rad, circle, ellipse, rect, path, group, sparkle, arc_sector, f
import ui


def countdown_ring():
    """A moonlit ring with twelve ticks; the number is written in its dark middle."""
    d = rad('ringGlow', 0.5, 0.5, 0.5, [(0, P['moon'], 0), (0.7, P['moon'], 0.0), (0.82, P['pumpkinLight'], 0.45), (1, P['pumpkin'], 0)])
    d += lin('ringRim', 0, 0, 1, 1, [(0, P['moonPale']), (0.5, P['pumpkinLight']), (1, P['pumpkinDark'])])
    d += rad('ringFace', 0.45, 0.4, 0.7, [(0, '#3a2270'), (1, '#0e0820')])
    b = circle(100, 100, 99, 'url(#ringGlow)')
    b += circle(100, 100, 80, 'url(#ringRim)', P['ink'], 5)
    b += circle(100, 100, 64, 'url(#ringFace)', P['ink'], 4)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        r0, r1 = 67, 76 if i % 3 else 78
        b += path(f'M{f(100 + r0 * math.cos(a))},{f(100 + r0 * math.sin(a))} L{f(100 + r1 * math.cos(a))},{f(100 + r1 * math.sin(a))}',
                  'none', P['ink'], 4 if i % 3 == 0 else 2.5)
    b += path('M52,62 A58,58 0 0 1 100,38', 'none', P['white'], 4, op=0.35)
    return svg(200, 200, b, d)


def empty_purse():
    """An open purse with nothing in it but a moth fluttering out: no credits left."""
    d = lin('purse', 0, 0, 0, 1, [(0, '#7a3ea8'), (1, '#34145a')])
    d += lin('clasp', 0, 0, 1, 1, [(0, P['moonPale']), (0.5, P['gold']), (1, P['goldDark'])])
    d += rad('dark', 0.5, 0.3, 0.7, [(0, '#05020c'), (1, '#1b1040')])
    b = ellipse(120, 222, 84, 12, P['ink'], op=0.45)
    # the bag
    b += path('M40,120 C28,170 44,214 120,216 C196,214 212,170 200,120 Z', 'url(#purse)', P['ink'], 6)
    b += path('M62,140 C58,170 70,196 104,204', 'none', P['lilac'], 4, op=0.35)
    # the open mouth and its clasp
    b += ellipse(120, 120, 82, 22, 'url(#dark)', P['ink'], 6)
    b += path('M44,116 C60,92 92,84 120,84 C148,84 180,92 196,116', 'none', P['gold'], 9)
    b += circle(100, 86, 9, 'url(#clasp)', P['goldDark'], 3)
    b += circle(140, 86, 9, 'url(#clasp)', P['goldDark'], 3)
    # a stitched patch
    b += rect(142, 150, 34, 28, P['dusk'], rx=5, stroke=P['ink'], sw=3)
    for x in (148, 156, 164, 172):
        b += path(f'M{x},148 L{x},152 M{x},176 L{x},180', 'none', P['bone'], 2)
    # the moth leaving
    moth = path('M0,0 C-18,-20 -34,-14 -30,2 C-26,14 -10,10 0,0 Z', P['boneShade'], P['ink'], 2.5)
    moth += path('M0,0 C18,-20 34,-14 30,2 C26,14 10,10 0,0 Z', P['boneShade'], P['ink'], 2.5)
    moth += ellipse(0, 2, 4, 10, P['greyDark'])
    moth += path('M-2,-8 C-6,-16 -10,-18 -12,-20 M2,-8 C6,-16 10,-18 12,-20', 'none', P['ink'], 1.5)
    b += group(moth, transform='translate(168,46) rotate(18)')
    b += path('M150,78 C140,90 132,96 126,108', 'none', P['lilac'], 2, op=0.5)
    b += sparkle(74, 54, 8, P['moonPale'], 0.8)
    b += sparkle(204, 80, 6, P['moonPale'], 0.7)
    return svg(240, 240, b, d)


def coin_gift():
    """A pile of moon coins spilling from a ribboned box: the offer's 4000 credits."""
    d = ui.COIN_DEFS
    d += lin('box', 0, 0, 0, 1, [(0, P['teal']), (1, P['tealDark'])])
    d += lin('ribbon', 0, 0, 1, 0, [(0, P['pumpkinDark']), (0.5, P['pumpkinLight']), (1, P['pumpkinDark'])])
    d += rad('giftGlow', 0.5, 0.5, 0.5, [(0, P['moon'], 0.6), (1, P['moon'], 0)])
    b = circle(120, 110, 110, 'url(#giftGlow)')
    b += ellipse(120, 222, 90, 12, P['ink'], op=0.45)
    b += rect(46, 128, 148, 90, 'url(#box)', rx=10, stroke=P['ink'], sw=6)
    b += rect(108, 128, 24, 90, 'url(#ribbon)', stroke=P['ink'], sw=3)
    # the lid, tipped open
    b += group(rect(-80, -18, 160, 36, 'url(#box)', rx=8, stroke=P['ink'], sw=6) + rect(-12, -18, 24, 36, 'url(#ribbon)', stroke=P['ink'], sw=3),
               transform='translate(96,112) rotate(-16)')
    for (x, y, r) in [(84, 108, 22), (126, 100, 24), (160, 114, 20), (104, 84, 20), (146, 74, 18), (122, 56, 16)]:
        b += ui.coin_body(x, y, r)
    b += sparkle(60, 60, 12, P['moonPale'])
    b += sparkle(190, 54, 10, P['moonPale'])
    return svg(240, 240, b, d)


def write(out):
    out('ui/countdown_ring.svg', countdown_ring())
    out('ui/empty_purse.svg', empty_purse())
    out('ui/coin_gift.svg', coin_gift())
