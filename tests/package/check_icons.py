"""Checks the installed icons: valid PNG files of the sizes their folders say,
showing the program's own board, the same picture at every size.

    check_icons.py HICOLOR_DIR MORVIK_HEADLESS

The 128 pixel icon is the square of the question screen that the build cuts
(its top left at 256, 26): the ball at its start above the first rows of
nails. The runner draws that screen here afresh to compare.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from morvik_support import TestFailure, read_png  # noqa: E402

SIZES_PX = (48, 64, 128, 256)
SQUARE = (256, 26, 128)  # x, y and size of the square on the screen
NAIL_YELLOW = (0xFF, 0xFF, 0x55)
BALL_RED = (0xFF, 0x55, 0x55)
COARSE_PX = 16  # every size averaged down to this, to compare them with each other


def png_size(path):
    """Width and height from a PNG whose signature, IHDR and chunk CRCs are sound."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise TestFailure(f"{path}: not a PNG file")
    position, chunks = 8, []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack(">I", data[position + 8 + length:position + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise TestFailure(f"{path}: chunk {kind!r} has a wrong CRC")
        chunks.append(kind)
        position += 12 + length
    if chunks[0] != b"IHDR" or chunks[-1] != b"IEND" or b"IDAT" not in chunks:
        raise TestFailure(f"{path}: chunks out of order: {chunks}")
    return struct.unpack(">II", data[16:24])


def rgb_pixels(path, crop=None):
    """The picture's pixels as (r, g, b) rows."""
    picture = read_png(path, crop)
    return [[picture.pixel(x, y) for x in range(picture.width_px)] for y in range(picture.height_px)]


def coarse(rows):
    """The picture averaged down to COARSE_PX x COARSE_PX."""
    block = len(rows) // COARSE_PX
    result = []
    for by in range(COARSE_PX):
        for bx in range(COARSE_PX):
            cells = [rows[by * block + y][bx * block + x] for y in range(block) for x in range(block)]
            result.append(tuple(sum(c[i] for c in cells) / len(cells) for i in range(3)))
    return result


def near(rgb, target, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, target))


def check_icon(path, size_px):
    width, height = png_size(path)
    if (width, height) != (size_px, size_px):
        raise TestFailure(f"{path}: {width} x {height}, not {size_px} x {size_px}")
    rows = rgb_pixels(path)
    flat = [p for row in rows for p in row]
    # Smaller sizes average a nail with the black around it: look for its hue.
    if not any(p[0] > 100 and p[1] > 100 and p[2] < 0.6 * p[0] for p in flat):
        raise TestFailure(f"{path}: no yellow nail to be seen")
    if not any(p[0] > 100 and p[1] < 0.6 * p[0] and p[2] < 0.6 * p[0] for p in flat):
        raise TestFailure(f"{path}: no red ball to be seen")
    lit = sum(1 for p in flat if max(p) > 40) / len(flat)
    if not 0.02 <= lit <= 0.5:
        raise TestFailure(f"{path}: {lit:.0%} of the pixels lit; the board has far more black")
    return rows


def main(hicolor_dir, runner):
    icons = {}
    for size_px in SIZES_PX:
        path = os.path.join(hicolor_dir, f"{size_px}x{size_px}", "apps", "morvik.png")
        icons[size_px] = check_icon(path, size_px)

    with tempfile.TemporaryDirectory() as folder:
        screen_path = os.path.join(folder, "question.png")
        subprocess.run([runner, "--time-of-day", "43200", "--keys", "", "--png", screen_path],
                       check=True, stdout=subprocess.DEVNULL)
        square = rgb_pixels(screen_path, SQUARE)
    if icons[128] != square:
        raise TestFailure("the 128 pixel icon is not the square of the program's question screen")
    if not any(near(p, NAIL_YELLOW, 0) for row in square for p in row) or \
            not any(near(p, BALL_RED, 0) for row in square for p in row):
        raise TestFailure("the square of the question screen shows no nail or no ball")

    reference = coarse(icons[128])
    for size_px, rows in icons.items():
        differences = [max(abs(a - b) for a, b in zip(p, q))
                       for p, q in zip(coarse(rows), reference)]
        if max(differences) > 12:
            raise TestFailure(f"the {size_px} pixel icon shows another picture than the 128 pixel one "
                          f"(a block differs by {max(differences):.0f})")
    print("icons: " + ", ".join(f"{s} x {s}" for s in SIZES_PX) + " show the board")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_icons.py HICOLOR_DIR MORVIK_HEADLESS")
    try:
        main(sys.argv[1], sys.argv[2])
    except (TestFailure, subprocess.CalledProcessError, OSError) as error:
        sys.exit(f"icons: {error}")
