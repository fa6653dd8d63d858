"""MORVIK against floors that share none of its code, row by row.

Usage: tools/measure/floor.py BUILD_DIR WORK_DIR SESSION
  SESSION "window": a 933 x 700 window and full screen on this X server's
  screen, with the fastest pace; "full": full screen alone (a second, larger
  X server); "runner": the runner, no X server. tools/measure/floor.sh starts
  the X servers and passes the X server's pid in MORVIK_XVFB_PID.

CPU is the nanoseconds on a CPU from /proc/PID/task/*/schedstat, of the
program's threads and of the X server together, over SAMPLE_S of wall time,
as a share of one core. Each repeat measures the floor and both builds in a
new order, so that a busy moment of the machine falls on all of them alike;
a row gives the ratio's min / median / max over the repeats. It reports; it
fails on no figure.
"""

import glob
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

from morvik import ENGLISH, GERMAN, use_build_folder
from morvik.measuring import Figures, measure_fastest_balls
from morvik.walk import enter_fifty, wait_question
from morvik.window import Program, run_tool

SAMPLE_S = float(os.environ.get("MORVIK_FLOOR_SAMPLE_S", "5"))
REPEATS = int(os.environ.get("MORVIK_FLOOR_REPEATS", "3"))
RUNNER_BALLS = int(os.environ.get("MORVIK_FLOOR_RUNNER_BALLS", str(2 ** 24)))
SETTLE_S = 1.5
# The two frame lengths; the probe steps at the build's rate.
BUILDS = (ENGLISH, GERMAN)
# An audio driver that has a device and a thread, as a desktop's has; and one
# that does not exist, for the run with no audio device.
WITH_AUDIO = {"SDL_AUDIODRIVER": "dummy"}
NO_AUDIO = {"SDL_AUDIODRIVER": "none"}


def cpu_ns(pid):
    """Nanoseconds on a CPU of the threads the process has now."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def wakeups(pid):
    """Times the process's threads went to sleep of their own accord."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(path) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def sample(pid):
    """(CPU % of one core of the process and the X server, wake-ups a second of the process)."""
    x_pid = int(os.environ["MORVIK_XVFB_PID"])
    cpu, x_cpu, wakes = cpu_ns(pid), cpu_ns(x_pid), wakeups(pid)
    started = time.monotonic_ns()
    time.sleep(SAMPLE_S)
    wall_ns = time.monotonic_ns() - started
    used_ns = cpu_ns(pid) - cpu + cpu_ns(x_pid) - x_cpu
    return 100 * used_ns / wall_ns, (wakeups(pid) - wakes) * 1e9 / wall_ns


def measure_probe(build, build_dir, full_screen, env):
    arguments = [os.path.join(build_dir, "falling-ball-probe"), "--frame-ms", str(build.frame_ms)]
    arguments += ["--full-screen"] if full_screen else []
    process = subprocess.Popen(arguments, env=dict(os.environ, **env), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE_S)
        return sample(process.pid)
    finally:
        process.terminate()
        process.wait(timeout=5)


def measure_program(build, build_dir, work_dir, full_screen, env):
    with Program(build_dir, build.name, work_dir, extra_env=env) as program:
        wait_question(program)
        if not full_screen:
            # The program opens as large as the display allows; the probe's size it is.
            run_tool(["xdotool", "windowsize", "--sync", program.window, "933", "700"])
        enter_fifty(program, build)
        if full_screen:
            program.key("F11")
        time.sleep(SETTLE_S)
        return sample(program.process.pid)


def spread(values):
    return min(values), statistics.median(values), max(values)


def cpu_rows(build_dir, work_dir, label, full_screen, env=WITH_AUDIO, note=""):
    """Interleaved repeats of both builds and the probe at each one's frame
    rate, in a new order each repeat; two rows a build."""
    measured = {(build.name, who): [] for build in BUILDS for who in ("probe", "program")}
    steps = [(build, who) for build in BUILDS for who in ("probe", "program")]
    for repeat in range(REPEATS):
        print(f"{label}{note}: repeat {repeat + 1} of {REPEATS} ...", file=sys.stderr)
        shift = repeat % len(steps)
        for build, who in steps[shift:] + steps[:shift]:
            if who == "probe":
                figures = measure_probe(build, build_dir, full_screen, env)
            else:
                figures = measure_program(build, build_dir, work_dir, full_screen, env)
            measured[(build.name, who)].append(figures)
    rows = []
    for build in BUILDS:
        runs, probes = measured[(build.name, "program")], measured[(build.name, "probe")]
        cpu_ratios = [run[0] / probe[0] for run, probe in zip(runs, probes) if probe[0] > 0]
        wake_ratios = [run[1] / probe[1] for run, probe in zip(runs, probes) if probe[1] > 0]
        rows.append((f"CPU while balls fall, {build.name}, {label}{note}",
                     f"{statistics.median(p[0] for p in probes):.3f} %",
                     f"{statistics.median(r[0] for r in runs):.3f} %", spread(cpu_ratios), "<= 1.3"))
        rows.append((f"wake-ups a second, {build.name}, {label}{note}",
                     f"{statistics.median(p[1] for p in probes):.0f}",
                     f"{statistics.median(r[1] for r in runs):.0f}", spread(wake_ratios), ""))
    return rows


