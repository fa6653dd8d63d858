"""Tests of the pages morvik-e.html and morvik-a.html in headless Chromium.

Each page is driven with real keyboard events and its picture, read from a
screenshot, is compared pixel by pixel with morvik-headless's PNG for the
same keys and time of day. Usage:
    page_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
Prints PASS or FAIL for each test and "N passed, N failed" at the end.
"""

import argparse
import csv
import json
import os
import subprocess
import sys
import time
import traceback
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from browser import BrowserError, Chromium, PageServer  # noqa: E402
from morvik_support import (ENGLISH, GERMAN, SCREEN_HEIGHT_PX, SCREEN_WIDTH_PX,  # noqa: E402
                            TestFailure, check, read_png, screen_of_saved_picture)
from PIL import Image  # noqa: E402

# A stage of this size holds the picture exactly: 3 lines a screen line, and
# each screen column at least one picture column wide that shows it alone.
EXACT_STAGE = (1400, 1050)
TIME_OF_DAY = 43200
FRAMES_A_BALL = 12
KEY_TABLE = Path(__file__).resolve().parent.parent / "platform" / "key_presses.txt"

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
        self.work_dir = Path(arguments.work_dir)
        self.browser = None
        self.server = None

    def url(self, page, query=f"?tod={TIME_OF_DAY}"):
        return self.server.url(page) + query


# ---- Typing ----------------------------------------------------------------------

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


def type_during_ball(browser, build, ball, keys, shown_at_start):
    """Types the keys while the given ball falls, so that they are taken when it lands."""
    middle = shown_at_start + FRAMES_A_BALL * (ball - 1) + FRAMES_A_BALL // 2
    browser.wait_for(f"window.morvik.shownCount >= {middle}", timeout_s=30,
                     what=f"ball {ball} to fall")
    type_text(browser, keys)


# ---- Pictures --------------------------------------------------------------------

def runner_picture(context, build, keys, name):
    path = context.work_dir / f"{name}-expected.png"
    command = [context.runner, "--time-of-day", str(TIME_OF_DAY), "--keys", keys,
               "--png", str(path)]
    if build.german:
        command.insert(1, "--german")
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
    the line under it takes."""
    width, height = (size // pixel_ratio for size in EXACT_STAGE)
    browser.set_viewport(width, height + 40, pixel_ratio)
    _, _, _, stage_height = stage_rect(browser)
    browser.set_viewport(width, height + 40 - round(stage_height - height), pixel_ratio)
    browser.wait_for(f"document.getElementById('stage').getBoundingClientRect().height === {height}",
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


def check_picture(context, build, keys, name, entry_cursor=False):
    """The page's picture equals the runner's for the same keys, and at the
    prompt shows the entry cursor over it."""
    expected = runner_picture(context, build, keys, name)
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


# ---- Tests -----------------------------------------------------------------------

def walk(context, build):
    """Prompt, a rejected entry, balls, pause, diagram and back, as in the runner."""
    browser = context.browser
    open_page(context, build)
    check_picture(context, build, "", "prompt", entry_cursor=True)
    type_text(browser, "abc\r")
    waiting_for_key(browser)
    check_picture(context, build, "abc{Enter}", "rejected", entry_cursor=True)
    start = shown_count(browser)
    type_text(browser, PERCENT[build.name] + "\r")
    type_during_ball(browser, build, BALLS[build.name], build.pause_key, start)
    waiting_for_key(browser)
    keys = f"abc{{Enter}}{PERCENT[build.name]}{{Enter}}{{balls {BALLS[build.name]}}}{build.pause_key}"
    check_picture(context, build, keys, "paused")
    type_text(browser, build.diagram_key)
    waiting_for_key(browser)
    check_picture(context, build, keys + build.diagram_key, "diagram")
    start = shown_count(browser)
    type_text(browser, build.back_key.lower())
    type_during_ball(browser, build, 1, build.pause_key, start)
    waiting_for_key(browser)
    keys += f"{build.diagram_key}{build.back_key.lower()}{{balls {BALLS[build.name] + 1}}}{build.pause_key}"
    check_picture(context, build, keys, "board-again")


def test_english_walk(context):
    walk(context, ENGLISH)


def test_german_walk(context):
    walk(context, GERMAN)


def ended_state(browser):
    return browser.evaluate(
        "[window.morvik.ended, !document.getElementById('ended').hidden,"
        " document.getElementById('help').hidden, document.activeElement.id]")


def check_ended_and_restart(context, build, ending_keys, restart_by_key):
    browser = context.browser
    browser.wait_for("window.morvik.ended", what="the ended state")
    check(ended_state(browser) == [True, True, True, "restart"],
          f"ended state: [ended, notice shown, help hidden, focus] = {ended_state(browser)}")
    check_picture(context, build, ending_keys, "ended")
    if restart_by_key:
        browser.key("Enter", code="Enter", text="\r", key_code=13)
    else:
        browser.evaluate("document.getElementById('restart').click()")
    browser.wait_for("!window.morvik.ended", what="a fresh run")
    waiting_for_key(browser)
    check(ended_state(browser)[:3] == [False, False, False], "the notice stays after the restart")
    check_picture(context, build, "", "restarted", entry_cursor=True)
    # The fresh run is a whole program: it takes keys again.
    type_text(browser, "abc\r")
    waiting_for_key(browser)
    check_picture(context, build, "abc{Enter}", "restarted-rejected",
                  entry_cursor=True)


def test_escape_ends_and_restart_starts_afresh(context):
    open_page(context, ENGLISH)
    type_text(context.browser, "50\r")
    type_text(context.browser, "\x1b")
    check_ended_and_restart(context, ENGLISH, "50{Enter}{Esc}", restart_by_key=False)


def test_break_ends_and_restart_by_enter(context):
    open_page(context, GERMAN)
    context.browser.key("c", code="KeyC", modifiers=CTRL, key_code=67)
    type_text(context.browser, "x")  # the program ends after one more key
    # The program clears the keys typed before its question, as the runner's wait shows.
    check_ended_and_restart(context, GERMAN, "{Ctrl+C}{wait 100}x", restart_by_key=True)


def test_page_from_a_file(context):
    browser = context.browser
    browser.open((context.web_dir / GERMAN.page).as_uri() + f"?tod={TIME_OF_DAY}")
    fit_exact_stage(browser)
    waiting_for_key(browser)
    check_picture(context, GERMAN, "", "file-prompt", entry_cursor=True)
    check(browser.evaluate("document.documentElement.lang") == "de", "the German page is not lang=de")


def test_sharp_on_a_high_density_screen(context):
    """At two device pixels a CSS pixel the canvas has the device's pixels."""
    browser = context.browser
    browser.open(context.url(ENGLISH.page))
    fit_exact_stage(browser, pixel_ratio=2)
    waiting_for_key(browser)
    canvas_size = browser.evaluate("[document.getElementById('picture').width,"
                                   " document.getElementById('picture').height]")
    check(canvas_size == list(EXACT_STAGE), f"the canvas holds {canvas_size} pixels")
    check_picture(context, ENGLISH, "", "prompt", entry_cursor=True)
    browser.set_viewport(1400, 1083)


