"""What a lesson keeps from the window: the pictures folder of a home of the
test's own, the counts file F12 writes (read and checked against itself), the
runner's verdict on both, and the title that says so.
"""

import csv
import os
import time
from dataclasses import dataclass

from morvik import COUNTS_FILE_LINES, TestFailure, check, check_counts_statistics

class Pictures:
    """A home of its own whose desktop settings name a pictures folder."""

    def __init__(self, work_dir):
        self.home = os.path.join(work_dir, "home")
        self.folder = os.path.join(self.home, "Bilder")
        config = os.path.join(work_dir, "config")
        os.makedirs(self.folder, exist_ok=True)
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
            f.write('# written by the test\nXDG_PICTURES_DIR="$HOME/Bilder"\n')
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": config}

    def names(self):
        return set(os.listdir(self.folder))

    def wait_new_pair(self, before, timeout_s=5):
        """The base name of the .png and .csv that F12 adds."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            new = self.names() - before
            pngs = [name[:-4] for name in new if name.endswith(".png")]
            if pngs and pngs[0] + ".csv" in new:
                return os.path.join(self.folder, pngs[0])
            time.sleep(0.05)
        raise TestFailure(f"F12 wrote no .png and .csv into {self.folder} within {timeout_s} s")


@dataclass
class Counts:
    p: str
    balls: int
    falling: int
    by_left_passes: list  # count of a = 0 ... 10


# How each build writes its counts: English with commas and decimal points,
# German with semicolons and decimal commas, and a byte order mark, as a
# German spreadsheet reads it.
COUNTS_FORMATS = {
    ",": (["p", "balls", "falling"], ["a", "count", "simulated share", "theoretical share"], False),
    ";": (["p", "Kugeln", "fallend"], ["a", "Anzahl", "Anteil am Brett", "Wahrscheinlichkeit"], True),
}


def read_counts(path):
    """The counts file, which must agree with itself: the balls are the landed
    ones, the counts add up to them and the shares are of them."""
    with open(path, "rb") as f:
        data = f.read()
    check(data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n") == COUNTS_FILE_LINES,
          f"{path}: not {COUNTS_FILE_LINES} lines ending in CR LF: {data!r}")
    marked = data.startswith(b"\xef\xbb\xbf")
    text = data.decode("utf-8-sig")
    separator = ";" if ";" in text.splitlines()[0] else ","
    words, heads, expect_mark = COUNTS_FORMATS[separator]
    check(marked == expect_mark, f"{path}: byte order mark {marked}")
    rows = list(csv.reader(text.splitlines(), delimiter=separator))
    check(rows[0][0::2] == words and rows[0][5] in ("0", "1"), f"header of {path}: {rows[0]}")
    check(rows[1] == heads, f"column names of {path}: {rows[1]}")
    if separator == ";":
        check(all("." not in cell for row in rows for cell in row), f"{path}: a decimal point")
        rows = [[cell.replace(",", ".") for cell in row] for row in rows]
    check([row[0] for row in rows[2:13]] == [str(a) for a in range(11)], f"rows of {path}")
    check_counts_statistics(rows, str(path))
    counts = [int(row[1]) for row in rows[2:13]]
    balls = int(rows[0][3])
    check(sum(counts) == balls, f"{path}: {balls} balls but counts {counts}")
    if balls:
        shares = [float(row[2]) for row in rows[2:13]]
        check(all(abs(share - count / balls) < 1e-6 for share, count in zip(shares, counts)),
              f"{path}: shares {shares} are not of {balls} balls")
    return Counts(rows[0][1], balls, int(rows[0][5]), counts)


def check_same_as_runner(saved, counts, runner_json, runner_rgb, what):
    check(saved == runner_rgb, f"{what}: the saved picture differs from the runner's")
    bins = [int(count) for count in runner_json["binCounts"]]
    # The bins count right passes, the file's rows left passes.
    check(counts.by_left_passes == bins[::-1],
          f"{what}: counts {counts.by_left_passes}, the runner's bins {bins}")
    check(counts.balls == runner_json["ballsDropped"], f"{what}: balls differ from the runner's")


def wait_title(program, condition, what, timeout_s=5):
    deadline = time.monotonic() + timeout_s
    title = ""
    while time.monotonic() < deadline:
        title = program.title()
        if condition(title):
            return title
        time.sleep(0.1)
    raise TestFailure(f"{what}: title still {title!r} after {timeout_s} s")
