"""End-to-end tests of what the window gives a lesson: F12 keeps the picture
and the counts, --time-of-day fixes the run, --record and --replay repeat it.

Each saved file is checked against the runner for the same keys and time of
day. Run one test:
    lesson_tests.py --build-dir DIR --work-dir DIR TEST_NAME
and list them with --list. tests/e2e/run.sh runs them all under Xvfb.
"""

import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from morvik import (ENGLISH, GERMAN, SCREEN_WIDTH_PX, TestFailure, check,
                    read_png, screen_of_saved_picture)
from morvik.lesson import Pictures, check_same_as_runner, read_counts, wait_title
from morvik.suite import main
from morvik.walk import (BALL_TOTAL_AREA, QUESTION_AREA, check_running, enter_fifty, is_diagram,
                         magenta_in, open_diagram, pause_and_check_still, question_rows_shown,
                         wait_question, wait_still, white_in)
from morvik.window import Program, text_cell, text_cells

SEED = "36125.5"


# --- the saved files ---------------------------------------------------------------

# The title's words in each build: after F12, and while a recording replays.
TITLE_WORDS = {
    "MORVIK_E": {"saved": "saved {}.png and .csv in {}", "replay": "replay", "over": "replay over"},
    "MORVIK_A": {"saved": "gespeichert: {}.png und .csv in {}", "replay": "Wiedergabe",
                 "over": "Wiedergabe zu Ende"},
}


def keep_moment(program, pictures):
    """Presses F12 and returns the saved picture (as screen colours) and counts."""
    before = pictures.names()
    program.key("F12")
    base = pictures.wait_new_pair(before)
    check(os.path.basename(base).startswith("morvik-20"), f"unexpected file name {base}")
    title = program.title()
    saved = TITLE_WORDS[program.name]["saved"].format(os.path.basename(base), pictures.folder)
    check(saved in title,
          f"title does not say what was saved: {title!r}")
    return screen_of_saved_picture(base + ".png").rgb, read_counts(base + ".csv")


def run_runner(context, *arguments):
    """morvik-headless with these arguments: its JSON and its picture's pixels."""
    png = os.path.join(context.work_dir, f"runner-{time.monotonic_ns()}.png")
    result = subprocess.run([os.path.join(context.build_dir, "morvik-headless"), *arguments,
                             "--png", png], capture_output=True, text=True, timeout=60)
    check(result.returncode == 0, f"runner {arguments}: {result.stderr}")
    return json.loads(result.stdout), read_png(png).rgb


def same_in_area(rgb, other_rgb, area):
    (x0, x1), (y0, y1) = area
    return all(rgb[3 * (y * SCREEN_WIDTH_PX + x0):3 * (y * SCREEN_WIDTH_PX + x1 + 1)] ==
               other_rgb[3 * (y * SCREEN_WIDTH_PX + x0):3 * (y * SCREEN_WIDTH_PX + x1 + 1)]
               for y in range(y0, y1 + 1))


def start(build, context, pictures, arguments=(), command_prefix=()):
    return Program(context.build_dir, build.name, context.work_dir, extra_env=pictures.env,
                   arguments=arguments, command_prefix=command_prefix)


# --- the tests -----------------------------------------------------------------------

def test_f12_keeps_board_and_diagram_as_the_runner_shows_them(context):
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    with start(build, context, pictures, ["--time-of-day", SEED]) as program:
        wait_question(program)
        plain_title = f"{build.name} - seed {SEED}"
        check(program.title() == plain_title, f"title {program.title()!r}, not {plain_title!r}")
        enter_fifty(program, build)
        time.sleep(2 * build.ball_s)
        pause_and_check_still(program, build)

        board, board_counts = keep_moment(program, pictures)
        check(board_counts.p == "0.5", f"p is {board_counts.p} in the counts")
        check_running(program, build)  # F12 ended the pause, as any key does
        n = board_counts.balls
        runner = run_runner(context, "--time-of-day", SEED, "--keys", f"50{{Enter}}{{balls {n}}}s")
        check_same_as_runner(board, board_counts, *runner, "board")

        time.sleep(build.ball_s)
        open_diagram(program, build.diagram_key)
        wait_still(program, build, "the diagram")
        diagram, diagram_counts = keep_moment(program, pictures)
        m = diagram_counts.balls
        runner = run_runner(context, "--time-of-day", SEED, "--keys",
                            f"50{{Enter}}{{balls {n}}}s{{F12}}{{balls {m}}}d")
        check(runner[0]["state"] == "Diagram", f"runner not on the diagram: {runner[0]['state']}")
        check_same_as_runner(diagram, diagram_counts, *runner, "diagram")

        wait_title(program, lambda title: title == plain_title, "the message gone after 3 s")
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")


