// The keys a page leaves to the browser so that the keyboard can leave the
// page: which, and where the program's entry keeps them.
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvik {
namespace {

TEST(PageKeys, TheBrowserGetsTheKeysThatLeaveThePageWhereTheProgramDoesNothingWithThem) {
    struct Case {
        std::string name;
        BrowserKeyEvent event;
        bool atTheEntry;  // the browser's at the prompt's entry
        bool elsewhere;   // and while balls fall, in a pause, on the diagram
    };
    const std::vector<Case> cases = {
        {"Tab", {.key = "Tab", .code = "Tab"}, false, true},
        {"Shift+Tab", {.key = "Tab", .code = "Tab", .shift = true}, false, true},
        {"F6", {.key = "F6", .code = "F6"}, true, true},
        {"Shift+F6", {.key = "F6", .code = "F6", .shift = true}, true, true},
        {"Ctrl+L", {.key = "l", .code = "KeyL", .ctrl = true}, true, true},
        {"F5", {.key = "F5", .code = "F5"}, true, true},
        {"Ctrl+R", {.key = "r", .code = "KeyR", .ctrl = true}, false, true},
        {"Alt+Left", {.key = "ArrowLeft", .code = "ArrowLeft", .alt = true}, true, true},
        {"Alt+Right", {.key = "ArrowRight", .code = "ArrowRight", .alt = true}, true, true},
        // The program's own, everywhere.
        {"Left", {.key = "ArrowLeft", .code = "ArrowLeft"}, false, false},
        {"Ctrl+Left", {.key = "ArrowLeft", .code = "ArrowLeft", .ctrl = true}, false, false},
        {"l", {.key = "l", .code = "KeyL"}, false, false},
        {"Alt+L", {.key = "l", .code = "KeyL", .alt = true}, false, false},
        {"AltGr+L", {.key = "ł", .code = "KeyL", .ctrl = true, .alt = true, .altGraph = true}, false, false},
        {"F7", {.key = "F7", .code = "F7"}, false, false},
        {"F11", {.key = "F11", .code = "F11"}, false, false},
        {"Esc", {.key = "Escape", .code = "Escape"}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTheBrowsersOnAPage(c.event, true), c.atTheEntry) << c.name << " at the entry";
        EXPECT_EQ(isTheBrowsersOnAPage(c.event, false), c.elsewhere) << c.name << " elsewhere";
    }
}

}  // namespace
}  // namespace morvik
