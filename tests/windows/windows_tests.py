"""Tests of the Windows build under wine, each against the Linux build: the
runner writes the same PNG and JSON, the window programs say the same outside
their window and show the same pixels in it, F12 writes into the wine user's
Pictures folder, and the zip holds what a school's PC needs.

Run one test:
    windows_tests.py --windows-dir DIR --linux-dir DIR --work-dir DIR TEST_NAME
and list them with --list. tests/windows/run.sh runs them all, the window
tests under Xvfb, with a wine prefix of their own (WINEPREFIX).
"""

import glob
import json
import os
import re
import struct
import subprocess
import sys
import time
import zipfile
from dataclasses import dataclass

from morvik import (COUNTS_FILE_LINES, ENGLISH, GERMAN, TestFailure, builds, check, read_png,
                    screen_of_saved_picture)
from morvik.lesson import check_same_as_runner, read_counts, wait_title
from morvik.suite import main
from morvik.walk import is_board, is_diagram, question_rows_shown
from morvik.window import Program

SEED = "43200"

def run(command, timeout_s=60):
    return subprocess.run(command, capture_output=True, timeout=timeout_s)


def wine(context, program, *arguments):
    return run(["wine", os.path.join(context.windows_dir, program + ".exe"), *arguments])


def linux(context, program, *arguments):
    return run([os.path.join(context.linux_dir, program), *arguments])


# --- the runner ------------------------------------------------------------------

# Key scripts in both languages: the prompt, refused and edited entries, balls
# at several p, pauses, the diagram and back, Esc and Ctrl+C.
RUNNER_CASES = [
    ("prompt", []),
    ("board at p = 0.5", ["--keys", "50{Enter}{balls 200}"]),
    ("board at p = 0.3, German", ["--german", "--keys", "30{Enter}{balls 500}"]),
    ("refused entry, then p = 0.9", ["--keys", "x{Enter}90{Enter}{balls 50}"]),
    ("edited entry", ["--keys", "123{Left}{Del}{Home}{Ins}4{End}{Backspace}{Enter}{balls 20}"]),
    ("paused", ["--keys", "50{Enter}{balls 30}s"]),
    ("diagram", ["--keys", "25{Enter}{balls 300}d"]),
    ("diagram, German", ["--german", "--keys", "75{Enter}{balls 300}t"]),
    ("diagram and back", ["--keys", "50{Enter}{balls 40}d{wait 100}P{balls 60}"]),
    ("ended with Esc", ["--german", "--keys", "60{Enter}{balls 10}{Esc}"]),
    ("Ctrl+C at the entry", ["--keys", "5{Ctrl+C}x"]),
    ("virtual time after the script", ["--run-ms", "20000", "--keys", "40{Enter}"]),
]

# Values the runner refuses: the same status and the same line on stderr.
REFUSED_CASES = [
    ("time of day out of the day", ["--time-of-day", "86400"]),
    ("unknown option", ["--no-such-option"]),
    ("wait beyond a day", ["--keys", "{wait 86400001}"]),
]


def test_runner_writes_what_the_linux_runner_writes(context):
    for what, arguments in RUNNER_CASES:
        outputs = {}
        for system, runner in (("windows", wine), ("linux", linux)):
            png = os.path.join(context.work_dir, f"{system}-{len(outputs)}-{what.replace(' ', '-')}.png")
            result = runner(context, "morvik-headless", "--time-of-day", SEED, *arguments, "--png", png)
            check(result.returncode == 0,
                  f"{what}: {system} runner ended with {result.returncode}: {result.stderr!r}")
            with open(png, "rb") as f:
                outputs[system] = (result.stdout, f.read())
        check(outputs["windows"][0] == outputs["linux"][0], f"{what}: the JSON differs")
        check(outputs["windows"][1] == outputs["linux"][1], f"{what}: the PNG differs")
    for what, arguments in REFUSED_CASES:
        windows, ours = wine(context, "morvik-headless", *arguments), linux(context, "morvik-headless", *arguments)
        check((windows.returncode, windows.stderr, windows.stdout) == (ours.returncode, ours.stderr, ours.stdout),
              f"{what}: Windows {windows.returncode} {windows.stderr!r}, Linux {ours.returncode} {ours.stderr!r}")
        check(windows.returncode == 2, f"{what}: status {windows.returncode}, not 2")


