"""The page typed on: a walk in each build, the end and a fresh start, every press of
the key table, the tone, the pace, and the keys that belong to the browser.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    keys_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import json
import sys
from dataclasses import dataclass
from pathlib import Path

from morvik import ENGLISH, GERMAN, Build, check
from morvik.page import (ALT, BALLS, CTRL, PERCENT, SHIFT, STRIP_LABELS, check_ended_and_restart,
                         check_picture, fit_exact_stage, hidden_table, main, open_page, runner_counts,
                         shown_count, touch, type_during_ball, type_text, use_touch, wait_during_ball,
                         waiting_for_key)


KEY_TABLE = Path(__file__).resolve().parent.parent / "platform" / "key_presses.txt"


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
        # The table's keys that leave the page are the browser's while balls
        # fall, tested apart with the others.
        if name in ("Tab", "Shift+Tab", "F5"):
            continue
        # F11 goes full screen, where Esc, and for a moment after it, is the browser's.
        if browser.evaluate("document.fullscreenElement ? (window.exitAskedMs = performance.now(),"
                            " document.exitFullscreen().then(() => true)) : false"):
            browser.wait_for("window.morvik.fullScreenLeftMs >= window.exitAskedMs &&"
                             " !window.morvik.leavesFullScreen({key: 'Escape'})",
                             what="the page out of full screen and past the moment its Esc is the browser's")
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
    # F9 showed the statistics, and the page keeps that choice: hide them again.
    browser.evaluate("localStorage.removeItem('morvik-statistics');"
                     " document.getElementById('statistics').hidden = true")
    check(not problems, "; ".join(problems))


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
    for _ in range(2):  # Ctrl+G has no meaning in the entry: it rings the bell
        browser.key("g", code="KeyG", modifiers=CTRL, key_code=71)
    tones = browser.wait_for("window.tones.length === 2 && window.tones", what="two tones")
    for tone in tones:
        check(tone["type"] == "square" and tone["hz"] == 800,
              f"the tone is {tone['type']} at {tone['hz']} Hz")
        check(abs(tone["stop"] - tone["start"] - 0.25) < 1e-6, f"the tone lasts {tone}")
    check(tones[1]["start"] >= tones[0]["stop"], f"the second tone overlaps the first: {tones}")
    waiting_for_key(browser)  # the program went on at once


def test_f12_stays_the_browsers(context):
    browser = context.browser
    open_page(context, ENGLISH)
    browser.evaluate("window.f12 = []; window.addEventListener('keydown',"
                     " e => window.f12.push(e.defaultPrevented))")
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("F12", code="F12", key_code=123)
    check(browser.evaluate("window.f12") == [False], "the page stopped the browser's F12")
    check(browser.evaluate("window.morvik.recentKeys.length") == before, "F12 reached the program")


def press_main_row_plus(browser):
    """The main row's "+", Shift and the key right of 0 on a US keyboard."""
    browser.key("+", code="Equal", text="+", modifiers=SHIFT, key_code=187)


def pace_note(browser):
    return browser.evaluate("document.getElementById('pace').textContent")


@dataclass(frozen=True)
class PacedRun:
    build: Build
    steps: int           # "+" pressed while the first ball falls
    note: str            # the pace in the line under the picture
    runner_pace: object  # the pace in the runner's JSON
    balls_at_least: int  # the pause is pressed once this many balls have landed
    by_touch: bool       # the strip's + and pause buttons, or the keyboard


PACED_RUNS = (
    PacedRun(ENGLISH, 9, "pace fastest", "fastest", 300, by_touch=False),
    PacedRun(GERMAN, 4, "Tempo × 16", 16, 100, by_touch=True),
)


