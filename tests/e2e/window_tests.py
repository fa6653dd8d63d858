"""End-to-end tests of the window programs (MORVIK_E, MORVIK_A, MORVIK_F,
MORVIK_S) in a real window.

Each test starts its own program instance. Run one test:
    window_tests.py --build-dir DIR --work-dir DIR TEST_NAME
and list them with --list. tests/e2e/run.sh runs them all under Xvfb.
"""

import os
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

from morvik import ENGLISH, GERMAN, Build, TestFailure, builds, check
from morvik.suite import main
from morvik.walk import (BALL_TOTAL_AREA, DIAGRAM_HEADER_AREA, back_to_board, check_ball_at_start,
                         check_board, check_diagram_at_half, check_key_ignored_on_diagram,
                         check_keys_ignored_while_running, check_running, differs_from, end_with_escape,
                         enter_fifty, is_board, open_diagram, pause_and_check_still, question_rows_shown,
                         start, units_cell_of_bin, wait_falling_ball, wait_question)
from morvik.window import Program, run_tool

SAMPLE_RATE_HZ = 44100
SAMPLE_BYTES = 2  # the tone is opened as 16-bit mono


# --- the tests -------------------------------------------------------------------

def test_english_walk(context):
    build = ENGLISH
    with start(build, context) as program:
        wait_question(program)
        enter_fifty(program, build)
        wait_falling_ball(program, build)
        check_keys_ignored_while_running(program, build, "hHtTx")
        pause_and_check_still(program, build)

        program.key("Right")  # any other key ends the pause, a cursor key too
        check_running(program, build)

        # Pause again; the diagram key ends the pause and opens the diagram at once.
        paused = pause_and_check_still(program, build)
        first_diagram = open_diagram(program, "D")
        check_diagram_at_half(first_diagram)
        check_key_ignored_on_diagram(program, "w", first_diagram)
        check_key_ignored_on_diagram(program, "W", first_diagram)

        board = back_to_board(program, build.back_key)
        # The board comes back with the counts as they stood; the first ball
        # after it lands only 1.2 s later.
        check(board.region(*BALL_TOTAL_AREA) == paused.region(*BALL_TOTAL_AREA),
              f"ball total changed by the trip to the diagram ({paused.path}, {board.path})")
        for k in range(11):
            check(board.region(*units_cell_of_bin(k)) == paused.region(*units_cell_of_bin(k)),
                  f"count of bin {k} changed by the trip to the diagram")

        program.wait_for(differs_from(paused, BALL_TOTAL_AREA), "more balls after the diagram",
                         timeout_s=2 * build.ball_s + 2)
        second_diagram = open_diagram(program, "d")
        check_diagram_at_half(second_diagram)
        check(second_diagram.region(*DIAGRAM_HEADER_AREA)
              != first_diagram.region(*DIAGRAM_HEADER_AREA),
              "the second diagram's header shows the same number of balls")
        end_with_escape(program)


def test_german_walk(context):
    build = GERMAN
    with start(build, context) as program:
        wait_question(program)
        enter_fifty(program, build)
        wait_falling_ball(program, build)

        # The English pause and diagram keys mean nothing here.
        check_keys_ignored_while_running(program, build, "dDsSx")

        pause_and_check_still(program, build)
        program.type("H")  # a pause key ends the pause; no second pause
        check_running(program, build)

        first_diagram = open_diagram(program, build.diagram_key)
        check_diagram_at_half(first_diagram)
        check_key_ignored_on_diagram(program, "p", first_diagram)
        check_key_ignored_on_diagram(program, "P", first_diagram)

        board = back_to_board(program, build.back_key)
        program.wait_for(differs_from(board, BALL_TOTAL_AREA), "more balls after the diagram",
                         timeout_s=2 * build.ball_s + 2)
        second_diagram = open_diagram(program, "T")
        check_diagram_at_half(second_diagram)
        check(second_diagram.region(*DIAGRAM_HEADER_AREA)
              != first_diagram.region(*DIAGRAM_HEADER_AREA),
              "the second diagram's header shows the same number of balls")
        back_to_board(program, "w")
        end_with_escape(program)