# --- file names outside the system's code page ------------------------------------

def test_file_names_outside_the_code_page_are_the_files_named(context):
    """The programs take their command line in UTF-16: a key file, a picture
    and a recording named with characters of no code page are those files,
    and a picture written again replaces the one there whole."""
    folder = os.path.join(context.work_dir, "names")
    os.makedirs(folder, exist_ok=True)
    keys = os.path.join(folder, "\u03a9\u65e5\u672c.keys")
    with open(keys, "w", encoding="utf-8") as f:
        f.write("50{Enter}{balls 3}s")
    png = os.path.join(folder, "bild-\u00e9t\u00e9\u20ac\u00df.png")
    linux_png = os.path.join(context.work_dir, "names-linux.png")
    for _ in range(2):
        windows = wine(context, "morvik-headless", "--time-of-day", SEED, "--keys-file", keys, "--png", png)
        check(windows.returncode == 0, f"the runner ended with {windows.returncode}: {windows.stderr!r}")
    ours = linux(context, "morvik-headless", "--time-of-day", SEED, "--keys-file", keys, "--png", linux_png)
    check(windows.stdout == ours.stdout, "the JSON differs from the Linux runner's")
    with open(png, "rb") as made, open(linux_png, "rb") as expected:
        check(made.read() == expected.read(), "the PNG differs from the Linux runner's")
    check(sorted(os.listdir(folder)) == sorted([os.path.basename(keys), os.path.basename(png)]),
          f"the folder holds {sorted(os.listdir(folder))}")
    refused = wine(context, "morvik-headless", "--keys-file", keys, "--png", keys)
    check(refused.returncode == 2 and "is the file that --keys-file reads" in refused.stderr.decode(),
          f"a picture over the key file: {refused.returncode} {refused.stderr!r}")
    record = os.path.join(folder, "rec-\u03a9.keys")
    with open(record, "w") as f:
        f.write("x")
    windows = wine(context, "MORVIK_E", "--record", record)
    check(windows.returncode == 2 and "rec-\u03a9.keys exists" in windows.stderr.decode(),
          f"--record of a file there: {windows.returncode} {windows.stderr!r}")


# --- what the window programs say outside their window ---------------------------

SAID_CASES = [["--help"], ["--version"], ["--no-such-option"], ["--time-of-day", "-1"],
              ["--replay", "no-such-file.keys"]]


def test_window_programs_say_what_the_linux_ones_say(context):
    for program in (build.name for build in builds()):
        for arguments in SAID_CASES:
            windows, ours = wine(context, program, *arguments), linux(context, program, *arguments)
            what = f"{program} {' '.join(arguments)}"
            check(windows.returncode == ours.returncode,
                  f"{what}: status {windows.returncode} on Windows, {ours.returncode} on Linux")
            check(windows.stdout == ours.stdout, f"{what}: standard output differs: {windows.stdout!r}")
            check(windows.stderr == ours.stderr, f"{what}: standard error differs: {windows.stderr!r}")


# --- the window ------------------------------------------------------------------

class WineProgram(Program):
    """MORVIK_E.exe or MORVIK_A.exe under wine, found by its window title."""

    def __init__(self, windows_dir, name, work_dir, arguments=()):
        self.start = (windows_dir, name, work_dir, arguments)
        super().__init__(windows_dir, name + ".exe", work_dir, arguments=arguments,
                         command_prefix=("wine",))
        self.name = name

    def find_window(self, timeout_s=10, poll_s=0.05):
        """As a window is found; a start that wine failed at once, without a
        word (see tests/windows/wine_run.sh), is tried once more."""
        try:
            return super().find_window(timeout_s, poll_s)
        except TestFailure:
            failed_at_once = (self.process.poll() not in (None, 0) and not self.stderr_text()
                              and time.monotonic() - self.started_s < 2)
            if not failed_at_once:
                raise
        print(f"{self.name}: wine ended at once with status {self.process.returncode}; starting it again")
        self.close()
        WineProgram.__init__(self, *self.start)
        return super().find_window(timeout_s, poll_s)


