"""A walk through the window: what its screens show, read from a screenshot,
and the steps that the window tests, the package's and the Windows build's
tests take (wait for the question, enter 50, pause, open the diagram, Esc).
"""

import time

from morvik import check
from morvik.window import Program, magenta_ish, text_cell, text_cells

NAILS = [(348 - 28 * row + 56 * (j - 1), 20 * row + 30)
         for row in range(1, 11) for j in range(1, row + 1)]
BIN_BOTTOMS = [(40 + 56 * k, 278) for k in range(11)]
FRAMES_A_BALL = 12
BALL_START = (320, 35)
BALL_START_RIM = (320, 28)

# (first, last) pixel columns of the theoretical and the simulated bar of a = 0 ... 10.
BAR_COLUMNS = [
    ((45, 68), (69, 92)), ((93, 115), (116, 139)), ((140, 163), (164, 187)),
    ((188, 210), (211, 234)), ((235, 258), (259, 282)), ((283, 305), (306, 329)),
    ((330, 353), (354, 377)), ((378, 401), (401, 424)), ((425, 448), (449, 472)),
    ((473, 496), (496, 519)), ((520, 543), (544, 567)),
]
X_AXIS_ROW = 279
# At p = 0.5 the theoretical bar of a = 5 reaches up to row 222.
MIDDLE_BAR_COLUMN, MIDDLE_BAR_TOP_ROW = 294, 222

QUESTION_ROWS = range(4, 8)
QUESTION_AREA = ((8 * 51, 8 * 79 - 1), (14 * 3, 14 * 7 - 1))  # rows 4-7, columns 52-79
BALL_TOTAL_AREA = text_cells(24, 21, 32)
DIAGRAM_HEADER_AREA = text_cells(2, 20, 80)
LEGEND_WHITE_BLOCK = (31, 314)  # row 23, columns 4-5
LEGEND_BLUE_BLOCK = (319, 314)  # row 23, columns 40-41
# Black on the board, inside the white bar of a = 5 on the diagram.
BOARD_GAP = (294, 250)
# Yellow on the board, black on the diagram.
NAIL_OUTSIDE_BARS = (572, 230)


def middle(columns):
    return (columns[0] + columns[1]) // 2


def units_cell_of_bin(k):
    """The text cell of a bin count's last digit, which no ball ever covers."""
    return text_cell(19, 7 * k + 8)


# --- what the screens look like -------------------------------------------------

def board_problems(shot):
    problems = [f"nail {xy} not yellow: {shot.pixel(*xy)}" for xy in NAILS
                if not shot.is_colour(*xy, 14)]
    problems += [f"bin bottom {xy} not yellow: {shot.pixel(*xy)}" for xy in BIN_BOTTOMS
                 if not shot.is_colour(*xy, 14)]
    if not shot.is_colour(*BOARD_GAP, 0):
        problems.append(f"{BOARD_GAP} not black: {shot.pixel(*BOARD_GAP)}")
    return problems


def is_board(shot):
    return not board_problems(shot)


def check_board(shot):
    problems = board_problems(shot)
    check(not problems, f"not the board ({shot.path}): " + "; ".join(problems[:5]))


def check_ball_at_start(shot):
    check(shot.is_colour(*BALL_START, 12), f"ball centre not light red: {shot.pixel(*BALL_START)}")
    check(shot.is_colour(*BALL_START_RIM, 15),
          f"ball rim not white: {shot.pixel(*BALL_START_RIM)}")


def ball_below_start(shot):
    """Where a light red ball is seen on its way down or in a bin, if anywhere."""
    return shot.find(lambda rgb: rgb[0] > 200 and 50 < rgb[1] < 130 and 50 < rgb[2] < 130,
                     (30, 610), (50, 267), step_px=3)


def diagram_problems(shot):
    problems = []
    for a, (theoretical, simulated) in enumerate(BAR_COLUMNS):
        if not shot.is_colour(middle(theoretical), X_AXIS_ROW, 15):
            problems.append(f"theoretical bar of a = {a} not white on the x axis")
        if not shot.is_colour(middle(simulated), X_AXIS_ROW, 9):
            problems.append(f"simulated bar of a = {a} not light blue on the x axis")
    if not shot.is_colour(*LEGEND_WHITE_BLOCK, 15):
        problems.append("legend block of the theoretical bars not white")
    if not shot.is_colour(*LEGEND_BLUE_BLOCK, 9):
        problems.append("legend block of the simulated bars not light blue")
    if not shot.is_colour(*NAIL_OUTSIDE_BARS, 0):
        problems.append(f"board still visible at {NAIL_OUTSIDE_BARS}")
    return problems


def is_diagram(shot):
    return not diagram_problems(shot)


