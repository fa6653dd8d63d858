// The areas the console reports as changed, drawn again alone, give
// the picture that drawing the whole screen again gives: for every kind of
// drawing, at picture sizes where neighbouring picture pixels blend
// neighbouring screen rows and columns.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture/changed_areas.h"
#include "picture/picture_geometry.h"
#include "picture/picture_scaler.h"
#include "console/console.h"

namespace morvik {
namespace {

// The window sizes of the default window, a 4K and a laptop full screen, and
// one smaller than the screen.
const std::pair<int, int> windowSizes[] = {{933, 700}, {3840, 2160}, {1366, 768}, {500, 400}};

// A scaled picture kept up to date as the window's and the page's presenters
// keep theirs: only the picture areas of the changed areas are drawn.
struct ScaledPicture {
    // The scaler is built first because its picture size sets the length of the pixel store. The
    // store starts filled with a marker value, so a picture pixel that no changed area ever
    // reaches keeps the marker and shows up in the comparison with the whole drawing.
    explicit ScaledPicture(const PictureGeometry& geometry)
        : scaler(geometry),
          pixels(static_cast<std::size_t>(scaler.widthPx()) * scaler.heightPx(), 0xDEADBEEF) {}

    // Renders one part of the picture into its own place and leaves the other pixels as earlier
    // frames left them. An area of no width is skipped.
    void draw(const Screen& screen, const PixelRect& pictureArea) {
        if (pictureArea.widthPx == 0) return;
        // The target is the first pixel of the area, but the row step is that of the whole
        // picture. In a picture 900 wide, an area at x 10, y 2 starts at element 2 * 900 + 10 =
        // 1810, and its next row starts 900 further on.
        scaler.render(screen, pictureArea, PixelPacking{},
                      pixels.data() + pictureArea.yPx * scaler.widthPx() + pictureArea.xPx,
                      scaler.widthPx());
    }

    // Must stay declared before the pixels, whose initialiser reads its width and height.
    PictureScaler scaler;
    std::vector<std::uint32_t> pixels;
};

// Keeps two records of what it is given: the whole screen, and a copy that takes over only the
// reported areas. The two agree only while the reported areas take in each pixel that changed.
class AreaPlatform : public Platform {
public:
    // The pictures stand in the order of windowSizes, as the test uses one index for both.
    AreaPlatform() {
        for (const auto& [width, height] : windowSizes) pictures.emplace_back(pictureGeometry(width, height));
    }

    void present(const Screen& screen, const ChangedAreas& changed) override {
        lastPresented = screen;
        for (const PixelRect& area : changed.areas()) {
            // The copy comes before the drawing, and the pictures read the copy, not the screen
            // handed over. Where two areas touch, a picture pixel that blends both may first be
            // drawn from a stale neighbour; it comes right only if the picture area of the later
            // one takes it in again.
            copyArea(screen, shown, area);
            for (ScaledPicture& picture : pictures) picture.draw(shown, picture.scaler.pictureAreaOf(area));
        }
    }
    // No keys come and no time passes, so the frames of a sequence follow each other at once,
    // whatever period it asks for.
    void collectKeys(KeyQueue&, bool) override {}
    void waitFrame(double, KeyQueue&) override {}
    void beep() override {}
    float timeOfDay() override { return 0; }

