"""The strip of buttons under the picture, as a hand uses it: its buttons in each
moment, touches and clicks that type as the keys do, slips, the size of each
target, the help line for the device in hand, a hidden strip remembered.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    strip_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import json
import sys

from morvik import ENGLISH, GERMAN, check
from morvik.page import (BALLS, PERCENT, STRIP_LABELS, TIME_OF_DAY, button_centre, check_ended_and_restart,
                         check_picture, click, focused, main, open_page, recent_keys_after, shown_count,
                         stage_rect, touch, type_text, use_touch, wait_during_ball, waiting_for_key)


# The key texts of the prompt's buttons: the digits, the point, Backspace and Enter.
STRIP_KEYS = [[ord(digit)] for digit in "0123456789"] + [[ord(".")], [8], [13]]
DIGITS = [str(digit) for digit in range(10)]


def strip_labels(browser):
    """The labels of the strip's buttons that show."""
    return browser.evaluate(
        "Array.from(document.querySelectorAll('#strip button'))"
        ".filter(b => b.getClientRects().length > 0).map(b => b.dataset.label || b.textContent)")


def mouse(browser, label, slip_to=None):
    """The left mouse button pressed on the button's centre and released there,
    or after moving to slip_to."""
    x, y = button_centre(browser, label)
    browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    browser.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
                 clickCount=1)
    if slip_to:
        x, y = slip_to
        browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="left")
    browser.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
                 clickCount=1)


POINTERS = (("touch", touch), ("mouse", mouse))


def wait_strip(browser, labels, what):
    browser.wait_for(f"JSON.stringify({json.dumps(labels)}) === JSON.stringify(Array.from("
                     "document.querySelectorAll('#strip button')).filter(b => b.getClientRects().length > 0)"
                     ".map(b => b.dataset.label || b.textContent))", what=what)


def test_strip_of_each_moment(context):
    """Each build's strip shows the buttons of the moment, named by the
    screens' legends; every button press is its key's, by touch on one build
    and by mouse on the other, and the typed entry gives the runner's picture."""
    browser = context.browser
    for (pointer, press), build in zip(POINTERS, (ENGLISH, GERMAN)):
        labels = STRIP_LABELS[build]
        use_touch(browser, pointer == "touch")
        try:
            open_page(context, build)
            wait_strip(browser, DIGITS + labels["prompt"], f"{build.page}: the prompt's strip")
            before = browser.evaluate("window.morvik.recentKeys.length")
            for label in DIGITS + labels["prompt"][:2]:
                press(browser, label)
            check(recent_keys_after(browser, before) == STRIP_KEYS[:12],
                  f"{pointer} on {build.page}: the prompt's keys {recent_keys_after(browser, before)}")
            waiting_for_key(browser)
            check_picture(context, build, "0123456789.{Backspace}", f"strip-{pointer}", entry_cursor=True)
            for _ in range(10):
                press(browser, labels["prompt"][1])
            type_text(browser, PERCENT[build.name])
            press(browser, labels["prompt"][2])
            wait_strip(browser, labels["running"], f"{build.page}: the running strip")
            before = browser.evaluate("window.morvik.recentKeys.length")
            press(browser, labels["running"][0])
            press(browser, labels["running"][1])
            wait_strip(browser, labels["diagram"], f"{build.page}: the diagram's strip")
            press(browser, labels["diagram"][0])
            wait_strip(browser, labels["running"], f"{build.page}: the strip back on the board")
            for label in labels["running"][2:7]:
                press(browser, label)
            expected = [[ord(key)] for key in (build.pause_key, build.diagram_key, build.back_key.lower(),
                                               "-", "+", "1", "2", "3")]
            browser.wait_for(f"window.morvik.recentKeys.length >= {before + len(expected)}",
                             what=f"{build.page}: the keys of the running strip")
            got = recent_keys_after(browser, before)
            check(got == expected, f"{pointer} on {build.page}: keys {got}, expected {expected}")
            # The focus stays where the keys are the program's: the picture's region.
            check(focused(browser) == "lesson", f"{pointer}: the focus went to {focused(browser)}")
        finally:
            use_touch(browser, False)


