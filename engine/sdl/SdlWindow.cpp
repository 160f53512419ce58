/*
 * Starts SDL video, makes one window with a renderer, and then reports on and changes that window.
 * Open settles size, place and flags before the window exists, then tries an accelerated renderer
 * and falls back to a software one; a failure after SDL has started drops the half-built object,
 * whose destructor undoes the steps taken. The methods share windowed_: Track feeds it through
 * NotePlace, SetFullscreen restores from it, and Placement returns it with the live fullscreen
 * state.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace tess {

// The tighter side decides the unit: 1920 x 1040 usable gives 1728 x 936 at 90%, units of 192 and
// 58, so the window is 522 x 928. An empty area gives the design size, and the unit never drops
// below 1.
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
    if (!options.appId.empty()) {
        // Read when the window is made; a value in the environment still wins.
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", options.appId.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str());
    }
    // This has to succeed before self exists, because the destructor quits the subsystem and would
    // otherwise undo a start that never happened.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());

    auto self = std::make_unique<SdlWindow>(Token{});  // its destructor quits the video subsystem again
    WindowSize size{options.width, options.height};
    // Both sides must be positive to count as explicit. A half-given size such as 800 x 0 is
    // replaced as a whole by the remembered or fitted one.
    const bool explicitSize = size.width > 0 && size.height > 0;
    const WindowPlacement remembered = FitPlacement(options.remembered, Displays());
    if (!explicitSize && remembered.width > 0) size = {remembered.width, remembered.height};
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        // The usable area leaves out panels and docks; the full bounds stand in when it is
        // unknown. If both calls fail the rectangle stays empty and FitPortrait returns the design
        // size.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        size = FitPortrait(usable.w, usable.h);
    }
    const int x = remembered.x ? *remembered.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = remembered.y ? *remembered.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (remembered.fullscreen && !explicitSize) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window_ = SDL_CreateWindow("Tessaroo", x, y, size.width, size.height, flags);
    if (!self->window_) {
        // The error text is copied before reset, since the destructor calls SDL again and may
        // change what SDL_GetError returns.
        std::string why = std::string("cannot create the window: ") + SDL_GetError();
        self.reset();  // quits the video subsystem
        return fail(why);
    }
    SDL_SetWindowMinimumSize(self->window_, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    // Leaving fullscreen returns to this size and place.
    self->windowed_.width = size.width;
    self->windowed_.height = size.height;
    if (remembered.x) {
        self->windowed_.x = remembered.x;
        self->windowed_.y = remembered.y;
    }
    // A window opened normally records the size and place it really got, which may differ from the
    // request. One opened fullscreen keeps the values set above.
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)) self->NotePlace();

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.software) {
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!self->renderer_)
            Log::Warning(std::string("video: no accelerated renderer (") + SDL_GetError() + "), using software");
    }
    // Reached when software was asked for or the accelerated attempt failed; this request leaves
    // out the vsync flag.
    if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!self->renderer_) {
        std::string why = std::string("cannot create a renderer: ") + SDL_GetError();
        self.reset();
        return fail(why);
    }
    // The renderer's own flags are stored, not the options, because vsync may be refused or the
    // fallback taken.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0) {
        self->rendererName_ = info.name ? info.name : "";
        self->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        self->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Covers fills and lines only; in SDL each texture carries its own blend mode.
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    return self;
}

// Also runs on a half-built object, so either pointer may be null. The renderer draws into the
// window and therefore goes first.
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
    // Without an output size, points stand in for pixels; the two differ on a high-DPI display.
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

bool SdlWindow::Fullscreen() const {
    // The desktop flag contains the plain SDL_WINDOW_FULLSCREEN bit, so the whole mask is compared
    // and exclusive fullscreen does not count.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::SetFullscreen(bool on) {
    // Asking for the current state does nothing, so a second "off" cannot push a maximised window
    // back to its windowed size.
    if (on == Fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("video: cannot ") + (on ? "enter" : "leave") + " fullscreen (" + SDL_GetError() + ")");
        return;
    }
    if (!on) {
        // Back at the windowed size and place it had before.
        if (windowed_.width > 0) SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        // Only x is tested before both are read, so x and y must be set as a pair, as NotePlace
        // does.
        if (windowed_.x) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
    }
}

WindowPlacement SdlWindow::Placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = Fullscreen();
    return p;
}

void SdlWindow::NotePlace() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // Geometry in these states belongs to the display or the taskbar. Skipping it leaves the last
    // normal size and place in windowed_ for SetFullscreen and Placement.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowPosition(window_, &x, &y);
    if (w > 0 && h > 0) {
        windowed_.width = w;
        windowed_.height = h;
    }
    windowed_.x = x;
    windowed_.y = y;
}

void SdlWindow::Track(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
    switch (e.window.event) {
        // SDL sends this event for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: NotePlace(); break;
        default: break;
    }
}

std::vector<DisplayArea> SdlWindow::Displays() {
    std::vector<DisplayArea> out;
    // A negative count, SDL's error result, skips the loop and gives an empty list. Displays
    // without bounds are left out, so a position in the result need not equal SDL's display index.
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

bool SdlWindow::SetIcon(const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (!icon) {
        Log::Warning("video: cannot read the window icon " + pngFile + " (" + IMG_GetError() + ")");
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL_SetWindowIcon keeps its own copy of the pixels, so the surface can be freed at once.
    SDL_FreeSurface(icon);
    return true;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace tess
