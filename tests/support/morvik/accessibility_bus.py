"""A session bus of a test's own with a stand-in for the desktop's
accessibility bus launcher, which answers whether a screen reader runs as
the real one does: org.a11y.Bus at /org/a11y/bus, interface org.a11y.Status,
property ScreenReaderEnabled.

Run as a module, it is the stand-in: python3 -m morvik.accessibility_bus true|false.
"""

import os
import subprocess
import sys

from morvik import check

# Debian's own Python, which has Debian's python3-dbus and python3-gi, whatever
# Python runs the tests.
DEBIAN_PYTHON = "/usr/bin/python3"


class AccessibilityBus:
    """A private dbus-daemon and the stand-in on it; `client_env` names the bus."""

    def __init__(self, screen_reader_enabled):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = self.daemon.stdout.readline().strip()
        check(address.startswith("unix:"), f"dbus-daemon gave no address: {address!r}")
        self.client_env = {"DBUS_SESSION_BUS_ADDRESS": address}
        self.stand_in = subprocess.Popen(
            [DEBIAN_PYTHON, "-m", "morvik.accessibility_bus", "true" if screen_reader_enabled else "false"],
            env={**os.environ, **self.client_env}, stdout=subprocess.PIPE, text=True)
        if self.stand_in.stdout.readline().strip() != "ready":
            self.close()
            check(False, "the accessibility bus's stand-in did not start")

    def close(self):
        for process in (self.stand_in, self.daemon):
            process.terminate()
            process.wait(timeout=5)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def serve(enabled):
    import dbus
    import dbus.service
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    class Status(dbus.service.Object):
        @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
        def Get(self, interface, name):
            if (interface, name) != ("org.a11y.Status", "ScreenReaderEnabled"):
                raise dbus.exceptions.DBusException("no such property",
                                                    name="org.freedesktop.DBus.Error.UnknownProperty")
            return dbus.Boolean(enabled, variant_level=1)

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    keep = dbus.service.BusName("org.a11y.Bus", bus)  # noqa: F841
    Status(bus, "/org/a11y/bus")
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    serve(sys.argv[1] == "true")