def replay_file(context, name, keys):
    path = os.path.join(context.work_dir, f"{name}.keys")
    with open(path, "w") as f:
        f.write(f"{{time-of-day {SEED}}}{keys}")
    return path


@dataclass(frozen=True)
class PictureCase:
    what: str
    build: object
    keys: str  # replayed in the window; none: the question as it starts
    shows: object  # the check of the screen


def picture_cases():
    """English and German on each screen; every other build of the list on
    the question and the diagram, where its words are."""
    cases = [
        PictureCase("question", ENGLISH, "", question_rows_shown),
        PictureCase("question", GERMAN, "", question_rows_shown),
        PictureCase("paused board", ENGLISH, "50{Enter}{balls 3}s", is_board),
        PictureCase("paused board", GERMAN, "30{Enter}{balls 8}h", is_board),
        PictureCase("diagram", ENGLISH, "50{Enter}{balls 3}d", is_diagram),
        PictureCase("diagram", GERMAN, "30{Enter}{balls 8}t", is_diagram),
    ]
    for build in builds():
        if build not in (ENGLISH, GERMAN):
            cases += [PictureCase("question", build, "", question_rows_shown),
                      PictureCase("diagram", build, f"70{{Enter}}{{balls 8}}{build.diagram_key}", is_diagram)]
    return cases


# Each window opens as large as its display's free area allows, which wine
# reckons apart from X11; both are brought to one size to be compared.
COMPARED_SIZE_PX = (933, 700)


def bring_to_compared_size(program):
    run(["xdotool", "windowsize", program.window, *map(str, COMPARED_SIZE_PX)], timeout_s=10)
    program.wait_for(lambda shot: (shot.width_px, shot.height_px) == COMPARED_SIZE_PX,
                     f"the window at {COMPARED_SIZE_PX[0]} x {COMPARED_SIZE_PX[1]}", timeout_s=10)


def settled_shot(program, case):
    """The window once the replay is over and the screen stands still."""
    program.open()
    bring_to_compared_size(program)
    if case.keys:
        over = case.build.replay_over
        wait_title(program, lambda title: title.endswith(over), f"{case.what}: the replay over",
                   timeout_s=20)
    first = program.wait_for(case.shows, f"{case.what} shown", timeout_s=10)
    time.sleep(0.6)
    second = program.shot(f"{case.what} still")
    check(case.shows(second), f"{case.what}: gone again ({second.path})")
    return first, second


def start_window(context, case, windows):
    arguments = ["--time-of-day", SEED]
    if case.keys:
        arguments = ["--replay", replay_file(context, f"{case.build.name}-{case.what.replace(' ', '-')}", case.keys)]
    if windows:
        return WineProgram(context.windows_dir, case.build.name, context.work_dir, arguments)
    return Program(context.linux_dir, case.build.name, context.work_dir, arguments=arguments)


def test_window_shows_the_linux_windows_pixels(context):
    for case in picture_cases():
        what = f"{case.build.name} {case.what}"
        with start_window(context, case, windows=False) as program:
            linux_first, linux_second = settled_shot(program, case)
        with start_window(context, case, windows=True) as program:
            started_s = program.started_s
            program.find_window(timeout_s=30)
            if not case.keys:
                print(f"{what}: window under wine after {time.monotonic() - started_s:.2f} s")
            bring_to_compared_size(program)
            # The entry's cursor blinks: one of the two Linux shots is in the same phase.
            wanted = {linux_first.rgb, linux_second.rgb}
            shot = program.wait_for(lambda s: s.rgb in wanted, f"{what} as on Linux", timeout_s=20)
            check((shot.width_px, shot.height_px) == (linux_first.width_px, linux_first.height_px),
                  f"{what}: window {shot.width_px} x {shot.height_px} under wine")