def short_walk(context, build):
    """The question, the balls, the pause, the diagram and back by the build's own keys."""
    with start(build, context) as program:
        wait_question(program)
        check(program.title().startswith(f"{build.name} - {build.seed_word} "), f"title {program.title()!r}")
        enter_fifty(program, build)
        wait_falling_ball(program, build)
        # The English keys of the pause and the way back mean nothing here,
        # unless they are this build's own.
        own_keys = {build.pause_key.lower(), build.diagram_key.lower()}
        check_keys_ignored_while_running(program, build, "".join(k for k in "sSx" if k.lower() not in own_keys))
        pause_and_check_still(program, build)
        program.type(build.pause_key.upper())  # a pause key ends the pause
        check_running(program, build)
        diagram = open_diagram(program, build.diagram_key)
        check_diagram_at_half(diagram)
        check_key_ignored_on_diagram(program, "X" if build.back_key.lower() == "p" else "P", diagram)
        back_to_board(program, build.back_key)
        end_with_escape(program)


def test_walk_in_every_other_language(context):
    """Each build of the list but English and German, which have walks of their own."""
    others = [build for build in builds() if build not in (ENGLISH, GERMAN)]
    for build in others:
        short_walk(context, build)


def close_during_falling_ball(context, build):
    with start(build, context) as program:
        wait_question(program)
        protocols = run_tool(["xprop", "-id", program.window, "WM_PROTOCOLS"]).stdout
        check("WM_DELETE_WINDOW" in protocols, f"window takes no WM_DELETE_WINDOW: {protocols}")
        enter_fifty(program, build)
        wait_falling_ball(program, build)
        # Through the window manager's close binding, which sends WM_DELETE_WINDOW.
        program.focus()
        run_tool(["xdotool", "key", "alt+F4"])
        status = program.wait_exit()
        check(status == 0, f"exit status {status} after closing the window, not 0")
        check(program.stderr_text() == "", f"stderr not empty: {program.stderr_text()!r}")


def test_close_english_during_falling_ball(context):
    close_during_falling_ball(context, ENGLISH)


def test_close_german_during_falling_ball(context):
    close_during_falling_ball(context, GERMAN)


SCREEN_SIZE_PX = (1280, 1024)  # of the Xvfb screen that xsession.sh starts
# The largest 4:3 window within 90 % of that screen, which has no panels.
WINDOW_SIZE_PX = (1152, 864)


def test_f11_ends_the_pause_and_switches_full_screen(context):
    build = GERMAN
    with start(build, context) as program:
        wait_question(program)
        enter_fifty(program, build)
        wait_falling_ball(program, build)
        pause_and_check_still(program, build)
        program.key("F11")  # a function key like any other: it ends the pause
        program.wait_for(lambda shot: (shot.width_px, shot.height_px) == SCREEN_SIZE_PX
                         and is_board(shot), "the board full screen")
        check_running(program, build)
        program.key("F11")  # while the balls fall it only switches the window back
        program.wait_for(lambda shot: (shot.width_px, shot.height_px) == WINDOW_SIZE_PX,
                         "the window at its own size again")
        check_running(program, build)
        end_with_escape(program)


