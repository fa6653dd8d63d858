"""The counts files of the four languages read by real spreadsheet tools:
LibreOffice Calc (headless) with its factory import settings, in the file's
own locale and in an English one; pandas and Python's csv module as the
README tells. Each must find the numbers of the English file, which is the
plain comma-separated format, in the right columns.

Usage: counts_in_spreadsheets.py FOLDER WORK_DIR (FOLDER holds the files
that counts-files writes). Run with Debian's Python, which has python3-pandas.
"""

import csv
import math
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

LANGUAGES = {  # file: (separator, decimal mark, its locale, that locale's Windows language id)
    "english.csv": (",", ".", "en_US.UTF-8", 1033),
    "german.csv": (";", ",", "de_DE.UTF-8", 1031),
    "french.csv": (";", ",", "fr_FR.UTF-8", 1036),
    "spanish.csv": (";", ",", "es_ES.UTF-8", 3082),
}
ENGLISH_LOCALE = "en_US.UTF-8"
# LibreOffice's text import as it comes: tab, comma and semicolon ticked,
# the double quote as text delimiter, UTF-8, from the first line.
FACTORY_SEPARATORS = "9/44/59"

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL {message}", file=sys.stderr)


def number_or_text(field):
    try:
        return float(field)
    except ValueError:
        return field


def reference_rows(folder):
    """The English file's fields, numbers as numbers: what every tool must find.
    The empty line before the statistics is no row, as a spreadsheet shows none."""
    with open(os.path.join(folder, "english.csv"), newline="", encoding="utf-8") as f:
        return [[number_or_text(field) for field in row] for row in csv.reader(f) if row]


def same_numbers(found, expected):
    """Rows of the same shape whose numbers match; words may differ by language."""
    if len(found) != len(expected):
        return f"{len(found)} rows, not {len(expected)}"
    for index, (row, want) in enumerate(zip(found, expected)):
        if len(row) != len(want):
            return f"row {index + 1} has {len(row)} columns, not {len(want)}: {row}"
        for got, value in zip(row, want):
            if isinstance(value, float) and value == value:
                if not isinstance(got, float) or not math.isclose(got, value, rel_tol=1e-9):
                    return f"row {index + 1}: {got!r} where the number is {value!r}: {row}"
    return None


def calc_rows(path, locale, work_dir, import_language=""):
    """The cells of the file as LibreOffice imports it in that locale, with
    the import's language its own or `import_language`: floats, or texts."""
    out_dir = os.path.join(work_dir, f"calc-{locale}-{import_language}")
    profile = os.path.join(work_dir, f"calc-profile-{locale}")
    result = subprocess.run(
        ["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
         f"--infilter=CSV:{FACTORY_SEPARATORS},34,76,1,,{import_language}",
         "--convert-to", "fods", "--outdir", out_dir, path],
        env={**os.environ, "LANG": locale, "LC_ALL": locale},
        capture_output=True, text=True, timeout=120)
    converted = os.path.join(out_dir, os.path.basename(path).replace(".csv", ".fods"))
    if result.returncode != 0 or not os.path.exists(converted):
        raise RuntimeError(f"LibreOffice did not convert {path}: {result.stderr}")
    rows = []
    for row in ElementTree.parse(converted).iter(f"{TABLE}table-row"):
        cells = []
        for cell in row.iter(f"{TABLE}table-cell"):
            repeat = int(cell.get(f"{TABLE}number-columns-repeated", "1"))
            if cell.get(f"{OFFICE}value-type") == "float":
                value = float(cell.get(f"{OFFICE}value"))
            else:
                value = "".join(cell.itertext()).strip()
            cells += [value] * min(repeat, 64)
        while cells and cells[-1] == "":
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def columns_per_row(rows):
    return [len(row) for row in rows]


def check_calc(folder, work_dir, expected):
    for name, (_, _, own_locale, language_id) in LANGUAGES.items():
        path = os.path.join(folder, name)
        report(f"LibreOffice in {own_locale}, {name}", same_numbers(calc_rows(path, own_locale, work_dir), expected))
        if own_locale == ENGLISH_LOCALE:
            continue
        # In an English locale the factory settings keep every field in its
        # column, but read a decimal comma as it reads commas in English
        # numbers; the import's language set to the file's reads them all.
        found = columns_per_row(calc_rows(path, ENGLISH_LOCALE, work_dir))
        problem = None if found == columns_per_row(expected) else f"columns per row {found}"
        report(f"LibreOffice in {ENGLISH_LOCALE}, {name}: its columns", problem)
        rows = calc_rows(path, ENGLISH_LOCALE, work_dir, import_language=language_id)
        report(f"LibreOffice in {ENGLISH_LOCALE}, {name} imported as language {language_id}",
               same_numbers(rows, expected))


def check_calc_sees_bare_decimal_commas(folder, work_dir, expected):
    """The German file without its quotes, as it was once written: the
    factory settings split each decimal at its comma, and the check says so."""
    with open(os.path.join(folder, "german.csv"), encoding="utf-8") as f:
        bare = f.read().replace('"', "")
    path = os.path.join(work_dir, "german-bare.csv")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(bare)
    problem = same_numbers(calc_rows(path, "de_DE.UTF-8", work_dir), expected)
    report("LibreOffice splits bare decimal commas", None if problem else "the bare file read right")


def check_python(folder, expected):
    import pandas
    for name, (separator, decimal, _, _) in LANGUAGES.items():
        path = os.path.join(folder, name)
        # As the README tells: the first line (p and the balls) apart, and
        # the eleven rows of counts before the statistics.
        frame = pandas.read_csv(path, sep=separator, decimal=decimal, skiprows=1, nrows=11,
                                encoding="utf-8-sig")
        rows = [[float(value) for value in row] for row in frame.itertuples(index=False)]
        problem = same_numbers(rows, [[float(v) if isinstance(v, float) else v for v in row]
                                      for row in expected[2:13]])
        if list(frame.columns)[0] != "a":
            problem = f"the first heading is {list(frame.columns)[0]!r}, not 'a'"
        report(f"pandas, {name}", problem)

        with open(path, newline="", encoding="utf-8-sig") as f:
            rows = [[number_or_text(field.replace(decimal, ".")) for field in row]
                    for row in csv.reader(f, delimiter=separator) if row]
        problem = same_numbers(rows, expected)
        if rows[0][0] != "p":
            problem = f"the first field is {rows[0][0]!r}, not 'p'"
        report(f"csv module, {name}", problem)


def report(where, problem):
    if problem:
        fail(f"{where}: {problem}")
    else:
        print(f"ok   {where}")


def main():
    folder, work_dir = sys.argv[1], sys.argv[2]
    expected = reference_rows(folder)
    check_python(folder, expected)
    check_calc(folder, work_dir, expected)
    check_calc_sees_bare_decimal_commas(folder, work_dir, expected)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
