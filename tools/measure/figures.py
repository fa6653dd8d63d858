"""Measures MORVIK's performance figures and prints them as a table.

Usage: tools/measure/figures.py BUILD_DIR WORK_DIR   (tools/measure/figures.sh sets up X)
The figures are printed with their targets; none of them fails the run.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from morvik import ENGLISH, GERMAN, check, use_build_folder
from morvik.measuring import Figures, measure_fastest_balls
from morvik.walk import enter_fifty, is_diagram, wait_question
from morvik.window import Program
from morvik.xprobe import XProbe

CPU_SAMPLE_S = 5.0
STARTS_PER_BUILD = 5
CLOCK_TICKS_PER_S = os.sysconf("SC_CLK_TCK")
NAIL = (320, 50)


def cpu_seconds(pid):
    """utime + stime of the whole process, all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS_PER_S


def cpu_percent(pids, sample_s=CPU_SAMPLE_S):
    """Per pid: the share of one core it used over sample_s of wall time."""
    before = {pid: cpu_seconds(pid) for pid in pids}
    started = time.monotonic()
    time.sleep(sample_s)
    wall_s = time.monotonic() - started
    return {pid: 100 * (cpu_seconds(pid) - before[pid]) / wall_s for pid in pids}


def memory_mb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in ("VmRSS", "VmHWM"):
                values[name] = int(rest.split()[0]) / 1024
    return values


def xvfb_pid():
    """The X server the windows are drawn by; tools/measure/figures.sh names it."""
    return int(os.environ["MORVIK_XVFB_PID"])


def measure_window_states(build, build_dir, work_dir, figures):
    server = xvfb_pid()
    with Program(build_dir, build.name, work_dir) as program:
        pid = program.process.pid
        wait_question(program)
        time.sleep(0.5)
        figures.values["cpu prompt"] = cpu_percent([pid])[pid]

        enter_fifty(program, build)
        time.sleep(1.0)
        running = cpu_percent([pid, server])
        figures.values["cpu falling"] = running[pid]
        figures.values["xvfb falling"] = running[server]
        figures.values["rss falling"] = memory_mb(pid)["VmRSS"]

        program.type(build.pause_key)
        time.sleep(build.ball_s + 0.5)  # the pause begins once the ball under way has landed
        figures.values["cpu paused"] = cpu_percent([pid])[pid]

        program.type(build.diagram_key)
        program.wait_for(is_diagram, "the diagram")
        time.sleep(0.5)
        figures.values["cpu diagram"] = cpu_percent([pid])[pid]
        memory = memory_mb(pid)
        figures.values["rss diagram"] = memory["VmRSS"]
        figures.values["hwm"] = memory["VmHWM"]
        program.key("Escape")
        check(program.wait_exit() == 0, f"{build.name} did not end with status 0")


def time_first_frame(build, build_dir, work_dir, probe):
    """Milliseconds from starting the process to its window, and to the board in it."""
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    with open(os.path.join(work_dir, f"{build.name}-start.stderr"), "wb") as stderr:
        started = time.monotonic()
        process = subprocess.Popen([os.path.join(build_dir, build.name)], env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=stderr)
        try:
            window = None
            window_ms = None
            deadline = started + 10
            while time.monotonic() < deadline and process.poll() is None:
                if window is None:
                    window = probe.find_window(build.name)
                    size = probe.window_size(window) if window else None
                if window is not None:
                    pixel = probe.screen_pixel(window, size, *NAIL)
                    now_ms = 1000 * (time.monotonic() - started)
                    if pixel is not None and window_ms is None:
                        window_ms = now_ms
                    if probe.shows_colour(window, size, *NAIL, 14):
                        return window_ms, now_ms
                time.sleep(0.001)
            raise RuntimeError(f"{build.name} showed no board within 10 s")
        finally:
            process.terminate()
            process.wait(timeout=5)


def measure_first_frames(build, build_dir, work_dir, figures):
    probe = XProbe()
    try:
        times = [time_first_frame(build, build_dir, work_dir, probe) for _ in range(STARTS_PER_BUILD)]
    finally:
        probe.close()
    figures.values["window ms"] = statistics.median(t[0] for t in times)
    board_ms = [t[1] for t in times]
    figures.values["first frame ms"] = statistics.median(board_ms)
    figures.values["first frame max ms"] = max(board_ms)


