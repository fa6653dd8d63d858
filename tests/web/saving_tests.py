"""The page's keeping of a moment: the buttons and Alt+Shift save the runner's
picture and counts as downloads, also while a ball falls.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    saving_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import csv
import sys

from morvik import (COUNTS_FILE_LINES, ENGLISH, FRENCH, GERMAN, TestFailure, check, check_counts_statistics,
                    screen_of_saved_picture)
from morvik.page import (ALT, BALLS, PERCENT, SHIFT, TIME_OF_DAY, allow_downloads, click, ended_state,
                         focused, main, open_page, runner_counts, runner_picture, shown_count,
                         type_during_ball, type_text, wait_download, wait_during_ball, wait_said,
                         waiting_for_key)


def test_space_reads_the_counts_and_alt_shift_saves(context):
    browser = context.browser
    downloads = allow_downloads(context)
    build = FRENCH
    open_page(context, build)
    start = shown_count(browser)
    type_text(browser, "50\r")
    type_during_ball(browser, build, 2, " ", start)
    spoken = wait_said(browser, "2 billes. Effectifs : a = 0 : ", "the counts on the space bar")
    check(browser.evaluate("!window.morvik.wake"), "the balls stopped for the space bar")
    check(spoken.endswith("."), spoken)
    # Alt+Shift+P saves the picture and the counts (P for picture, a key no
    # browser or system takes), and the program never sees it.
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("P", code="KeyP", modifiers=ALT | SHIFT, key_code=80)
    counts = wait_download(downloads, ".csv")
    wait_download(downloads, ".png")
    text = counts.read_bytes().decode("utf-8")
    check(text.startswith("\ufeffp;\"0,5\";billes;") and "\r\na;effectif;fréquence simulée;fréquence théorique\r\n" in text,
          f"{counts.name}: {text[:80]!r}")
    check(browser.evaluate("window.morvik.recentKeys.length") == before, "Alt+Shift+P reached the program")
    check(browser.evaluate("document.getElementById('save').getAttribute('aria-keyshortcuts')")
          == "Alt+Shift+P", "the button does not name its keys")


SAVED_NOTE = {ENGLISH: "Saved as a download:", GERMAN: "Als Download gespeichert:"}
# The counts file's words before the balls and the ball falling.
COUNTS_WORDS = {ENGLISH: ("balls", "falling"), GERMAN: ("Kugeln", "fallend")}


def check_note(browser, expected):
    """The note says what was saved, clear of the picture and its counts."""
    note = browser.evaluate("(() => { const n = document.getElementById('note');"
                            " const r = n.getBoundingClientRect();"
                            " const c = document.getElementById('picture').getBoundingClientRect();"
                            " return [n.hidden, n.textContent, r.top >= c.bottom - 0.5]; })()")
    check(note == [False, expected, True], f"the note is [hidden, text, under the picture] {note},"
          f" not {expected!r}")


def save_and_check(context, build, keys, name, downloads):
    """The button gives the runner's picture and counts for these keys, under one name."""
    browser = context.browser
    click(browser, "save")
    picture = wait_download(downloads, ".png")
    counts = wait_download(downloads, ".csv")
    check(picture.stem == counts.stem, f"two names: {picture.name} and {counts.name}")
    check_note(browser, f"{SAVED_NOTE[build]} {picture.name}, .csv")
    # Out of the way of the next pair, which may have the same names.
    kept = context.work_dir / name
    kept.mkdir()
    picture, counts = picture.rename(kept / picture.name), counts.rename(kept / counts.name)
    check(focused(browser) == "lesson", f"a save button gives the focus to {focused(browser)}, not the picture")
    expected = runner_picture(context, build, keys, name)
    if screen_of_saved_picture(picture).rgb != expected.tobytes():
        raise TestFailure(f"{name}: the saved picture {picture} differs from the runner's")
    result = runner_counts(context, build, keys)
    rows = read_counts(counts)
    # The German file, as a German spreadsheet reads it: semicolons, decimal commas.
    balls_word, falling_word = COUNTS_WORDS[build]
    check(rows[0] == ["p", str(result["pLeft"]), balls_word, str(result["ballsDropped"]), falling_word, "0"],
          f"{name}: header {rows[0]}, runner {result}")
    # The rows go by left passes a, the bins by right passes.
    counted = [int(row[1]) for row in rows[2:13]]
    bins = [int(count) for count in result["binCounts"]]
    check(counted == bins[::-1], f"{name}: counts {counted}, the runner's bins {bins}")


