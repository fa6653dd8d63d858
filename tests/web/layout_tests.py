"""The picture on the page: sharp on a dense screen, following the window, beside
the strip at each size, in full screen by F11 or its button, in the bright colours.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    layout_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import sys
import time

from morvik import ENGLISH, SCREEN_HEIGHT_PX, SCREEN_WIDTH_PX, check, screen_of_saved_picture
from morvik.page import (EXACT_STAGE, allow_downloads, canvas_rect, check_picture, click, fit_exact_stage,
                         focused, main, open_page, page_picture, recent_keys_after, stage_rect, touch,
                         type_text, use_touch, wait_download, waiting_for_key)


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


def test_full_screen_with_f11(context):
    browser = context.browser
    open_page(context, ENGLISH)
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("F11", code="F11", key_code=122)
    browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'page'",
                     what="full screen of the picture")
    browser.key("F11", code="F11", key_code=122)
    browser.wait_for("!document.fullscreenElement", what="the end of full screen")
    got = browser.evaluate(f"window.morvik.recentKeys.slice({before})")
    check(got == [[0, 133], [0, 133]], f"F11 gave the program {got}, not its function key twice")


def test_picture_follows_the_window(context):
    """At any size the picture is 4:3, centred, with black around it."""
    browser = context.browser
    open_page(context, ENGLISH)
    for width, height in ((1000, 600), (700, 900), (1920, 1080)):
        browser.set_viewport(width, height)
        browser.wait_for(f"document.getElementById('stage').getBoundingClientRect().width === {width}")
        browser.wait_frames()
        stage_left, stage_top, stage_width, stage_height = stage_rect(browser)
        left, top, picture_width, picture_height = canvas_rect(browser)
        check(abs(picture_width / picture_height - 4 / 3) < 0.01,
              f"{width} x {height}: the picture is {picture_width} x {picture_height}")
        # The strip's rows are not whole pixels high, so neither is the stage.
        check(abs((left - stage_left) - (stage_left + stage_width - left - picture_width)) <= 1.5 and
              abs((top - stage_top) - (stage_top + stage_height - top - picture_height)) <= 1.5,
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


def full_screen_element(browser):
    return browser.evaluate("document.fullscreenElement && document.fullscreenElement.id")


def test_full_screen_button(context):
    """A tap on the full-screen button puts the picture, strip and line in full
    screen and a second one leaves it; where the browser has no full screen
    the button is not there."""
    browser = context.browser
    use_touch(browser, True)
    try:
        open_page(context, ENGLISH)
        touch(browser, "Full screen")
        browser.wait_for("!!document.fullscreenElement", what="full screen")
        check(full_screen_element(browser) == "page", f"{full_screen_element(browser)} is in full screen")
        touch(browser, "Full screen")
        browser.wait_for("!document.fullscreenElement", what="full screen to end")
        check(focused(browser) == "lesson", f"the focus went to {focused(browser)}")
    finally:
        use_touch(browser, False)
    script = browser.send("Page.addScriptToEvaluateOnNewDocument", source=(
        "for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])"
        " Object.defineProperty(Document.prototype, name, {get() { return false; }});"))["identifier"]
    try:
        open_page(context, ENGLISH)
        check(browser.evaluate("Array.from(document.querySelectorAll('.full-screen'))"
                               ".every(b => b.getClientRects().length === 0)"),
              "a full-screen button where the browser has no full screen")
    finally:
        browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script)


def layout(browser):
    return browser.evaluate(
        "(() => { const r = id => { const b = document.getElementById(id).getBoundingClientRect();"
        " return [b.left, b.top, b.right, b.bottom]; };"
        " return {stage: r('stage'), picture: r('picture'), strip: r('strip'), bar: r('bar'),"
        " buttons: Array.from(document.querySelectorAll('#strip button, #bar button:not(#restart)'),"
        " b => { const x = b.getBoundingClientRect(); return [x.left, x.top, x.right, x.bottom]; }),"
        " width: innerWidth, height: innerHeight,"
        " scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight]}; })()")


def test_picture_fills_the_page_beside_the_strip(context):
    """At least 78 % of the height where the window is wider than 4:3 (the
    help line's text, 2.5 % of a projector's height, takes its share)."""
    browser = context.browser
    open_page(context, ENGLISH)
    for width, height, least_height in ((1920, 930, 726), (1366, 768, 600), (1024, 768, 600),
                                        (800, 1280, 580)):
        browser.set_viewport(width, height)
        browser.wait_for(f"innerWidth === {width} && innerHeight === {height}")
        browser.wait_frames()
        where = layout(browser)
        left, top, right, bottom = where["picture"]
        s_left, s_top, s_right, s_bottom = where["stage"]
        name = f"{width} x {height}"
        check(bottom - top >= least_height, f"{name}: the picture is {bottom - top:.0f} px tall")
        check(abs((right - left) / (bottom - top) - 4 / 3) < 0.01,
              f"{name}: not 4:3: {where['picture']}")
        check(right - left >= s_right - s_left - 1.5 or bottom - top >= s_bottom - s_top - 1.5,
              f"{name}: the picture {where['picture']} does not fill its area {where['stage']}")
        check(where["scroll"] == [width, height], f"{name}: the page scrolls: {where['scroll']}")
        outside = [b for b in where["buttons"]
                   if b[0] < 0 or b[1] < 0 or b[2] > width or b[3] > height]
        check(not outside, f"{name}: buttons outside the window: {outside}")
        check(where["strip"][1] >= bottom - 0.5 and where["bar"][1] >= where["strip"][3] - 0.5,
              f"{name}: the strip and the line are not under the picture")


def test_a_short_window_keeps_a_picture_and_scrolls(context):
    """However short or narrow the window beside the strip and the line
    under the picture, the picture keeps 320 x 240 CSS pixels at the least,
    and the page scrolls to the strip."""
    browser = context.browser
    open_page(context, ENGLISH)
    for width, height in ((569, 153), (466, 207), (300, 600)):
        browser.set_viewport(width, height)
        browser.wait_for(f"window.innerWidth === {width} && window.innerHeight === {height}")
        browser.wait_frames()
        _, _, picture_width, picture_height = canvas_rect(browser)
        check(picture_width >= 319.5 and picture_height >= 239.5,
              f"{width} x {height}: the picture is {picture_width} x {picture_height}")
        check(abs(picture_width / picture_height - 4 / 3) < 0.01,
              f"{width} x {height}: the picture is {picture_width} x {picture_height}, not 4:3")
        scroll_width, scroll_height = browser.evaluate(
            "[document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight]")
        strip_bottom = browser.evaluate(
            "document.getElementById('bar').getBoundingClientRect().bottom + window.scrollY")
        check(scroll_height >= strip_bottom - 1 and (scroll_height > height or scroll_width > width),
              f"{width} x {height}: the page does not scroll to the line under the picture"
              f" ({scroll_width} x {scroll_height}, the line ends at {strip_bottom})")


def test_device_pixels_change_places_the_picture_anew(context):
    """Without a change of CSS size the canvas follows the device's pixels."""
    browser = context.browser
    open_page(context, ENGLISH)
    browser.set_viewport(1000, 800)
    for ratio in (2, 1.5, 3):
        browser.set_viewport(1000, 800, ratio)
        # Headless Chromium updates the page's rendering when a picture is taken.
        browser.screenshot()
        browser.wait_for(
            "(() => { const s = document.getElementById('stage').getBoundingClientRect();"
            " const c = document.getElementById('picture'); const r = devicePixelRatio;"
            " const h = Math.min(Math.round(s.height * r),"
            " Math.floor(3 * (Math.round(s.width * r) + 1) / 4));"
            " const css = c.getBoundingClientRect();"
            f" return r === {ratio} && c.height === h && Math.abs(css.height * r - c.height) < 0.5"
            " && Math.abs(css.width * r - c.width) < 0.5; })()",
            what=f"the canvas at {ratio} device pixels a CSS pixel")
    browser.set_viewport(1400, 1083)


