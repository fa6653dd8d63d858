"""The page for screen readers and the keyboard: the live region says what the
runner says, the hidden table follows the counts, every button is reached by Tab,
and axe-core finds no violation.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    reader_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import json
import subprocess
import sys
import time
from pathlib import Path

from morvik import ENGLISH, GERMAN, builds, check
from morvik.page import (BALLS, LAST_SAID, SHIFT, TIME_OF_DAY, click, hidden_table, main, open_page,
                         runner_counts, shown_count, type_during_ball, type_text, wait_during_ball,
                         wait_said, waiting_for_key)


def said(browser):
    """The live region's latest sentence."""
    return browser.evaluate(LAST_SAID)


def live_region(browser):
    """The live region's sentences as the accessibility tree has them, in order."""
    nodes = browser.send("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}

    def texts_under(node):
        if node.get("role", {}).get("value") == "StaticText":
            return [node.get("name", {}).get("value", "")]
        return [text for child in node.get("childIds", []) if child in by_id
                for text in texts_under(by_id[child])]
    for node in nodes:
        if node.get("role", {}).get("value") == "status" and \
                node.get("properties") and any(p.get("name") == "live" for p in node["properties"]):
            return texts_under(node)
    return None


def test_a_screen_reader_hears_the_lesson(context):
    """The live region says what the runner's "said" lists, in the page's
    language, and the hidden table has the counts of "Save counts"."""
    browser = context.browser
    build = GERMAN
    open_page(context, build)
    check(browser.evaluate("[document.getElementById('said').getAttribute('role'),"
                           " document.getElementById('said').getAttribute('aria-live')]")
          == ["status", "polite"], "the live region is not a polite status")
    check(browser.evaluate("document.getElementById('picture').getAttribute('aria-label')")
          .startswith("MORVIK_A: das Nagelbrett"), "the picture is not named by what it shows")
    runner = runner_counts(context, build, "x{Enter}30{Enter}")
    check(said(browser) == runner["said"][0], f"the question: {said(browser)!r}")
    type_text(browser, "x\r")
    wait_said(browser, "Das ist keine Zahl", "the rejected entry")
    start = shown_count(browser)
    type_text(browser, "30\r")
    wait_said(browser, "Die Kugeln fallen, p = 0,3.", "the start of the balls")
    browser.send("Accessibility.enable")
    deadline = time.monotonic() + 10
    region = live_region(browser)
    while not (region and region[-1].startswith("Die Kugeln fallen")) and time.monotonic() < deadline:
        time.sleep(0.05)
        region = live_region(browser)
    check(bool(region) and region[-1].startswith("Die Kugeln fallen"),
          f"the accessibility tree's live region says {region!r}")
    type_during_ball(browser, build, BALLS[build.name], build.pause_key, start)
    waiting_for_key(browser)
    keys = f"30{{Enter}}{{balls {BALLS[build.name]}}}{build.pause_key}"
    expected = runner_counts(context, build, keys)
    spoken = wait_said(browser, "Angehalten", "the pause")
    check(spoken == expected["said"][-1], f"the pause: {spoken!r}, the runner: {expected['said'][-1]!r}")
    table = hidden_table(browser)
    check(table[0] == ["a", "Anzahl", "Anteil", "Wahrscheinlichkeit"], f"table heads {table[0]}")
    bins = [int(count) for count in expected["binCounts"]][::-1]
    check([int(row[1]) for row in table[1:]] == bins and [row[0] for row in table[1:]] ==
          [str(a) for a in range(11)], f"hidden table {table}, the runner's bins {bins}")
    check("," in table[6][3] and "." not in table[6][3], f"no decimal comma in {table[6]}")
    type_text(browser, build.diagram_key)
    spoken = wait_said(browser, "Häufigkeitsverteilung nach", "the diagram")
    check(spoken == runner_counts(context, build, keys + build.diagram_key)["said"][-1],
          f"the diagram: {spoken!r}")
    # Back on the board, a pause and its end: the region no longer says "Angehalten".
    type_text(browser, build.back_key + build.pause_key)
    wait_said(browser, "Angehalten", "the second pause")
    type_text(browser, "x")
    wait_said(browser, "Die Kugeln fallen weiter, p = 0,3.", "the end of the pause")
    type_text(browser, "\x1b")
    wait_said(browser, "MORVIK_A ist beendet.", "the end")
    browser.send("Accessibility.disable")


AXE_CORE = Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"


def runner_said(context, build, keys):
    result = subprocess.run([context.runner, "--language", build.language, "--time-of-day",
                             str(TIME_OF_DAY), "--keys", keys],
                            check=True, capture_output=True, text=True, timeout=60)
    return json.loads(result.stdout)["said"]


def record_said(browser):
    """From now on window.saidLog lists every sentence added to the live
    region, in order, after those it holds already."""
    browser.evaluate("(() => { const region = document.getElementById('said');"
                     " window.saidLog = [...region.children].map(line => line.textContent);"
                     " new MutationObserver(changes => changes.forEach(change =>"
                     "   change.addedNodes.forEach(line => window.saidLog.push(line.textContent))))"
                     " .observe(region, {childList: true}); })()")


def press_plus(browser):
    browser.key("+", code="NumpadAdd", text="+", key_code=107)


def test_the_live_region_says_all_the_runner_says_in_order(context):
    """A whole lesson: a refused entry, the balls, a pause ended by a pace
    key, the diagram, the board again and the end; every sentence of the
    runner's "said" reaches the live region, in order, in every language."""
    browser = context.browser
    for build in builds():
        open_page(context, build)
        record_said(browser)
        type_text(browser, "x\r")
        start = shown_count(browser)
        type_text(browser, "50\r")
        wait_during_ball(browser, 3, start)
        type_text(browser, build.pause_key)
        press_plus(browser)
        type_text(browser, build.diagram_key)
        waiting_for_key(browser)
        type_text(browser, build.back_key.lower() + "\x1b")
        browser.wait_for("window.morvik.ended", what=f"{build.name} to end")
        expected = runner_said(context, build, f"x{{Enter}}50{{Enter}}{{balls 3}}{build.pause_key}+"
                                               f"{build.diagram_key}{build.back_key.lower()}{{Esc}}")
        got = browser.evaluate("window.saidLog")
        check(got == expected, f"{build.name}: the page said {got}, the runner {expected}")
        # Once the last has stood a while, the sentences before it have gone.
        browser.wait_for("document.getElementById('said').children.length === 1", timeout_s=5,
                         what="the older sentences to leave the live region")
        check(said(browser) == expected[-1], f"{build.name}: the live region keeps {said(browser)!r}")


def test_the_hidden_table_follows_at_the_fastest_pace(context):
    browser = context.browser
    open_page(context, ENGLISH)
    type_text(browser, "50\r")
    for _ in range(9):
        press_plus(browser)
    browser.evaluate("window.tableShownMs = []; new MutationObserver(() => {"
                     " const now = performance.now(), last = window.tableShownMs.at(-1);"
                     " if (last === undefined || now - last > 50) window.tableShownMs.push(now); })"
                     ".observe(document.querySelector('#counts tbody'),"
                     " {childList: true, subtree: true, characterData: true})")
    time.sleep(4.5)
    shown_ms = browser.evaluate("window.tableShownMs")
    check(len(shown_ms) >= 3, f"the table changed {len(shown_ms)} times in 4.5 s at the fastest pace")
    gaps = [later - earlier for earlier, later in zip(shown_ms, shown_ms[1:])]
    check(min(gaps) >= 950, f"the table changed more than once a second: gaps {gaps} ms")
    total = sum(int(row[1]) for row in hidden_table(browser)[1:])
    check(total > 1000, f"the table holds {total} balls after seconds at the fastest pace")


def focus_path(browser, steps, modifiers=0):
    """The ids the focus passes through with Tab (Shift+Tab with SHIFT)."""
    path = []
    for _ in range(steps):
        browser.key("Tab", code="Tab", modifiers=modifiers, key_code=9)
        path.append(browser.evaluate("document.activeElement.id || document.activeElement.tagName"))
    return path


def test_every_button_is_reached_by_the_keyboard(context):
    browser = context.browser
    build = ENGLISH
    buttons = ["strip-toggle", "statistics-toggle", "save", "bright-toggle"]
    open_page(context, build)
    check(browser.evaluate("document.activeElement.id") == "lesson", "the page does not start in its picture")
    # At the prompt Tab is the entry's; from the end of the page (Shift+Tab
    # from the address bar) the line's buttons are reached backwards.
    browser.evaluate("document.getElementById('bright-toggle').focus()")
    path = focus_path(browser, 3, SHIFT)
    check(path == buttons[-2::-1], f"Shift+Tab from the last button at the prompt: {path}")
    browser.evaluate("window.morvik.page.querySelector('#lesson').focus()")
    type_text(browser, "50\r")
    # The strip's full-screen button first: the strip's key buttons never take the focus.
    path = focus_path(browser, 5)
    check(path == ["full-screen"] + buttons, f"Tab while balls fall: {path}")
    # Enter presses the button with the focus and leaves it there; the
    # program does not see it.
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.evaluate("document.getElementById('strip-toggle').focus()")
    browser.key("Enter", code="Enter", text="\r", key_code=13)
    check(browser.evaluate("document.getElementById('strip').hidden"), "Enter on Hide keys did not hide them")
    check(browser.evaluate("document.activeElement.id") == "strip-toggle", "the focus left Hide keys")
    check(browser.evaluate("window.morvik.recentKeys.length") == before, "the program got the Enter")
    browser.key("Enter", code="Enter", text="\r", key_code=13)
    browser.evaluate("window.morvik.page.querySelector('#lesson').focus()")
    type_text(browser, "\x1b")
    browser.wait_for("window.morvik.ended", what="the end")
    check(browser.evaluate("document.activeElement.id") == "restart", "Restart has not the focus after the end")
    # From Restart on: the ended line's full-screen button, then the line's own buttons.
    path = focus_path(browser, 4)
    check(path == ["BUTTON", "statistics-toggle", "save", "bright-toggle"], f"Tab from Restart after the end: {path}")


def test_axe_finds_no_violation_in_any_state(context):
    browser = context.browser
    check(AXE_CORE.exists(), f"{AXE_CORE} is missing: tests/web/run.sh installs axe-core from npm")
    build = GERMAN
    open_page(context, build)

    def violations(state):
        if not browser.evaluate("!!window.axe"):
            browser.evaluate(AXE_CORE.read_text(encoding="utf-8") + "; true")
        # Every rule of WCAG 2.2 A and AA, and axe's best practices.
        found = browser.evaluate("axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa',"
                                 " 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']}}).then(r => r.violations.map(v =>"
                                 " v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', ')))")
        return [f"{state}: {v}" for v in found]
    found = violations("the prompt")
    start = shown_count(browser)
    type_text(browser, "30\r")
    wait_during_ball(browser, 1, start)
    found += violations("balls falling")
    type_text(browser, build.pause_key)
    waiting_for_key(browser)
    found += violations("the pause")
    type_text(browser, build.diagram_key)
    waiting_for_key(browser)
    found += violations("the diagram")
    click(browser, "strip-toggle")
    found += violations("the keys hidden")
    click(browser, "strip-toggle")
    type_text(browser, "\x1b")
    browser.wait_for("window.morvik.ended", what="the end")
    found += violations("the end")
    check(not found, "; ".join(found))


if __name__ == "__main__":
    sys.exit(main(globals()))
