"""The page as a file and as a site: opened from a file, within its size, installable
and started offline, its icon inside it, its languages and what its address asks.

tests/web/run.sh runs them with the others; alone, with PYTHONPATH=tests/support:
    page_file_tests.py --web-dir DIR --runner PATH --work-dir DIR [TEST ...]
"""

import base64
import gzip
import io
import json
import re
import subprocess
import sys
import urllib.parse

from PIL import Image

from morvik import ENGLISH, GERMAN, builds, check
from morvik.browser import PageServer
from morvik.page import (BALLS, PERCENT, TIME_OF_DAY, check_picture, fit_exact_stage, main, open_page,
                         shown_count, type_during_ball, type_text, waiting_for_key)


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
    for page in ("morvik.html", *(build.page for build in builds())):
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


# The help line's keys with the words of their screen legends.
HELP_WORDS = {"MORVIK_E": ("S Stop", "D Diagram", "P Proceed", "ESC Cancel"),
              "MORVIK_A": ("H Anhalten", "T Tabelle", "W Weiter", "ESC Abbruch"),
              "MORVIK_F": ("P Pause", "D Diagramme", "R Retour", "ESC Quitter"),
              "MORVIK_S": ("P Pausa", "D Diagrama", "V Volver", "ESC Salir")}


def test_languages_titles_and_help(context):
    """Each build's page speaks its language, has its title and names its keys."""
    browser = context.browser
    for build in builds():
        page = build.page
        browser.open(context.url(page))
        check(browser.evaluate("document.documentElement.lang") == build.code, f"{page}: lang")
        check(browser.evaluate("document.title") == build.name, f"{page}: title")
        help_text = browser.evaluate("document.getElementById('help').textContent")
        keys = (build.pause_key.upper(), build.diagram_key.upper(), build.back_key.upper(), "ESC", "F11")
        for key in (*keys, *HELP_WORDS.get(build.name, ())):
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
    when it has none of them; the page of one language keeps its own. The
    languages it lacks are of those reserved for local use (qaa to qtz), which
    no build will speak."""
    browser = context.browser
    cases = (
        ("morvik.html", "?lang=fr", None, ["fr", "MORVIK_F", "Enregistrer l'image et les effectifs"]),
        ("morvik.html", "?lang=es-MX", "de-DE,de", ["es", "MORVIK_S", "Guardar imagen y recuentos"]),
        ("morvik.html", "", "es-AR,es;q=0.9", ["es", "MORVIK_S", "Guardar imagen y recuentos"]),
        ("morvik.html", "", "qaa-QA,qaa;q=0.9,de;q=0.8", ["de", "MORVIK_A", "Bild und Zahlen speichern"]),
        ("morvik.html", "", "fr-CA", ["fr", "MORVIK_F", "Enregistrer l'image et les effectifs"]),
        ("morvik.html", "", "qaa,qab", ["en", "MORVIK_E", "Save picture and counts"]),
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


def test_the_icon_is_inside_the_page(context):
    browser = context.browser
    browser.open(context.url("morvik-s.html"))
    href = browser.wait_for("document.querySelector('link[rel=icon]').href.startsWith('data:image/png')"
                            " && document.querySelector('link[rel=icon]').href", what="the icon")
    icon = Image.open(io.BytesIO(base64.b64decode(href.split(",", 1)[1])))
    check(icon.size == (32, 32), f"the icon is {icon.size}")
    colours = icon.convert("RGB").getcolors(4096)
    check(colours is not None and len(colours) >= 3, f"the icon has the colours {colours}")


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


if __name__ == "__main__":
    sys.exit(main(globals()))