def test_full_screen_keeps_the_buttons_and_its_escape_keeps_the_run(context):
    """In full screen the strip and the save buttons are on the screen; the
    Esc that leaves full screen does not end the run, the next one does."""
    browser = context.browser
    open_page(context, ENGLISH)
    type_text(browser, "50\r")
    browser.key("F11", code="F11", key_code=122)
    browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'page'",
                     what="full screen")
    browser.wait_frames()
    where = layout(browser)
    outside = [b for b in where["buttons"] if b[2] > where["width"] or b[3] > where["height"]]
    check(not outside, f"buttons out of reach in full screen: {outside}")
    check(browser.evaluate("['strip', 'save', 'note'].every(id =>"
                           " document.fullscreenElement.contains(document.getElementById(id)))"),
          "the strip, the save buttons or the note are outside the full-screen element")
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("Escape", code="Escape", key_code=27)
    browser.wait_for("!document.fullscreenElement", what="Esc to leave full screen")
    time.sleep(0.6)
    check(not browser.evaluate("window.morvik.ended"), "the Esc that left full screen ended the run")
    check(recent_keys_after(browser, before) == [], "the Esc that left full screen reached the program")
    type_text(browser, "\x1b")
    browser.wait_for("window.morvik.ended", what="the program's Esc to end the run")


def canvas_has_colour(browser, rgb):
    return rgb in set(page_picture(browser).getdata())


def test_the_bright_palette_is_the_pages_choice_and_remembered(context):
    browser = context.browser
    downloads = allow_downloads(context)
    open_page(context, ENGLISH)
    browser.evaluate("localStorage.removeItem('morvik-bright')")
    open_page(context, ENGLISH)
    magenta, light_magenta = (0xAA, 0x00, 0xAA), (0xFF, 0x55, 0xFF)
    check(canvas_has_colour(browser, magenta), "the question is not magenta at first")
    click(browser, "bright-toggle")
    check(browser.evaluate("document.getElementById('bright-toggle').getAttribute('aria-pressed')") == "true",
          "the toggle does not say it is on")
    check(canvas_has_colour(browser, light_magenta) and not canvas_has_colour(browser, magenta),
          "the bright palette does not show the question light magenta")
    open_page(context, ENGLISH)
    check(canvas_has_colour(browser, light_magenta), "the bright palette was not remembered")
    # The saved picture keeps the standard palette.
    click(browser, "save")
    saved = screen_of_saved_picture(wait_download(downloads, ".png"))
    saved_colours = {tuple(saved.rgb[i:i + 3]) for i in range(0, len(saved.rgb), 3)}
    check(magenta in saved_colours and light_magenta not in saved_colours,
          "the saved picture is not in the standard palette")
    click(browser, "bright-toggle")
    check(canvas_has_colour(browser, magenta), "the standard palette did not come back")


if __name__ == "__main__":
    sys.exit(main(globals()))
