"""Tests of the pages (morvik-e.html, morvik-a.html, morvik-f.html, morvik-s.html
and morvik.html with every language) in headless Chromium.

Each page is driven with real keyboard events and its picture, read from a
screenshot, is compared pixel by pixel with morvik-headless's PNG for the
same keys and time of day. Usage:
    page_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
Prints PASS or FAIL for each test and "N passed, N failed" at the end.
"""

import argparse
import base64
import csv
import gzip
import io
import json
import os
import re
import subprocess
import sys
import time
import traceback
import urllib.parse
from dataclasses import dataclass
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from browser import BrowserError, Chromium, PageServer  # noqa: E402
from morvik_support import (COUNTS_FILE_LINES, ENGLISH, FRENCH, GERMAN, SCREEN_HEIGHT_PX,  # noqa: E402
                            SCREEN_WIDTH_PX, SPANISH, Build, TestFailure, check, check_counts_statistics,
                            read_png, screen_of_saved_picture)
from PIL import Image  # noqa: E402

# A stage of this size holds the picture exactly: 3 lines a screen line, and
# each screen column at least one picture column wide that shows it alone.
EXACT_STAGE = (1400, 1050)
TIME_OF_DAY = 43200
FRAMES_A_BALL = 12
KEY_TABLE = Path(__file__).resolve().parent.parent / "platform" / "key_presses.txt"

# DevTools modifier bits.
ALT, CTRL, SHIFT = 1, 2, 8


# What a walk on each page types: its probability in percent and the balls it
# lets fall before the pause.
PERCENT = {ENGLISH.name: "50", GERMAN.name: "30"}
BALLS = {ENGLISH.name: 3, GERMAN.name: 5}


class Context:
    def __init__(self, arguments):
        self.web_dir = Path(arguments.web_dir).resolve()
        self.runner = arguments.runner
        self.work_dir = Path(arguments.work_dir)
        self.browser = None
        self.server = None

    def url(self, page, query=f"?tod={TIME_OF_DAY}"):
        return self.server.url(page) + query


# ---- Typing ----------------------------------------------------------------------

NAMED_KEYS = {"\r": ("Enter", "Enter", 13), "\x1b": ("Escape", "Escape", 27)}


def type_text(browser, text):
    for character in text:
        if character in NAMED_KEYS:
            key, code, key_code = NAMED_KEYS[character]
            browser.key(key, code=code, text="\r" if key == "Enter" else "", key_code=key_code)
        else:
            code = f"Key{character.upper()}" if character.isalpha() else f"Digit{character}"
            browser.key(character, code=code, text=character,
                        key_code=ord(character.upper()))


def waiting_for_key(browser):
    return browser.wait_for("!!window.morvik.wake", what="the program to wait for a key")


def shown_count(browser):
    return browser.evaluate("window.morvik.shownCount")


def wait_during_ball(browser, ball, shown_at_start):
    """Waits until the given ball is half way down, at the first pace."""
    middle = shown_at_start + FRAMES_A_BALL * (ball - 1) + FRAMES_A_BALL // 2
    browser.wait_for(f"window.morvik.shownCount >= {middle}", timeout_s=30,
                     what=f"ball {ball} to fall")


def type_during_ball(browser, build, ball, keys, shown_at_start):
    """Types the keys while the given ball falls, so that they are taken when it lands."""
    wait_during_ball(browser, ball, shown_at_start)
    type_text(browser, keys)


# ---- Pictures --------------------------------------------------------------------

def runner_picture(context, build, keys, name, time_of_day=TIME_OF_DAY):
    path = context.work_dir / f"{name}-expected.png"
    command = [context.runner, "--time-of-day", str(time_of_day), "--keys", keys,
               "--png", str(path)]
    if build.german:
        command.insert(1, "--german")
    elif build.page.startswith("morvik-f"):
        command[1:1] = ["--language", "french"]
    subprocess.run(command, check=True, capture_output=True, timeout=60)
    picture = read_png(path)
    return Image.frombytes("RGB", (picture.width_px, picture.height_px), picture.rgb)


