"""Pictures of the reels screen: the frame round the 5 x 3 grid, the turning-reel strip, the 25
line overlays and their markers. The grid is 1000 x 600 (cells of 200 x 200); an overlay is drawn
over the whole grid."""
from svgkit import P, f, svg, lin, rad, circle, ellipse, rect, path, group, poly, sparkle, Rng

# Paylines 1..20: the row of the line's cell on reels 0..4. Lines 21..25 are the reel columns.
PAYLINES = [
    [1, 1, 1, 1, 1], [0, 0, 0, 0, 0], [2, 2, 2, 2, 2], [0, 1, 2, 1, 0], [2, 1, 0, 1, 2],
    [0, 0, 1, 2, 2], [2, 2, 1, 0, 0], [1, 2, 2, 2, 1], [1, 0, 0, 0, 1], [1, 0, 1, 2, 1],
    [1, 2, 1, 0, 1], [2, 1, 0, 0, 0], [0, 1, 2, 2, 2], [0, 0, 0, 1, 2], [2, 2, 2, 1, 0],
    [0, 0, 0, 0, 1], [2, 2, 2, 2, 1], [1, 0, 0, 0, 0], [1, 2, 2, 2, 2], [2, 1, 1, 1, 0],
]

# One colour per line 1..25 (the same as palette::lineColor).
LINE_COLOURS = ['#ff7a1a', '#ffe27a', '#2ec4b6', '#ff6fb5', '#6fd44a', '#c7b2f0', '#ffae4a', '#7fe8dc', '#e0314b', '#ffc53d',
                '#9b59e8', '#b8f06a', '#ff9ecf', '#5fd3ff', '#ffd27a', '#f07a5a', '#8affc1', '#d69bff', '#fff5c8', '#ff5a8a',
                '#ffb000', '#00d0b0', '#c070ff', '#ff8040', '#a0e0ff']


def line_overlay(k):
    """Line k + 1 drawn across the grid."""
    col = LINE_COLOURS[k]
    if k < 20:
        pts = [(100 + 200 * reel, 100 + 200 * row) for reel, row in enumerate(PAYLINES[k])]
        # run from the frame's edge to the frame's edge
        pts = [(4, pts[0][1])] + pts + [(996, pts[-1][1])]
    else:
        x = 100 + 200 * (k - 20)
        pts = [(x, 4), (x, 596)]
    d = poly(pts, close=False)
    b = path(d, 'none', P['ink'], 18, op=0.7)
    b += path(d, 'none', col, 10)
    b += path(d, 'none', P['white'], 3, op=0.6)
    for x, y in pts[1:-1] if k < 20 else []:
        b += circle(x, y, 9, col, P['ink'], 3)
    return svg(1000, 600, b)


def line_marker(k):
    """The marker of line k + 1 beside the reels: a little leaf with room for the number."""
    col = LINE_COLOURS[k]
    d = lin('leaf', 0, 0, 1, 1, [(0, P['white'], 0.45), (1, P['white'], 0)])
    leaf = 'M6,30 C18,6 52,2 74,30 C52,58 18,54 6,30 Z'
    b = path(leaf, col, P['ink'], 4)
    b += path(leaf, 'url(#leaf)')
    b += path('M10,30 L70,30', 'none', P['ink'], 1.5, op=0.35)
    b += circle(40, 30, 15, P['night1'], P['ink'], 2.5)
    return svg(80, 60, b, d)


def reel_frame():
    """The frame round the grid, 1100 x 700; the grid shows through the middle (50, 50, 1000, 600)."""
    d = lin('rim', 0, 0, 0, 1, [(0, P['moonPale']), (0.3, P['gold']), (1, P['goldDark'])])
    d += lin('wood', 0, 0, 0, 1, [(0, '#3a2270'), (1, '#1b1040')])
    outer = 'M40,0 L1060,0 Q1100,0 1100,40 L1100,660 Q1100,700 1060,700 L40,700 Q0,700 0,660 L0,40 Q0,0 40,0 Z'
    inner = 'M50,50 L1050,50 L1050,650 L50,650 Z'
    b = path(outer + ' ' + inner, 'url(#wood)', P['ink'], 5, rule='evenodd')
    b += rect(42, 42, 1016, 616, 'none', rx=14, stroke='url(#rim)', sw=12)
    b += rect(42, 42, 1016, 616, 'none', rx=14, stroke=P['ink'], sw=3)
    for x in (250, 450, 650, 850):  # dividers between the reels
        b += rect(x - 3, 50, 6, 600, P['ink'], op=0.55)
    for x in range(60, 1100, 140):
        b += circle(x, 22, 6, P['gold'], P['goldDark'], 2) + circle(x, 678, 6, P['gold'], P['goldDark'], 2)
    for y in (180, 350, 520):
        b += circle(22, y, 6, P['gold'], P['goldDark'], 2) + circle(1078, y, 6, P['gold'], P['goldDark'], 2)
    return svg(1100, 700, b, d)


