"""Takes the documents' pictures of the English page, from fixed keys at a
fixed time of day:
- page.png: after some balls at p = 0.5 in a 960 x 760 window, with the strip
  of buttons and the help line under the picture;
- page-statistics.png: in a 1600 x 900 window (a 16:9 projector's room),
  after exactly 1000 balls at p = 0.3 (the pace stepped to the fastest, then
  the drop key 3), with the statistics beside the picture (F9).
Usage: page_screenshot.py WEB_BUILD_DIR DOCS_DIR
"""

import os
import sys
import time

from morvik.browser import Chromium, PageServer
from morvik.page import type_text


def page_with_strip(server, output):
    browser = Chromium(960, 760)
    try:
        browser.open(server.url("morvik-e.html") + "?tod=43200")
        browser.wait_for("!!window.morvik.wake")
        type_text(browser, "50\r")
        time.sleep(5.5)
        browser.screenshot().save(output)
    finally:
        browser.stop()


def page_with_statistics(server, output):
    browser = Chromium(1600, 900)
    try:
        browser.open(server.url("morvik-e.html") + "?tod=43200")
        browser.wait_for("!!window.morvik.wake")
        type_text(browser, "30\r")
        for _ in range(9):  # x 1 to the fastest
            browser.key("+", code="Equal", text="+", key_code=187)
        browser.key("3", code="Digit3", text="3", key_code=51)
        time.sleep(3)
        browser.key("F9", code="F9", key_code=120)
        time.sleep(1)
        browser.screenshot().save(output)
    finally:
        browser.stop()


def main():
    web_dir, docs = sys.argv[1], sys.argv[2]
    server = PageServer(web_dir)
    try:
        page_with_strip(server, os.path.join(docs, "page.png"))
        page_with_statistics(server, os.path.join(docs, "page-statistics.png"))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