def read_counts(path):
    """The rows of a counts file, which must agree with itself: lines end in
    CR LF, the counts add up to the balls, the shares are of those."""
    data = path.read_bytes()
    check(data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n") == COUNTS_FILE_LINES,
          f"{path.name}: not {COUNTS_FILE_LINES} lines ending in CR LF")
    # Semicolons and decimal commas where a spreadsheet expects them, with a byte order mark.
    text = data.decode("utf-8-sig")
    comma = ";" in text.splitlines()[0]
    check(data.startswith(b"\xef\xbb\xbf") == comma, f"{path.name}: byte order mark")
    rows = list(csv.reader(text.splitlines(), delimiter=";" if comma else ","))
    if comma:
        check(all("." not in cell for row in rows for cell in row), f"{path.name}: a decimal point")
        rows = [[cell.replace(",", ".") for cell in row] for row in rows]
    balls = int(rows[0][3])
    counts = [int(row[1]) for row in rows[2:13]]
    check(sum(counts) == balls, f"{path.name}: {balls} balls but counts {counts}")
    check_counts_statistics(rows, path.name)
    if balls:
        shares = [float(row[2]) for row in rows[2:13]]
        check(all(abs(share - count / balls) < 1e-6 for share, count in zip(shares, counts)),
              f"{path.name}: shares {shares} are not of {balls} balls")
    return rows


def test_save_buttons_give_the_runners_files(context):
    browser = context.browser
    downloads = allow_downloads(context)
    build = GERMAN
    open_page(context, build)
    check(browser.evaluate("document.getElementById('seed').textContent") == f"Startwert {TIME_OF_DAY}",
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
    # When the note comes (a new text) and goes, by the page's clock.
    browser.evaluate("""(() => { window.noteTimes = []; const note = document.getElementById('note');
        new MutationObserver(() => window.noteTimes.push([note.hidden, performance.now()]))
            .observe(note, {attributes: true, childList: true}); })()""")
    save_and_check(context, build, keys + build.diagram_key, "saved-diagram", downloads)
    browser.wait_for("document.getElementById('note').hidden", timeout_s=10, what="the note to go")
    times = browser.evaluate("window.noteTimes")
    # The second save's note restarts the three seconds; timers may fire late, never early.
    shown_ms = times[-1][1] - max(t for hidden, t in times if not hidden) if times else 0
    check(times and times[-1][0] and 2990 <= shown_ms <= 4500,
          f"the note stayed {shown_ms:.0f} ms, not three seconds: {times}")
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


def test_save_counts_while_a_ball_falls(context):
    browser = context.browser
    downloads = allow_downloads(context)
    build = ENGLISH
    open_page(context, build)
    start = shown_count(browser)
    type_text(browser, PERCENT[build.name] + "\r")
    wait_during_ball(browser, 3, start)
    click(browser, "save")
    rows = read_counts(wait_download(downloads, ".csv"))
    # Two balls have landed and the third is on its way, as the screen shows.
    check(rows[0][2:] == ["balls", "2", "falling", "1"], f"header {rows[0]}")
    result = runner_counts(context, build, f"{PERCENT[build.name]}{{Enter}}{{balls 2}}{build.pause_key}")
    bins = [int(count) for count in result["binCounts"]]
    check([int(row[1]) for row in rows[2:13]] == bins[::-1], f"counts {rows[2:13]}, the runner's bins {bins}")


if __name__ == "__main__":
    sys.exit(main(globals()))
