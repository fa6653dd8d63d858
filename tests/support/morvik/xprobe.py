"""Watches a window's pixels straight through Xlib, a millisecond at a time.

A screenshot tool takes a tenth of a second per picture; to time the first
frame a program shows, this reads single pixels with XGetImage instead.
"""

import ctypes
import ctypes.util

from morvik.window import PALETTE, SCREEN_HEIGHT_PX, SCREEN_WIDTH_PX, close_to, picture_in_window

_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)

_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def _load_xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_uint)]
    xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)]
    xlib.XGetGeometry.argtypes += [ctypes.POINTER(ctypes.c_int)] * 2
    xlib.XGetGeometry.argtypes += [ctypes.POINTER(ctypes.c_uint)] * 4
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XGetPixel.restype = ctypes.c_ulong
    xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler.argtypes = [_ErrorHandler]
    xlib.XSetErrorHandler.restype = ctypes.c_void_p
    return xlib


class XProbe:
    def __init__(self):
        self._xlib = _load_xlib()
        self._display = self._xlib.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the X display")
        # An unmapped window answers XGetImage with BadMatch; that only means "not yet".
        self._ignore_errors = _ErrorHandler(lambda display, event: 0)
        self._xlib.XSetErrorHandler(self._ignore_errors)

    def close(self):
        self._xlib.XCloseDisplay(self._display)

    def find_window(self, name):
        """The window whose WM_NAME is name, or name and a note after " - "
        (the seed), searched through the whole tree."""
        wanted = name.encode()
        pending = [self._xlib.XDefaultRootWindow(self._display)]
        while pending:
            window = pending.pop()
            title = ctypes.c_char_p()
            if self._xlib.XFetchName(self._display, window, ctypes.byref(title)) and title.value:
                found = title.value == wanted or title.value.startswith(wanted + b" - ")
                self._xlib.XFree(title)
                if found:
                    return window
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children = ctypes.POINTER(ctypes.c_ulong)()
            count = ctypes.c_uint()
            if self._xlib.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                     ctypes.byref(children), ctypes.byref(count)):
                pending.extend(children[i] for i in range(count.value))
                if children:
                    self._xlib.XFree(children)
        return None

    def window_size(self, window):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self._xlib.XGetGeometry(self._display, window, ctypes.byref(root), ctypes.byref(x),
                                       ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                                       ctypes.byref(border), ctypes.byref(depth)):
            return None
        return width.value, height.value

    def screen_pixel(self, window, window_size, x, y):
        """The colour shown at the centre of screen pixel (x, y), or None while unmapped."""
        picture = picture_in_window(*window_size)
        wx = int(picture.x_px + (x + 0.5) * picture.width_px / SCREEN_WIDTH_PX)
        wy = int(picture.y_px + (y + 0.5) * picture.height_px / SCREEN_HEIGHT_PX)
        image = self._xlib.XGetImage(self._display, window, wx, wy, 1, 1, _ALL_PLANES, _ZPIXMAP)
        if not image:
            return None
        pixel = self._xlib.XGetPixel(image, 0, 0)
        self._xlib.XDestroyImage(image)
        return ((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)

    def shows_colour(self, window, window_size, x, y, colour):
        rgb = self.screen_pixel(window, window_size, x, y)
        return rgb is not None and close_to(rgb, PALETTE[colour])
