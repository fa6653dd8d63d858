#pragma once
// Shows the 640 x 350 screen in the window: through the palette into a
// texture, nearest-neighbour up to a whole multiple, then smoothed the rest of
// the way into the 4:3 picture, black bars around it.

#include <SDL.h>

#include "screen/screen.h"

namespace morvik {

class Presenter {
public:
    explicit Presenter(SDL_Window* window);  // throws WindowUnavailable
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows the screen unless it is the one already shown.
    void show(const Screen& screen);
    // Draws the last screen again, for a window that was uncovered or resized.
    void redraw();
    // The renderer lost its textures' contents (or the textures themselves).
    void texturesLost();

private:
    void createSourceTexture();
    void fillSourceTexture();
    bool prepareIntermediate(int scaleX, int scaleY);
    void destroyTextures();
    void draw();

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;
    SDL_Texture* intermediate_ = nullptr;  // none where render targets are missing
    int intermediateScaleX_ = 0;
    int intermediateScaleY_ = 0;
    bool intermediateCurrent_ = false;  // holds the source at its scale
    Screen shown_;
    bool anyShown_ = false;
};

}  // namespace morvik
