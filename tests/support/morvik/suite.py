"""The command line of a window test file: list its tests, or run one.

    SUITE.py --list
    SUITE.py --build-dir DIR --work-dir DIR TEST_NAME

A test is a function named test_... of the file, given a context whose
attributes are the folders of the command line (build_dir, work_dir); it fails
by raising TestFailure. tests/e2e/run.sh runs each test in a process of its own.
"""

import argparse
import os
import sys
from types import SimpleNamespace

from morvik import TestFailure, use_build_folder


def tests_in(namespace):
    """The test functions of a test file's globals(), by name."""
    return {name: function for name, function in sorted(namespace.items())
            if name.startswith("test_") and callable(function)}


def main(namespace, folders=("build_dir", "work_dir"), builds_from="build_dir"):
    """Lists or runs one of the tests in `namespace`, a test file's globals();
    `folders` names the folders its tests are given (work_dir is made), and
    `builds_from` the one whose builds they drive."""
    tests = tests_in(namespace)
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    for folder in folders:
        parser.add_argument("--" + folder.replace("_", "-"))
    parser.add_argument("test", nargs="?")
    arguments = parser.parse_args()
    if arguments.list:
        print("\n".join(tests))
        return 0
    if arguments.test not in tests:
        print(f"unknown test {arguments.test!r}", file=sys.stderr)
        return 2
    context = SimpleNamespace(**{folder: os.path.abspath(getattr(arguments, folder)) for folder in folders})
    os.makedirs(context.work_dir, exist_ok=True)
    use_build_folder(getattr(context, builds_from))
    try:
        tests[arguments.test](context)
    except TestFailure as failure:
        print(f"{arguments.test}: {failure}", file=sys.stderr)
        return 1
    return 0
