#!/usr/bin/env python3
"""The characters the page's fonts keep: every character the game may draw.

    WebFontText.py SOURCE_DIR OUT_FILE

The page ships DejaVu Sans cut down to these (pyftsubset --unicodes-file=OUT_FILE): printable ASCII,
Latin-1, the typographic marks a text may take, and every other character written in the game's
sources (as itself or as a \\u or \\U escape), so that a new text never loses a letter to the cut.
OUT_FILE is rewritten only when the set changes, so the fonts are cut again only then.
"""
import os
import re
import sys

# Always kept, whether a text uses them today or not.
ALWAYS = [
    (0x20, 0x7E),  # printable ASCII
    (0xA0, 0xFF),  # Latin-1: accented letters, ×, ·, °, «», ...
    (0x2013, 0x2014),  # – —
    (0x2018, 0x2019),  # ‘ ’
    (0x201C, 0x201D),  # “ ”
    (0x2022, 0x2022),  # •
    (0x2026, 0x2026),  # …
    (0x20AC, 0x20AC),  # €
    (0x2212, 0x2212),  # − (minus)
    (0xFFFD, 0xFFFD),  # what the game draws for bytes that are not UTF-8
]

ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def characters_of(text):
    """The code points of text beyond ASCII, written out or escaped."""
    found = {ord(ch) for ch in text if ord(ch) > 0x7E}
    for short, long in ESCAPE.findall(text):
        found.add(int(short or long, 16))
    # Control and surrogate code points are no glyphs.
    return {cp for cp in found if cp >= 0x20 and not 0x7F <= cp < 0xA0 and not 0xD800 <= cp < 0xE000}


def ranges_of(points):
    """Sorted code points as (first, last) runs."""
    runs = []
    for cp in sorted(points):
        if runs and cp == runs[-1][1] + 1:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp])
    return runs


def main(source_dir, out_file):
    points = set()
    for first, last in ALWAYS:
        points.update(range(first, last + 1))
    for folder, dirs, files in os.walk(source_dir):
        dirs.sort()
        for name in sorted(files):
            with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                points |= characters_of(f.read())
    text = "".join(f"U+{a:04X}-{b:04X}\n" if a != b else f"U+{a:04X}\n" for a, b in ranges_of(points))
    try:
        with open(out_file, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(out_file)), exist_ok=True)
    with open(out_file, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: WebFontText.py SOURCE_DIR OUT_FILE")
    main(sys.argv[1], sys.argv[2])
