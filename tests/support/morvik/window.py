"""Drives a real MORVIK window under X: start, find, type, screenshot, sample.

Used by the window tests, the package's and the Windows build's tests, and the
measuring scripts. Needs xdotool and
ImageMagick's import and convert; DISPLAY must name a running X server with a
window manager.
"""

import os
import subprocess
import time
from dataclasses import dataclass

from morvik import SCREEN_HEIGHT_PX, SCREEN_WIDTH_PX, TestFailure, check, ppm_pixels

PALETTE = {
    0: (0x00, 0x00, 0x00),
    5: (0xAA, 0x00, 0xAA),
    9: (0x55, 0x55, 0xFF),
    12: (0xFF, 0x55, 0x55),
    14: (0xFF, 0xFF, 0x55),
    15: (0xFF, 0xFF, 0xFF),
}

# Smoothing blends neighbouring pixels at edges; inside an area a sample at a
# pixel centre keeps its colour within this much per channel.
COLOUR_TOLERANCE = 48


def run_tool(arguments, timeout_s=10):
    return subprocess.run(arguments, capture_output=True, text=True, timeout=timeout_s)


@dataclass
class PictureRect:
    x_px: int
    y_px: int
    width_px: int
    height_px: int


# Where the 4:3 picture stands in a few window sizes, worked out by hand from
# the window's rule: the tallest 4:3 picture that fits, centred between black
# bars. Other sizes follow the same rule.
PICTURE_IN_WINDOW = {
    (933, 700): PictureRect(0, 0, 933, 700),
    (1200, 700): PictureRect(133, 0, 933, 700),
    (933, 900): PictureRect(0, 100, 933, 700),
    (1152, 864): PictureRect(0, 0, 1152, 864),
    (1280, 1024): PictureRect(0, 32, 1280, 960),
    (1400, 1050): PictureRect(0, 0, 1400, 1050),
}