def test_f12_while_a_ball_falls_keeps_the_counts_the_picture_shows(context):
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    with start(build, context, pictures, ["--time-of-day", SEED]) as program:
        wait_question(program)
        enter_fifty(program, build)
        time.sleep(2.5 * build.ball_s)
        falling = 0
        for _ in range(2):
            picture, counts = keep_moment(program, pictures)
            falling += counts.falling
            # The runner paused once those balls had landed shows the same
            # total, and has the same counts.
            runner = run_runner(context, "--time-of-day", SEED, "--keys",
                                f"50{{Enter}}{{balls {counts.balls}}}s")
            check(runner[0]["ballsDropped"] == counts.balls, "the runner did not stop there")
            check([int(c) for c in runner[0]["binCounts"]][::-1] == counts.by_left_passes,
                  f"counts {counts.by_left_passes}, the runner's {runner[0]['binCounts']}")
            check(same_in_area(picture, runner[1], BALL_TOTAL_AREA),
                  f"the picture shows another ball total than the file's {counts.balls}")
            time.sleep(build.ball_s)
        check(falling > 0, "F12 never came while a ball fell")
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")


def as_nobody(work_dir):
    """Runs the program as a user to whom a folder's permissions apply, when
    the tests run as the superuser, who may write anywhere."""
    if os.geteuid() != 0:
        return ()
    nobody = pwd.getpwnam("nobody")
    for root, folders, files in os.walk(work_dir):
        for name in [root] + [os.path.join(root, entry) for entry in folders + files]:
            os.chown(name, nobody.pw_uid, nobody.pw_gid)
    return ("setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups", "--")


def test_f12_into_a_read_only_folder_says_so_and_goes_on(context):
    build = GERMAN
    # Beyond the tests' own work folder, which only its owner may enter.
    own_dir = tempfile.mkdtemp(prefix="morvik-read-only.")
    try:
        os.chmod(own_dir, 0o755)
        pictures = Pictures(own_dir)
        prefix = as_nobody(own_dir)
        os.chmod(pictures.folder, 0o555)
        with start(build, context, pictures, command_prefix=prefix) as program:
            wait_question(program)
            program.key("F12")
            title = wait_title(program, lambda title: "nichts gespeichert" in title,
                               "the title message about the folder")
            check(f"nichts gespeichert in {pictures.folder}: Permission denied" in title,
                  f"title {title!r}")
            check(pictures.names() == set(), f"files appeared: {pictures.names()}")
            # The program goes on as if F12 were any key at the question.
            enter_fifty(program, build)
            check_running(program, build)
            program.key("Escape")
            check(program.wait_exit() == 0, "exit status not 0 after Esc")
    finally:
        os.chmod(os.path.join(own_dir, "home", "Bilder"), 0o755)
        shutil.rmtree(own_dir, ignore_errors=True)


def test_f12_under_a_file_size_limit_says_so_and_goes_on(context):
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    # As a full disk would: the picture cannot be written whole.
    with start(build, context, pictures, command_prefix=("prlimit", "--fsize=20000", "--")) as program:
        wait_question(program)
        program.key("F12")
        title = wait_title(program, lambda title: "nothing saved" in title, "the title message")
        check(f"nothing saved in {pictures.folder}: File too large" in title, f"title {title!r}")
        check(pictures.names() == set(), f"files left behind: {pictures.names()}")
        enter_fifty(program, build)
        check_running(program, build)
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")


def test_f12_into_a_folder_named_in_another_encoding_names_it_with_replacements(context):
    """A pictures folder whose name is Latin-1, not UTF-8: both files are
    saved, and the title names the folder with a replacement character for
    each such byte, dropping none."""
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    folder = os.path.join(os.fsencode(pictures.home), b"f12b", b"\xe9t\xe9")
    os.makedirs(folder)
    with open(os.path.join(os.fsencode(context.work_dir), b"config", b"user-dirs.dirs"), "wb") as f:
        f.write(b'XDG_PICTURES_DIR="$HOME/f12b/\xe9t\xe9"\n')
    with start(build, context, pictures, ["--time-of-day", SEED]) as program:
        wait_question(program)
        program.key("F12")
        title = wait_title(program, lambda title: " saved " in title, "the message of F12")
        check(title.endswith(" in " + pictures.home + "/f12b/\ufffdt\ufffd"), f"title {title!r}")
        check(len(os.listdir(folder)) == 2, f"F12 saved {os.listdir(folder)}")


