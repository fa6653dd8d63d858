"""Measures the figures of the two pages in headless Chromium and prints them
with their targets. It reports; it does not fail on a figure over its target.
Usage: tools/measure/page.py WEB_BUILD_DIR   (tools/measure/page.sh builds the pages first)
"""

import gzip
import statistics
import sys
import time
from pathlib import Path

from morvik.browser import Chromium, PageServer
from morvik.page import type_text

LOADS = 5
BUSY_WINDOW_S = 5.0
# The fastest pace is counted over FASTEST_WINDOW_S and FASTEST_BALLS at the least.
FASTEST_BALLS = 1000
FASTEST_WINDOW_S = 2.0
# "+" steps the pace from x1 through x2 ... x30000 to the fastest.
PACE_STEPS = 9
PAGES = (("morvik-e.html", "s", "d"), ("morvik-a.html", "h", "t"))


def sizes(path):
    raw = path.read_bytes()
    return len(raw), len(gzip.compress(raw, compresslevel=9))


def load_to_first_frame_ms(browser, url):
    """From the start of navigation until the program's first picture is on the canvas."""
    times = []
    for _ in range(LOADS):
        browser.open(url)
        times.append(browser.wait_for("window.morvik.firstShownMs", what="the first frame"))
    return statistics.median(times)


def busy_percent(browser):
    """Main-thread busy time per second of wall time, from Chromium's own task counter."""
    before = browser.metrics()
    time.sleep(BUSY_WINDOW_S)
    after = browser.metrics()
    busy_s = after["TaskDuration"] - before["TaskDuration"]
    wall_s = after["Timestamp"] - before["Timestamp"]
    return 100.0 * busy_s / wall_s


def frame_lengths_ms(browser, count=60):
    start = browser.evaluate("window.morvik.shownTimesMs.length")
    browser.wait_for(f"window.morvik.shownTimesMs.length >= {start + count + 1}", timeout_s=30)
    times = browser.evaluate(f"window.morvik.shownTimesMs.slice({start})")
    return [later - earlier for earlier, later in zip(times, times[1:])]


def press_plus(browser):
    browser.key("+", code="NumpadAdd", text="+", key_code=107)


def balls_at_the_fastest(browser, url):
    """Opens the page, lets the balls fall and steps them to the fastest pace;
    False where "+" does not reach it (a page without the pace keys)."""
    browser.open(url)
    browser.wait_for("!!window.morvik.wake")
    type_text(browser, "50\r")
    browser.wait_for("window.morvik.ballsDropped() >= 1", timeout_s=10)
    for _ in range(PACE_STEPS):
        press_plus(browser)
    try:
        # The fastest has a word of its own where the others have "× N".
        browser.wait_for("(t => t && !t.includes('×'))(document.getElementById('pace').textContent)",
                         timeout_s=2)
    except Exception:
        return False
    return True


def fastest_balls_per_second(browser, url):
    """Balls a second at the fastest pace, by the page's clock; None where
    "+" does not reach the fastest pace (a page without the pace keys)."""
    if not balls_at_the_fastest(browser, url):
        return None
    # The page reads its clock and its count in one turn: a count of a
    # fraction of a second timed from here would be mostly DevTools' delay.
    read = "[window.morvik.ballsDropped(), performance.now()]"
    start_balls, start_ms = browser.evaluate(read)
    time.sleep(FASTEST_WINDOW_S)
    browser.wait_for(f"window.morvik.ballsDropped() >= {start_balls + FASTEST_BALLS}", timeout_s=120)
    end_balls, end_ms = browser.evaluate(read)
    return (end_balls - start_balls) * 1000.0 / (end_ms - start_ms)


def drop_thousand_s(browser, url):
    """Seconds from the key "3" at the fastest pace until the balls stand at
    1000 more, by the page's clock."""
    if not balls_at_the_fastest(browser, url):
        raise RuntimeError("+ does not reach the fastest pace")
    start_balls, start_ms = browser.evaluate("[window.morvik.ballsDropped(), performance.now()]")
    type_text(browser, "3")
    # The target may come and go between two looks: the balls say it was reached.
    browser.wait_for(f"window.morvik.ballsDropped() >= {start_balls + 1000} &&"
                     " document.getElementById('target').textContent === ''", timeout_s=60)
    end_ms = browser.evaluate("performance.now()")
    return (end_ms - start_ms) / 1000.0


def measure(browser, server, web_dir, page, pause_key, diagram_key):
    raw, packed = sizes(web_dir / page)
    url = server.url(page) + "?tod=43200"
    first_ms = load_to_first_frame_ms(browser, url)
    browser.open(url)
    browser.wait_for("!!window.morvik.wake")
    browser.send("Performance.enable", timeDomain="timeTicks")
    prompt = busy_percent(browser)
    type_text(browser, "50\r")
    time.sleep(1)
    falling = busy_percent(browser)
    lengths = frame_lengths_ms(browser)
    type_text(browser, pause_key)
    browser.wait_for("!!window.morvik.wake", timeout_s=5)
    paused = busy_percent(browser)
    type_text(browser, diagram_key)
    browser.wait_for("!!window.morvik.wake", timeout_s=5)
    diagram = busy_percent(browser)
    browser.send("Performance.disable")
    median = statistics.median(lengths)
    fastest = fastest_balls_per_second(browser, url)
    fastest_text = (f"{fastest:.0f} ({FASTEST_BALLS / fastest:.2f} s for {FASTEST_BALLS})"
                    if fastest else "not measured: + does not reach the fastest pace")
    drop_s = drop_thousand_s(browser, url)
    return [
        ("page size, raw / gzip -9", f"{raw / 1000:.0f} KB / {packed / 1000:.0f} KB",
         "< 250 KB / < 100 KB"),
        (f"load to the first frame (median of {LOADS})", f"{first_ms:.0f} ms", "< 1 s"),
        ("main thread busy at the prompt / paused / on the diagram",
         f"{prompt:.2f} / {paused:.2f} / {diagram:.2f} %", "< 1 %"),
        ("main thread busy while balls fall", f"{falling:.2f} %", "< 5 %"),
        (f"frame length, median (slowest) of {len(lengths)}",
         f"{median:.2f} ms ({max(lengths):.2f})", "100 / 33.3 ms ± 1 %"),
        ("balls a second at the fastest pace", fastest_text, f"{FASTEST_BALLS} in < 5 s"),
        ("\"3\" at the fastest pace until 1000 balls more stand (with the round trips of DevTools)",
         f"{drop_s:.2f} s", "< 10 s"),
    ]


def main():
    web_dir = Path(sys.argv[1]).resolve()
    server = PageServer(str(web_dir))
    browser = Chromium()
    try:
        results = [measure(browser, server, web_dir, *page) for page in PAGES]
    finally:
        browser.stop()
        server.stop()
    print(f"| figure | {PAGES[0][0]} | {PAGES[1][0]} | target |")
    print("|---|---|---|---|")
    for english, german in zip(*results):
        print(f"| {english[0]} | {english[1]} | {german[1]} | {english[2]} |")


if __name__ == "__main__":
    main()
