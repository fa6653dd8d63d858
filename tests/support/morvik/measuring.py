"""What the measuring scripts share: a build's figures, and the balls a second
that the window lets fall at the fastest pace.
"""

import time
from dataclasses import dataclass, field

from morvik.lesson import Pictures, read_counts
from morvik.walk import wait_question, wait_still
from morvik.window import Program

@dataclass
class Figures:
    build: str
    values: dict = field(default_factory=dict)


def measure_fastest_balls(build, build_dir, work_dir, figures, run_s=5.0):
    """Balls a second at the fastest pace in the window: from Enter to the
    pause key, counted by F12's counts file."""
    pictures = Pictures(work_dir)
    with Program(build_dir, build.name, work_dir, extra_env=pictures.env,
                 arguments=["--pace", "fastest"]) as program:
        wait_question(program)
        program.type("50")
        program.key("Return")
        started = time.monotonic()
        time.sleep(run_s)
        program.type(build.pause_key)
        ran_s = time.monotonic() - started
        wait_still(program, build, "paused")
        before = pictures.names()
        program.key("F12")
        base = pictures.wait_new_pair(before)
        balls = read_counts(base + ".csv").balls
    figures.values["fastest balls per s"] = balls / ran_s