def measure_headless(build, build_dir, figures):
    """A run of five balls paced by the real clock, with its CPU and peak memory."""
    arguments = [os.path.join(build_dir, "morvik-headless"), "--realtime", "--language", build.language,
                 "--keys", "50{Enter}{balls 5}"]
    with tempfile.TemporaryFile() as output:
        started = time.monotonic()
        process = subprocess.Popen(arguments, stdout=output, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        wall_s = time.monotonic() - started
        process.returncode = os.waitstatus_to_exitcode(status)
        output.seek(0)
        result = json.load(output)
    frames = result["frameMs"]
    figures.values["frame median"] = frames["median"]
    figures.values["frame min"] = frames["min"]
    figures.values["frame max"] = frames["max"]
    figures.values["frames"] = result["frames"]
    figures.values["headless cpu"] = 100 * (usage.ru_utime + usage.ru_stime) / wall_s
    figures.values["headless hwm"] = usage.ru_maxrss / 1024


# --- the table -------------------------------------------------------------------

FRAME_TARGET_MS = {ENGLISH.name: 100.0, GERMAN.name: 100.0 / 3}


def verdict(ok):
    return "OK" if ok else "OVER"


def cpu_row(label, key, limit_e, limit_a):
    def cell(figures):
        limit = limit_e if figures.build == ENGLISH.name else limit_a
        value = figures.values[key]
        return f"{value:5.2f} %", value < limit
    target = f"< {limit_e:g} %" if limit_e == limit_a else f"< {limit_e:g} % / < {limit_a:g} %"
    return label, cell, target


def frame_median_cell(figures):
    target = FRAME_TARGET_MS[figures.build]
    median = figures.values["frame median"]
    return f"{median:7.3f} ms", abs(median - target) <= 0.01 * target


def frame_max_cell(figures):
    target = FRAME_TARGET_MS[figures.build]
    slowest = figures.values["frame max"]
    return f"{slowest:7.3f} ms", slowest - target <= 5.0


ROWS = [
    cpu_row("CPU at the prompt (window)", "cpu prompt", 1, 1),
    cpu_row("CPU while paused (window)", "cpu paused", 1, 1),
    cpu_row("CPU on the diagram (window)", "cpu diagram", 1, 1),
    cpu_row("CPU while balls fall (window)", "cpu falling", 5, 10),
    ("  Xvfb meanwhile (not counted)", lambda f: (f"{f.values['xvfb falling']:5.2f} %", None), ""),
    ("start to window mapped, median", lambda f: (f"{f.values['window ms']:5.1f} ms", None), ""),
    ("start to first frame, median", lambda f: (f"{f.values['first frame ms']:5.1f} ms",
                                                f.values["first frame ms"] < 150), "< 150 ms"),
    ("start to first frame, slowest", lambda f: (f"{f.values['first frame max ms']:5.1f} ms",
                                                 f.values["first frame max ms"] < 150), "< 150 ms"),
    ("VmRSS while balls fall", lambda f: (f"{f.values['rss falling']:5.1f} MB",
                                          f.values["rss falling"] < 60), "< 60 MB"),
    ("VmRSS on the diagram", lambda f: (f"{f.values['rss diagram']:5.1f} MB",
                                        f.values["rss diagram"] < 60), "< 60 MB"),
    ("VmHWM (peak) of the window run", lambda f: (f"{f.values['hwm']:5.1f} MB",
                                                  f.values["hwm"] < 60), "< 60 MB"),
    ("frame length, median (headless)", frame_median_cell, "100 / 33.33 ms +- 1 %"),
    ("frame length, slowest (headless)", frame_max_cell, "median target + 5 ms"),
    ("frame length, fastest (headless)", lambda f: (f"{f.values['frame min']:7.3f} ms", None), ""),
    ("balls a second at the fastest (window)",
     lambda f: (f"{f.values['fastest balls per s']:6.0f}", f.values["fastest balls per s"] > 200),
     "> 200 (1000 in < 5 s)"),
    ("frames measured (headless)", lambda f: (f"{f.values['frames']:d}", None), ""),
    ("CPU of the headless run", lambda f: (f"{f.values['headless cpu']:5.2f} %", None), ""),
    ("peak memory of the headless run", lambda f: (f"{f.values['headless hwm']:5.1f} MB",
                                                   f.values["headless hwm"] < 60), "< 60 MB"),
]


def print_table(english, german):
    label_width = max(len(row[0]) for row in ROWS) + 2
    header = f"{'figure':<{label_width}}{'MORVIK_E':<18}{'MORVIK_A':<18}target"
    print(header)
    print("-" * (len(header) + 16))
    for label, cell, target in ROWS:
        cells = []
        for figures in (english, german):
            text, ok = cell(figures)
            cells.append(text if ok is None else f"{text} {verdict(ok)}")
        print(f"{label:<{label_width}}{cells[0]:<18}{cells[1]:<18}{target}")
    ratio = english.values["frame median"] / german.values["frame median"]
    ratio_cell = f"{ratio:.4f} {verdict(abs(ratio - 3) <= 0.06)}"
    print(f"{'frame ratio English / German':<{label_width}}{ratio_cell:<36}3.00 +- 2 %")


def main():
    build_dir, work_dir = (os.path.abspath(path) for path in sys.argv[1:3])
    use_build_folder(build_dir)
    results = []
    for build in (ENGLISH, GERMAN):
        figures = Figures(build.name)
        build_work_dir = os.path.join(work_dir, build.name)
        os.makedirs(build_work_dir, exist_ok=True)
        print(f"measuring {build.name}: first frames ...", file=sys.stderr)
        measure_first_frames(build, build_dir, build_work_dir, figures)
        print(f"measuring {build.name}: prompt, balls, pause, diagram ...", file=sys.stderr)
        measure_window_states(build, build_dir, build_work_dir, figures)
        print(f"measuring {build.name}: balls at the fastest pace ...", file=sys.stderr)
        measure_fastest_balls(build, build_dir, build_work_dir, figures)
        print(f"measuring {build.name}: headless frames ...", file=sys.stderr)
        measure_headless(build, build_dir, figures)
        results.append(figures)
    print_table(*results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
