"""End-to-end tests of the window's speech: the real programs in a window
speak through Debian's speech-dispatcher, here a server of the test's own
whose module writes what it is given to a file.

Run one test:
    speech_tests.py --build-dir DIR --work-dir DIR TEST_NAME
and list them with --list. tests/e2e/run.sh runs them with the others.
"""

import json
import os
import re
import subprocess
import sys
import time

from morvik import ENGLISH, GERMAN, check
from morvik.accessibility_bus import AccessibilityBus
from morvik.speech_service import SpeechServer
from morvik.suite import main
from morvik.walk import end_with_escape, enter_fifty, wait_falling_ball, wait_landed, wait_question
from morvik.window import Program



def runner_said(context, build, keys):
    """The sentences the runner says for these keys."""
    result = subprocess.run([os.path.join(context.build_dir, "morvik-headless"),
                             "--language", build.language, "--time-of-day", "100",
                             "--keys", keys], capture_output=True, text=True, timeout=30)
    check(result.returncode == 0, f"morvik-headless failed: {result.stderr}")
    return json.loads(result.stdout)["said"]


def sentences_pattern(sentences, counted):
    """A pattern of the sentences one after another, with any spacing where
    they have a space (the module takes them apart at their full stops); in
    those at the indexes `counted`, any word where a number stands (a figure
    that cannot be worked out yet is a word or two) and any word after a number
    (which says "ball" or "balls" as the number asks)."""
    parts = []
    for index, sentence in enumerate(sentences):
        words = []
        after_number = False
        for word in sentence.split():
            has_number = any(c.isdigit() for c in word)
            if index in counted and has_number:
                words.append(r"\S+(?:\s+\S+)??")
            elif index in counted and after_number:
                words.append(r"\S+")
            else:
                words.append(re.escape(word))
            after_number = has_number
        parts.append(r"\s+".join(words))
    return re.compile(r"\s*".join(parts))


def speaking_walk(context, build, speech, arguments=("--speak",), extra_env=None):
    """A lesson's first minute: the entry, the counts on the space bar, Esc;
    what the program gave the speech service, as (language, text) pieces."""
    env = {**speech.client_env, **(extra_env or {})}
    with Program(context.build_dir, build.name, context.work_dir, extra_env=env,
                 arguments=arguments) as program:
        wait_question(program)
        enter_fifty(program, build)
        wait_falling_ball(program, build)
        program.key("space")
        wait_landed(program, build, "after the space bar")
        end_with_escape(program)
        check(program.stderr_text() == "", f"stderr not empty: {program.stderr_text()!r}")
    return speech.said()


def test_the_window_speaks_what_the_runner_says(context):
    for build in (ENGLISH, GERMAN):
        with SpeechServer(os.path.join(context.work_dir, build.name)) as speech:
            expected = runner_said(context, build, "50{Enter}{balls 3} {Esc}")
            check(len(expected) == 5, f"the runner said {len(expected)} sentences, not 5: {expected}")
            speaking_walk(context, build, speech)
            pieces = speech.wait_said(expected[-1].strip()[-8:])
            spoken = " ".join(text for _, text in pieces)
            # The counts depend on how many balls fell before the space bar.
            check(sentences_pattern(expected, counted={3}).fullmatch(spoken.strip()),
                  f"{build.name} said {spoken!r}, the runner {expected!r}")
            languages = {language for language, _ in pieces}
            check(languages == {build.code},
                  f"{build.name} spoke in {languages}, not {build.code!r}")


def test_the_window_speaks_when_a_screen_reader_runs(context):
    cases = [(True, "a screen reader runs"), (False, "no screen reader runs")]
    for enabled, what in cases:
        with SpeechServer(os.path.join(context.work_dir, f"reader-{enabled}")) as speech, \
                AccessibilityBus(enabled) as bus:
            pieces = speaking_walk(context, ENGLISH, speech, arguments=(), extra_env=bus.client_env)
            if enabled:
                speech.wait_said(".")
                check(len(speech.said()) >= 4, f"with {what}: only {speech.said()} said")
            else:
                time.sleep(1.0)  # what was queued would have reached the file by now
                check(pieces == [] and speech.said() == [], f"with {what}: said {speech.said()}")


def test_the_window_runs_silently_without_a_speech_service(context):
    cases = [
        ("no server at the address", {"SPEECHD_ADDRESS": "unix_socket:" + os.path.join(context.work_dir, "none")}),
        ("no session bus and no screen reader", {"DBUS_SESSION_BUS_ADDRESS": "", "XDG_RUNTIME_DIR": ""}),
    ]
    for what, env in cases:
        with Program(context.build_dir, ENGLISH.name, context.work_dir, extra_env=env,
                     arguments=("--speak",) if "server" in what else ()) as program:
            wait_question(program)
            enter_fifty(program, ENGLISH)
            end_with_escape(program)
            check(program.stderr_text() == "", f"with {what}: stderr {program.stderr_text()!r}")


if __name__ == "__main__":
    sys.exit(main(globals()))