def test_a_failed_recording_says_so_at_once_and_ends_with_status_1(context):
    build = GERMAN
    pictures = Pictures(context.work_dir)
    recording = os.path.join(context.work_dir, "tiny.keys")
    # Its files may grow to 40 bytes: the time of day and a key or two. The
    # lines on stderr go through a pipe, beyond the limit.
    limited = ("bash", "-c", 'exec prlimit --fsize=40 -- "$@" 2> >(cat >&2)', "bash")
    with start(build, context, pictures, ["--time-of-day", "0.00001", "--record", recording],
               command_prefix=limited) as program:
        wait_question(program)
        check(program.title() == f"{build.name} - Startwert 0.00001 - Aufzeichnung",
              f"title {program.title()!r}")
        program.type("50")
        program.key("Return")
        wait_title(program, lambda title: title.endswith("Aufzeichnung fehlgeschlagen: File too large"),
                   "the failure in the title")
        program.key("Escape")
        check(program.wait_exit() == 1, "exit status not 1 after a failed recording")
        check(f"the recording {recording} is not complete: File too large" in program.stderr_text(),
              f"stderr: {program.stderr_text()!r}")
    # What was written is whole pieces of the script, which the runner takes.
    with open(recording) as f:
        script = f.read()
    check(script.startswith("{time-of-day 0.00001}") and len(script) <= 40, f"recording: {script!r}")
    result, _ = run_runner(context, "--german", "--keys-file", recording)
    check(result["state"] == "Prompt", f"the runner ends the recording in {result['state']}")


def recorded_session(context, build, pictures, recording):
    """Typing, a rejected entry, a pause, the diagram, F12 there and Esc."""
    with start(build, context, pictures, ["--record", recording]) as program:
        wait_question(program)
        program.type("x")
        program.key("Return")
        program.wait_for(lambda shot: magenta_in(shot, text_cells(9, 1, 15)) and magenta_in(shot, text_cell(10, 1)),
                         "\"Redo from start\" and the question mark again")
        program.type("50")
        program.key("Return")
        program.wait_for(lambda shot: white_in(shot, text_cells(21, 3, 8)), "the labels once p is known")
        time.sleep(2 * build.ball_s)
        pause_and_check_still(program, build)
        program.type("x")  # ends the pause
        time.sleep(2 * build.ball_s)
        open_diagram(program, build.diagram_key)
        wait_still(program, build, "the diagram")
        diagram, counts = keep_moment(program, pictures)
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")
    return diagram, counts


def test_recorded_run_replays_in_the_runner_and_the_window(context):
    build = GERMAN
    pictures = Pictures(context.work_dir)
    recording = os.path.join(context.work_dir, "lesson.keys")
    diagram, counts = recorded_session(context, build, pictures, recording)
    with open(recording) as f:
        script = f.read()
    check(script.startswith("{time-of-day ") and script.endswith("{Esc}"), f"recording: {script!r}")
    keys_alone = re.sub(r"\{(wait|balls) [0-9]+\}", "", script)
    check("}x{Enter}50{Enter}" in keys_alone, f"the entries not recorded as typed: {script!r}")
    seed = script[len("{time-of-day "):script.index("}")]

    # The whole run in the runner, both ways of handing it the script.
    for keys in (["--keys-file", recording], ["--time-of-day", seed, "--keys", script]):
        result, _ = run_runner(context, "--german", *keys)
        check(result["state"] == "Ended", f"runner ends in {result['state']} with {keys[0]}")
        check([int(c) for c in result["binCounts"]][::-1] == counts.by_left_passes,
              f"runner's bins {result['binCounts']}, the window's counts {counts.by_left_passes}")
        check(result["ballsDropped"] == counts.balls, "runner's balls differ")

    # Up to Esc, the runner and a replay in the window show the diagram kept by F12.
    before_escape = script[:-len("{Esc}")]
    check_same_as_runner(diagram, counts, *run_runner(context, "--german", "--keys", before_escape),
                         "diagram of the recording")
    replay = os.path.join(context.work_dir, "before-escape.keys")
    with open(replay, "w") as f:
        f.write(before_escape + "\n")
    with start(build, context, pictures, ["--replay", replay]) as program:
        program.open()
        words = TITLE_WORDS[build.name]
        check(words["replay"] in program.title(), f"title {program.title()!r} does not say replay")
        wait_title(program, lambda title: title.endswith(words["over"]), "the end of the replay",
                   timeout_s=60)
        check(is_diagram(program.shot("replayed")), "the replay did not end on the diagram")
        replayed, replayed_counts = keep_moment(program, pictures)
        check(replayed == diagram, "the replayed diagram differs from the recorded one")
        check(replayed_counts == counts, f"replayed counts {replayed_counts}, recorded {counts}")