def check_diagram_at_half(shot):
    """The diagram at p = 0.5, whose theoretical bars are known to the pixel."""
    problems = diagram_problems(shot)
    for row in (MIDDLE_BAR_TOP_ROW, 250, X_AXIS_ROW - 1):
        if not shot.is_colour(MIDDLE_BAR_COLUMN, row, 15):
            problems.append(f"bar of a = 5 not white at row {row}")
    if not shot.is_colour(MIDDLE_BAR_COLUMN, MIDDLE_BAR_TOP_ROW - 1, 0):
        problems.append(f"bar of a = 5 higher than row {MIDDLE_BAR_TOP_ROW}")
    outer = middle(BAR_COLUMNS[0][0])
    if not shot.is_colour(outer, X_AXIS_ROW - 1, 0):
        problems.append("bar of a = 0 taller than one pixel")
    check(not problems, f"diagram wrong ({shot.path}): " + "; ".join(problems[:5]))


def question_rows_shown(shot):
    return all(shot.find(magenta_ish, *text_cells(row, 52, 79)) for row in QUESTION_ROWS)


def magenta_in(shot, area):
    return shot.find(magenta_ish, *area) is not None


def white_in(shot, area):
    return shot.has_colour(15, *area)


def differs_from(reference, area=None):
    if area is None:
        return lambda shot: shot.rgb != reference.rgb
    return lambda shot: shot.region(*area) != reference.region(*area)


# --- steps of a walk -------------------------------------------------------------

def start(build, context, extra_env=None):
    return Program(context.build_dir, build.name, context.work_dir, extra_env=extra_env)


def wait_question(program):
    """The board as the question finds it: the ball at its start, no labels yet."""
    program.open()
    shot = program.wait_for(question_rows_shown, "the magenta question")
    check_board(shot)
    check_ball_at_start(shot)
    check(not white_in(shot, text_cells(21, 3, 8)), "label \"a = 10\" shown before the entry")
    return shot


def enter_fifty(program, build):
    program.type("5")
    program.type("0")
    echo_cells = [text_cell(7, build.entry_column), text_cell(7, build.entry_column + 1)]
    program.wait_for(lambda shot: all(magenta_in(shot, cell) for cell in echo_cells),
                     "the echo of \"50\"")
    program.key("Return")
    shot = program.wait_for(lambda shot: not magenta_in(shot, QUESTION_AREA),
                            "the question blanked after Enter")
    check(white_in(shot, text_cells(21, 3, 8)), "label \"a = 10\" missing once p is known")
    check(white_in(shot, text_cells(23, 5, 20)), "key legend missing once p is known")
    return shot


def wait_falling_ball(program, build):
    return program.wait_for(lambda shot: ball_below_start(shot) is not None,
                            "a ball below its start place", timeout_s=3 * build.ball_s + 2,
                            poll_s=0.02)


def check_running(program, build):
    """The screen changes by itself: balls are falling."""
    reference = program.shot("running")
    program.wait_for(differs_from(reference), "the screen changing while balls fall",
                     timeout_s=build.ball_s + 2)


def wait_landed(program, build, what):
    """Waits until the ball under way lands (the ball total changes): the keys
    typed while it fell are taken then, one per pass, before the next ball."""
    reference = program.shot(what)
    return program.wait_for(differs_from(reference, BALL_TOTAL_AREA), f"{what}: a ball to land",
                            timeout_s=build.ball_s + 2)


def wait_still(program, build, what):
    """Waits until two screenshots two frames apart are the same: no ball falls
    any more, as once a pause key has been taken after the ball under way."""
    previous = program.shot(what)

    def same_as_the_last(shot):
        nonlocal previous
        same, previous = shot.rgb == previous.rgb, shot
        return same
    return program.wait_for(same_as_the_last, f"{what}: the screen to hold still",
                            timeout_s=build.ball_s + 2, poll_s=2 * build.ball_s / FRAMES_A_BALL)


def check_keys_ignored_while_running(program, build, keys):
    """Keys that are neither pause, diagram nor Esc change nothing."""
    program.type(keys)
    wait_landed(program, build, f"after {keys}")
    shot = program.shot(f"after {keys}")
    check_board(shot)
    check(not is_diagram(shot), f"one of {keys!r} opened the diagram ({shot.path})")
    check_running(program, build)


def pause_and_check_still(program, build):
    program.type(build.pause_key)
    first = wait_still(program, build, "paused")
    time.sleep(1.0)
    second = program.shot("paused a second later")
    check(first.rgb == second.rgb,
          f"screen moved during the pause: {first.path} and {second.path} differ")
    check(ball_below_start(first) is None, f"a ball is visible during the pause ({first.path})")
    check_board(first)
    return first


def open_diagram(program, key):
    program.type(key)
    return program.wait_for(is_diagram, "the diagram", timeout_s=4)


def check_key_ignored_on_diagram(program, key, before):
    program.type(key)
    time.sleep(0.6)
    shot = program.shot(f"diagram after {key}")
    check(shot.rgb == before.rgb, f"key {key!r} changed the diagram ({shot.path})")


def back_to_board(program, key):
    program.type(key)
    shot = program.wait_for(is_board, "the board again", timeout_s=4, poll_s=0.02)
    return shot


def end_with_escape(program):
    program.key("Escape")
    status = program.wait_exit()
    check(status == 0, f"exit status {status} after Esc, not 0")
    check(not program.window_exists(), "window still there after Esc")