def reel_back():
    """The turning reel, 200 x 600: icons blurred into streaks as the drum spins."""
    r = Rng(9)
    d = lin('drum', 0, 0, 0, 1, [(0, '#100828'), (0.2, '#2a1856'), (0.5, '#3e2678'), (0.8, '#2a1856'), (1, '#100828')])
    d += lin('shade', 0, 0, 0, 1, [(0, P['ink'], 0.8), (0.25, P['ink'], 0), (0.75, P['ink'], 0), (1, P['ink'], 0.8)])
    b = rect(0, 0, 200, 600, 'url(#drum)')
    cols = [P['lavender'], P['bone'], P['gold'], P['pumpkin'], P['green'], P['white'], P['teal']]
    y = -20
    while y < 620:
        h = r.u(40, 90)
        col = r.pick(cols)
        for j in range(5):
            x = 40 + r.u(0, 20)
            b += rect(x + j * 4, y + j * h / 5, 120 - j * 8, h / 6, col, rx=6, op=0.18 + 0.06 * j)
        y += h + r.u(30, 70)
    for x in range(20, 200, 36):
        b += rect(x, 0, 2, 600, P['white'], op=0.08)
    b += rect(0, 0, 200, 600, 'url(#shade)')
    return svg(200, 600, b, d)


# The icons on the turning strip, top to bottom: every icon once, the common ones twice.
STRIP_ICONS = [0, 7, 3, 1, 9, 4, 2, 6, 0, 5, 8, 1]


def _scoped(defs, body, prefix):
    """Gives an icon's gradient ids a prefix, so several icons can share one picture."""
    import re
    rename = lambda text: re.sub(r'url\(#([\w-]+)\)', lambda m: f'url(#{prefix}{m.group(1)})',
                                 re.sub(r'id="([\w-]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text))
    return rename(defs), rename(body)


def reel_strip():
    """The icons of a turning reel, 200 x 2400: each icon smeared along the drum's turn (fainter
    copies above and below it, squeezed across and stretched down), over the drum's shading. The
    strip repeats: its top joins its bottom."""
    import icons
    h = 200 * len(STRIP_ICONS)
    d = lin('sdrum', 0, 0, 1, 0, [(0, '#140a30'), (0.5, '#2e1a60'), (1, '#140a30')])
    b = rect(0, 0, 200, h, 'url(#sdrum)')
    seen = {}
    for n, icon in enumerate(STRIP_ICONS):
        if icon not in seen:
            idefs, ibody = _scoped(*icons.ICONS[icon](), f'i{icon}_')
            d += idefs
            seen[icon] = ibody
        body = seen[icon]
        cy = 200 * n + 100
        smear = ''
        for dy, op in ((-46, 0.16), (-24, 0.3), (0, 0.55), (24, 0.3), (46, 0.16)):
            smear += group(body, transform=f'translate(100,{f(cy + dy)}) scale(0.86,1.22) translate(-100,-100)', op=op)
        b += smear
    # the drum's lit middle and its ribs
    for x in range(24, 200, 38):
        b += rect(x, 0, 2, h, P['white'], op=0.07)
    return svg(200, h, b, d)


def write(out):
    out('play/reel_strip.svg', reel_strip())
    for k in range(25):
        out(f'play/line_{k}.svg', line_overlay(k))
        out(f'play/marker_{k}.svg', line_marker(k))
    out('play/reel_frame.svg', reel_frame())
    out('play/reel_back.svg', reel_back())
