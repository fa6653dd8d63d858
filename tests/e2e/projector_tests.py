"""End-to-end tests of --bright, the palette for washed-out projectors: the
window shows the prompt's magenta and the simulated light blue as light
magenta and light cyan, while the picture F12 keeps stays in the standard
palette.

Run one test:
    projector_tests.py --build-dir DIR --work-dir DIR TEST_NAME
and list them with --list. tests/e2e/run.sh runs them with the others.
"""

import sys

from morvik import ENGLISH, check, screen_of_saved_picture
from morvik.lesson import Pictures
from morvik.suite import main
from morvik.walk import LEGEND_BLUE_BLOCK, QUESTION_AREA, end_with_escape
from morvik.window import Program, close_to

LIGHT_MAGENTA = (0xFF, 0x55, 0xFF)
MAGENTA = (0xAA, 0x00, 0xAA)
LIGHT_CYAN = (0x55, 0xFF, 0xFF)


def colours_in(pixel_of, area):
    """The colours of the screen pixels of an area, as `pixel_of(x, y)` gives them."""
    (x0, x1), (y0, y1) = area
    return {pixel_of(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def any_close(colours, target):
    return any(close_to(colour, target) for colour in colours)


def test_bright_shows_the_prompt_and_the_simulated_bars_brighter(context):
    pictures = Pictures(context.work_dir)
    with Program(context.build_dir, ENGLISH.name, context.work_dir, extra_env=pictures.env,
                 arguments=("--bright", "--time-of-day", "100")) as program:
        program.open()
        shot = program.wait_for(lambda shot: any_close(colours_in(shot.pixel, QUESTION_AREA), LIGHT_MAGENTA),
                                "the question in light magenta")
        check(not any_close(colours_in(shot.pixel, QUESTION_AREA), MAGENTA),
              f"the question still shows magenta ({shot.path})")
        before = pictures.names()
        program.key("F12")
        base = pictures.wait_new_pair(before)
        saved = screen_of_saved_picture(base + ".png")

        def saved_pixel(x, y):
            offset = 3 * (y * saved.width_px + x)
            return tuple(saved.rgb[offset:offset + 3])
        kept = colours_in(saved_pixel, QUESTION_AREA)
        check(MAGENTA in kept and LIGHT_MAGENTA not in kept,
              "the picture F12 kept is not in the standard palette")
        program.type("50")
        program.key("Return")
        program.wait_for(lambda shot: not any_close(colours_in(shot.pixel, QUESTION_AREA), LIGHT_MAGENTA),
                         "the question blanked after Enter")
        program.type("d")
        # The diagram's legend block of the simulated frequency.
        program.wait_for(lambda shot: close_to(shot.pixel(*LEGEND_BLUE_BLOCK), LIGHT_CYAN),
                         "the simulated frequency's legend in light cyan", timeout_s=4)
        end_with_escape(program)


if __name__ == "__main__":
    sys.exit(main(globals()))
