"""Stroke-drawn digits and letters: the pictures spell numbers and the title without any font."""
from svgkit import P, f, path, group

# Digits in a 60 x 100 box (top left origin), drawn as thick rounded strokes.
DIGITS = {
    0: 'M30,5 C9,5 5,30 5,50 C5,70 9,95 30,95 C51,95 55,70 55,50 C55,30 51,5 30,5 Z',
    1: 'M13,24 L33,6 L33,95',
    2: 'M8,27 C9,9 50,2 52,28 C54,48 22,64 6,95 L54,95',
    3: 'M8,15 C20,1 52,4 50,26 C48,43 32,48 24,48 C38,48 56,54 54,74 C52,98 14,100 6,84',
    4: 'M40,95 L40,6 L5,67 L56,67',
    5: 'M50,6 L13,6 L9,44 C21,36 54,36 54,66 C54,96 16,100 6,84',
    6: 'M47,9 C27,1 6,22 6,60 C6,86 20,96 31,96 C47,96 56,83 56,68 C56,51 44,42 31,42 C19,42 9,49 6,60',
    7: 'M6,6 L54,6 L22,95',
    8: ('M30,48 C15,48 9,38 9,27 C9,13 18,5 30,5 C42,5 51,13 51,27 C51,38 45,48 30,48 Z '
        'M30,48 C13,48 5,60 5,72 C5,88 16,96 30,96 C44,96 55,88 55,72 C55,60 47,48 30,48 Z'),
    9: 'M54,40 C54,52 44,58 32,58 C18,58 6,50 6,34 C6,16 18,6 31,6 C46,6 55,20 54,40 C54,72 40,96 14,92',
}
DIGIT_W = 60

# Letters of the title. Capitals are 100 high; small letters stand from y 42 to 100.
LETTERS = {
    'V': (64, 'M0,2 C10,40 20,78 30,100 C38,78 50,32 64,2'),
    'o': (46, 'M23,42 C9,42 3,58 3,72 C3,88 11,100 23,100 C37,100 43,86 43,72 C43,56 37,42 23,42 Z'),
    'r': (36, 'M5,44 L5,100 M5,68 C9,52 19,43 34,45'),
    'l': (24, 'M7,0 C7,40 5,80 7,90 C8,100 15,102 22,95'),
    'a': (46, 'M41,52 C35,43 26,42 21,42 C9,42 3,58 3,72 C3,88 11,100 21,100 C33,100 41,88 41,72 M41,43 L41,100'),
    'M': (72, 'M3,100 L9,2 L36,70 L63,2 L69,100'),
    'k': (42, 'M5,0 L5,100 M37,44 L7,76 M16,66 L40,100'),
    'e': (46, 'M4,72 L43,72 C43,54 35,42 23,42 C11,42 3,56 3,72 C3,88 13,100 25,100 C33,100 39,96 43,90'),
    ' ': (30, ''),
}


def layered_strokes(d, width, colours, transform=None):
    """A stroke drawn three times: an outline, the body colour, and a thin highlight above it."""
    outline, body, light = colours
    s = path(d, 'none', outline, width + width * 0.7)
    s += path(d, 'none', body, width)
    s += group(path(d, 'none', light, max(1.5, width * 0.22), op=0.85),
               transform=f'translate(0,{f(-width * 0.22)})')
    return group(s, transform=transform)


def digit_strokes(n, x, y, scale, width, colours):
    """Digit n with its box's top left at (x, y), 100 * scale high."""
    return layered_strokes(DIGITS[n], width / scale, colours,
                           transform=f'translate({f(x)},{f(y)}) scale({f(scale)})')


def number_strokes(value, cx, cy, height, width, colours, gap=0.18):
    """A whole number centred on (cx, cy)."""
    digits = [int(c) for c in str(value)]
    scale = height / 100.0
    step = (DIGIT_W + DIGIT_W * gap) * scale
    total = step * len(digits) - DIGIT_W * gap * scale
    x = cx - total / 2
    out = ''
    for d in digits:
        out += digit_strokes(d, x, cy - height / 2, scale, width, colours)
        x += step
    return out


def word_width(text, gap=10):
    return sum(LETTERS[c][0] + gap for c in text) - gap


def word_strokes(text, x, y, scale, width, colours, wobble=None, gap=10):
    """A word with its top left at (x, y); wobble gives each letter (dy, rotation)."""
    out = ''
    cx = 0.0
    for i, c in enumerate(text):
        w, d = LETTERS[c]
        if d:
            dy, rot = wobble[i] if wobble else (0, 0)
            t = (f'translate({f(x + cx * scale)},{f(y + dy * scale)}) scale({f(scale)}) '
                 f'rotate({f(rot)} {f(w / 2)} 70)')
            out += layered_strokes(d, width / scale, colours, transform=t)
        cx += w + gap
    return out
