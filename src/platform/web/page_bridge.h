#pragma once
// The page's side of the web platform, written in JavaScript
// (src/platform/web/page_library.js) and called from C++ here.

#include <cstdint>

extern "C" {

// Finds the canvas and the page's controls and starts listening to the page.
void morvik_page_bind();

// Size in device pixels of the area the picture may fill.
int morvik_page_drawable_width();
int morvik_page_drawable_height();
// Places the canvas, sized in device pixels, inside that area.
void morvik_page_place_canvas(int xPx, int yPx, int widthPx, int heightPx);
// Puts RGBA pixels (rows `widthPx` apart) into the canvas at (xPx, yPx).
void morvik_page_put_pixels(const std::uint32_t* pixels, int xPx, int yPx, int widthPx,
                            int heightPx);
// A new picture has been shown: the page counts frames for its figures.
void morvik_page_note_shown();
// A key text the program got, for the page's record of recent keys.
void morvik_page_note_key(const char* text, int length);
void morvik_page_beep();
// The text of ?tod= in the address, put into `buffer` (`size` bytes, the
// last of them for the 0 that ends it) as far as it goes; returns its whole
// length in bytes, or -1 when the address has no ?tod=.
int morvik_page_time_of_day_text(char* buffer, int size);
// Offers `length` bytes to the user as a download named `name`, of MIME type
// `type`; 0 if the browser refused.
int morvik_page_download(const char* name, const char* type, const std::uint8_t* bytes, int length);
// A line over the picture's lower edge for a few seconds (UTF-8).
void morvik_page_show_note(const char* text);
// The texts of the strip's hide control, of the full-screen buttons and of
// the statistics panel's button.
void morvik_page_set_strip_texts(const char* hideStrip, const char* showStrip, const char* fullScreen,
                                 const char* statistics);
// Adds the strip's next button, shown in the `moments` (PageMoment bits); a
// press calls morvik_strip_press with its index. With `againLabel`, a press
// only arms it and a second one acts.
void morvik_page_add_button(const char* label, const char* againLabel, int moments);
// Shows the strip's buttons of this moment (a PageMoment) and hides the others.
void morvik_page_show_moment(int moment);
// The pace in the line under the picture; empty at the first pace.
void morvik_page_show_pace(const char* text);
// The ball total the balls stop at, after the pace on the line under the
// picture ("until 1000"); empty for none.
void morvik_page_show_target(const char* text);
// Fills the statistics panel: rows separated by newlines, cells by tabs, the
// first row the heads.
void morvik_page_show_statistics(const char* rows);
// F9: shows or hides the statistics panel.
void morvik_page_toggle_statistics();
// Shows the time of day the run was seeded from.
void morvik_page_show_seed(const char* text);

// The languages the page asks for, best first, as tags separated by commas:
// the page's own one, or ?lang= and then the browser's. Writes at most `size`
// bytes with the closing 0.
void morvik_page_wanted_languages(char* buffer, int size);
// The page's texts in the program's language, UTF-8: the help for a keyboard
// and for a finger; `saveKey` the letter that saves with Alt+Shift;
// `countsHeads` the hidden table's column heads, separated by tabs.
void morvik_page_set_texts(const char* lang, const char* title, const char* pictureName,
                           const char* help, const char* touchHelp, const char* ended,
                           const char* restart, const char* save, const char* saveKey,
                           const char* countsHeads);
// Gives a screen reader a sentence, through the page's polite live region.
void morvik_page_say(const char* text);
// The label of the bright palette's toggle; the page then asks for the
// palette it remembers with morvik_set_bright.
void morvik_page_set_bright_text(const char* label);
// Fills the hidden table of counts: rows separated by newlines, cells by tabs.
void morvik_page_show_counts(const char* rows);
// Sets the page's icon to this address (a data: URL).
void morvik_page_set_icon(const char* url);
// Sleeps until morvik_page_wake is due: a key arrived.
void morvik_page_wait_for_key();
// Gives the page its turn (drawing, events) and resumes as soon as it is done.
void morvik_page_yield();
// Says that the program has ended and sleeps until a fresh run is asked for.
void morvik_page_wait_for_restart();
}
