"""The statistics panel beside or under the picture, and the last run kept beside
the next after a fresh start.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    statistics_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import sys

from morvik import ENGLISH, check
from morvik.browser import BrowserError
from morvik.page import click, main, open_page, runner_counts, touch, type_text, use_touch, waiting_for_key


def panel(browser):
    """The statistics panel's rect and rows of cells, or None while it is hidden."""
    return browser.evaluate(
        "(() => { const t = document.getElementById('statistics'); if (t.getClientRects().length === 0)"
        " return null; const r = t.getBoundingClientRect(); return {rect: [r.left, r.top, r.right, r.bottom],"
        " rows: Array.from(t.rows, row => Array.from(row.cells, cell => cell.textContent)),"
        " fontPx: parseFloat(getComputedStyle(t).fontSize)}; })()")


def test_statistics_beside_or_under_the_picture(context):
    """The button shows the statistics, with the runner's figures after a
    drop of exactly 100; beside the picture on a wide window, under it
    otherwise, readable from the back of the room; the page remembers the
    choice, and the button hides them again."""
    browser = context.browser
    try:
        check_statistics_panel(context, ENGLISH)
    finally:
        browser.set_viewport(1400, 1083)
        browser.evaluate("localStorage.removeItem('morvik-statistics')")


def test_start_again_keeps_the_last_run_beside_the_next(context):
    """After the end, "Start again" keeps the run that ended: the statistics
    of the next run show its p, N and mean beside their own, as the runner
    computes them for the same keys."""
    browser = context.browser
    build = ENGLISH
    try:
        open_page(context, build)
        click(browser, "statistics-toggle")
        type_text(browser, "30\r+++++1")  # at x 32
        # The first ball may land before the key is taken: the line says the target.
        browser.wait_for("document.getElementById('target').textContent.startsWith('until ')",
                         what="the target on the line")
        target = int(browser.evaluate("document.getElementById('target').textContent").split()[1])
        browser.wait_for(f"window.morvik.ballsDropped() === {target} && !!window.morvik.wake",
                         timeout_s=30, what="the drop of 10 to stop")
        expected = runner_counts(context, build, f"30{{Enter}}+++++{{balls {target - 10}}}1{{balls {target}}}")["statistics"]
        type_text(browser, "\x1b")
        browser.wait_for("window.morvik.ended", what="the end")
        browser.evaluate("document.getElementById('restart').click()")
        waiting_for_key(browser)
        type_text(browser, "50\r")
        browser.wait_for("(r => r.length > 1 && r[0].cells.length === 5 && r[1].cells[1].textContent === '0.50')"
                         "(document.getElementById('statistics').rows)", timeout_s=10,
                         what="the earlier run beside the new one")
        rows = {row[0]: row[1:] for row in panel(browser)["rows"]}
        check(rows["p"][2] == "0.30" and rows["N"][2] == str(target)
              and float(rows["mean a"][2]) == round(expected["mean"], 2),
              f"the earlier run's column {rows}, the runner's {expected}")
    finally:
        browser.evaluate("localStorage.removeItem('morvik-statistics')")


def check_statistics_panel(context, build):
    browser = context.browser
    open_page(context, build)
    check(panel(browser) is None, "the statistics show before they are asked for")
    click(browser, "statistics-toggle")
    type_text(browser, "30\r" + "+" * 8 + build.pause_key)
    waiting_for_key(browser)
    landed = browser.evaluate("window.morvik.ballsDropped()")
    use_touch(browser, True)
    try:
        touch(browser, "100 more")
    finally:
        use_touch(browser, False)
    browser.wait_for(f"window.morvik.ballsDropped() === {landed + 100} && !!window.morvik.wake",
                     timeout_s=30, what="the drop of 100 to stop")
    keys = f"30{{Enter}}{'+' * 8}{{balls {landed}}}{build.pause_key}2{{balls {landed + 100}}}"
    expected = runner_counts(context, build, keys)["statistics"]
    browser.wait_for(f"(r => r.length > 2 && r[2].cells[1].textContent === '{landed + 100}')"
                     "(document.getElementById('statistics').rows)", what="the figures")
    rows = {row[0]: row[1:] for row in panel(browser)["rows"]}
    check(expected["balls"] == landed + 100 and float(rows["mean a"][0]) == round(expected["mean"], 2)
          and float(rows["mean a"][1]) == round(expected["lawMean"], 2),
          f"the panel {rows}, the runner's {expected}")
    for width, height, beside in ((1920, 930, True), (1366, 768, True), (1024, 768, False),
                                  (800, 1280, False), (390, 844, False)):
        browser.set_viewport(width, height)
        browser.wait_for(f"innerWidth === {width} && innerHeight === {height}")
        # The picture is placed anew a moment after the window's change.
        try:
            browser.wait_for(
                "(() => { const p = document.getElementById('picture').getBoundingClientRect();"
                " const t = document.getElementById('statistics').getBoundingClientRect();"
                f" return {'t.left >= p.right - 0.5' if beside else 't.top >= p.bottom - 0.5'}; }})()",
                timeout_s=3)
        except BrowserError:
            pass
        shown = panel(browser)
        picture = browser.evaluate("(() => { const r = document.getElementById('picture')"
                                   ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()")
        left, top, right, bottom = shown["rect"]
        where = f"{width} x {height}"
        if beside:
            check(left >= picture[2] - 0.5 and top < picture[3] and bottom > picture[1],
                  f"{where}: the panel {shown['rect']} is not beside the picture {picture}")
        else:
            check(top >= picture[3] - 0.5, f"{where}: the panel {shown['rect']} is not under the picture {picture}")
        check(left >= 0 and right <= width and bottom <= height and shown["fontPx"] >= 16,
              f"{where}: the panel {shown['rect']} at {shown['fontPx']} px")
        if width == 1920:
            check(shown["fontPx"] >= 0.025 * height, f"{where}: the panel's text is {shown['fontPx']} px")
    browser.set_viewport(1400, 1083)
    browser.open(context.url(build.page))
    waiting_for_key(browser)
    check(panel(browser) is not None, "the shown statistics are not kept for the next visit")
    click(browser, "statistics-toggle")
    check(panel(browser) is None, "the button does not hide the statistics")
    browser.open(context.url(build.page))
    waiting_for_key(browser)
    check(panel(browser) is None, "the hidden statistics are back after a reload")


if __name__ == "__main__":
    sys.exit(main(globals()))