def test_languages_titles_and_help(context):
    browser = context.browser
    for build, lang, title, keys in ((ENGLISH, "en", "MORVIK_E", ("S", "D", "P", "Esc", "F11")),
                                     (GERMAN, "de", "MORVIK_A", ("H", "T", "W", "Esc", "F11"))):
        browser.open(context.url(build.page))
        check(browser.evaluate("document.documentElement.lang") == lang, f"{build.page}: lang")
        check(browser.evaluate("document.title") == title, f"{build.page}: title")
        help_text = browser.evaluate("document.getElementById('help').textContent")
        for key in keys:
            check(f"{key} " in help_text, f"{build.page}: help line lacks {key}: {help_text!r}")
        check(browser.evaluate("getComputedStyle(document.getElementById('help')).whiteSpace")
              == "nowrap", "the help is not one line")


def read_key_table():
    rows = []
    for line in KEY_TABLE.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        name, key, code, modifiers, expected = [field.strip() for field in line.split("|")]
        if key.startswith("U+"):
            key = chr(int(key[2:], 16))
        codes = [int(value) for value in expected.split()]
        texts, i = [], 0
        while i < len(codes):
            width = 2 if codes[i] == 0 else 1
            texts.append(codes[i:i + width])
            i += width
        rows.append((name, key, code, modifiers.split("+") if modifiers else [], texts))
    # Esc ends the program: last.
    return sorted(rows, key=lambda row: row[1] == "Escape")


def press_row(browser, key, code, modifiers):
    bits = (CTRL if "Ctrl" in modifiers else 0) | (ALT if "Alt" in modifiers else 0) | \
        (SHIFT if "Shift" in modifiers else 0)
    if "AltGr" in modifiers:
        browser.send("Input.dispatchKeyEvent", type="rawKeyDown", key="AltGraph", code="AltRight")
    text = key if len(key) == 1 and not (bits & (CTRL | ALT)) else ""
    browser.key(key, code=code, text=text, modifiers=bits)
    if "AltGr" in modifiers:
        browser.send("Input.dispatchKeyEvent", type="keyUp", key="AltGraph", code="AltRight")


