"""The unpacked MORVIK_E in a real window: it shows the board with the
question, carries the installed 128 pixel icon as its window icon, takes p,
and ends on Esc with status 0.

    installed_window.py UNPACKED_BIN_DIR WORK_DIR BUILD_DIR

(BUILD_DIR has the builds' words, generated/builds.json.)

DISPLAY must name an X server with a window manager (tests/e2e/xsession.sh).
"""

import os
import sys

from morvik import ENGLISH, TestFailure, check, rgb_pixels, use_build_folder
from morvik.walk import end_with_escape, enter_fifty, wait_question
from morvik.window import Program, run_tool



def window_icon(program):
    """The window's _NET_WM_ICON as (width, height, rows of (r, g, b))."""
    found = run_tool(["xprop", "-id", program.window, "-notype", "32c", "_NET_WM_ICON"]).stdout
    check("=" in found, f"the window has no icon: {found.strip()}")
    numbers = [int(n) for n in found.split("=", 1)[1].replace(",", " ").split()]
    width, height, argb = numbers[0], numbers[1], numbers[2:]
    check(len(argb) >= width * height, f"window icon of {width} x {height} has {len(argb)} pixels")
    pixels = [((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) for v in argb]
    return width, height, [pixels[row * width:(row + 1) * width] for row in range(height)]


def main(bin_dir, work_dir):
    installed_icon = os.path.join(bin_dir, "..", "share", "icons", "hicolor", "128x128", "apps",
                                  "morvik.png")
    with Program(bin_dir, ENGLISH.name, work_dir) as program:
        wait_question(program)
        width, height, rows = window_icon(program)
        check((width, height) == (128, 128), f"window icon is {width} x {height}, not 128 x 128")
        check(rows == rgb_pixels(installed_icon), "the window's icon is not the installed icon")
        enter_fifty(program, ENGLISH)
        end_with_escape(program)
        check(program.stderr_text() == "", f"stderr not empty: {program.stderr_text()!r}")
    print("window: the unpacked MORVIK_E showed the board with its icon and ended on Esc with 0")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: installed_window.py UNPACKED_BIN_DIR WORK_DIR BUILD_DIR")
    use_build_folder(sys.argv[3])
    try:
        main(sys.argv[1], sys.argv[2])
    except TestFailure as failure:
        sys.exit(f"window: {failure}")
