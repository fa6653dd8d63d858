"""A headless Chromium driven through the DevTools protocol, and a loopback
web server for the pages.

Used by the page tests, tests/web/page_screenshot.py and tools/measure/page.py.
Needs Debian's chromium and python3-websocket; the browser and the server are
this process's own and stop with it.
"""

import base64
import functools
import http.server
import io
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image


class BrowserError(Exception):
    pass


class PageServer:
    """Serves one folder on 127.0.0.1 at a port of the system's choosing."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def url(self, name):
        return f"http://127.0.0.1:{self._server.server_address[1]}/{name}"

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Chromium:
    """One headless Chromium with one page, spoken to over its DevTools socket."""

    def __init__(self, width_px=1400, height_px=1083):
        self._profile = tempfile.mkdtemp(prefix="morvik-chromium.")
        arguments = [
            shutil.which("chromium") or "/usr/bin/chromium",
            "--headless=new", "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
            f"--user-data-dir={self._profile}", f"--window-size={width_px},{height_px}",
            f"--crash-dumps-dir={os.path.join(self._profile, 'crash')}", "--disable-crash-reporter",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-gpu", "--disable-dev-shm-usage", "--hide-scrollbars", "--mute-audio",
            "about:blank",
        ]
        # Chromium's sandbox refuses to run as root; elsewhere it stays on.
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        # Its own home, so that nothing (crash reports, caches) lands in the user's.
        environment = dict(os.environ, HOME=self._profile,
                           XDG_CONFIG_HOME=os.path.join(self._profile, "config"),
                           XDG_CACHE_HOME=os.path.join(self._profile, "cache"))
        self._process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL, env=environment,
                                         start_new_session=True)
        self._next_id = 0
        self._events = []
        self._leaving = False
        try:
            self._socket = websocket.create_connection(self._page_socket_url(), timeout=30,
                                                       suppress_origin=True)
            self.send("Page.enable")
            self.send("Runtime.enable")
            self.set_viewport(width_px, height_px)
        except Exception:
            self.stop()
            raise

    def _page_socket_url(self):
        port_file = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise BrowserError(f"chromium ended at once (status {self._process.returncode})")
            if os.path.exists(port_file):
                with open(port_file) as lines:
                    port = lines.readline().strip()
                if port:
                    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as reply:
                        pages = [t for t in json.load(reply) if t["type"] == "page"]
                    if pages:
                        return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise BrowserError("chromium did not open its DevTools port")

    def send(self, method, **params):
        self._next_id += 1
        message_id = self._next_id
        self._socket.send(json.dumps({"id": message_id, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == message_id:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if self._leaving and message.get("method") == "Page.javascriptDialogOpening":
                # The page asks before a run is left; a test opening the next page leaves it.
                self._next_id += 1
                self._socket.send(json.dumps({"id": self._next_id, "method": "Page.handleJavaScriptDialog",
                                              "params": {"accept": True}}))
            elif "method" in message:
                self._events.append(message)

    def wait_event(self, method):
        """The first event of this method since the page was opened, waiting
        for it as long as the socket waits for a reply."""
        for event in self._events:
            if event["method"] == method:
                return event
        while True:
            message = json.loads(self._socket.recv())
            if message.get("method") == method:
                return message
            if "method" in message:
                self._events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout_s=10, what=None):
        deadline = time.monotonic() + timeout_s
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"timed out waiting for {what or expression}")
            time.sleep(0.02)

    def wait_frames(self, count=2):
        """Waits until the page has drawn `count` more frames: by then its
        resize observers have seen the last change of its layout."""
        self.evaluate(f"new Promise(done => {{ let left = {count};"
                      " const next = () => --left ? requestAnimationFrame(next) : done(true);"
                      " requestAnimationFrame(next); })")

    def set_viewport(self, width_px, height_px, pixel_ratio=1):
        """The window's size in CSS pixels, each pixel_ratio device pixels wide."""
        self.send("Emulation.setDeviceMetricsOverride", width=width_px, height=height_px,
                  deviceScaleFactor=pixel_ratio, mobile=False)

    def open(self, url):
        self._events.clear()
        self._leaving = True
        try:
            self.send("Page.navigate", url=url)
        finally:
            self._leaving = False
        self.wait_for("document.readyState === 'complete' && !!window.morvik", timeout_s=20,
                      what=f"{url} to load")

    def screenshot(self):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def key(self, key, code="", text="", modifiers=0, key_code=0, repeat=False):
        """One press and release, as the keyboard sends it."""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "modifiers": modifiers, "windowsVirtualKeyCode": key_code,
                "autoRepeat": repeat}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  modifiers=modifiers, windowsVirtualKeyCode=key_code)

    def metrics(self):
        return {m["name"]: m["value"] for m in self.send("Performance.getMetrics")["metrics"]}

    def stop(self):
        if getattr(self, "_socket", None):
            try:
                self._socket.close()
            except Exception:
                pass
        # The browser and every helper it started are one process group.
        group = self._process.pid
        _signal_group(group, signal.SIGTERM)
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        deadline = time.monotonic() + 5
        while _signal_group(group, 0) and time.monotonic() < deadline:
            time.sleep(0.05)
        _signal_group(group, signal.SIGKILL)
        self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)


def _signal_group(group, signal_number):
    """True if the group still had a process to signal."""
    try:
        os.killpg(group, signal_number)
        return True
    except ProcessLookupError:
        return False