def test_tapping_gives_the_picture_of_typing(context):
    """5, 0, Enter and the pause button by touch give the runner's picture of
    the typed keys; the focus stays, and a key typed afterwards reaches the
    program alone."""
    browser = context.browser
    build = ENGLISH
    use_touch(browser, True)
    try:
        open_page(context, build)
        start = shown_count(browser)
        for label in ("5", "0", "Enter"):
            touch(browser, label)
        wait_during_ball(browser, BALLS[build.name], start)
        touch(browser, STRIP_LABELS[build]["running"][0])
        waiting_for_key(browser)
        keys = f"50{{Enter}}{{balls {BALLS[build.name]}}}s"
        check_picture(context, build, keys, "tapped-pause")
        check(focused(browser) == "lesson", f"the focus went to {focused(browser)}")
        before = browser.evaluate("window.morvik.recentKeys.length")
        type_text(browser, build.diagram_key)
        waiting_for_key(browser)
        check(recent_keys_after(browser, before) == [[ord(build.diagram_key)]],
              "a typed key after a tap did not reach the program alone")
        check_picture(context, build, keys + build.diagram_key, "tapped-then-typed")
    finally:
        use_touch(browser, False)


def test_a_slip_off_the_button_does_nothing(context):
    browser = context.browser
    open_page(context, ENGLISH)
    away = button_centre(browser, "Enter")
    for pointer, press in POINTERS:
        use_touch(browser, pointer == "touch")
        try:
            before = browser.evaluate("window.morvik.recentKeys.length")
            press(browser, "7", slip_to=(away[0], away[1] - 200))
            # The press after the slip comes after any key the slip gave.
            press(browser, "7")
            browser.wait_for(f"window.morvik.recentKeys.length >= {before + 1}",
                             what=f"{pointer}: a press to arrive")
            keys = recent_keys_after(browser, before)
            check(keys == [[ord("7")]],
                  f"{pointer}: a slip off and a press gave {keys}, not the press's 7 alone")
        finally:
            use_touch(browser, False)


def test_end_needs_a_second_tap(context):
    browser = context.browser
    build = GERMAN
    use_touch(browser, True)
    try:
        open_page(context, build)
        end = STRIP_LABELS[build]["running"][-2]
        type_text(browser, PERCENT[build.name] + "\r" + build.pause_key)
        waiting_for_key(browser)
        before = browser.evaluate("window.morvik.recentKeys.length")
        touch(browser, end)
        text = browser.evaluate("document.querySelector('#strip button.armed')?.textContent")
        check(text is not None and "Nochmals" in text, f"the first tap shows {text!r}")
        # Unanswered for three seconds, it forgets the first tap.
        browser.wait_for("!document.querySelector('#strip button.armed')", timeout_s=5,
                         what="the End button to disarm")
        check(recent_keys_after(browser, before) == [] and
              not browser.evaluate("window.morvik.ended"), "one tap on End reached the program")
        touch(browser, end)
        touch(browser, end)
        check_ended_and_restart(context, build, f"{PERCENT[build.name]}{{Enter}}{build.pause_key}{{Esc}}",
                                restart_by_key=False)
    finally:
        use_touch(browser, False)


# Tablets, a phone, a laptop and a projector's browser, in CSS pixels.
VIEWPORTS = ((1024, 768), (800, 1280), (390, 844), (1366, 768), (1920, 930))


def targets(browser):
    """What a finger can hit on the page, as shown: [name, left, top, right, bottom, least
    font px of its texts]."""
    return browser.evaluate(
        "Array.from(document.querySelectorAll('#page button')).filter(b => b.getClientRects().length > 0)"
        ".map(b => { const r = b.getBoundingClientRect(); return [b.dataset.label || b.textContent,"
        " r.left, r.top, r.right, r.bottom, Math.min(...[b, ...b.querySelectorAll('*')]"
        ".map(e => parseFloat(getComputedStyle(e).fontSize)))]; })")


def check_targets(browser, where):
    width, height = browser.evaluate("[innerWidth, innerHeight]")
    shown = targets(browser)
    check(shown, f"{where}: no button")
    small = [t for t in shown if t[3] - t[1] < 44 or t[4] - t[2] < 44 or t[5] < 16]
    check(not small, f"{where}: under 44 CSS px or text under 16 px: {small}")
    outside = [t for t in shown if t[1] < 0 or t[2] < 0 or t[3] > width or t[4] > height]
    check(not outside, f"{where}: outside the window: {outside}")
    overlapping = [(a[0], b[0]) for i, a in enumerate(shown) for b in shown[i + 1:]
                   if a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5 and a[2] < b[4] - 0.5 and b[2] < a[4] - 0.5]
    check(not overlapping, f"{where}: buttons over each other: {overlapping}")
    help_px = browser.evaluate("parseFloat(getComputedStyle(document.getElementById('bar')).fontSize)")
    check(help_px >= 16, f"{where}: the help line's text is {help_px} px")