def wine_pictures_folder():
    """The Pictures folder of the wine user, as wine lays it out on this side."""
    prefix = os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine"))
    found = [folder for folder in glob.glob(os.path.join(prefix, "drive_c", "users", "*", "Pictures"))
             if os.sep + "Public" + os.sep not in folder]
    check(len(found) == 1, f"not one wine user's Pictures folder: {found}")
    return os.path.realpath(found[0])


def test_f12_writes_into_the_wine_users_pictures_folder(context):
    build = ENGLISH
    keys = "50{Enter}{balls 3}s"
    folder = wine_pictures_folder()
    before = set(os.listdir(folder))
    case = PictureCase("paused board", build, keys, is_board)
    with start_window(context, case, windows=True) as program:
        settled_shot(program, case)
        program.key("F12")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            new = set(os.listdir(folder)) - before
            if len(new) == 2:
                break
            time.sleep(0.1)
        check(len(new) == 2, f"F12 wrote {sorted(new)} into {folder}, not a .png and a .csv")
        base = sorted(new)[0].rsplit(".", 1)[0]
        check(sorted(new) == [base + ".csv", base + ".png"] and base.startswith("morvik-20"),
              f"F12 wrote {sorted(new)}")
        title = program.title()
        check(f"saved {base}.png and .csv in C:\\users\\" in title and title.endswith("\\Pictures"),
              f"the title does not say where: {title!r}")
        program.key("Escape")
        check(program.wait_exit() == 0, "status not 0 after Esc")
    png = os.path.join(context.work_dir, "runner.png")
    runner = linux(context, "morvik-headless", "--time-of-day", SEED, "--keys", keys, "--png", png)
    check(runner.returncode == 0, f"the Linux runner: {runner.stderr!r}")
    check_same_as_runner(screen_of_saved_picture(os.path.join(folder, base + ".png")).rgb,
                         read_counts(os.path.join(folder, base + ".csv")),
                         json.loads(runner.stdout), read_png(png).rgb, "F12 on the paused board")
    # The program ends each line with CR LF on every system; a file written in
    # text mode would have CR CR LF.
    with open(os.path.join(folder, base + ".csv"), "rb") as f:
        counts = f.read()
    check(b"\r\r" not in counts and counts.count(b"\r\n") == counts.count(b"\n") == COUNTS_FILE_LINES,
          f"the counts' line ends are not the program's: {counts[:80]!r}")


# --- the zip ---------------------------------------------------------------------

SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
               "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll",
               "winmm.dll"}


def test_speak_asks_sapi_and_the_lesson_runs_to_its_end(context):
    """--speak makes the window speak through SAPI's voice, as far as wine has
    one: the lesson goes on through every sentence and ends as always."""
    path = replay_file(context, "speak", "50{Enter}{balls 2} {Esc}")
    with WineProgram(context.windows_dir, ENGLISH.name, context.work_dir,
                     ("--speak", "--replay", path)) as program:
        program.find_window(timeout_s=30)
        status = program.wait_exit(timeout_s=30)
        check(status == 0, f"MORVIK_E.exe --speak ended with status {status}: {program.stderr_text()!r}")


def pe_subsystem(data):
    header = struct.unpack_from("<I", data, 0x3C)[0]
    check(data[header:header + 4] == b"PE\0\0", "not a PE file")
    return struct.unpack_from("<H", data, header + 24 + 68)[0]  # 2: a window, 3: a console


def icon_images(path):
    with open(path, "rb") as f:
        icon = f.read()
    count = struct.unpack_from("<H", icon, 4)[0]
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", icon, 6 + 16 * i + 8)
        images.append(icon[offset:offset + size])
    return images


