#!/usr/bin/env python3
"""Compares the window programs' manual pages with the programs themselves.

For every program under ROOT/usr/bin and every language its page is in
(ROOT/usr/share/man/man6 in the first language, man/LANG/man6 in the others),
the page as man shows it must:
- have the sections of the English page, in its order;
- list as its options exactly the options that the program's --help lists,
  each with its value named as the help in the page's language names it;
- list as its keys every key the help names (the build's letters, Esc, F9,
  F11, F12, + and -, 1, 2 and 3), and the same keys in every language;
- give the exit statuses 0, 1, 2 and 128 + N;
- name every other program in SEE ALSO and not itself.
The build's languages come from LANGUAGES, a line each: the program, the
language and its code, the first one's pages under man6.
Usage: check_manual_pages.py ROOT LANGUAGES
"""

import gzip
import os
import re
import subprocess
import sys

# The sections every page has, in the order of the English one: their
# headings are in the page's language.
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "EXIT STATUS", "SEE ALSO"]
# Names a help gives a key, as a page may name it.
KEY_ALIASES = {"Échap": "Esc"}


def render(page):
    env = dict(os.environ, MANWIDTH="200", LANG="C.UTF-8")
    result = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, env=env)
    if result.returncode != 0 or "warning" in result.stderr:
        raise AssertionError(f"{page}: man says {result.stderr.strip()}")
    return result.stdout


def sections(text):
    """The page's sections as man shows them, heading -> lines."""
    found, heading = {}, None
    for line in text.splitlines():
        if line and not line.startswith(" "):
            # A heading, or the page's header or footer, which ends a section.
            heading = line.strip() if line.upper() == line and "(6)" not in line else None
            if heading:
                found[heading] = []
        elif heading:
            found[heading].append(line)
    return found


def source_sections(page):
    """The page's sections in its roff source, heading -> lines."""
    with gzip.open(page, "rt", encoding="utf-8") as f:
        source = f.read()
    found, heading = {}, None
    for line in source.splitlines():
        if line.startswith(".SH "):
            heading = line[4:].strip().strip('"')
            found[heading] = []
        elif heading:
            found[heading].append(line)
    return found


def tags(lines):
    """The terms of a section's list: the line after each .TP, its font
    macro and quotes taken away, as man shows it."""
    terms = []
    for before, line in zip(lines, lines[1:]):
        if before.strip() == ".TP":
            term = re.sub(r"^\.[A-Z]+ ", "", line).replace('"', "").replace("\\-", "-")
            terms.append(" ".join(term.split()))
    return terms


def help_of(program):
    return subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout


def help_options(help_text, with_values=False):
    """The options the help lists, each with the name of its value when asked."""
    pattern = r"^  (--[a-z-]+(?: [A-ZÁÉÍÓÚ]+)?)" if with_values else r"^  (--[a-z-]+)"
    return sorted(set(re.findall(pattern, help_text, re.MULTILINE)))


def help_keys(help_text):
    """The keys the help's last paragraph names."""
    paragraph = help_text.strip().split("\n\n")[-1]
    keys = set(re.findall(r"(?<![\w-])(F\d{1,2}|Esc|Échap|[A-Z]|[123]|\+|-)(?![\w])", paragraph))
    return {KEY_ALIASES.get(key, key) for key in keys}


def page_options(terms, with_values=False):
    return sorted({term if with_values else term.split()[0] for term in terms if term.startswith("--")})


def page_keys(terms):
    keys = set()
    for term in terms:
        for key in re.findall(r"(?<![\w-])(F\d{1,2}|Esc|Échap|[A-Z]|[123]|\+|-)(?![\w])", term):
            keys.add(KEY_ALIASES.get(key, key))
    return keys


def main():
    root = sys.argv[1]
    with open(sys.argv[2], encoding="utf-8") as f:
        listed_languages = [line.split() for line in f if line.strip()]
    programs = [program for program, _, _ in listed_languages]
    # The build whose help speaks each page's language.
    build_of = {code: program for program, _, code in listed_languages}
    man = os.path.join(root, "usr/share/man")
    problems = []
    for program in programs:
        help_text = help_of(os.path.join(root, "usr/bin", program))
        keys = help_keys(help_text)
        if not help_options(help_text) or not {"Esc", "F9", "F11", "F12", "+", "-", "1", "2", "3"} <= keys:
            problems.append(f"{program} --help: keys {sorted(keys)}: the help changed its form")
        for language in build_of:
            folder = "man6" if language == listed_languages[0][2] else f"{language}/man6"
            page = os.path.join(man, folder, f"{program}.6.gz")
            where = f"{folder}/{program}.6"
            try:
                parts = sections(render(page))
                source = source_sections(page)
            except (AssertionError, FileNotFoundError) as error:
                problems.append(str(error))
                continue
            if len(source) != len(SECTIONS) or list(parts) != list(source):
                problems.append(f"{where}: sections {list(source)}, shown as {list(parts)}: not those of {SECTIONS}")
                continue
            names = dict(zip(SECTIONS, source))
            # Each option with the value's name in the page's language, as the
            # help of that language's build names it.
            options = help_options(help_of(os.path.join(root, "usr/bin", build_of[language])), with_values=True)
            listed = page_options(tags(source[names["OPTIONS"]]), with_values=True)
            if listed != options:
                problems.append(f"{where}: options {listed}, --help {options}")
            named = page_keys(tags(source[names["KEYS"]]))
            if not keys <= named:
                problems.append(f"{where}: keys {sorted(named)} lack {sorted(keys - named)} of --help")
            status = " ".join(parts[names["EXIT STATUS"]])
            for code in ["0", "1", "2", "128"]:
                if not re.search(rf"(?<!\d){code}(?!\d)", status):
                    problems.append(f"{where}: exit status {code} not given")
            see = " ".join(parts[names["SEE ALSO"]])
            others = [other for other in programs if other != program] + ["morvik-headless"]
            for other in others:
                if f"{other}(6)" not in see:
                    problems.append(f"{where}: SEE ALSO lacks {other}")
            if f"{program}(6)" in see:
                problems.append(f"{where}: SEE ALSO names the page itself")
    # The runner's page, in English alone, with every option of its help.
    runner = os.path.join(root, "usr/bin/morvik-headless")
    page = os.path.join(man, "man6/morvik-headless.6.gz")
    parts = sections(render(page))
    listed = page_options(tags(source_sections(page)["OPTIONS"]))
    options = help_options(help_of(runner))
    if listed != options:
        problems.append(f"man6/morvik-headless.6: options {listed}, --help {options}")
    see = " ".join(parts["SEE ALSO"])
    problems += [f"man6/morvik-headless.6: SEE ALSO lacks {p}" for p in programs if f"{p}(6)" not in see]
    for problem in problems:
        print(problem)
    print(f"{len(programs) * len(build_of) + 1} pages read, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
