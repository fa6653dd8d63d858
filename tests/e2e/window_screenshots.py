"""Takes the documents' pictures of the window, from fixed keys and a fixed
time of day, in the X session that DISPLAY names:
- docs/window.png: MORVIK_E stopped by the drop key 3 at 1000 balls more than
  the first (taken when that ball has landed) at p = 0.5, the pace stepped up
  to the fastest, with the statistics beside the picture (F9);
- docs/saved-diagram.png: the picture F12 keeps of MORVIK_E's diagram after
  the drop key 2 five times (500 balls more than the first) at p = 0.3.
Usage: window_screenshots.py BUILD_DIR WORK_DIR DOCS_DIR
"""

import glob
import os
import shutil
import subprocess
import sys
import time

from morvik import check
from morvik.window import Program


def settle(program, seconds):
    """Lets the balls land; the program must still be running."""
    time.sleep(seconds)
    check(program.process.poll() is None, f"{program.name} ended: {program.stderr_text()}")


def to_the_fastest(program):
    program.key(*["plus"] * 9)  # x 1 to the fastest


def window_with_statistics(build_dir, work_dir, output):
    arguments = ["--time-of-day", "43200"]
    with Program(build_dir, "MORVIK_E", work_dir, arguments=arguments) as program:
        program.open()
        program.type("50")
        program.key("Return", "3")
        to_the_fastest(program)
        settle(program, 4)
        program.key("F9")
        settle(program, 2)
        program.focus()
        grabbed = subprocess.run(["import", "-window", program.window, output], capture_output=True, timeout=10)
        check(grabbed.returncode == 0, f"screenshot failed: {grabbed.stderr}")


def kept_diagram(build_dir, work_dir, output):
    home = os.path.join(work_dir, "home")
    pictures = os.path.join(home, "pictures")
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    os.makedirs(pictures, exist_ok=True)
    with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
        f.write('XDG_PICTURES_DIR="$HOME/pictures"\n')
    arguments = ["--time-of-day", "43200"]
    with Program(build_dir, "MORVIK_E", work_dir, arguments=arguments,
                 extra_env={"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}) as program:
        program.open()
        program.type("30")
        program.key("Return", *["2"] * 5)  # each adds 100 balls to the target
        to_the_fastest(program)
        settle(program, 4)
        program.key("d")
        settle(program, 2)
        program.key("F12")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not glob.glob(os.path.join(pictures, "morvik-*.png")):
            time.sleep(0.2)
        kept = glob.glob(os.path.join(pictures, "morvik-*.png"))
        check(len(kept) == 1, f"F12 kept {kept}")
        time.sleep(0.5)  # the file is written whole, then renamed into place
        shutil.copyfile(kept[0], output)


def main():
    build_dir, work_dir, docs = sys.argv[1:4]
    window_with_statistics(build_dir, work_dir, os.path.join(docs, "window.png"))
    kept_diagram(build_dir, work_dir, os.path.join(docs, "saved-diagram.png"))


if __name__ == "__main__":
    main()
