"""The pages' load to the first frame against a tiny page (tools/floor/tiny_page.html),
each loaded REPEATS times in headless Chromium, interleaved in a new order
each repeat; prints one row a page with min / median / max of the ratio.

Usage: tools/measure/page_start.py WEB_BUILD_DIR (with tests/support on PYTHONPATH,
as tools/measure/floor.sh sets it)
The tiny page puts a canvas of the program's picture size once, from a few
lines of script; both count from the start of navigation to their first put
(window.morvik.firstShownMs).
"""

import os
import shutil
import statistics
import sys
import tempfile

from morvik.browser import Chromium, PageServer

FLOORS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "floor")

REPEATS = int(os.environ.get("MORVIK_FLOOR_PAGE_LOADS", "9"))
PAGES = ("morvik-e.html", "morvik-a.html")
TINY = "tiny_page.html"


def first_frame_ms(browser, url):
    browser.open(url)
    return browser.wait_for("window.morvik.firstShownMs", what=f"the first frame of {url}")


def spread(values):
    return min(values), statistics.median(values), max(values)


def main():
    web_dir = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="morvik-page-start.")
    for page in PAGES:
        shutil.copy(os.path.join(web_dir, page), folder)
    shutil.copy(os.path.join(FLOORS, TINY), folder)
    server = PageServer(folder)
    browser = Chromium()
    try:
        browser.open(server.url(PAGES[0]) + "?tod=43200")
        width, height = browser.evaluate("[document.getElementById('picture').width,"
                                         " document.getElementById('picture').height]")
        urls = {page: server.url(page) + "?tod=43200" for page in PAGES}
        urls[TINY] = server.url(TINY) + f"?w={width}&h={height}"
        order = [TINY, *PAGES]
        times = {name: [] for name in order}
        for repeat in range(REPEATS):
            print(f"page start: repeat {repeat + 1} of {REPEATS} ...", file=sys.stderr)
            shift = repeat % len(order)
            for name in order[shift:] + order[:shift]:
                times[name].append(first_frame_ms(browser, urls[name]))
        tiny = times[TINY]
        for page in PAGES:
            ratios = spread([p / t for p, t in zip(times[page], tiny)])
            print("| page load to the first frame, {} ({} x {} canvas), ms min / median / max | "
                  "{:.0f} / {:.0f} / {:.0f} | {:.0f} / {:.0f} / {:.0f} | {:.2f} / {:.2f} / {:.2f} | <= 2 |"
                  .format(page, width, height, *spread(tiny), *spread(times[page]), *ratios), flush=True)
    finally:
        browser.stop()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
