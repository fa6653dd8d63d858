"""What the Python tests share: the window tests, the lesson tests, the page
tests and the package tests.

One way to fail a check, one reader of PNG files (ImageMagick's convert, apart
from the program's own writer), one reader of a saved 1280 x 960 picture back
to the 640 x 350 screen, and the builds of the build folder's language list
with the words of their tables.
"""

import functools
import json
import subprocess
from dataclasses import dataclass
from pathlib import Path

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

# The builds are those of the build folder's language list, each with the words
# of its own table (generated/builds.json, written by tools/make_build_words.cpp),
# so that a language added to the list is driven like the others. A test's main
# names the build folder before its tests run.
_build_folder = None


def use_build_folder(folder):
    """The build folder whose builds the tests drive: its builds.json and its runner."""
    global _build_folder
    _build_folder = Path(folder)
    _words_of_builds.cache_clear()
    _entry_column.cache_clear()


@functools.cache
def _words_of_builds():
    check(_build_folder is not None, "no build folder given for the builds' words")
    path = _build_folder / "generated" / "builds.json"
    check(path.is_file(), f"{path} is missing; build the runner first")
    with open(path, encoding="utf-8") as f:
        return {entry["program"]: entry for entry in json.load(f)}


def builds():
    """Every build of the language list, in its order."""
    return tuple(Build(name) for name in _words_of_builds())


@functools.cache
def _entry_column(language):
    """Where the runner shows a digit typed at the prompt: the entry's first
    column on its row, counted from 1."""
    def text(keys):
        result = subprocess.run([str(_build_folder / "morvik-headless"), "--language", language, "--keys", keys],
                                capture_output=True, timeout=30)
        check(result.returncode == 0, f"the runner in {language}: {result.stderr.decode(errors='replace')}")
        return json.loads(result.stdout)["text"]
    before, after = text(""), text("7")
    changed = [(row, column) for row, (old, new) in enumerate(zip(before, after))
               for column, (a, b) in enumerate(zip(old, new)) if a != b]
    check(len(changed) == 1 and after[changed[0][0]][changed[0][1]] == "7",
          f"a digit typed in {language} changes the cells {changed}, not one")
    return changed[0][1] + 1


@dataclass(frozen=True)
class Build:
    """A window program of the list, by its name; its words come from its table."""
    name: str  # the window program, "MORVIK_E"

    def _word(self, key):
        words = _words_of_builds()
        check(self.name in words, f"the build folder has no {self.name}")
        return words[self.name][key]

    @property
    def language(self):  # as the runner's --language takes it
        return self._word("language")

    @property
    def code(self):  # the primary language tag
        return self._word("code")

    @property
    def page(self):  # its page for the browser, named as cmake/web.cmake names it
        return self.name.lower().replace("_", "-") + ".html"

    @property
    def pause_key(self):
        return self._word("pauseKey")

    @property
    def diagram_key(self):
        return self._word("diagramKey")

    @property
    def back_key(self):  # on the diagram, back to the board (either case)
        return self._word("backKey")

    @property
    def seed_word(self):  # before the time of day in the window title
        return self._word("seedWord")

    @property
    def replay_over(self):  # the title's note once a replay is over
        return self._word("replayOver")

    @property
    def frame_ms(self):  # a frame's length while balls fall at x 1
        return self._word("frameMs")

    @property
    def ball_s(self):  # 12 frames of one ball
        return 12 * self.frame_ms / 1000

    @property
    def entry_column(self):  # where the digits of the entry start on row 7
        return _entry_column(self.language)


# The builds that tests single out: English; German with its own frame length
# and its decimal comma; French, whose counts file a page test reads.
ENGLISH = Build("MORVIK_E")
GERMAN = Build("MORVIK_A")
FRENCH = Build("MORVIK_F")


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