def test_a_key_during_a_replay_takes_over(context):
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    replay = os.path.join(context.work_dir, "long.keys")
    with open(replay, "w") as f:
        f.write(f"{{time-of-day {SEED}}}{{wait 500}}50{{Enter}}{{balls 1000}}{{Esc}}")
    with start(build, context, pictures, ["--replay", replay]) as program:
        program.open()
        program.wait_for(lambda shot: not magenta_in(shot, QUESTION_AREA), "the entry replayed")
        check(f"seed {SEED}" in program.title(), f"title {program.title()!r} lacks the seed")
        time.sleep(build.ball_s)
        open_diagram(program, build.diagram_key)
        wait_title(program, lambda title: "replay stopped" in title, "the replay stopped")
        program.type(build.back_key)
        time.sleep(3 * build.ball_s)
        check(program.process.poll() is None, "the replay's Esc still came")
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")


def test_drop_keys_stop_at_exactly_a_hundred_more_as_the_runner_does(context):
    """"2" lets exactly 100 balls more fall, also at the fastest pace, and the
    balls stand paused there; counts and picture are the runner's for the same
    keys. F9 then shows the statistics right of the picture, the window growing
    for them, and is no key of the program's: the balls stay where they stopped."""
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    for pace in ("32", "fastest"):
        recording = os.path.join(context.work_dir, f"drop-{pace}.keys")
        with start(build, context, pictures,
                   ["--time-of-day", SEED, "--pace", pace, "--record", recording]) as program:
            wait_question(program)
            enter_fifty(program, build)
            program.type("2")
            # Balls may have landed before the key was taken: the recording
            # says after how many, and the target is 100 more.
            taken = wait_recorded(recording, r"\{Enter\}(?:\{balls (\d+)\})?2")
            target = int(taken.group(1) or 0) + 100
            wait_title(program, lambda title: "until" not in title, "the stop at the target", timeout_s=20)
            narrow = program.shot("stopped")
            program.key("F9")

            def panel_shown(shot):
                # The picture stands at the left edge, the panel in the room right of it.
                panel_x = range(round(shot.height_px * 4 / 3), shot.width_px, 2)
                return any(shot.window_pixel(x, y) == (255, 255, 255) for x in panel_x
                           for y in range(0, shot.height_px, 2))
            program.wait_for(lambda shot: shot.width_px > narrow.width_px and panel_shown(shot),
                             "the statistics right of the picture, the window grown for them")
            board, counts = keep_moment(program, pictures)
            check(counts.balls == target, f"at {pace}: stopped at {counts.balls} balls, not {target}")
            runner = run_runner(context, "--time-of-day", SEED, "--run-ms", "600000",
                                "--keys", f"50{{Enter}}{{balls {target - 100}}}2")
            check(runner[0]["state"] == "Paused", f"the runner stands {runner[0]['state']}")
            check_same_as_runner(board, counts, *runner, f"drop 100 at {pace}")
            program.key("Escape")
            check(program.wait_exit() == 0, "exit status not 0 after Esc")


def wait_recorded(path, pattern, timeout_s=5):
    """The first match of `pattern` in the recording at `path`, once it is there."""
    deadline = time.monotonic() + timeout_s
    text = ""
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            match = re.search(pattern, text)
            if match:
                return match
        time.sleep(0.05)
    raise TestFailure(f"{pattern} not in the recording {text!r} after {timeout_s} s")


def test_a_replay_runs_at_the_pace_of_its_recording(context):
    """A recording started at the fastest pace replays at it: 2000 balls,
    which take half an hour at x 1, are over in seconds, with the runner's
    counts; and a recording made at x 32 says so at its start."""
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    replay = os.path.join(context.work_dir, "fastest.keys")
    with open(replay, "w") as f:
        f.write(f"{{time-of-day {SEED}}}{{pace fastest}}{{wait 300}}50{{Enter}}{{balls 2000}}s")
    with start(build, context, pictures, ["--replay", replay]) as program:
        program.open()
        words = TITLE_WORDS[build.name]
        title = wait_title(program, lambda title: title.endswith(words["over"]), "the end of the replay",
                           timeout_s=30)
        check("pace fastest" in title, f"title {title!r} does not name the recording's pace")
        board, counts = keep_moment(program, pictures)
        check(counts.balls == 2000, f"the replay paused after {counts.balls} balls, not 2000")
        runner = run_runner(context, "--keys-file", replay)
        check_same_as_runner(board, counts, *runner, "the replay at the fastest")
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")

    recording = os.path.join(context.work_dir, "x32.keys")
    with start(build, context, pictures, ["--time-of-day", SEED, "--pace", "32", "--record", recording]) as program:
        wait_question(program)
        enter_fifty(program, build)
        program.key("Escape")
        check(program.wait_exit() == 0, "exit status not 0 after Esc")
    with open(recording) as f:
        script = f.read()
    check(script.startswith(f"{{time-of-day {SEED}}}{{pace 32}}"), f"recording: {script!r}")


