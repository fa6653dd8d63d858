"""The window and the runner against their yardsticks, side by side.

Usage: measure_floor.py BUILD_DIR WORK_DIR   (tools/floor/measure.sh sets up X)
Window: MORVIK_A while balls fall against falling-ball-probe, which draws and
hands over only the band a falling ball changes, in a 933 x 700 window and in
full screen; interleaved repeats, the median of the ratios.
Runner: morvik-headless dropping balls against bare-balls, the same generator
and counting with nothing drawn. It reports; it fails on no figure.
"""

import glob
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from window import Program, run_tool  # noqa: E402
from window_tests import GERMAN, enter_fifty, wait_question  # noqa: E402

SAMPLE_S = 10.0
REPEATS = int(os.environ.get("MORVIK_FLOOR_REPEATS", "3"))
TICKS_PER_S = os.sysconf("SC_CLK_TCK")
RUNNER_BALLS = 100000
BARE_BALLS = 50000000


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_S


def wakeups(pid, threads="*"):
    """Times the process's threads (or the main one) went to sleep of their own accord."""
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/{threads}/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def sample(pid):
    """Share of one core, and wake-ups a second of all threads and of the main one, over SAMPLE_S."""
    cpu, wakes, main_wakes = cpu_seconds(pid), wakeups(pid), wakeups(pid, pid)
    started = time.monotonic()
    time.sleep(SAMPLE_S)
    wall_s = time.monotonic() - started
    return (100 * (cpu_seconds(pid) - cpu) / wall_s, (wakeups(pid) - wakes) / wall_s,
            (wakeups(pid, pid) - main_wakes) / wall_s)


def measure_probe(build_dir, full_screen):
    arguments = [os.path.join(build_dir, "falling-ball-probe")]
    if full_screen:
        arguments.append("--full-screen")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen(arguments, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        return sample(process.pid)
    finally:
        process.terminate()
        process.wait(timeout=5)


def measure_program(build_dir, work_dir, full_screen):
    with Program(build_dir, GERMAN.name, work_dir) as program:
        wait_question(program)
        if not full_screen:
            # The program opens as large as the display allows; the probe's size it is.
            run_tool(["xdotool", "windowsize", "--sync", program.window, "933", "700"])
        enter_fifty(program, GERMAN)
        if full_screen:
            program.key("F11")
        time.sleep(1.5)
        return sample(program.process.pid)


def window_rows(build_dir, work_dir):
    rows = []
    for label, full_screen in (("933 x 700", False), ("full screen", True)):
        probes, programs = [], []
        for repeat in range(REPEATS):
            print(f"window, {label}: repeat {repeat + 1} of {REPEATS} ...", file=sys.stderr)
            probes.append(measure_probe(build_dir, full_screen))
            programs.append(measure_program(build_dir, work_dir, full_screen))
        ratios = [program[0] / probe[0] for probe, program in zip(probes, programs) if probe[0] > 0]
        rows.append((label, statistics.median(p[0] for p in programs),
                     statistics.median(p[0] for p in probes),
                     statistics.median(ratios) if ratios else float("nan"),
                     statistics.median(p[1] for p in programs),
                     statistics.median(p[2] for p in programs),
                     statistics.median(p[1] for p in probes)))
    return rows


def runner_balls_per_s(build_dir):
    command = [os.path.join(build_dir, "morvik-headless"), "--german", "--time-of-day", "43200",
               "--keys", f"50{{Enter}}{{balls {RUNNER_BALLS}}}"]
    started = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return RUNNER_BALLS / (time.monotonic() - started)


def bare_balls_per_s(build_dir):
    done = run_tool([os.path.join(build_dir, "bare-balls"), str(BARE_BALLS)], timeout_s=120)
    return float(done.stdout.split()[0])


def main():
    build_dir, work_dir = (os.path.abspath(path) for path in sys.argv[1:3])
    rows = window_rows(build_dir, work_dir)
    runs = []
    for repeat in range(REPEATS):
        print(f"runner: repeat {repeat + 1} of {REPEATS} ...", file=sys.stderr)
        runs.append((runner_balls_per_s(build_dir), bare_balls_per_s(build_dir)))
    runner = statistics.median(r[0] for r in runs)
    bare = statistics.median(r[1] for r in runs)
    slowdown = statistics.median(r[1] / r[0] for r in runs)

    print("window while balls fall at 30 frames a second; wake-ups a second of all threads")
    print("(main thread alone) against the probe's")
    print(f"{'':<26}{'MORVIK_A':>10}{'probe':>10}{'ratio':>8}{'wake-ups':>16}{'probe':>8}   goal")
    for label, program_cpu, probe_cpu, ratio, program_wakes, main_wakes, probe_wakes in rows:
        wakes = f"{program_wakes:.1f} ({main_wakes:.1f})"
        print(f"{'  CPU, ' + label:<26}{program_cpu:>8.2f} %{probe_cpu:>8.2f} %{ratio:>7.2f}x"
              f"{wakes:>16}{probe_wakes:>8.1f}   <= 1.3x")
    print(f"{'runner':<26}{'headless':>10}{'bare':>10}{'slower':>8}")
    print(f"{'  balls a second':<26}{runner:>10.0f}{bare:>10.0f}{slowdown:>7.0f}x"
          f"{'':>24}   <= 100x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