def test_pace_changes_only_time(context):
    """"+" in the first ball steps the pace (typed on one build, tapped on the
    strip on the other); the line under the picture names it, and after some
    hundreds of balls the paused picture, the ball count and the counts equal
    the runner's for the same keys."""
    browser = context.browser
    for run in PACED_RUNS:
        build = run.build
        name = f"{build.page}, {run.note}"
        pause_button = STRIP_LABELS[build]["running"][0]
        use_touch(browser, run.by_touch)
        try:
            open_page(context, build)
            check(pace_note(browser) == "", f"{name}: the first pace has a note {pace_note(browser)!r}")
            start = shown_count(browser)
            type_text(browser, PERCENT[build.name] + "\r")
            wait_during_ball(browser, 1, start)
            for _ in range(run.steps):
                touch(browser, STRIP_LABELS[build]["running"][3]) if run.by_touch else press_main_row_plus(browser)
            browser.wait_for(f"document.getElementById('pace').textContent === {json.dumps(run.note)}",
                             what=f"{name}: the pace note")
            browser.wait_for(f"window.morvik.ballsDropped() >= {run.balls_at_least}", timeout_s=60,
                             what=f"{name}: {run.balls_at_least} balls")
            touch(browser, pause_button) if run.by_touch else type_text(browser, build.pause_key)
            waiting_for_key(browser)
            balls = browser.evaluate("window.morvik.ballsDropped()")
            keys = f"{PERCENT[build.name]}{{Enter}}{'+' * run.steps}{{balls {balls}}}{build.pause_key}"
            expected = runner_counts(context, build, keys)
            check(expected["pace"] == run.runner_pace and expected["ballsDropped"] == balls,
                  f"{name}: the runner ends at pace {expected['pace']} after"
                  f" {expected['ballsDropped']} balls, the page after {balls}")
            check(pace_note(browser) == run.note, f"{name}: paused, the note is {pace_note(browser)!r}")
            bins = [int(count) for count in expected["binCounts"]][::-1]
            table = [int(row[1]) for row in hidden_table(browser)[1:]]
            check(table == bins, f"{name}: the page's counts {table}, the runner's {bins}")
            # The note joins the line under the picture, which may change its height.
            fit_exact_stage(browser)
            check_picture(context, build, keys, f"pace-{run.runner_pace}")
        finally:
            use_touch(browser, False)


# The keys that take the focus out of the page, reload it or leave it, and
# whether the program keeps them in each state (the prompt's entry keeps Tab,
# Shift+Tab and Ctrl+R, its own keys).
LEAVING_KEYS = [  # name, key, code, modifiers, key code, the entry's
    ("Tab", "Tab", "Tab", 0, 9, True),
    ("Shift+Tab", "Tab", "Tab", SHIFT, 9, True),
    ("F6", "F6", "F6", 0, 117, False),
    ("Ctrl+L", "l", "KeyL", CTRL, 76, False),
    ("F5", "F5", "F5", 0, 116, False),
    ("Ctrl+R", "r", "KeyR", CTRL, 82, True),
    ("Alt+Left", "ArrowLeft", "ArrowLeft", ALT, 37, False),
]


def leaving_key_problems(browser, state, at_the_entry):
    problems = []
    for name, key, code, modifiers, key_code, entrys in LEAVING_KEYS:
        browser.evaluate("window.morvik.page.querySelector('#lesson').focus()")
        before = browser.evaluate("window.morvik.recentKeys.length")
        browser.evaluate("window.leaving = []; window.addEventListener('keydown',"
                         " e => window.leaving.push(e.defaultPrevented), {once: true})")
        browser.key(key, code=code, modifiers=modifiers, key_code=key_code)
        programs = at_the_entry and entrys
        stopped = browser.evaluate("window.leaving")
        got = browser.evaluate(f"window.morvik.recentKeys.length > {before}")
        if stopped != [programs] or got != programs:
            problems.append(f"{name} {state}: the browser's action stopped {stopped},"
                            f" the program got it: {got}")
    return problems


def test_the_keys_that_leave_the_page_reach_the_browser(context):
    browser = context.browser
    build = ENGLISH
    open_page(context, build)
    problems = leaving_key_problems(browser, "at the prompt", True)
    type_text(browser, "\x1b")  # Esc erases what the keys typed into the entry
    start = shown_count(browser)
    type_text(browser, "50\r")
    wait_during_ball(browser, 2, start)
    problems += leaving_key_problems(browser, "while balls fall", False)
    type_text(browser, build.pause_key)
    waiting_for_key(browser)
    problems += leaving_key_problems(browser, "in a pause", False)
    type_text(browser, build.diagram_key)
    waiting_for_key(browser)
    problems += leaving_key_problems(browser, "on the diagram", False)
    check(not problems, "; ".join(problems))


def test_the_page_asks_before_a_run_is_left(context):
    browser = context.browser
    open_page(context, ENGLISH)
    type_text(browser, "50\r")
    browser.wait_for("window.morvik.ballsDropped() >= 2", what="balls")
    # As F5, Ctrl+R and Alt+Left do once the page leaves them to the browser.
    browser.evaluate("setTimeout(() => location.reload(), 0), true")
    dialog = browser.wait_event("Page.javascriptDialogOpening")
    check(dialog["params"]["type"] == "beforeunload", f"not the question before leaving: {dialog}")
    browser.send("Page.handleJavaScriptDialog", accept=False)
    balls = browser.evaluate("window.morvik.ballsDropped()")
    browser.wait_for(f"window.morvik.ballsDropped() > {balls}", what="the run to go on after staying")


if __name__ == "__main__":
    sys.exit(main(globals()))
