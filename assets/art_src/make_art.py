#!/usr/bin/env python3
"""Writes every picture of the game into assets/art. Run it after changing a drawing:
    python3 assets/art_src/make_art.py
The pictures it writes are committed, so building the game needs no Python."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ART = os.path.join(os.path.dirname(HERE), 'art')

import bonus  # noqa: E402
import icons  # noqa: E402
import play  # noqa: E402
import prompts  # noqa: E402
import scenes  # noqa: E402
import store  # noqa: E402
import ui  # noqa: E402

MODULES = [scenes, icons, ui, bonus, play, store, prompts]


def out(rel, text):
    p = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w', encoding='utf-8') as fh:
        fh.write(text)


if __name__ == '__main__':
    for m in MODULES:
        m.write(out)
    count = sum(len(fs) for _, _, fs in os.walk(ART))
    print(f'{count} pictures in {ART}')