    Screen shown;          // as the presenter copies it, area by area
    Screen lastPresented;  // the whole screen as handed over
    std::vector<ScaledPicture> pictures;
};

// Draws a box of 21 x 15 pixels with a slanting line in a second colour and takes it as a block,
// so a block put one pixel off differs. The line for colour 14 is (14 + 5) % 16 = 3, and for the
// black background 5. The drawing stays in the top left corner and becomes part of the next frame.
BlockBuffer blockOf(Console& service, int colour) {
    service.drawLine({0, 0}, {20, 14}, colour, LineKind::FilledBox);
    service.drawLine({3, 3}, {17, 11}, (colour + 5) % 16, LineKind::Line);
    BlockBuffer block;
    service.getBlock({0, 0}, {20, 14}, block);
    return block;
}

struct Sequence {
    std::string name;
    std::function<void(Console&)> draw;  // shows frames of its own with waitFrame
};

const std::vector<Sequence> sequences = {
    {"a ball falls through the board and its count is printed",
     [](Console& s) {
         const BlockBuffer ball = blockOf(s, 14);
         const BlockBuffer background = blockOf(s, 0);
         float x = 310, y = 28;
         for (int row = 0; row < 12; ++row) {
             // The old place is overwritten before the ball moves on, so one frame changes two
             // rectangles. A step of 28 across and 20 down is more than the 21 x 15 of the block,
             // so they do not overlap.
             s.putBlock({x, y}, background);
             x += row % 3 == 0 ? 28 : -28;
             y += 20;
             s.putBlock({x, y}, ball);
             s.waitFrame(33);
         }
         s.locate(24, 60);
         s.printFormatted("     7", true);
         s.waitFrame(33);
     }},
    {"ready blocks fall and are cut by the edges, as a ball is put",
     [](Console& s) {
         const BlockBuffer ball = blockOf(s, 11);
         const BlockBuffer background = blockOf(s, 0);
         const auto readyBall = s.readyBlock(ball);
         const auto readyBackground = s.readyBlock(background);
         // Starting 8 rows above the screen, only the lower 7 rows of a block show. Step 14 puts
         // the ball at (625, 337), cut by the right and bottom edges, and step 15 at (620, 360),
         // wholly below the screen.
         Console::PixelPoint at{300, -8};
         for (int step = 0; step < 16; ++step) {
             s.putBlock(at, readyBackground);
             at = {at.x + (step % 2 == 0 ? 45 : -5), at.y + 23};
             s.putBlock(at, readyBall);
             s.waitFrame(33);
         }
     }},
    {"blocks cut by every edge",
     [](Console& s) {
         const BlockBuffer ball = blockOf(s, 9);
         for (const Point corner : {Point{-10, -7}, Point{630, 340}, Point{-5, 300}, Point{625, -3}}) {
             s.putBlock(corner, ball);
             s.waitFrame(33);
         }
     }},
    {"texts, lines ends and a scroll of the text rows",
     [](Console& s) {
         s.setTextMode();
         s.waitFrame(33);
         // Thirty lines are more than the 25 text rows, so the later ones scroll. A frame is shown
         // after each fourth line only, so one frame can gather several lines and scrolls.
         for (int line = 0; line < 30; ++line) {
             s.setColour(line + 1);
             s.printText("line " + std::to_string(line) + std::string(line * 2, '#'), true);
             if (line % 4 == 0) s.waitFrame(33);
         }
         s.locate(25, 75);
         s.printText("wraps past the end", false);
         s.waitFrame(33);
     }},
    {"circles, arcs and lines partly off the screen",
     [](Console& s) {
         s.drawCircle({320, 175}, 100, 12);
         s.waitFrame(33);
         // The centre is 5 pixels from two edges and the radius is 40, so the arc is cut at the
         // left and the top. The line after it has both ends off the screen and only its middle on
         // it.
         s.drawCircle({5, 5}, 40, 13, 0.5f, 4.0f);
         s.drawLine({-100, 20}, {700, 330}, 10, LineKind::Line);
         s.waitFrame(33);
         s.drawLine({600, 10}, {700, 100}, 11, LineKind::Box);
         s.drawCircle({639, 349}, 3, 15);
         s.waitFrame(33);
     }},
    {"paint fills a box",
     [](Console& s) {
         s.drawLine({100, 100}, {300, 200}, 4, LineKind::Box);
         // The box gets a frame of its own, so the next one has to report what the paint alone
         // changed.
         s.waitFrame(33);
         s.paint({150, 150}, 2, 4);
         s.waitFrame(33);
     }},
    {"a world window as the diagram uses",
     [](Console& s) {
         // The world coordinates have to be turned into pixels before an area can be reported. Bin
         // 0 has height 0 and still covers one row of pixels.
         s.setWorldWindow(-1, -0.1f, 11, 0.5f);
         for (int bin = 0; bin <= 10; ++bin)
             s.drawLine({bin - 0.3f, 0}, {bin + 0.3f, 0.04f * bin}, bin % 15 + 1, LineKind::FilledBox);
         s.waitFrame(33);
         s.resetWorldWindow();
     }},
    {"many drawings between two frames",
     [](Console& s) {
         // With no frame in between, the areas of 60 boxes pile up for one present. The boxes
         // reach at most x 634 and y 340, so none is cut by an edge.
         for (int i = 0; i < 60; ++i) {
             const float x = float((i * 97) % 620), y = float((i * 53) % 330);
             s.drawLine({x, y}, {x + 15, y + 11}, i % 16, LineKind::FilledBox);
         }
         s.waitFrame(0);
     }},
    {"the entry cursor moves, changes shape and goes",
     [](Console& s) {
         s.locate(7, 60);
         s.setColour(13);
         s.printText("50", false);
         // The cursor is not part of the console's own screen, yet moving it has to report both
         // the cell it leaves and the cell it enters. Column 62 is where the text "50" ends; later
         // places are the last and the first cell of the screen.
         s.showEntryCursor(Console::EntryCursor{7, 62, false});
         s.waitFrame(33);
         s.printText("1", false);
         s.showEntryCursor(Console::EntryCursor{7, 63, true});
         s.waitFrame(33);
         s.showEntryCursor(Console::EntryCursor{25, 80, false});
         s.waitFrame(33);
         s.showEntryCursor(std::nullopt);
         s.waitFrame(33);
         s.showEntryCursor(Console::EntryCursor{1, 1, true});
         s.waitFrame(33);
     }},
    {"the screen cleared after drawing",
     [](Console& s) {
         s.drawLine({0, 0}, {639, 349}, 7, LineKind::FilledBox);
         s.waitFrame(33);
         // The box covered the whole screen, so the clearing changes far more than the circle
         // drawn after it, and both fall into one frame.
         s.clearScreen();
         s.drawCircle({320, 175}, 50, 14);
         s.waitFrame(33);
     }},
};

TEST(ChangedAreasDrawn, GiveThePictureOfAWholeDrawing) {
    for (const auto& [name, draw] : sequences) {
        SCOPED_TRACE(name);
        // Each sequence gets a new platform and console, so its pictures begin with the marker and
        // no mode, colour or cursor is carried over.
        AreaPlatform platform;
        Console service(platform);
        service.setGraphicsMode();
        service.drawLine({0, 0}, {639, 349}, 1, LineKind::Line);  // something on the first frame
        service.waitFrame(33);
        draw(service);
        // Shows whatever a sequence drew after its last own frame, so that both records are up to
        // date before they are compared.
        service.waitFrame(33);
        // The screens are compared before the pictures: a failure here means that an area was left
        // out, a failure further down that the picture area of a changed area was too small.
        ASSERT_EQ(platform.shown, platform.lastPresented);
        for (std::size_t i = 0; i < platform.pictures.size(); ++i) {
            SCOPED_TRACE(testing::Message() << windowSizes[i].first << " x " << windowSizes[i].second);
            ScaledPicture whole(pictureGeometry(windowSizes[i].first, windowSizes[i].second));
            // The reference has the same geometry and is drawn in one go over its full width and
            // height.
            whole.draw(platform.lastPresented, {0, 0, whole.scaler.widthPx(), whole.scaler.heightPx()});
            ASSERT_EQ(platform.pictures[i].pixels, whole.pixels);
        }
    }
}

}  // namespace
}  // namespace morvik
