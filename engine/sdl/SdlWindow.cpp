#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace tess {

WindowSize SdlWindow::FitPortrait(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {kDesignWidth, kDesignHeight};
    const int maxW = usableWidth * 9 / 10;
    const int maxH = usableHeight * 9 / 10;
    // Whole multiples of 9 x 16 keep the ratio exact.
    const int unit = std::max(1, std::min(maxW / 9, maxH / 16));
    return {unit * 9, unit * 16};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string* error) { return Open(SdlWindowOptions{}, error); }

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what;
        return std::unique_ptr<SdlWindow>();
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());

    auto self = std::make_unique<SdlWindow>(Token{});  // its destructor quits the video subsystem again
    WindowSize size{options.width, options.height};
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        size = FitPortrait(usable.w, usable.h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    self->window_ = SDL_CreateWindow("Tessaroo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags);
    if (!self->window_) {
        std::string why = std::string("cannot create the window: ") + SDL_GetError();
        self.reset();  // quits the video subsystem
        return fail(why);
    }
    SDL_SetWindowMinimumSize(self->window_, 90, 160);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.software) {
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!self->renderer_)
            Log::Warning(std::string("video: no accelerated renderer (") + SDL_GetError() + "), using software");
    }
    if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!self->renderer_) {
        std::string why = std::string("cannot create a renderer: ") + SDL_GetError();
        self.reset();
        return fail(why);
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0) {
        self->rendererName_ = info.name ? info.name : "";
        self->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        self->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    return self;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out also releases what SDL keeps for itself (its D-Bus connection, hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

WindowSize SdlWindow::PointSize() const {
    WindowSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

WindowSize SdlWindow::DrawableSize() const {
    WindowSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace tess