def margin_samples(shot):
    """Window pixels halfway into the bars beside or above and below the picture."""
    picture = shot.picture
    samples = []
    if picture.x_px > 0:
        for wy in (shot.height_px // 4, shot.height_px // 2, 3 * shot.height_px // 4):
            samples += [(picture.x_px // 2, wy), (shot.width_px - 1 - picture.x_px // 2, wy)]
    if picture.y_px > 0:
        for wx in (shot.width_px // 4, shot.width_px // 2, 3 * shot.width_px // 4):
            samples += [(wx, picture.y_px // 2), (wx, shot.height_px - 1 - picture.y_px // 2)]
    return samples


def test_resized_window_keeps_the_picture_at_4_3(context):
    build = ENGLISH
    with start(build, context) as program:
        wait_question(program)
        # The last as a maximised window on a desktop with a panel: the picture
        # fills its height.
        for width_px, height_px in ((1200, 700), (933, 900), (1200, 800)):
            run_tool(["xdotool", "windowsize", "--sync", program.window, str(width_px),
                      str(height_px)])
            shot = program.wait_for(
                lambda shot: (shot.width_px, shot.height_px) == (width_px, height_px)
                and is_board(shot), f"the board in a {width_px} x {height_px} window")
            check_ball_at_start(shot)
            check(question_rows_shown(shot), f"question not shown after the resize ({shot.path})")
            margins = margin_samples(shot)
            check(margins, f"no black bars in a {width_px} x {height_px} window")
            for wx, wy in margins:
                check(shot.window_pixel(wx, wy) == (0, 0, 0),
                      f"bar beside the picture not black at ({wx}, {wy}) ({shot.path})")


def display_without_server():
    """A display name that no X server answers to."""
    number = 900
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")


def environment_with(settings):
    """This environment without display settings (and without the runtime
    directory, whose absence the Wayland library reports on stderr), then
    `settings`."""
    env = {name: value for name, value in os.environ.items() if name not in DISPLAY_VARIABLES}
    env["SDL_AUDIODRIVER"] = "dummy"
    env.update(settings)
    return env


def write_xauthority(path):
    """An authority file of one MIT-MAGIC-COOKIE-1 for any display."""
    def counted(data):
        return len(data).to_bytes(2, "big") + data
    entry = ((0xFFFF).to_bytes(2, "big") + counted(b"") + counted(b"")
             + counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16)))
    with open(path, "wb") as f:
        f.write(entry)


class PrivateXServer:
    """An Xvfb of its own with no window manager: with `guarded_in`, it lets
    in only clients with the cookie it writes there; with `size_px`, its
    screen has that size."""

    def __init__(self, guarded_in=None, size_px=None):
        arguments = ["Xvfb", "-nolisten", "tcp"]
        if guarded_in:
            authority = os.path.join(guarded_in, "guarded-xauthority")
            write_xauthority(authority)
            arguments += ["-auth", authority]
        if size_px:
            arguments += ["-screen", "0", f"{size_px[0]}x{size_px[1]}x24"]
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(arguments + ["-displayfd", str(write_end)],
                                        pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        check(number.isdigit(), "a private Xvfb did not start")
        self.display = f":{number}"

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.terminate()
        self.process.wait(timeout=5)


def window_size(program):
    shown = run_tool(["xdotool", "getwindowgeometry", "--shell", program.window])
    check(shown.returncode == 0, f"cannot read the window's size: {shown.stderr}")
    fields = dict(line.split("=", 1) for line in shown.stdout.split())
    return int(fields["WIDTH"]), int(fields["HEIGHT"])


def test_the_window_opens_large_on_a_full_hd_screen(context):
    with PrivateXServer(size_px=(1920, 1080)) as server:
        own_display = os.environ["DISPLAY"]
        os.environ["DISPLAY"] = server.display  # for xdotool and import too
        try:
            with start(ENGLISH, context, {"DISPLAY": server.display}) as program:
                wait_question(program)
                width_px, height_px = window_size(program)
                check(height_px >= 900, f"the window opened {width_px} x {height_px}, under 900 tall")
                check(width_px <= 1920 * 0.9 and height_px <= 1080 * 0.9,
                      f"the window opened {width_px} x {height_px}, beyond 90 % of the screen")
                check(abs(width_px - height_px * 4 / 3) <= 1, f"{width_px} x {height_px} is not 4:3")
                shot = program.shot("full HD")
                check(shot.picture.height_px == height_px, "the picture does not fill the window")
                check_board(shot)
        finally:
            os.environ["DISPLAY"] = own_display


def test_start_without_display(context):
    no_server = display_without_server()
    with PrivateXServer(guarded_in=context.work_dir) as guarded:
        start_without_display(context, no_server, guarded.display)


def start_without_display(context, no_server, guarded_display):
    cases = [
        ("nothing set", {}),
        ("an empty DISPLAY", {"DISPLAY": ""}),
        ("a DISPLAY without a server", {"DISPLAY": no_server}),
        ("a garbage DISPLAY", {"DISPLAY": "garbage"}),
        ("a WAYLAND_DISPLAY without a socket", {"WAYLAND_DISPLAY": "wayland-0"}),
        ("both, neither there", {"DISPLAY": no_server, "WAYLAND_DISPLAY": "wayland-0"}),
        ("the user's SDL_VIDEODRIVER=wayland", {"SDL_VIDEODRIVER": "wayland"}),
        ("the user's SDL_VIDEODRIVER=x11,wayland",
         {"SDL_VIDEODRIVER": "x11,wayland", "DISPLAY": no_server}),
        # Xlib itself says why a server turns it away.
        ("a server that wants a cookie", {"DISPLAY": guarded_display,
                                          "XAUTHORITY": os.path.join(context.work_dir, "none")}),
    ]
    for build in (ENGLISH, GERMAN):
        for what, settings in cases:
            result = subprocess.run([os.path.join(context.build_dir, build.name)],
                                    env=environment_with(settings), stdin=subprocess.DEVNULL,
                                    capture_output=True, text=True, timeout=10)
            lines = result.stderr.splitlines()
            where = f"{build.name} with {what}"
            check(result.returncode == 1, f"{where}: exit status {result.returncode}, not 1")
            check(len(lines) == 1 and lines[0].startswith(f"{build.name}: "),
                  f"{where}: stderr is not one line of the program's own: {result.stderr!r}")
            check(result.stdout == "", f"{where}: wrote to stdout: {result.stdout!r}")


def test_the_users_video_driver_is_honoured(context):
    # SDL's dummy driver, named by the user, opens without any display.
    dummy = subprocess.Popen([os.path.join(context.build_dir, ENGLISH.name)],
                             env=environment_with({"SDL_VIDEODRIVER": "dummy"}),
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(1.5)
        if dummy.poll() is not None:
            raise TestFailure(f"ended on the dummy driver: {dummy.stderr.read()!r}")
    finally:
        dummy.terminate()
    stderr = dummy.communicate(timeout=5)[1]
    check(dummy.returncode == 128 + signal.SIGTERM,
          f"exit status {dummy.returncode} after SIGTERM, not {128 + signal.SIGTERM}")
    check(stderr == "", f"stderr not empty on the dummy driver: {stderr!r}")

    # X11 alone where DISPLAY is set and WAYLAND_DISPLAY is not: no word from Wayland.
    with Program(context.build_dir, ENGLISH.name, context.work_dir,
                 drop_env=("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")) as program:
        wait_question(program)
        enter_fifty(program, ENGLISH)
        end_with_escape(program)
        check(program.stderr_text() == "", f"stderr not empty: {program.stderr_text()!r}")


@dataclass(frozen=True)
class ToneCase:
    build: Build
    keys_at_question: tuple
    tone_s: float  # 0: silence


def sound_written_s(path):
    """Seconds of non-silent 16-bit samples, and all seconds, in a disk driver file.

    SDL's disk driver writes the device's buffer at the device's pace for as
    long as it is open, silence included, so the file's size gives the time
    the device ran and only the non-zero samples give the tone. A device
    never opened leaves no file.
    """
    if not os.path.exists(path):
        return 0.0, 0.0
    with open(path, "rb") as f:
        data = f.read()
    samples = memoryview(data[:len(data) - len(data) % SAMPLE_BYTES]).cast("h")
    sounding = sum(1 for sample in samples if sample != 0)
    return sounding / SAMPLE_RATE_HZ, len(samples) / SAMPLE_RATE_HZ


def wait_tone_written(path, tone_s, timeout_s=5):
    """Waits until the file holds most of the tone and has stopped growing:
    the device has closed after it."""
    deadline = time.monotonic() + timeout_s
    last_size = -1
    while time.monotonic() < deadline:
        size = os.path.getsize(path) if os.path.exists(path) else 0
        if size == last_size and sound_written_s(path)[0] >= 0.8 * tone_s:
            return
        last_size = size
        time.sleep(0.1)
    raise TestFailure(f"{path}: the tone of {tone_s} s not written within {timeout_s} s")


def run_tone_case(context, case):
    audio_path = os.path.join(context.work_dir, f"{case.build.name}-tone-{len(case.keys_at_question)}.raw")
    audio = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio_path}
    with start(case.build, context, extra_env=audio) as program:
        wait_question(program)
        if case.keys_at_question:
            program.key(*case.keys_at_question)
            wait_tone_written(audio_path, case.tone_s)
        enter_fifty(program, case.build)
        end_with_escape(program)
        lifetime_s = time.monotonic() - program.started_s
    tone_s, written_s = sound_written_s(audio_path)
    # The device is open only while a tone plays: no audio thread wakes
    # for the rest of the run, and none at all without a tone.
    check(written_s <= case.tone_s + 0.6,
          f"{written_s:.2f} s of samples written in a run of {lifetime_s:.2f} s for a tone of {case.tone_s} s")
    if case.tone_s == 0:
        check(tone_s == 0, f"{tone_s:.3f} s of sound without a wrong key")
    else:
        check(0.8 * case.tone_s <= tone_s <= 1.2 * case.tone_s,
              f"tone of {tone_s:.3f} s, not about {case.tone_s} s")


def test_wrong_entry_key_sounds_tone(context):
    cases = [
        ToneCase(ENGLISH, ("Up",), 0.25),
        ToneCase(GERMAN, ("Up",), 0.25),
        ToneCase(ENGLISH, (), 0.0),
    ]
    for case in cases:
        run_tone_case(context, case)


if __name__ == "__main__":
    sys.exit(main(globals()))