def imported_dlls(path):
    dump = run(["x86_64-w64-mingw32-objdump", "-p", path]).stdout.decode()
    return {line.split(":", 1)[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line}


def test_the_zip_holds_the_programs_the_pages_their_icon_and_version_and_the_licences(context):
    with open(os.path.join(context.windows_dir, "CMakeCache.txt")) as f:
        version = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", f.read(), re.M).group(1)
    name = f"morvik-{version}-windows-x86_64"
    zip_path = os.path.join(context.windows_dir, name + ".zip")
    # One window program for each language of the list.
    listed = [build.name for build in builds()]
    programs = sorted(os.path.basename(path)[:-4]
                      for path in glob.glob(os.path.join(context.windows_dir, "MORVIK_*.exe")))
    check(programs == sorted(listed), f"the build made {programs}, the list has {listed}")
    pages = ("morvik.html", *(build.page for build in builds()))
    with zipfile.ZipFile(zip_path) as archive:
        files = sorted(entry.filename for entry in archive.infolist() if not entry.is_dir())
        check(files == sorted(f"{name}/{file}" for file in (
            *(program + ".exe" for program in programs), "morvik-headless.exe", "README.txt",
            "LICENSE.txt", "LICENSE-SDL2.txt", *pages)), f"the zip holds {files}")
        archive.extractall(context.work_dir)
    folder = os.path.join(context.work_dir, name)
    readme = open(os.path.join(folder, "README.txt"), "rb").read().decode("utf-8-sig")
    for words in (f"MORVIK {version}", "SmartScreen", "zlib", *programs, *pages):
        check(words in readme, f"the read-me does not say {words!r}")
    # A part in each language, under its heading and in the list's order, each
    # with every option of the programs' help and naming its program.
    options = re.findall(r"^  (--[a-z-]+)", linux(context, "MORVIK_E", "--help").stdout.decode(), re.M)
    check(len(options) >= 7, f"the help lists {options}")
    parts = re.split(r"^(\S[^\r\n]*)\r?\n-+\r?$", readme, flags=re.M)
    headings, texts = parts[1::2], parts[2::2]
    check(len(texts) == len(listed), f"the read-me has the parts {headings}, not one for each of {listed}")
    for heading, text, program in zip(headings, texts, listed):
        for option in options:
            check(re.search(rf"^  {option}\b", text, re.M), f"the read-me's {heading} part does not list {option}")
        check(f"{program}.exe" in text, f"the read-me's {heading} part does not name {program}.exe")
    for page in pages:  # the pages are the browser build's, whole
        with open(os.path.join(folder, page), "rb") as f:
            check(f.read().rstrip().endswith(b"</html>"), f"{page} in the zip is no whole page")
    sdl_licence = open(os.path.join(folder, "LICENSE-SDL2.txt"), "rb").read().decode("utf-8-sig")
    for words in ("Sam Lantinga", "Altered source versions must be plainly marked"):  # the zlib licence
        check(words in sdl_licence, f"SDL2's licence does not say {words!r}")
    images = icon_images(os.path.join(context.windows_dir, "generated", "icons", "morvik.ico"))
    check(len(images) >= 4, f"the icon has {len(images)} sizes")
    for program, subsystem in (*((program, 2) for program in programs), ("morvik-headless", 3)):
        path = os.path.join(folder, program + ".exe")
        with open(path, "rb") as f:
            data = f.read()
        check(pe_subsystem(data) == subsystem, f"{program}.exe has subsystem {pe_subsystem(data)}, not {subsystem}")
        for text in ("FileVersion", version, "ProductName", f"{program}.exe"):
            check(text.encode("utf-16-le") in data, f"{program}.exe does not name {text!r} in its properties")
        check(all(image in data for image in images), f"{program}.exe does not hold the program's icon")
        extra = imported_dlls(path) - SYSTEM_DLLS
        check(not extra, f"{program}.exe needs DLLs that Windows does not have: {sorted(extra)}")
    # Unpacked elsewhere, as from a USB stick, the runner runs on its own.
    result = run(["wine", os.path.join(folder, "morvik-headless.exe"), "--version"])
    check(result.stdout == f"morvik-headless {version}\n".encode(), f"the unpacked runner says {result.stdout!r}")


if __name__ == "__main__":
    sys.exit(main(globals(), folders=("windows_dir", "linux_dir", "work_dir"), builds_from="linux_dir"))