def test_no_target_under_44_px_in_any_moment(context):
    """By touch on each viewport, in each moment of a lesson, every button a
    finger needs is 44 CSS px or more, with text of 16 px or more, in the
    window and clear of the others."""
    browser = context.browser
    build = ENGLISH
    use_touch(browser, True)
    try:
        open_page(context, build)
        moments = (("prompt", None), ("paused", "50\r" + build.pause_key),
                   ("diagram", build.diagram_key), ("ended", "\x1b"))
        for moment, keys in moments:
            browser.set_viewport(1400, 1083)
            if keys:
                type_text(browser, keys)
            if moment == "ended":
                browser.wait_for("window.morvik.ended", what="the end")
            else:
                waiting_for_key(browser)
                wait_strip(browser, DIGITS + STRIP_LABELS[build]["prompt"] if moment == "prompt" else
                           STRIP_LABELS[build]["diagram" if moment == "diagram" else "running"],
                           f"the strip of {moment}")
            for width, height in VIEWPORTS:
                browser.set_viewport(width, height)
                browser.wait_for(f"innerWidth === {width} && innerHeight === {height}")
                check_targets(browser, f"{moment} at {width} x {height}")
        check(strip_labels(browser) == [] and browser.evaluate(
              "Array.from(document.querySelectorAll('#ended button'), b => b.textContent)")
              == ["Start again", "Full screen"], "after the end: not Start again and Full screen alone")
        start, full = [t for t in targets(browser) if t[0] in ("Start again", "Full screen")]
        check(start[4] - start[2] > full[4] - full[2], "Start again is not larger than the others")
    finally:
        use_touch(browser, False)
        browser.set_viewport(1400, 1083)


def test_help_for_the_device_in_hand(context):
    """A finger alone gets the help of the buttons, a keyboard and mouse that
    of the keys; on a projector it is 2.5 % of the height or more."""
    browser = context.browser
    for by_touch, shown, words in ((True, "touch-help", "Cancel, tapped twice"), (False, "help", "ESC Cancel")):
        use_touch(browser, by_touch)
        try:
            open_page(context, ENGLISH)
            browser.set_viewport(1920, 930)
            browser.wait_for("innerHeight === 930")
            texts = browser.evaluate(
                "['help', 'touch-help'].filter(id => document.getElementById(id).getClientRects().length > 0)"
                ".map(id => [id, document.getElementById(id).textContent,"
                " parseFloat(getComputedStyle(document.getElementById(id)).fontSize)])")
            check(len(texts) == 1 and texts[0][0] == shown and words in texts[0][1],
                  f"by touch {by_touch}: the help shown is {texts}")
            check(texts[0][2] >= 0.025 * 930, f"the help is {texts[0][2]} px at 1920 x 930")
        finally:
            use_touch(browser, False)
            browser.set_viewport(1400, 1083)


def test_hidden_strip_is_remembered(context):
    browser = context.browser
    for url in (context.url(ENGLISH.page),
                (context.web_dir / ENGLISH.page).as_uri() + f"?tod={TIME_OF_DAY}"):
        browser.open(url)
        waiting_for_key(browser)
        _, _, _, shown_height = stage_rect(browser)
        click(browser, "strip-toggle")
        browser.wait_for("document.getElementById('stage').getBoundingClientRect().height >"
                         f" {shown_height}", what="the picture to take the strip's room")
        check(browser.evaluate("document.getElementById('strip').hidden"), f"{url}: the strip stays")
        check(focused(browser) == "lesson", "the hide control keeps the focus")
        browser.open(url)
        check(browser.evaluate("document.getElementById('strip').hidden"),
              f"{url}: the hidden strip is back after a reload")
        click(browser, "strip-toggle")
        check(not browser.evaluate("document.getElementById('strip').hidden"), f"{url}: no way back")
    # A browser that refuses the page its storage: hidden for the visit only.
    script = browser.send("Page.addScriptToEvaluateOnNewDocument", source=(
        "Object.defineProperty(window, 'localStorage', {get() {"
        " throw new DOMException('refused', 'SecurityError'); }});"))["identifier"]
    try:
        browser.open(context.url(ENGLISH.page))
        waiting_for_key(browser)
        click(browser, "strip-toggle")
        check(browser.evaluate("document.getElementById('strip').hidden"),
              "without storage the strip cannot be hidden")
        browser.open(context.url(ENGLISH.page))
        check(not browser.evaluate("document.getElementById('strip').hidden"),
              "without storage the next visit still hides the strip")
    finally:
        browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script)


if __name__ == "__main__":
    sys.exit(main(globals()))
