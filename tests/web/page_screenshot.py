"""Takes the README's picture of the English page after some balls, with the
help line under the picture. Usage: page_screenshot.py WEB_BUILD_DIR OUTPUT_PNG
"""

import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
from browser import Chromium, PageServer
from page_tests import type_text


def main():
    web_dir, output = sys.argv[1], sys.argv[2]
    server = PageServer(web_dir)
    browser = Chromium(960, 760)
    try:
        browser.open(server.url("morvik-e.html") + "?tod=43200")
        browser.wait_for("!!window.morvik.wake")
        type_text(browser, "50\r")
        time.sleep(5.5)
        browser.screenshot().save(output)
    finally:
        browser.stop()
        server.stop()


if __name__ == "__main__":
    main()