def stage_rect(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('stage').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")


def canvas_rect(browser):
    return browser.evaluate(
        "(() => { const r = document.getElementById('picture').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")


def fit_exact_stage(browser, pixel_ratio=1):
    """Sizes the window so that the stage is EXACT_STAGE device pixels, whatever
    the strip and the line under it take (their text grows with the window)."""
    width, height = (size // pixel_ratio for size in EXACT_STAGE)
    viewport_height = height + 160
    for _ in range(12):
        browser.set_viewport(width, viewport_height, pixel_ratio)
        _, _, _, stage_height = stage_rect(browser)
        if round(stage_height) == height:
            break
        viewport_height -= round(stage_height - height) or (1 if stage_height > height else -1)
    browser.wait_for(f"Math.round(document.getElementById('stage').getBoundingClientRect().height)"
                     f" === {height} && document.getElementById('picture').height === {EXACT_STAGE[1]}",
                     what="the stage to take its size")


def page_picture(browser):
    """The screen as the page shows it: the colour at the centre of each screen pixel."""
    ratio = browser.evaluate("window.devicePixelRatio")
    left, top, width, height = (round(value * ratio) for value in canvas_rect(browser))
    check([left, top, width, height] == [0, 0, *EXACT_STAGE],
          f"the picture does not fill the 4:3 stage: canvas at {canvas_rect(browser)} x {ratio}")
    shot = browser.screenshot()
    check(shot.size[0] >= EXACT_STAGE[0], f"the screenshot is {shot.size}, not in device pixels")
    picture = Image.new("RGB", (SCREEN_WIDTH_PX, SCREEN_HEIGHT_PX))
    source, target = shot.load(), picture.load()
    for y in range(SCREEN_HEIGHT_PX):
        shot_y = (2 * y + 1) * EXACT_STAGE[1] // (2 * SCREEN_HEIGHT_PX)
        for x in range(SCREEN_WIDTH_PX):
            target[x, y] = source[(2 * x + 1) * EXACT_STAGE[0] // (2 * SCREEN_WIDTH_PX), shot_y]
    return picture


def entry_cursor_problem(differing, actual_pixels):
    """None if the differing pixels are exactly the entry cursor the page lays
    over the prompt (the runner's PNG is the screen without it): the bottom two
    lines of one text cell, in one colour."""
    xs = [x for x, _ in differing]
    ys = [y for _, y in differing]
    x0, y0 = min(xs), min(ys)
    box = {(x, y) for x in range(x0, x0 + 8) for y in range(y0, y0 + 2)}
    colours = {actual_pixels[point] for point in differing}
    if set(differing) != box or x0 % 8 != 0 or (y0 + 2) % 14 != 0 or len(colours) != 1:
        return f"differing pixels from ({x0}, {y0}) are not one entry cursor"
    if colours == {(0, 0, 0)}:
        return "the entry cursor is black"
    return None


def check_picture(context, build, keys, name, entry_cursor=False, time_of_day=TIME_OF_DAY):
    """The page's picture equals the runner's for the same keys, and at the
    prompt shows the entry cursor over it."""
    expected = runner_picture(context, build, keys, name, time_of_day)
    actual = page_picture(context.browser)
    expected_pixels, actual_pixels = expected.load(), actual.load()
    differing = [(x, y) for y in range(SCREEN_HEIGHT_PX) for x in range(SCREEN_WIDTH_PX)
                 if expected_pixels[x, y] != actual_pixels[x, y]]
    if entry_cursor:
        problem = entry_cursor_problem(differing, actual_pixels) if differing else "no entry cursor"
        if problem is None:
            return
    elif not differing:
        return
    else:
        problem = None
    actual_path = context.work_dir / f"{name}-actual.png"
    actual.save(actual_path)
    detail = f"{problem}; " if problem else ""
    if differing:
        x, y = differing[0]
        detail += (f"first differing pixel ({x}, {y}): page {actual_pixels[x, y]}, "
                   f"runner {expected_pixels[x, y]}; ")
    raise TestFailure(f"{name}: {detail}pictures in {actual_path} and beside it")


def open_page(context, build, query=f"?tod={TIME_OF_DAY}"):
    context.browser.open(context.url(build.page, query))
    fit_exact_stage(context.browser)
    waiting_for_key(context.browser)


# ---- Tests -----------------------------------------------------------------------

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


def ended_state(browser):
    return browser.evaluate(
        "[window.morvik.ended, !document.getElementById('ended').hidden,"
        " document.getElementById('help').hidden, document.activeElement.id]")


def check_ended_and_restart(context, build, ending_keys, restart_by_key):
    browser = context.browser
    browser.wait_for("window.morvik.ended", what="the ended state")
    check(ended_state(browser) == [True, True, True, "restart"],
          f"ended state: [ended, notice shown, help hidden, focus] = {ended_state(browser)}")
    # The notice takes the help's place in the line, which may change its height.
    fit_exact_stage(browser)
    check_picture(context, build, ending_keys, "ended")
    if restart_by_key:
        browser.key("Enter", code="Enter", text="\r", key_code=13)
    else:
        browser.evaluate("document.getElementById('restart').click()")
    browser.wait_for("!window.morvik.ended", what="a fresh run")
    waiting_for_key(browser)
    check(ended_state(browser)[:3] == [False, False, False], "the notice stays after the restart")
    fit_exact_stage(browser)
    check_picture(context, build, "", "restarted", entry_cursor=True)
    # The fresh run is a whole program: it takes keys again.
    type_text(browser, "abc\r")
    waiting_for_key(browser)
    check_picture(context, build, "abc{Enter}", "restarted-rejected",
                  entry_cursor=True)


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


def test_page_from_a_file(context):
    browser = context.browser
    browser.open((context.web_dir / GERMAN.page).as_uri() + f"?tod={TIME_OF_DAY}")
    fit_exact_stage(browser)
    waiting_for_key(browser)
    check_picture(context, GERMAN, "", "file-prompt", entry_cursor=True)
    check(browser.evaluate("document.documentElement.lang") == "de", "the German page is not lang=de")


# A page, of one language or of all four, at most this many bytes, and gzipped.
PAGE_BYTES_AT_MOST = 250_000
GZIPPED_BYTES_AT_MOST = 100_000


def test_each_page_within_its_size(context):
    pages = ("morvik.html", "morvik-e.html", "morvik-a.html", "morvik-f.html", "morvik-s.html")
    for page in pages:
        data = (context.web_dir / page).read_bytes()
        gzipped = len(gzip.compress(data, compresslevel=9))
        check(len(data) <= PAGE_BYTES_AT_MOST and gzipped <= GZIPPED_BYTES_AT_MOST,
              f"{page}: {len(data)} bytes, {gzipped} gzipped, against"
              f" {PAGE_BYTES_AT_MOST} and {GZIPPED_BYTES_AT_MOST}")


def test_installable_and_starts_without_the_network(context):
    """Served over http, the page has a manifest that makes it installable
    and a service worker that starts it with the network cut; from a file it
    asks for neither. A server of its own, stopped before the network is
    cut, so that nothing but the worker's cache can answer."""
    browser = context.browser
    server = PageServer(str(context.web_dir))
    try:
        browser.open(server.url(ENGLISH.page))
        check_installable(browser)
    finally:
        server.stop()
    browser.send("Network.enable")
    browser.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    try:
        check(browser.evaluate("fetch('morvik-not-kept.txt').then(() => 'reached', () => 'cut')") == "cut",
              "the network is not cut")
        for page, query, title in ((ENGLISH.page, f"?tod={TIME_OF_DAY}", "MORVIK_E"),
                                   ("morvik.html", "?lang=de", "MORVIK_A")):
            browser.open(server.url(page) + query)
            waiting_for_key(browser)
            check(browser.evaluate("document.title") == title, f"offline, {page}{query} is not {title}")
        type_text(browser, "30\r")
        browser.wait_for("window.morvik.ballsDropped() >= 1", what="a ball offline")
    finally:
        browser.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        browser.send("Network.disable")
        browser.evaluate("navigator.serviceWorker.getRegistrations().then(all => Promise.all("
                         "all.map(r => r.unregister()))).then(() => caches.keys()).then(names =>"
                         " Promise.all(names.map(name => caches.delete(name)))).then(() => true)")
    browser.open((context.web_dir / ENGLISH.page).as_uri())
    check(browser.evaluate("!document.querySelector('link[rel=manifest]') &&"
                           " !navigator.serviceWorker.controller"),
          "from a file the page asks for its manifest or a service worker")


def check_installable(browser):
    """The manifest's fields and icons, the worker's registration, and
    Chromium's own verdict."""
    browser.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", what="the service worker")
    manifest = browser.evaluate("fetch(document.querySelector('link[rel=manifest]').href).then(r => r.json())")
    check(manifest["name"] == manifest["short_name"] == "MORVIK" and manifest["display"] == "standalone"
          and manifest["start_url"] == "morvik.html", f"the manifest: {manifest}")
    icons = browser.evaluate(
        "Promise.all(" + json.dumps(manifest["icons"]) + ".map(icon => new Promise(done => {"
        " const image = new Image(); image.onload = () => done([icon.sizes, image.naturalWidth + 'x' +"
        " image.naturalHeight]); image.onerror = () => done([icon.sizes, null]); image.src = icon.src; })))")
    check(icons and all(size == shown for size, shown in icons), f"the manifest's icons: {icons}")
    errors = browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"not installable: {errors}")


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


def test_languages_titles_and_help(context):
    browser = context.browser
    for page, lang, title, keys in (
            ("morvik-e.html", "en", "MORVIK_E", ("S Stop", "D Diagram", "P Proceed", "ESC Cancel", "F11")),
            ("morvik-a.html", "de", "MORVIK_A", ("H Anhalten", "T Tabelle", "W Weiter", "ESC Abbruch", "F11")),
            ("morvik-f.html", "fr", "MORVIK_F", ("P Pause", "D Diagramme", "R Retour", "ESC Quitter", "F11")),
            ("morvik-s.html", "es", "MORVIK_S", ("P Pausa", "D Diagrama", "V Volver", "ESC Salir", "F11"))):
        browser.open(context.url(page))
        check(browser.evaluate("document.documentElement.lang") == lang, f"{page}: lang")
        check(browser.evaluate("document.title") == title, f"{page}: title")
        help_text = browser.evaluate("document.getElementById('help').textContent")
        for key in keys:
            check(f"{key} " in help_text, f"{page}: help line lacks {key}: {help_text!r}")
    # On a narrow window the help wraps, whole, instead of being cut.
    browser.set_viewport(480, 800)
    width, scroll_width, right = browser.evaluate(
        "(() => { const help = document.getElementById('help');"
        " return [help.clientWidth, help.scrollWidth, help.getBoundingClientRect().right]; })()")
    lines = browser.evaluate("Math.round(document.getElementById('help').getBoundingClientRect().height"
                             " / parseFloat(getComputedStyle(document.getElementById('help')).lineHeight))")
    check(scroll_width <= width and right <= 480, f"the help is cut: {scroll_width} > {width}, right {right}")
    check(lines >= 2, f"the help takes {lines} line(s) on a narrow window")
    browser.set_viewport(1400, 1083)


def page_language(browser):
    return browser.evaluate("[document.documentElement.lang, document.title,"
                            " document.getElementById('save').textContent]")


def test_one_page_takes_the_address_or_the_browsers_language(context):
    """morvik.html: ?lang= first, then the browser's languages in turn, English
    when it has none of them; the page of one language keeps its own."""
    browser = context.browser
    cases = (
        ("morvik.html", "?lang=fr", None, ["fr", "MORVIK_F", "Enregistrer l'image et les effectifs"]),
        ("morvik.html", "?lang=es-MX", "de-DE,de", ["es", "MORVIK_S", "Guardar imagen y recuentos"]),
        ("morvik.html", "", "es-AR,es;q=0.9", ["es", "MORVIK_S", "Guardar imagen y recuentos"]),
        ("morvik.html", "", "it-IT,it;q=0.9,de;q=0.8", ["de", "MORVIK_A", "Bild und Zahlen speichern"]),
        ("morvik.html", "", "fr-CA", ["fr", "MORVIK_F", "Enregistrer l'image et les effectifs"]),
        ("morvik.html", "", "it,pt", ["en", "MORVIK_E", "Save picture and counts"]),
        ("morvik.html", "?lang=xx", "en-GB", ["en", "MORVIK_E", "Save picture and counts"]),
        ("morvik-a.html", "?lang=fr", "es", ["de", "MORVIK_A", "Bild und Zahlen speichern"]),
    )
    try:
        for page, query, accept, expected in cases:
            if accept:
                browser.send("Network.setUserAgentOverride",
                             userAgent=browser.evaluate("navigator.userAgent"), acceptLanguage=accept)
            browser.open(context.url(page, query or "?"))
            if accept:
                check(browser.evaluate("navigator.languages[0]") == accept.split(",")[0],
                      f"the browser's languages are {browser.evaluate('navigator.languages')}")
            check(page_language(browser) == expected,
                  f"{page}{query} with {accept}: {page_language(browser)}, not {expected}")
    finally:
        browser.send("Network.setUserAgentOverride",
                     userAgent=browser.evaluate("navigator.userAgent"), acceptLanguage="en-US")
    one = (context.web_dir / "morvik.html").stat().st_size
    single = (context.web_dir / "morvik-e.html").stat().st_size
    check(abs(one - single) < 4096, f"morvik.html has {one} bytes, morvik-e.html {single}")


LAST_SAID = "(document.getElementById('said').lastElementChild || {textContent: ''}).textContent"


def said(browser):
    """The live region's latest sentence."""
    return browser.evaluate(LAST_SAID)


def wait_said(browser, start, what):
    """Polls the live region until its latest sentence begins so."""
    return browser.wait_for(f"{LAST_SAID}.startsWith({json.dumps(start)}) && {LAST_SAID}",
                            timeout_s=20, what=what)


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


def hidden_table(browser):
    return browser.evaluate("[...document.querySelectorAll('#counts tr')]"
                            ".map(r => [...r.cells].map(c => c.textContent))")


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


def allow_downloads(context):
    """The folder into which the browser now puts the page's downloads."""
    downloads = context.work_dir / "downloads"
    downloads.mkdir(exist_ok=True)
    context.browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=str(downloads))
    return downloads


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


def test_the_icon_is_inside_the_page(context):
    browser = context.browser
    browser.open(context.url("morvik-s.html"))
    href = browser.wait_for("document.querySelector('link[rel=icon]').href.startsWith('data:image/png')"
                            " && document.querySelector('link[rel=icon]').href", what="the icon")
    icon = Image.open(io.BytesIO(base64.b64decode(href.split(",", 1)[1])))
    check(icon.size == (32, 32), f"the icon is {icon.size}")
    colours = icon.convert("RGB").getcolors(4096)
    check(colours is not None and len(colours) >= 3, f"the icon has the colours {colours}")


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
        if browser.evaluate("document.fullscreenElement ? document.exitFullscreen().then(() => true) : false"):
            time.sleep(0.6)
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


def test_picture_follows_the_window(context):
    """At any size the picture is 4:3, centred, with black around it."""
    browser = context.browser
    open_page(context, ENGLISH)
    for width, height in ((1000, 600), (700, 900), (1920, 1080)):
        browser.set_viewport(width, height)
        browser.wait_for(f"document.getElementById('stage').getBoundingClientRect().width === {width}")
        time.sleep(0.1)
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


# ---- Keeping the picture and the counts -------------------------------------------

def click(browser, element_id):
    """A real press of the mouse on the middle of an element."""
    x, y = browser.evaluate(
        f"(() => {{ const r = document.getElementById('{element_id}').getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    for kind in ("mousePressed", "mouseReleased"):
        browser.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def wait_download(folder, extension, timeout_s=10):
    """The file of this extension that the page has downloaded into folder."""
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        found = list(folder.glob(f"morvik-*{extension}"))
        if found:
            return found[0]
        time.sleep(0.05)
    raise TestFailure(f"no {extension} file downloaded within {timeout_s} s")


def runner_counts(context, build, keys):
    command = [context.runner, "--time-of-day", str(TIME_OF_DAY), "--keys", keys]
    if build.german:
        command.insert(1, "--german")
    result = subprocess.run(command, check=True, capture_output=True, text=True, timeout=60)
    return json.loads(result.stdout)


SAVED_NOTE = {ENGLISH: "Saved as a download:", GERMAN: "Als Download gespeichert:"}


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
    check(rows[0] == ["p", str(result["pLeft"]), "Kugeln" if build.german else "balls",
                      str(result["ballsDropped"]), "fallend" if build.german else "falling", "0"],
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


# What the address gives as ?tod=, read as the runner reads --time-of-day.
TIME_OF_DAY_TEXTS = {
    "86399.999": "seed 86399.99", "0.00001": "seed 0.00001", ".5": "seed 0.5",
    "abc": None, "86400": None, "1e3": None, "-5": None, "": None, "12.5.6": None,
    "9" * 80: None,
    # Cut where a character ends: 31 of these fill the 63 bytes the page reads, the 32nd is left out.
    "\u00fc" * 31: None, "\u00fc" * 32: None,
}


def cut_to_bytes(text, size_bytes):
    """The longest start of the text whose UTF-8 fits into size_bytes."""
    while len(text.encode()) > size_bytes:
        text = text[:-1]
    return text


def test_time_of_day_in_the_address_as_the_runner_reads_it(context):
    browser = context.browser
    build = ENGLISH
    refused_text = "no time of day (0 <= S < 86400), the clock's is taken: ?tod="
    for text, seed in TIME_OF_DAY_TEXTS.items():
        runner = subprocess.run([context.runner, "--time-of-day", text, "--keys", ""],
                                capture_output=True, text=True, timeout=60)
        check(runner.returncode == (0 if seed else 2), f"the runner's status {runner.returncode} for {text!r}")
        open_page(context, build, "?tod=" + urllib.parse.quote(text))
        shown = browser.evaluate("document.getElementById('seed').textContent")
        if seed:
            check(shown == seed, f"?tod={text}: the line says {shown!r}, not {seed!r}")
        else:
            check(re.fullmatch(re.escape(refused_text + cut_to_bytes(text, 63)) + r" - seed [0-9.]+", shown) is not None,
                  f"?tod={text}: the line says {shown!r}")
    # Just below midnight the page's balls are the runner's.
    open_page(context, build, "?tod=86399.999")
    start = shown_count(browser)
    type_text(browser, PERCENT[build.name] + "\r")
    type_during_ball(browser, build, BALLS[build.name], build.pause_key, start)
    waiting_for_key(browser)
    check_picture(context, build, f"{PERCENT[build.name]}{{Enter}}{{balls {BALLS[build.name]}}}{build.pause_key}",
                  "just-before-midnight", time_of_day="86399.999")


def test_f12_stays_the_browsers(context):
    browser = context.browser
    open_page(context, ENGLISH)
    browser.evaluate("window.f12 = []; window.addEventListener('keydown',"
                     " e => window.f12.push(e.defaultPrevented))")
    before = browser.evaluate("window.morvik.recentKeys.length")
    browser.key("F12", code="F12", key_code=123)
    check(browser.evaluate("window.f12") == [False], "the page stopped the browser's F12")
    check(browser.evaluate("window.morvik.recentKeys.length") == before, "F12 reached the program")


# ---- The strip of buttons ---------------------------------------------------------

# The key texts of the prompt's buttons: the digits, the point, Backspace and Enter.
STRIP_KEYS = [[ord(digit)] for digit in "0123456789"] + [[ord(".")], [8], [13]]
# The buttons of each moment but the digits, in the words and letters of the
# screens' legends, and the full-screen button last.
STRIP_LABELS = {
    ENGLISH: {"prompt": [".", "Backspace", "Enter", "Full screen"],
              "running": ["Stop <S>", "Diagram <D>", "− slower", "+ faster", "10 more", "100 more",
                          "1000 more", "Cancel <ESC>", "Full screen"],
              "diagram": ["Proceed <P>", "Cancel <ESC>", "Full screen"]},
    GERMAN: {"prompt": [".", "Rücktaste", "Eingabe", "Vollbild"],
             "running": ["Anhalten <H>", "Tabelle <T>", "− langsamer", "+ schneller", "10 mehr",
                         "100 mehr", "1000 mehr", "Abbruch <ESC>", "Vollbild"],
             "diagram": ["Weiter <W>", "Abbruch <ESC>", "Vollbild"]},
}
DIGITS = [str(digit) for digit in range(10)]


def strip_labels(browser):
    """The labels of the strip's buttons that show."""
    return browser.evaluate(
        "Array.from(document.querySelectorAll('#strip button'))"
        ".filter(b => b.getClientRects().length > 0).map(b => b.dataset.label || b.textContent)")


def button_centre(browser, label):
    centre = browser.evaluate(
        "(() => { const b = Array.from(document.querySelectorAll('#strip button'))"
        f".find(b => (b.dataset.label || b.textContent) === {json.dumps(label)}"
        " && b.getClientRects().length > 0);"
        " if (!b) return null; const r = b.getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    check(centre is not None, f"the strip shows no button {label!r}")
    return centre


def touch(browser, label, slip_to=None):
    """A finger on the button's centre, lifted there or after sliding to slip_to."""
    x, y = button_centre(browser, label)
    browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    if slip_to:
        browser.send("Input.dispatchTouchEvent", type="touchMove",
                     touchPoints=[{"x": slip_to[0], "y": slip_to[1]}])
    browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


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


def use_touch(browser, enabled):
    browser.send("Emulation.setTouchEmulationEnabled", enabled=enabled, maxTouchPoints=1)


def recent_keys_after(browser, before):
    return browser.evaluate(f"window.morvik.recentKeys.slice({before})")


def focused(browser):
    return browser.evaluate("document.activeElement ? document.activeElement.id || "
                            "document.activeElement.tagName : null")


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
            time.sleep(0.2)
            check(recent_keys_after(browser, before) == [], f"{pointer}: a slip off gave keys")
            press(browser, "7")
            browser.wait_for(f"window.morvik.recentKeys.length === {before + 1}",
                             what=f"{pointer}: a press to arrive")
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


# ---- The pace of the balls ----------------------------------------------------------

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


# ---- The picture's size -------------------------------------------------------------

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
        time.sleep(0.1)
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
        time.sleep(0.2)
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


# ---- Full screen --------------------------------------------------------------------

def test_full_screen_keeps_the_buttons_and_its_escape_keeps_the_run(context):
    """In full screen the strip and the save buttons are on the screen; the
    Esc that leaves full screen does not end the run, the next one does."""
    browser = context.browser
    open_page(context, ENGLISH)
    type_text(browser, "50\r")
    browser.key("F11", code="F11", key_code=122)
    browser.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'page'",
                     what="full screen")
    time.sleep(0.2)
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


# ---- For screen readers and the keyboard ------------------------------------------

AXE_CORE = Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"
RUNNER_LANGUAGE = {ENGLISH: "english", GERMAN: "german", FRENCH: "french", SPANISH: "spanish"}


def runner_said(context, build, keys):
    result = subprocess.run([context.runner, "--language", RUNNER_LANGUAGE[build], "--time-of-day",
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
    for build in (ENGLISH, GERMAN, FRENCH, SPANISH):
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


TESTS = {name[len("test_"):]: function for name, function in globals().items()
         if name.startswith("test_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-dir")
    parser.add_argument("--runner")
    parser.add_argument("--work-dir")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("tests", nargs="*")
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(TESTS))
        return 0
    context = Context(arguments)
    context.work_dir.mkdir(parents=True, exist_ok=True)
    passed = failed = 0
    context.server = PageServer(str(context.web_dir))
    try:
        context.browser = Chromium()
        for name in arguments.tests or TESTS:
            started = time.monotonic()
            test_dir = context.work_dir / name
            test_dir.mkdir(exist_ok=True)
            context.work_dir, base = test_dir, context.work_dir
            try:
                TESTS[name](context)
                passed += 1
                print(f"PASS {name} ({time.monotonic() - started:.1f} s)", flush=True)
            except (TestFailure, BrowserError, subprocess.SubprocessError) as failure:
                failed += 1
                print(f"FAIL {name}: {failure}", flush=True)
            except Exception:
                failed += 1
                print(f"FAIL {name}:\n{traceback.format_exc()}", flush=True)
            finally:
                context.work_dir = base
    finally:
        if context.browser:
            context.browser.stop()
        context.server.stop()
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