def fastest_rows(build_dir, work_dir):
    rows = []
    for build in BUILDS:
        values = []
        for repeat in range(REPEATS):
            print(f"fastest pace, {build.name}: repeat {repeat + 1} of {REPEATS} ...", file=sys.stderr)
            figures = Figures(build.name)
            measure_fastest_balls(build, build_dir, tempfile.mkdtemp(dir=work_dir), figures)
            values.append(figures.values["fastest balls per s"])
        low, middle, high = spread(values)
        rows.append((f"window at the fastest pace, {build.name}, balls a second", "",
                     f"{low:,.0f} / {middle:,.0f} / {high:,.0f}", None, ">= 100,000"))
    return rows


def run_cpu_s(command):
    """Seconds of CPU of a command run to its end, as the kernel counts its children's time."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime, done.stdout)


def runner_rows(build_dir):
    runner = [os.path.join(build_dir, "morvik-headless"), "--time-of-day", "43200", "--pace", "fastest",
              "--keys", f"50{{Enter}}{{balls {RUNNER_BALLS}}}"]
    times = {"runner": [], "drawing": [], "bare": []}
    for repeat in range(REPEATS):
        print(f"runner, {RUNNER_BALLS} balls: repeat {repeat + 1} of {REPEATS} ...", file=sys.stderr)
        runner_s, result = run_cpu_s(runner)
        drawing_s, _ = run_cpu_s([os.path.join(build_dir, "same-drawing"), str(RUNNER_BALLS)])
        bare_s, bare_out = run_cpu_s([os.path.join(build_dir, "bare-balls"), str(RUNNER_BALLS), "43200"])
        counts = [int(c) for c in bare_out.split("counts")[1].split()]
        if counts != [int(c) for c in json.loads(result)["binCounts"]]:
            raise RuntimeError("bare-balls and the runner counted different balls")
        times["runner"].append(runner_s)
        times["drawing"].append(drawing_s)
        times["bare"].append(bare_s)
    drawing = spread([r / max(d, 1e-6) for r, d in zip(times["runner"], times["drawing"])])
    bare = spread([r / max(b, 1e-6) for r, b in zip(times["runner"], times["bare"])])
    runner_median = statistics.median(times["runner"])
    label = f"runner, {RUNNER_BALLS} balls at fastest (CPU s; counts equal to the bare loop's)"
    return [
        (label + ", against the same drawing", f"{statistics.median(times['drawing']):.2f} s",
         f"{runner_median:.2f} s ({RUNNER_BALLS / runner_median:,.0f} a s)", drawing, "<= 2, < 12 s"),
        (label + ", against the bare loop", f"{statistics.median(times['bare']):.2f} s",
         f"{runner_median:.2f} s", bare, ""),
    ]


def print_rows(rows):
    for figure, floor, morvik, ratio, goal in rows:
        ratio_text = "" if ratio is None else "{:.2f} / {:.2f} / {:.2f}".format(*ratio)
        print(f"| {figure} | {floor} | {morvik} | {ratio_text} | {goal} |", flush=True)


def main():
    build_dir, work_dir = (os.path.abspath(path) for path in sys.argv[1:3])
    use_build_folder(build_dir)
    session = sys.argv[3]
    if session == "window":
        print_rows(cpu_rows(build_dir, work_dir, "933 x 700", False))
        print_rows(cpu_rows(build_dir, work_dir, "933 x 700", False, NO_AUDIO, ", no audio device"))
        size = os.environ.get("MORVIK_FLOOR_SCREEN", "").split("x")[:2]
        print_rows(cpu_rows(build_dir, work_dir, f"full screen {' x '.join(size)}", True))
        print_rows(fastest_rows(build_dir, work_dir))
    elif session == "full":
        size = os.environ.get("MORVIK_FLOOR_SCREEN", "").split("x")[:2]
        print_rows(cpu_rows(build_dir, work_dir, f"full screen {' x '.join(size)}", True))
    else:
        print_rows(runner_rows(build_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main())
