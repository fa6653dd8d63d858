// falling-ball-probe: the least a window can do while a ball falls. It keeps a
// 640 x 350 screen with one 21 x 15 ball that steps 28 pixels aside and 20 down
// a frame, as on the board, and each frame scales and hands over only the
// 49 x 35 band that the step changed, through the window's surface, as the
// program's presenter does. tools/floor/measure.sh sets its CPU beside the
// program's.
// Usage: falling-ball-probe [--full-screen] [--frame-ms MS]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL.h>

#include "pc/screen.h"
#include "picture/picture_geometry.h"
#include "picture/picture_scaler.h"

namespace {

using namespace morvik;

constexpr int ballWidthPx = 21;
constexpr int ballHeightPx = 15;
constexpr int stepXPx = 28;
constexpr int stepYPx = 20;
constexpr int rowsPerBall = 12;

void fillBlock(Screen& screen, int xPx, int yPx, std::uint8_t colour) {
    for (int y = yPx; y < yPx + ballHeightPx; ++y)
        for (int x = xPx; x < xPx + ballWidthPx; ++x) screen.set(x, y, colour);
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Options {
    bool fullScreen = false;
    double frameMs = 100.0 / 3;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--full-screen") {
            options.fullScreen = true;
        } else if (argument == "--frame-ms" && i + 1 < argc) {
            options.frameMs = std::stod(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: falling-ball-probe [--full-screen] [--frame-ms MS]\n");
            std::exit(2);
        }
    }
    return options;
}

class Probe {
public:
    explicit Probe(SDL_Window* window) : window_(window) {}

    // Draws the whole window, as after a resize.
    void layout() {
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_ == nullptr) return;
        geometry_ = pictureGeometry(surface_->w, surface_->h);
        scaler_.emplace(geometry_);
        packing_ = {surface_->format->Rshift, surface_->format->Gshift, surface_->format->Bshift,
                    surface_->format->Amask};
        SDL_FillRect(surface_, nullptr, 0);
        render({0, 0, scaler_->widthPx(), scaler_->heightPx()});
        SDL_UpdateWindowSurface(window_);
    }

    void step() {
        if (surface_ == nullptr || !scaler_) return;
        const int oldX = ballX_;
        const int oldY = ballY_;
        fillBlock(screen_, oldX, oldY, 0);
        if (++row_ == rowsPerBall) {
            row_ = 0;
            ballX_ = 310;
            ballY_ = 28;
        } else {
            ballX_ += (row_ % 2 == 0) ? stepXPx : -stepXPx;
            ballY_ += stepYPx;
        }
        fillBlock(screen_, ballX_, ballY_, 15);
        const int left = std::min(oldX, ballX_);
        const int top = std::min(oldY, ballY_);
        const PixelRect band{left, top, std::max(oldX, ballX_) + ballWidthPx - left,
                             std::max(oldY, ballY_) + ballHeightPx - top};
        const PixelRect area = scaler_->pictureAreaOf(band);
        render(area);
        SDL_Rect windowRect{geometry_.picture.xPx + area.xPx, geometry_.picture.yPx + area.yPx,
                            area.widthPx, area.heightPx};
        SDL_UpdateWindowSurfaceRects(window_, &windowRect, 1);
    }

private:
    void render(const PixelRect& area) {
        auto* topLeft = reinterpret_cast<std::uint32_t*>(
                            static_cast<Uint8*>(surface_->pixels) +
                            (geometry_.picture.yPx + area.yPx) * surface_->pitch) +
                        geometry_.picture.xPx + area.xPx;
        scaler_->render(screen_, area, packing_, topLeft, surface_->pitch / 4);
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    PictureGeometry geometry_;
    std::optional<PictureScaler> scaler_;
    PixelPacking packing_;
    Screen screen_;
    int ballX_ = 310;
    int ballY_ = 28;
    int row_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "falling-ball-probe: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(
        "falling-ball-probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 933, 700,
        SDL_WINDOW_RESIZABLE | (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window == nullptr) {
        std::fprintf(stderr, "falling-ball-probe: %s\n", SDL_GetError());
        return 1;
    }
    Probe probe(window);
    probe.layout();
    double deadlineMs = nowMs();
    for (;;) {
        deadlineMs += options.frameMs;
        for (;;) {
            const double leftMs = deadlineMs - nowMs();
            if (leftMs <= 0) break;
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(leftMs))) == 0) continue;
            if (event.type == SDL_QUIT) {
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
            if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                  event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                probe.layout();
        }
        probe.step();
    }
}
