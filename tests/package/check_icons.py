"""Checks the installed icons: valid PNG files of the sizes their folders say,
each the program's picture drawn for its size: yellow nails above a row of
bins, a red ball on its way, and a bell of red balls in the bins.

    check_icons.py HICOLOR_DIR
"""

import os
import struct
import subprocess
import sys
import zlib

from morvik import TestFailure, rgb_pixels

SIZES_PX = (16, 24, 32, 48, 64, 128, 256)
NAIL_YELLOW = (0xFF, 0xFF, 0x55)
BALL_RED = (0xFF, 0x55, 0x55)
BLACK = (0, 0, 0)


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


def check_icon(path, size_px):
    width, height = png_size(path)
    if (width, height) != (size_px, size_px):
        raise TestFailure(f"{path}: {width} x {height}, not {size_px} x {size_px}")
    rows = rgb_pixels(path)
    colours = {p for row in rows for p in row}
    if not {NAIL_YELLOW, BALL_RED, BLACK} <= colours:
        raise TestFailure(f"{path}: not in the program's yellow, red and black: {sorted(colours)[:6]}")
    # The bottom row but a few: the floor of the bins, yellow almost across.
    floor = rows[size_px - 1 - size_px // 24]
    if sum(p == NAIL_YELLOW for p in floor) < size_px * 3 // 4:
        raise TestFailure(f"{path}: no floor of bins at the bottom")
    # The top third holds the ball and the first nails, red and yellow.
    top = [p for row in rows[:size_px // 3] for p in row]
    if BALL_RED not in top or NAIL_YELLOW not in top:
        raise TestFailure(f"{path}: no ball and nails at the top")
    # The bell: red highest in the middle of the bins.
    red_by_column = [sum(rows[y][x] == BALL_RED for y in range(size_px // 2, size_px))
                     for x in range(size_px)]
    middle = max(red_by_column[size_px * 3 // 8:size_px * 5 // 8 + 1])
    if middle != max(red_by_column) or 2 * red_by_column[size_px // 8 + 1] >= middle:
        raise TestFailure(f"{path}: the red in the bins is no bell: {red_by_column}")
    return rows


def main(hicolor_dir):
    for size_px in SIZES_PX:
        check_icon(os.path.join(hicolor_dir, f"{size_px}x{size_px}", "apps", "morvik.png"), size_px)
    print("icons: " + ", ".join(f"{s} x {s}" for s in SIZES_PX) + " show the nail board")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_icons.py HICOLOR_DIR")
    try:
        main(sys.argv[1])
    except (TestFailure, subprocess.CalledProcessError, OSError) as error:
        sys.exit(f"icons: {error}")
