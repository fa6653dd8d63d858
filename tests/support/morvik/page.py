"""What the page tests share: the page's Context (its Chromium, its server and
the runner), typing and waiting on the page, the page's picture against the
runner's, downloads, the strip's buttons, and the runner of the test files.

    python3 -m morvik.page --list FILE...
    python3 -m morvik.page --web-dir DIR --runner PATH --work-dir DIR FILE:TEST...
    python3 -m morvik.page --web-dir DIR --runner PATH --work-dir DIR --queue DIR FILE...

runs the tests of the page's test files (tests/web/*_tests.py) in one Chromium:
those named, or with --queue those waiting in the queue's folder, taken one by
one as other runners beside it take theirs. A test is a function named test_...
of such a file, given the Context. Prints PASS or FAIL for each test and
"N passed, N failed" at the end.
"""

import argparse
import json
import runpy
import subprocess
import sys
import time
import traceback
from pathlib import Path

from PIL import Image

from morvik import (ENGLISH, GERMAN, SCREEN_HEIGHT_PX, SCREEN_WIDTH_PX, TestFailure, check, read_png,
                    use_build_folder)
from morvik.browser import BrowserError, Chromium, PageServer


# A stage of this size holds the picture exactly: 3 lines a screen line, and
# each screen column at least one picture column wide that shows it alone.
EXACT_STAGE = (1400, 1050)
TIME_OF_DAY = 43200
FRAMES_A_BALL = 12

# DevTools modifier bits.
ALT, CTRL, SHIFT = 1, 2, 8

# What a walk on each page types: its probability in percent and the balls it
# lets fall before the pause.
PERCENT = {ENGLISH.name: "50", GERMAN.name: "30"}
BALLS = {ENGLISH.name: 3, GERMAN.name: 5}


class Context:
    def __init__(self, arguments):
        self.web_dir = Path(arguments.web_dir).resolve()
        self.runner = arguments.runner
        use_build_folder(Path(self.runner).parent)  # the runner's build has the builds' words
        self.work_dir = Path(arguments.work_dir)
        self.browser = None
        self.server = None

    def url(self, page, query=f"?tod={TIME_OF_DAY}"):
        return self.server.url(page) + query


NAMED_KEYS = {"\r": ("Enter", "Enter", 13), "\x1b": ("Escape", "Escape", 27)}


def type_text(browser, text):
    for character in text:
        if character in NAMED_KEYS:
            key, code, key_code = NAMED_KEYS[character]
            browser.key(key, code=code, text="\r" if key == "Enter" else "", key_code=key_code)
        else:
            code = f"Key{character.upper()}" if character.isalpha() else f"Digit{character}"
            browser.key(character, code=code, text=character,
                        key_code=ord(character.upper()))


def waiting_for_key(browser):
    return browser.wait_for("!!window.morvik.wake", what="the program to wait for a key")


def shown_count(browser):
    return browser.evaluate("window.morvik.shownCount")


def wait_during_ball(browser, ball, shown_at_start):
    """Waits until the given ball is half way down, at the first pace."""
    middle = shown_at_start + FRAMES_A_BALL * (ball - 1) + FRAMES_A_BALL // 2
    browser.wait_for(f"window.morvik.shownCount >= {middle}", timeout_s=30,
                     what=f"ball {ball} to fall")


def type_during_ball(browser, build, ball, keys, shown_at_start):
    """Types the keys while the given ball falls, so that they are taken when it lands."""
    wait_during_ball(browser, ball, shown_at_start)
    type_text(browser, keys)


def runner_picture(context, build, keys, name, time_of_day=TIME_OF_DAY):
    path = context.work_dir / f"{name}-expected.png"
    command = [context.runner, "--language", build.language, "--time-of-day", str(time_of_day), "--keys", keys,
               "--png", str(path)]
    subprocess.run(command, check=True, capture_output=True, timeout=60)
    picture = read_png(path)
    return Image.frombytes("RGB", (picture.width_px, picture.height_px), picture.rgb)