def test_every_press_of_the_key_table(context):
    """Real keyboard events give the program the key texts of the window's table."""
    browser = context.browser
    open_page(context, ENGLISH)
    type_text(browser, "50\r")  # balls fall; the table's keys change nothing else until Esc
    browser.evaluate("window.stopped = []; window.addEventListener('keydown',"
                     " e => window.stopped.push(e.defaultPrevented))")
    problems = []
    for name, key, code, modifiers, expected in read_key_table():
        before = browser.evaluate("window.morvik.recentKeys.length")
        stopped_before = browser.evaluate("window.stopped.length")
        press_row(browser, key, code, modifiers)
        got = browser.evaluate(f"window.morvik.recentKeys.slice({before})")
        stopped = browser.evaluate(f"window.stopped.slice({stopped_before})")
        if got != expected:
            problems.append(f"{name}: got {got}, expected {expected}")
        # The last keydown is the row's key (AltGr rows press AltGraph first).
        main_stopped = stopped[-1] if stopped else None
        if main_stopped != bool(expected):
            problems.append(f"{name}: browser's action stopped: {main_stopped}")
    check(not problems, "; ".join(problems))


def test_full_screen_with_f11(context):
    browser = context.browser
    open_page(context, ENGLISH)
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("F11", code="F11", key_code=122)
    browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'stage'",
                     what="full screen of the picture")
    browser.key("F11", code="F11", key_code=122)
    browser.wait_for("!document.fullscreenElement", what="the end of full screen")
    got = browser.evaluate(f"window.morvik.recentKeys.slice({before})")
    check(got == [[0, 133], [0, 133]], f"F11 gave the program {got}, not its function key twice")


def test_tone(context):
    """The entry's bell: an 800 Hz square wave of a quarter second, queued, not blocking."""
    browser = context.browser
    open_page(context, ENGLISH)
    browser.evaluate("""(() => {
        window.tones = [];
        const create = AudioContext.prototype.createOscillator;
        AudioContext.prototype.createOscillator = function() {
            const oscillator = create.call(this);
            const tone = {type: null, hz: null, start: null, stop: null};
            window.tones.push(tone);
            const start = oscillator.start.bind(oscillator), stop = oscillator.stop.bind(oscillator);
            oscillator.start = t => { tone.type = oscillator.type;
                                      tone.hz = oscillator.frequency.value; tone.start = t; start(t); };
            oscillator.stop = t => { tone.stop = t; stop(t); };
            return oscillator;
        };
    })()""")
    for _ in range(2):  # Ctrl+L has no meaning in the entry: it rings the bell
        browser.key("l", code="KeyL", modifiers=CTRL, key_code=76)
    tones = browser.wait_for("window.tones.length === 2 && window.tones", what="two tones")
    for tone in tones:
        check(tone["type"] == "square" and tone["hz"] == 800,
              f"the tone is {tone['type']} at {tone['hz']} Hz")
        check(abs(tone["stop"] - tone["start"] - 0.25) < 1e-6, f"the tone lasts {tone}")
    check(tones[1]["start"] >= tones[0]["stop"], f"the second tone overlaps the first: {tones}")
    waiting_for_key(browser)  # the program went on at once


def test_picture_follows_the_window(context):
    """At any size the picture is 4:3, centred, with black around it."""
    browser = context.browser
    open_page(context, ENGLISH)
    for width, height in ((1000, 600), (700, 900), (1920, 1080)):
        browser.set_viewport(width, height)
        browser.wait_for(f"document.getElementById('stage').getBoundingClientRect().width === {width}")
        time.sleep(0.1)
        stage_left, stage_top, stage_width, stage_height = stage_rect(browser)
        left, top, picture_width, picture_height = canvas_rect(browser)
        check(abs(picture_width / picture_height - 4 / 3) < 0.01,
              f"{width} x {height}: the picture is {picture_width} x {picture_height}")
        check(abs((left - stage_left) - (stage_left + stage_width - left - picture_width)) <= 1 and
              abs((top - stage_top) - (stage_top + stage_height - top - picture_height)) <= 1,
              f"{width} x {height}: the picture at {canvas_rect(browser)} is not centred")
        check(picture_width >= stage_width - 1 or picture_height >= stage_height - 1 or
              picture_height >= 700, f"{width} x {height}: the picture does not fill the stage")
        shot = browser.screenshot().load()
        for x, y in ((0, 0), (stage_width - 1, stage_height - 1), (left - 1, top + 5),
                     (left + 5, top - 1)):
            if 0 <= x < stage_width and 0 <= y < stage_height and not (
                    left <= x < left + picture_width and top <= y < top + picture_height):
                check(shot[int(x), int(y)] == (0, 0, 0), f"{width} x {height}: ({x}, {y}) not black")
        # The board's yellow top nail, in the middle of its picture pixel.
        nail_x = int(left + (320 + 0.5) * picture_width / SCREEN_WIDTH_PX)
        nail_y = int(top + (50 + 0.5) * picture_height / SCREEN_HEIGHT_PX)
        red, green, blue = shot[nail_x, nail_y]
        check(red > 200 and green > 200 and blue < 140,
              f"{width} x {height}: no yellow nail at ({nail_x}, {nail_y}): {(red, green, blue)}")