def picture_in_window(window_width_px, window_height_px):
    """Where the 640 x 350 picture lies in a window of this size."""
    size = (window_width_px, window_height_px)
    if size in PICTURE_IN_WINDOW:
        return PICTURE_IN_WINDOW[size]
    height_px = min(window_height_px, 3 * (window_width_px + 1) // 4)
    width_px = min(window_width_px, round(height_px * 4 / 3))
    return PictureRect((window_width_px - width_px) // 2, (window_height_px - height_px) // 2,
                       width_px, height_px)


class Shot:
    """One screenshot of the window, read as screen pixels."""

    def __init__(self, width_px, height_px, rgb, path):
        self.width_px = width_px
        self.height_px = height_px
        self.rgb = rgb
        self.path = path
        self.picture = picture_in_window(width_px, height_px)

    def window_pixel(self, wx, wy):
        offset = 3 * (wy * self.width_px + wx)
        return tuple(self.rgb[offset:offset + 3])

    def pixel(self, x, y):
        """The colour at the centre of screen pixel (x, y)."""
        p = self.picture
        wx = int(p.x_px + (x + 0.5) * p.width_px / SCREEN_WIDTH_PX)
        wy = int(p.y_px + (y + 0.5) * p.height_px / SCREEN_HEIGHT_PX)
        return self.window_pixel(wx, wy)

    def is_colour(self, x, y, colour):
        return close_to(self.pixel(x, y), PALETTE[colour])

    def find(self, matches, x_range, y_range, step_px=1):
        """The first screen pixel in the ranges whose colour satisfies matches."""
        for y in range(y_range[0], y_range[1] + 1, step_px):
            for x in range(x_range[0], x_range[1] + 1, step_px):
                if matches(self.pixel(x, y)):
                    return (x, y)
        return None

    def has_colour(self, colour, x_range, y_range, step_px=1):
        target = PALETTE[colour]
        return self.find(lambda rgb: close_to(rgb, target), x_range, y_range, step_px) is not None

    def region(self, x_range, y_range):
        """The colours of a screen rectangle, for comparing two shots."""
        return [self.pixel(x, y) for y in range(y_range[0], y_range[1] + 1)
                for x in range(x_range[0], x_range[1] + 1)]


def close_to(rgb, target):
    return all(abs(a - b) <= COLOUR_TOLERANCE for a, b in zip(rgb, target))


def magenta_ish(rgb):
    """A glyph pixel of colour 5, also where smoothing has thinned a stroke."""
    r, g, b = rgb
    return r >= 90 and b >= 90 and g <= 40 and abs(r - b) <= 40


def text_cell(row, column):
    """The pixel ranges of a text cell (rows and columns count from 1)."""
    x = 8 * (column - 1)
    y = 14 * (row - 1)
    return (x, x + 7), (y, y + 13)


def text_cells(row, first_column, last_column):
    x_range, y_range = text_cell(row, first_column)
    return (x_range[0], 8 * last_column - 1), y_range


class Program:
    """One instance of a window program (MORVIK_E, MORVIK_A, ...) in its window."""

    def __init__(self, build_dir, name, work_dir, extra_env=None, drop_env=(), arguments=(),
                 command_prefix=()):
        self.name = name
        self.work_dir = work_dir
        self.shot_count = 0
        env = dict(os.environ)
        # Without a sound card ALSA fills stderr; the tone test picks its own driver.
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.update(extra_env or {})
        for variable in drop_env:
            env.pop(variable, None)
        self.stderr_path = os.path.join(work_dir, f"{name}.stderr")
        self.stderr_file = open(self.stderr_path, "wb")
        self.started_s = time.monotonic()
        self.process = subprocess.Popen([*command_prefix, os.path.join(build_dir, name), *arguments],
                                        env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr_file)
        self.window = None

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=3)
        self.stderr_file.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def stderr_text(self):
        self.stderr_file.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def find_window(self, timeout_s=10, poll_s=0.05):
        """Polls until the program's window is mapped; returns its id."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            check(self.process.poll() is None,
                  f"{self.name} ended before its window appeared: {self.stderr_text()}")
            found = run_tool(["xdotool", "search", "--onlyvisible", "--name", self.title_pattern()])
            ids = found.stdout.split()
            if ids:
                self.window = ids[0]
                return self.window
            time.sleep(poll_s)
        raise TestFailure(f"no window named {self.name} within {timeout_s} s")

    def title_pattern(self):
        """The program's name, and the seed and notes that follow it."""
        return f"^{self.name}( - .*)?$"

    def title(self):
        named = run_tool(["xdotool", "getwindowname", self.window])
        check(named.returncode == 0, f"cannot read the window title: {named.stderr}")
        return named.stdout.rstrip("\n")

    def focus(self):
        result = run_tool(["xdotool", "windowfocus", "--sync", self.window])
        check(result.returncode == 0, f"cannot focus the window: {result.stderr}")

    def open(self):
        self.find_window()
        self.focus()
        return self

    def type(self, text):
        self.focus()
        typed = run_tool(["xdotool", "type", "--delay", "40", text])
        check(typed.returncode == 0, f"xdotool cannot type {text!r}: {typed.stderr}")

    def key(self, *names):
        self.focus()
        pressed = run_tool(["xdotool", "key", "--delay", "40", *names])
        check(pressed.returncode == 0, f"xdotool cannot press {names}: {pressed.stderr}")

    def shot(self, label="shot"):
        self.shot_count += 1
        slug = "".join(c if c.isalnum() else "-" for c in label).strip("-")
        path = os.path.join(self.work_dir, f"{self.name}-{self.shot_count:03d}-{slug}.png")
        grabbed = run_tool(["import", "-window", self.window, path])
        check(grabbed.returncode == 0, f"screenshot failed: {grabbed.stderr}")
        converted = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                                   capture_output=True, timeout=10)
        check(converted.returncode == 0, f"cannot read {path}")
        return parse_ppm(converted.stdout, path)

    def wait_for(self, condition, what, timeout_s=5, poll_s=0.1):
        """Takes screenshots until condition(shot) holds; returns that shot."""
        deadline = time.monotonic() + timeout_s
        last = None
        while time.monotonic() < deadline:
            check(self.process.poll() is None, f"{self.name} ended while waiting for {what}")
            last = self.shot(what)
            if condition(last):
                return last
            time.sleep(poll_s)
        where = f" (last screenshot {last.path})" if last else ""
        raise TestFailure(f"{what}: not seen within {timeout_s} s{where}")

    def wait_exit(self, timeout_s=10):
        try:
            return self.process.wait(timeout=timeout_s)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"{self.name} still running {timeout_s} s after it should have ended")

    def window_exists(self):
        found = run_tool(["xdotool", "search", "--name", self.title_pattern()])
        return bool(found.stdout.split())


def parse_ppm(data, path):
    """Reads a binary PPM (P6, maxval 255) of a window as made by convert."""
    return Shot(*ppm_pixels(data, path), path)
