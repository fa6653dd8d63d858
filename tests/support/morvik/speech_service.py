"""Debian's speech-dispatcher server of a test's own, whose one output module
(the generic module) writes each piece of text it is given to a file, with
the language it was asked to speak in, instead of to a sound card.

A client finds it through SPEECHD_ADDRESS, which `client_env` holds.
"""

import os
import subprocess
import time

from morvik import check

LANGUAGES = ("en", "de", "fr", "es")


class SpeechServer:
    def __init__(self, work_dir):
        self.folder = os.path.join(work_dir, "speech")
        os.makedirs(os.path.join(self.folder, "modules"), exist_ok=True)
        os.makedirs(os.path.join(self.folder, "log"), exist_ok=True)
        self.said_path = os.path.join(self.folder, "said.txt")
        self.socket = os.path.join(self.folder, "socket")
        with open(os.path.join(self.folder, "speechd.conf"), "w") as conf:
            conf.write('AddModule "record" "sd_generic" "record.conf"\nDefaultModule record\n'
                       # No sound is played: the module's command writes the text.
                       'AudioOutputMethod "libao"\n')
        with open(os.path.join(self.folder, "modules", "record.conf"), "w") as module:
            # The module puts the text for $DATA, quoted for the shell.
            module.write(f"GenericExecuteSynth \"printf '%s|%s\\\\n' '$LANGUAGE' '$DATA' >> {self.said_path}\"\n")
            for language in LANGUAGES:
                module.write(f'GenericLanguage "{language}" "{language}" "utf-8"\n')
                module.write(f'AddVoice "{language}" "MALE1" "{language}"\n')
        open(self.said_path, "w").close()
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", self.folder,
             "--communication-method", "unix_socket", "--socket-path", self.socket,
             "--log-dir", os.path.join(self.folder, "log"),
             # Its own, so that it runs beside the user's server or another test's.
             "--pid-file", os.path.join(self.folder, "pid")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(self.socket):
            check(self.process.poll() is None, f"speech-dispatcher ended at its start (logs in {self.folder})")
            check(time.monotonic() < deadline, "speech-dispatcher made no socket within 10 s")
            time.sleep(0.05)
        self.client_env = {"SPEECHD_ADDRESS": f"unix_socket:{self.socket}"}

    def said(self):
        """(language, text) of each piece the module was given, in order."""
        with open(self.said_path, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("|", 1)) for line in f if "|" in line]

    def wait_said(self, ending, timeout_s=10):
        """What was said, once its last piece ends with `ending`."""
        deadline = time.monotonic() + timeout_s
        while True:
            pieces = self.said()
            if pieces and pieces[-1][1].endswith(ending):
                return pieces
            check(time.monotonic() < deadline,
                  f"nothing said ending in {ending!r} within {timeout_s} s; said: {pieces}")
            time.sleep(0.1)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=5)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
