"""What the Python tests share: the window tests, the lesson tests, the page
tests and the package tests.

One way to fail a check, one reader of PNG files (ImageMagick's convert, apart
from the program's own writer), one reader of a saved 1280 x 960 picture back
to the 640 x 350 screen, and one table of the builds with their keys.
"""

import subprocess
from dataclasses import dataclass

# A counts file: p and the balls, the heads, a row for each a = 0 ... 10, an
# empty line, then the statistics' heads and their four rows.
COUNTS_FILE_LINES = 19

SCREEN_WIDTH_PX = 640
SCREEN_HEIGHT_PX = 350
SAVED_WIDTH_PX, SAVED_HEIGHT_PX = 1280, 960


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


# --- pictures ------------------------------------------------------------------------

@dataclass
class Picture:
    width_px: int
    height_px: int
    rgb: bytes  # three bytes a pixel, rows from the top

    def pixel(self, x, y):
        i = 3 * (y * self.width_px + x)
        return tuple(self.rgb[i:i + 3])


def ppm_pixels(data, path):
    """The width, height and RGB bytes of a binary PPM (P6, maxval 255)."""
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    check(fields[0] == b"P6" and fields[3] == b"255", f"unexpected image format of {path}")
    width_px, height_px = int(fields[1]), int(fields[2])
    return width_px, height_px, data[position:position + 3 * width_px * height_px]


def read_png(path, crop=None):
    """A PNG file's pixels; `crop` (x, y, size) takes a square of it."""
    arguments = ["convert", str(path)]
    if crop:
        x, y, size = crop
        arguments += ["-crop", f"{size}x{size}+{x}+{y}", "+repage"]
    converted = subprocess.run(arguments + ["-depth", "8", "ppm:-"], capture_output=True, timeout=10)
    check(converted.returncode == 0, f"cannot read {path}: {converted.stderr.decode(errors='replace')}")
    return Picture(*ppm_pixels(converted.stdout, path))


def rgb_pixels(path, crop=None):
    """The picture's pixels as (r, g, b) rows."""
    picture = read_png(path, crop)
    return [[picture.pixel(x, y) for x in range(picture.width_px)] for y in range(picture.height_px)]


def screen_of_saved_picture(path):
    """The 640 x 350 screen back from the 1280 x 960 picture that F12 and the
    page's button save: each screen pixel is two picture pixels wide, and the
    picture line nearest the middle of its screen line carries its colour alone."""
    picture = read_png(path)
    check((picture.width_px, picture.height_px) == (SAVED_WIDTH_PX, SAVED_HEIGHT_PX),
          f"{path} is {picture.width_px} x {picture.height_px}, not 1280 x 960")
    rows_per_line = SAVED_HEIGHT_PX / SCREEN_HEIGHT_PX
    out = bytearray()
    for y in range(SCREEN_HEIGHT_PX):
        py = int((y + 0.5) * rows_per_line)
        row = picture.rgb[3 * py * SAVED_WIDTH_PX:3 * (py + 1) * SAVED_WIDTH_PX]
        for x in range(SCREEN_WIDTH_PX):
            out += row[6 * x:6 * x + 3]
    return Picture(SCREEN_WIDTH_PX, SCREEN_HEIGHT_PX, bytes(out))


# --- the builds ----------------------------------------------------------------------

@dataclass(frozen=True)
class Build:
    name: str          # the window program
    page: str          # its page for the browser
    german: bool
    pause_key: str
    diagram_key: str
    back_key: str      # on the diagram, back to the board (either case)
    entry_column: int  # where the digits of the entry start on row 7
    ball_s: float      # 12 frames of one ball


ENGLISH = Build("MORVIK_E", "morvik-e.html", german=False, pause_key="s", diagram_key="d",
                back_key="P", entry_column=66, ball_s=1.2)
GERMAN = Build("MORVIK_A", "morvik-a.html", german=True, pause_key="h", diagram_key="t",
               back_key="W", entry_column=71, ball_s=0.4)
FRENCH = Build("MORVIK_F", "morvik-f.html", german=False, pause_key="p", diagram_key="d",
               back_key="r", entry_column=71, ball_s=1.2)
SPANISH = Build("MORVIK_S", "morvik-s.html", german=False, pause_key="p", diagram_key="d",
                back_key="v", entry_column=69, ball_s=1.2)
BUILDS = (ENGLISH, GERMAN, FRENCH, SPANISH)


def check_counts_statistics(rows, name):
    """The statistics below a counts file's rows (decimal points already) agree
    with its counts: the mean of a, and no mean without a ball."""
    counts = [int(row[1]) for row in rows[2:13]]
    balls = sum(counts)
    mean_cell = rows[15][1]  # after the empty line and the statistics' heads
    if not balls:
        check(mean_cell == "", f"{name}: a mean of no balls: {mean_cell!r}")
        return
    mean = sum(a * count for a, count in enumerate(counts)) / balls
    check(abs(float(mean_cell) - mean) < 1e-5 * max(1.0, mean), f"{name}: mean {mean_cell}, counts give {mean}")