# ---- Keeping the picture and the counts -------------------------------------------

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
    command = [context.runner, "--time-of-day", str(TIME_OF_DAY), "--keys", keys]
    if build.german:
        command.insert(1, "--german")
    result = subprocess.run(command, check=True, capture_output=True, text=True, timeout=60)
    return json.loads(result.stdout)


def save_and_check(context, build, keys, name, downloads):
    """Both buttons give the runner's picture and counts for these keys."""
    browser = context.browser
    click(browser, "save-picture")
    picture = wait_download(downloads, ".png")
    click(browser, "save-counts")
    counts = wait_download(downloads, ".csv")
    # Out of the way of the next pair, which may have the same names.
    kept = context.work_dir / name
    kept.mkdir()
    picture, counts = picture.rename(kept / picture.name), counts.rename(kept / counts.name)
    check(browser.evaluate("document.activeElement === document.body"),
          "a save button keeps the focus")
    expected = runner_picture(context, build, keys, name)
    if screen_of_saved_picture(picture).rgb != expected.tobytes():
        raise TestFailure(f"{name}: the saved picture {picture} differs from the runner's")
    result = runner_counts(context, build, keys)
    rows = list(csv.reader(counts.read_text().splitlines()))
    check(rows[0][:3] == ["p", str(result["pLeft"]), "balls"] and
          int(rows[0][3]) == result["ballsDropped"], f"{name}: header {rows[0]}, runner {result}")
    # The rows go by left passes a, the bins by right passes.
    counted = [int(row[1]) for row in rows[2:]]
    bins = [int(count) for count in result["binCounts"]]
    check(counted == bins[::-1], f"{name}: counts {counted}, the runner's bins {bins}")


def test_save_buttons_give_the_runners_files(context):
    browser = context.browser
    downloads = context.work_dir / "downloads"
    downloads.mkdir(exist_ok=True)
    browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(downloads))
    build = GERMAN
    open_page(context, build)
    check(browser.evaluate("document.getElementById('seed').textContent") == f"seed {TIME_OF_DAY}",
          "the page does not show the seed in use")
    start = shown_count(browser)
    type_text(browser, PERCENT[build.name] + "\r")
    type_during_ball(browser, build, BALLS[build.name], build.pause_key, start)
    waiting_for_key(browser)
    keys = f"{PERCENT[build.name]}{{Enter}}{{balls {BALLS[build.name]}}}{build.pause_key}"
    save_and_check(context, build, keys, "saved-board", downloads)
    # The keyboard is the program's again: the diagram key ends the pause.
    type_text(browser, build.diagram_key)
    waiting_for_key(browser)
    save_and_check(context, build, keys + build.diagram_key, "saved-diagram", downloads)
    # After the end the buttons keep the last run's files, and the page goes on
    # waiting for a fresh run.
    type_text(browser, "\x1b")
    browser.wait_for("window.morvik.ended", what="the ended state")
    save_and_check(context, build, keys + build.diagram_key + "{Esc}", "saved-after-the-end", downloads)
    check(ended_state(browser)[:3] == [True, True, True],
          f"saving ended the ended state: [ended, notice shown, help hidden] = {ended_state(browser)[:3]}")
    browser.evaluate("document.getElementById('restart').click()")
    browser.wait_for("!window.morvik.ended", what="a fresh run after saving")
    waiting_for_key(browser)


def test_f12_stays_the_browsers(context):
    browser = context.browser
    open_page(context, ENGLISH)
    browser.evaluate("window.f12 = []; window.addEventListener('keydown',"
                     " e => window.f12.push(e.defaultPrevented))")
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("F12", code="F12", key_code=123)
    check(browser.evaluate("window.f12") == [False], "the page stopped the browser's F12")
    check(browser.evaluate("window.morvik.recentKeys.length") == before, "F12 reached the program")


TESTS = {name[len("test_"):]: function for name, function in globals().items()
         if name.startswith("test_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir")
    parser.add_argument("--runner")
    parser.add_argument("--work-dir")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("tests", nargs="*")
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(TESTS))
        return 0
    context = Context(arguments)
    context.work_dir.mkdir(parents=True, exist_ok=True)
    passed = failed = 0
    context.server = PageServer(str(context.web_dir))
    try:
        context.browser = Chromium()
        for name in arguments.tests or TESTS:
            started = time.monotonic()
            test_dir = context.work_dir / name
            test_dir.mkdir(exist_ok=True)
            context.work_dir, base = test_dir, context.work_dir
            try:
                TESTS[name](context)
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


if __name__ == "__main__":
    sys.exit(main())
