// falling-ball-probe: the least a window can do while a ball falls, with
// none of the program's code. It keeps a 640 x 350 screen of colour indices
// with one 21 x 15 ball that steps 28 pixels aside and 20 down a frame, as on
// the board, and each frame scales only the 49 x 35 band that the step
// changed into the window's surface, each screen pixel a block of window
// pixels (nearest, through the 16-colour palette), and hands that band over.
// tools/measure/floor.sh sets its CPU beside the program's.
// Usage: falling-ball-probe [--full-screen] [--frame-ms MS]

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

namespace {

constexpr int screenWidthPx = 640;
constexpr int screenHeightPx = 350;
constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

using Screen = std::array<std::uint8_t, screenWidthPx * screenHeightPx>;

struct Band {
    int xPx, yPx, widthPx, heightPx;
};

constexpr int ballWidthPx = 21;
constexpr int ballHeightPx = 15;
constexpr int stepXPx = 28;
constexpr int stepYPx = 20;
constexpr int rowsPerBall = 12;

void fillBlock(Screen& screen, int xPx, int yPx, std::uint8_t colour) {
    for (int y = yPx; y < yPx + ballHeightPx; ++y)
        std::fill_n(&screen[y * screenWidthPx + xPx], ballWidthPx, colour);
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
    explicit Probe(SDL_Window* window) : window_(window) { screen_.fill(0); }

    // Draws the whole window, as after a resize: the 4:3 picture as large as
    // it fits, in the middle.
    void layout() {
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_ == nullptr) return;
        pictureHeightPx_ = std::min(surface_->h, surface_->w * 3 / 4);
        pictureWidthPx_ = pictureHeightPx_ * 4 / 3;
        pictureXPx_ = (surface_->w - pictureWidthPx_) / 2;
        pictureYPx_ = (surface_->h - pictureHeightPx_) / 2;
        for (int colour = 0; colour < 16; ++colour)
            mapped_[colour] = SDL_MapRGB(surface_->format, palette[colour] >> 16, (palette[colour] >> 8) & 0xFF,
                                         palette[colour] & 0xFF);
        SDL_FillRect(surface_, nullptr, 0);
        render({0, 0, screenWidthPx, screenHeightPx});
        SDL_UpdateWindowSurface(window_);
    }

    void step() {
        if (surface_ == nullptr) return;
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
        const SDL_Rect changed = render({left, top, std::max(oldX, ballX_) + ballWidthPx - left,
                                         std::max(oldY, ballY_) + ballHeightPx - top});
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }

private:
    int windowX(int xPx) const { return pictureXPx_ + xPx * pictureWidthPx_ / screenWidthPx; }
    int windowY(int yPx) const { return pictureYPx_ + yPx * pictureHeightPx_ / screenHeightPx; }

    // Each screen pixel of the band as the block of window pixels it covers.
    SDL_Rect render(const Band& band) {
        const int x0 = windowX(band.xPx);
        const int x1 = windowX(band.xPx + band.widthPx);
        const int y0 = windowY(band.yPx);
        const int y1 = windowY(band.yPx + band.heightPx);
        for (int y = y0; y < y1; ++y) {
            const int screenY = (y - pictureYPx_) * screenHeightPx / pictureHeightPx_;
            const std::uint8_t* source = &screen_[screenY * screenWidthPx];
            auto* target = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
            for (int x = x0; x < x1; ++x)
                target[x] = mapped_[source[(x - pictureXPx_) * screenWidthPx / pictureWidthPx_]];
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    int pictureXPx_ = 0, pictureYPx_ = 0, pictureWidthPx_ = 0, pictureHeightPx_ = 0;
    std::array<std::uint32_t, 16> mapped_{};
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