def stage_rect(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('stage').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")


def canvas_rect(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('picture').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")


def fit_exact_stage(browser, pixel_ratio=1):
    """Sizes the window so that the stage is EXACT_STAGE device pixels, whatever
    the strip and the line under it take (their text grows with the window)."""
    width, height = (size // pixel_ratio for size in EXACT_STAGE)
    viewport_height = height + 160
    for _ in range(12):
        browser.set_viewport(width, viewport_height, pixel_ratio)
        _, _, _, stage_height = stage_rect(browser)
        if round(stage_height) == height:
            break
        viewport_height -= round(stage_height - height) or (1 if stage_height > height else -1)
    browser.wait_for(f"Math.round(document.getElementById('stage').getBoundingClientRect().height)"
                     f" === {height} && document.getElementById('picture').height === {EXACT_STAGE[1]}",
                     what="the stage to take its size")


def page_picture(browser):
    """The screen as the page shows it: the colour at the centre of each screen pixel."""
    ratio = browser.evaluate("window.devicePixelRatio")
    left, top, width, height = (round(value * ratio) for value in canvas_rect(browser))
    check([left, top, width, height] == [0, 0, *EXACT_STAGE],
          f"the picture does not fill the 4:3 stage: canvas at {canvas_rect(browser)} x {ratio}")
    shot = browser.screenshot()
    check(shot.size[0] >= EXACT_STAGE[0], f"the screenshot is {shot.size}, not in device pixels")
    picture = Image.new("RGB", (SCREEN_WIDTH_PX, SCREEN_HEIGHT_PX))
    source, target = shot.load(), picture.load()
    for y in range(SCREEN_HEIGHT_PX):
        shot_y = (2 * y + 1) * EXACT_STAGE[1] // (2 * SCREEN_HEIGHT_PX)
        for x in range(SCREEN_WIDTH_PX):
            target[x, y] = source[(2 * x + 1) * EXACT_STAGE[0] // (2 * SCREEN_WIDTH_PX), shot_y]
    return picture


def entry_cursor_problem(differing, actual_pixels):
    """None if the differing pixels are exactly the entry cursor the page lays
    over the prompt (the runner's PNG is the screen without it): the bottom two
    lines of one text cell, in one colour."""
    xs = [x for x, _ in differing]
    ys = [y for _, y in differing]
    x0, y0 = min(xs), min(ys)
    box = {(x, y) for x in range(x0, x0 + 8) for y in range(y0, y0 + 2)}
    colours = {actual_pixels[point] for point in differing}
    if set(differing) != box or x0 % 8 != 0 or (y0 + 2) % 14 != 0 or len(colours) != 1:
        return f"differing pixels from ({x0}, {y0}) are not one entry cursor"
    if colours == {(0, 0, 0)}:
        return "the entry cursor is black"
    return None


def check_picture(context, build, keys, name, entry_cursor=False, time_of_day=TIME_OF_DAY):
    """The page's picture equals the runner's for the same keys, and at the
    prompt shows the entry cursor over it."""
    expected = runner_picture(context, build, keys, name, time_of_day)
    actual = page_picture(context.browser)
    expected_pixels, actual_pixels = expected.load(), actual.load()
    differing = [(x, y) for y in range(SCREEN_HEIGHT_PX) for x in range(SCREEN_WIDTH_PX)
                 if expected_pixels[x, y] != actual_pixels[x, y]]
    if entry_cursor:
        problem = entry_cursor_problem(differing, actual_pixels) if differing else "no entry cursor"
        if problem is None:
            return
    elif not differing:
        return
    else:
        problem = None
    actual_path = context.work_dir / f"{name}-actual.png"
    actual.save(actual_path)
    detail = f"{problem}; " if problem else ""
    if differing:
        x, y = differing[0]
        detail += (f"first differing pixel ({x}, {y}): page {actual_pixels[x, y]}, "
                   f"runner {expected_pixels[x, y]}; ")
    raise TestFailure(f"{name}: {detail}pictures in {actual_path} and beside it")


def open_page(context, build, query=f"?tod={TIME_OF_DAY}"):
    context.browser.open(context.url(build.page, query))
    fit_exact_stage(context.browser)
    waiting_for_key(context.browser)


def ended_state(browser):
    return browser.evaluate(
        "[window.morvik.ended, !document.getElementById('ended').hidden,"
        " document.getElementById('help').hidden, document.activeElement.id]")


def check_ended_and_restart(context, build, ending_keys, restart_by_key):
    browser = context.browser
    browser.wait_for("window.morvik.ended", what="the ended state")
    check(ended_state(browser) == [True, True, True, "restart"],
          f"ended state: [ended, notice shown, help hidden, focus] = {ended_state(browser)}")
    # The notice takes the help's place in the line, which may change its height.
    fit_exact_stage(browser)
    check_picture(context, build, ending_keys, "ended")
    if restart_by_key:
        browser.key("Enter", code="Enter", text="\r", key_code=13)
    else:
        browser.evaluate("document.getElementById('restart').click()")
    browser.wait_for("!window.morvik.ended", what="a fresh run")
    waiting_for_key(browser)
    check(ended_state(browser)[:3] == [False, False, False], "the notice stays after the restart")
    fit_exact_stage(browser)
    check_picture(context, build, "", "restarted", entry_cursor=True)
    # The fresh run is a whole program: it takes keys again.
    type_text(browser, "abc\r")
    waiting_for_key(browser)
    check_picture(context, build, "abc{Enter}", "restarted-rejected",
                  entry_cursor=True)


LAST_SAID = "(document.getElementById('said').lastElementChild || {textContent: ''}).textContent"


def wait_said(browser, start, what):
    """Polls the live region until its latest sentence begins so."""
    return browser.wait_for(f"{LAST_SAID}.startsWith({json.dumps(start)}) && {LAST_SAID}",
                            timeout_s=20, what=what)


def hidden_table(browser):
    return browser.evaluate("[...document.querySelectorAll('#counts tr')]"
                            ".map(r => [...r.cells].map(c => c.textContent))")


def allow_downloads(context):
    """The folder into which the browser now puts the page's downloads."""
    downloads = context.work_dir / "downloads"
    downloads.mkdir(exist_ok=True)
    context.browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(downloads))
    return downloads


def click(browser, element_id):
    """A real press of the mouse on the middle of an element."""
    x, y = browser.evaluate(
        f"(() => {{ const r = document.getElementById('{element_id}').getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    for kind in ("mousePressed", "mouseReleased"):
        browser.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def wait_download(folder, extension, timeout_s=10):
    """The file of this extension that the page has downloaded into folder."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        found = list(folder.glob(f"morvik-*{extension}"))
        if found:
            return found[0]
        time.sleep(0.05)
    raise TestFailure(f"no {extension} file downloaded within {timeout_s} s")


def runner_counts(context, build, keys):
    command = [context.runner, "--language", build.language, "--time-of-day", str(TIME_OF_DAY), "--keys", keys]
    result = subprocess.run(command, check=True, capture_output=True, text=True, timeout=60)
    return json.loads(result.stdout)


# The buttons of each moment but the digits, in the words and letters of the
# screens' legends, and the full-screen button last.
STRIP_LABELS = {
    ENGLISH: {"prompt": [".", "Backspace", "Enter", "Full screen"],
              "running": ["Stop <S>", "Diagram <D>", "− slower", "+ faster", "10 more", "100 more",
                          "1000 more", "Cancel <ESC>", "Full screen"],
              "diagram": ["Proceed <P>", "Cancel <ESC>", "Full screen"]},
    GERMAN: {"prompt": [".", "Rücktaste", "Eingabe", "Vollbild"],
             "running": ["Anhalten <H>", "Tabelle <T>", "− langsamer", "+ schneller", "10 mehr",
                         "100 mehr", "1000 mehr", "Abbruch <ESC>", "Vollbild"],
             "diagram": ["Weiter <W>", "Abbruch <ESC>", "Vollbild"]},
}


def button_centre(browser, label):
    centre = browser.evaluate(
        "(() => { const b = Array.from(document.querySelectorAll('#strip button'))"
        f".find(b => (b.dataset.label || b.textContent) === {json.dumps(label)}"
        " && b.getClientRects().length > 0);"
        " if (!b) return null; const r = b.getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    check(centre is not None, f"the strip shows no button {label!r}")
    return centre


def touch(browser, label, slip_to=None):
    """A finger on the button's centre, lifted there or after sliding to slip_to."""
    x, y = button_centre(browser, label)
    browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    if slip_to:
        browser.send("Input.dispatchTouchEvent", type="touchMove",
                     touchPoints=[{"x": slip_to[0], "y": slip_to[1]}])
    browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def use_touch(browser, enabled):
    browser.send("Emulation.setTouchEmulationEnabled", enabled=enabled, maxTouchPoints=1)


def recent_keys_after(browser, before):
    return browser.evaluate(f"window.morvik.recentKeys.slice({before})")


def focused(browser):
    return browser.evaluate("document.activeElement ? document.activeElement.id || "
                            "document.activeElement.tagName : null")


def tests_in(namespace):
    """The tests of a test file's globals(), by name without test_."""
    return {name[len("test_"):]: function for name, function in namespace.items()
            if name.startswith("test_") and callable(function)}


def tests_of_files(paths):
    """The tests of the page's test files, as FILE:NAME."""
    tests = {}
    for path in paths:
        tests.update({f"{path}:{name}": function for name, function in tests_in(runpy.run_path(path)).items()})
    return tests


def taken_from(queue):
    """The names waiting in QUEUE/waiting, one file each, in order; each is taken
    by moving its file to QUEUE/taken, which only one runner can do."""
    for waiting in sorted((queue / "waiting").iterdir()):
        taken = queue / "taken" / waiting.name
        try:
            waiting.rename(taken)
        except FileNotFoundError:
            continue  # another runner took it
        yield taken.read_text().strip()


def run(arguments, tests):
    """Runs the tests, pairs of a name and a function, in one Chromium, each
    in a folder of its own."""
    context = Context(arguments)
    context.work_dir.mkdir(parents=True, exist_ok=True)
    passed = failed = 0
    context.server = PageServer(str(context.web_dir))
    try:
        context.browser = Chromium()
        for name, test in tests:
            started = time.monotonic()
            test_dir = context.work_dir / name.rpartition(":")[2]
            test_dir.mkdir(exist_ok=True)
            context.work_dir, base = test_dir, context.work_dir
            try:
                test(context)
                passed += 1
                print(f"PASS {name} ({time.monotonic() - started:.1f} s)", flush=True)
            except (TestFailure, BrowserError, subprocess.SubprocessError) as failure:
                failed += 1
                print(f"FAIL {name}: {failure}", flush=True)
            except Exception:
                failed += 1
                print(f"FAIL {name}:\n{traceback.format_exc()}", flush=True)
            finally:
                context.work_dir = base
    finally:
        if context.browser:
            context.browser.stop()
        context.server.stop()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


def arguments_parser():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir")
    parser.add_argument("--runner")
    parser.add_argument("--work-dir")
    parser.add_argument("--list", action="store_true")
    return parser


def main(namespace):
    """The command line of one test file: lists or runs its tests (all of them
    by default), given its globals()."""
    parser = arguments_parser()
    parser.add_argument("tests", nargs="*")
    arguments = parser.parse_args()
    tests = tests_in(namespace)
    if arguments.list:
        print("\n".join(tests))
        return 0
    unknown = [name for name in arguments.tests if name not in tests]
    if unknown:
        print(f"unknown tests {unknown}", file=sys.stderr)
        return 2
    return run(arguments, [(name, tests[name]) for name in arguments.tests or tests])


def main_of_files():
    """The command line of tests/web/run.sh: FILE... with --list or --queue,
    else FILE:TEST..."""
    parser = arguments_parser()
    parser.add_argument("--queue", type=Path)
    parser.add_argument("tests", nargs="+")
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(tests_of_files(arguments.tests)))
        return 0
    if arguments.queue:
        tests = tests_of_files(arguments.tests)
        return run(arguments, ((name, tests[name]) for name in taken_from(arguments.queue)))
    files = dict.fromkeys(name.rpartition(":")[0] for name in arguments.tests)
    tests = tests_of_files(files)
    unknown = [name for name in arguments.tests if name not in tests]
    if unknown:
        print(f"unknown tests {unknown}", file=sys.stderr)
        return 2
    return run(arguments, [(name, tests[name]) for name in arguments.tests])


if __name__ == "__main__":
    # The test files import morvik.page, not this __main__: they share its one copy.
    from morvik.page import main_of_files as main_of_the_files
    sys.exit(main_of_the_files())
