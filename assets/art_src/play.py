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


LINE_PAD = 14  # half the widest stroke and the joints' circles, so nothing of a line is cut


def line_box(k):
    """The region of the 1000 x 600 grid that line k + 1 covers: (x, y, w, h)."""
    if k < 20:
        rows = PAYLINES[k]
        y0, y1 = 100 + 200 * min(rows) - LINE_PAD, 100 + 200 * max(rows) + LINE_PAD
        return 0, y0, 1000, y1 - y0
    x = 100 + 200 * (k - 20)
    return x - LINE_PAD, 0, 2 * LINE_PAD, 600


def line_overlay(k):
    """Line k + 1 drawn across the grid, cut to the region of the grid it covers (line_box), so a
    shown line costs only the pixels it needs."""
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
    bx, by, bw, bh = line_box(k)
    return svg(bw, bh, group(b, transform=f'translate({f(-bx)},{f(-by)})'))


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
    """The drum behind a reel's cells, 200 x 600, drawn across the whole grid: it shows between
    the cells, so it is one colour across every row (no streaks there at rest; the turning
    reel's smeared icons bring their own)."""
    d = lin('drum', 0, 0, 0, 1, [(0, '#100828'), (0.2, '#2a1856'), (0.5, '#3e2678'), (0.8, '#2a1856'), (1, '#100828')])
    d += lin('shade', 0, 0, 0, 1, [(0, P['ink'], 0.8), (0.25, P['ink'], 0), (0.75, P['ink'], 0), (1, P['ink'], 0.8)])
    b = rect(0, 0, 200, 600, 'url(#drum)')
    b += rect(0, 0, 200, 600, 'url(#shade)')
    return svg(200, 600, b, d)


def smeared_icon(icon):
    """One icon of a turning reel, 200 x 200: the icon smeared along the turn (fainter copies above
    and below, squeezed across and stretched down) over the drum's shading. Stacked, the cells
    of a reel join into one turning drum."""
    import icons
    idefs, body = icons.ICONS[icon]()
    d = lin('sdrum', 0, 0, 1, 0, [(0, '#140a30'), (0.5, '#2e1a60'), (1, '#140a30')]) + idefs
    b = rect(0, 0, 200, 200, 'url(#sdrum)')
    for dy, op in ((-40, 0.2), (-20, 0.35), (0, 0.6), (20, 0.35), (40, 0.2)):
        b += group(body, transform=f'translate(100,{f(100 + dy)}) scale(0.86,1.2) translate(-100,-100)', op=op)
    for x in range(24, 200, 38):
        b += rect(x, 0, 2, 200, P['white'], op=0.07)
    return svg(200, 200, b, d)


def side_panel(w, h):
    """A panel of the play screen's right column (the Sena, the bad-luck prizes): night glass with
    a faint lilac rim, so the scene shows through."""
    d = lin('glass', 0, 0, 0, 1, [(0, P['night2'], 0.82), (1, P['night1'], 0.88)])
    b = rect(3, 3, w - 6, h - 6, 'url(#glass)', rx=24, stroke=P['lilac'], sw=2.5, op=1)
    b += rect(14, 10, w - 28, 3, P['white'], op=0.12)
    return svg(w, h, b, d)


def cat_ledge(w, h):
    """The moonlit ledge the seven bad-luck cats sit on, so a dimmed cat still stands out. It is
    opaque: the scene behind it (the house's lit windows) never shows through a dimmed cat."""
    d = lin('ledge', 0, 0, 0, 1, [(0, '#684d93'), (0.55, '#4f3682'), (1, '#2c1c52')])
    d += rad('moonglow', 0.5, 0.0, 0.8, [(0, P['moonPale'], 0.35), (1, P['moonPale'], 0)])
    b = rect(2, 2, w - 4, h - 4, 'url(#ledge)', rx=h * 0.45)
    b += rect(2, 2, w - 4, h - 4, 'url(#moonglow)', rx=h * 0.45)
    b += rect(20, h - 14, w - 40, 6, P['ink'], rx=3, op=0.35)
    return svg(w, h, b, d)


def write(out):
    out('play/side_panel.svg', side_panel(400, 250))
    out('play/side_panel_low.svg', side_panel(400, 150))
    out('play/cat_ledge.svg', cat_ledge(760, 84))
    for i in range(10):
        out(f'icons/smear/icon_{i}.svg', smeared_icon(i))
    for k in range(25):
        out(f'play/line_{k}.svg', line_overlay(k))
        out(f'play/marker_{k}.svg', line_marker(k))
    out('play/reel_frame.svg', reel_frame())
    out('play/reel_back.svg', reel_back())