def test_a_signal_completes_the_recording_and_is_no_success(context):
    """SIGINT, SIGTERM and SIGHUP (a closed terminal) end the window in any
    state with 128 + the signal's number, the recording completed up to the
    last ball under way, so that the runner ends it where the window stood."""
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    cases = (
        ("at the question", signal.SIGINT, "Prompt"),
        ("while balls fall", signal.SIGHUP, "Running"),
        ("in a pause", signal.SIGTERM, "Paused"),
        ("on the diagram", signal.SIGHUP, "Diagram"),
    )
    for what, number, state in cases:
        recording = os.path.join(context.work_dir, f"signal-{number}-{state}.keys")
        with start(build, context, pictures, ["--time-of-day", SEED, "--record", recording]) as program:
            wait_question(program)
            if state != "Prompt":
                enter_fifty(program, build)
                time.sleep(2.5 * build.ball_s)
            if state == "Paused":
                pause_and_check_still(program, build)
            if state == "Diagram":
                open_diagram(program, build.diagram_key)
            program.process.send_signal(number)
            status = program.wait_exit()
            check(status == 128 + number, f"{what}: exit status {status} after signal {number}")
        with open(recording) as f:
            script = f.read()
        if state == "Running":
            check(re.search(r"\{balls [1-9][0-9]*\}$", script), f"{what}: recording {script!r} lacks its last ball")
        result, _ = run_runner(context, "--keys-file", recording)
        check(result["state"] == state, f"{what}: the recording {script!r} ends in {result['state']}")


def test_balls_at_x16_and_at_the_fastest_are_the_runners(context):
    """The pace changes only time: the window's counts and picture after N
    balls are the runner's for the same keys, which runs at x1. The pace is
    reached with the keypad's + and with the main row's."""
    build = ENGLISH
    pictures = Pictures(context.work_dir)
    cases = (("8", "KP_Add", "pace \u00d7 16"), ("30000", "plus", "pace fastest"))
    for start_pace, key, title_note in cases:
        with start(build, context, pictures, ["--time-of-day", SEED, "--pace", start_pace]) as program:
            wait_question(program)
            program.key(key)  # at the question it is a character of the entry
            program.key("BackSpace")
            enter_fifty(program, build)
            program.key(key)
            wait_title(program, lambda title: title.endswith(" - " + title_note), f"{title_note} in the title")
            time.sleep(1.5)
            program.type(build.pause_key)
            wait_still(program, build, f"paused at {title_note}")
            board, counts = keep_moment(program, pictures)
            check(counts.balls >= 10, f"only {counts.balls} balls in 1.5 s at {title_note}")
            runner = run_runner(context, "--time-of-day", SEED, "--keys", f"50{{Enter}}{{balls {counts.balls}}}s")
            check_same_as_runner(board, counts, *runner, title_note)
            program.key("Escape")
            check(program.wait_exit() == 0, "exit status not 0 after Esc")


def note_rows(shot):
    """The window's bottom rows, where the note of F12 stands: how many of
    their pixels are white."""
    rows = range(shot.height_px - 24, shot.height_px)
    return sum(shot.window_pixel(wx, wy) == (255, 255, 255)
               for wy in rows for wx in range(0, shot.width_px, 2))


def test_f12_says_so_over_the_picture_in_full_screen(context):
    build = GERMAN
    pictures = Pictures(context.work_dir)
    with start(build, context, pictures, ["--time-of-day", SEED]) as program:
        wait_question(program)
        program.key("F11")
        program.wait_for(lambda shot: (shot.width_px, shot.height_px) == (1280, 1024), "full screen")
        check(note_rows(program.shot("no note yet")) == 0, "white at the bottom before F12")
        before = pictures.names()
        program.key("F12")
        pictures.wait_new_pair(before)
        shot = program.wait_for(lambda shot: note_rows(shot) > 100, "the note of F12 in full screen",
                                timeout_s=2)
        check(question_rows_shown(shot), f"the question is gone under the note ({shot.path})")
        program.wait_for(lambda shot: note_rows(shot) == 0, "the note gone after 3 s", timeout_s=5)
        check("saved " not in program.title(), "the title message outlived the note")


if __name__ == "__main__":
    sys.exit(main(globals()))
