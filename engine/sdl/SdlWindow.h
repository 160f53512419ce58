#pragma once
// The game's one window and its renderer. Owns the SDL video subsystem for as long as it lives, so it
// must outlive everything that draws through it (the render backend, the platform's clipboard).
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowPlacement.h"

union SDL_Event;

struct SDL_Window;
struct SDL_Renderer;

namespace tess {

struct WindowSize {
    int width = 0, height = 0;
};

struct SdlWindowOptions {
    int width = 0, height = 0;  // window points; 0: the remembered size, else fit the display
    // Where the window was last time; a size given above wins over it (and opens windowed).
    WindowPlacement remembered;
    // The desktop's id for the program: the window's class, so the desktop matches it with its menu
    // entry and icon. Empty: the executable's name.
    std::string appId;
    bool vsync = true;
    bool software = false;  // skip the accelerated renderer
    bool hidden = false;
};

class SdlWindow {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    // Null with a reason in *error when there is no display or no window can be made.
    static std::unique_ptr<SdlWindow> Open(std::string* error);
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string* error);

    // The largest 9:16 window that fits 90% of the usable display area.
    static WindowSize FitPortrait(int usableWidth, int usableHeight);

    struct Token {  // only Open() makes windows
    private:
        Token() = default;
        friend class SdlWindow;
    };
    explicit SdlWindow(Token) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Window size in points (what mouse events use) and drawable size in pixels (what is drawn).
    WindowSize PointSize() const;
    WindowSize DrawableSize() const;
    bool vsync() const { return vsync_; }
    bool software() const { return software_; }
    const std::string& RendererName() const { return rendererName_; }
    // Display refresh rate in Hz, 0 when unknown.
    int RefreshRate() const;

    // Desktop fullscreen: the window covers its display at the display's own resolution.
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    // The windowed size and place (kept while fullscreen or maximised) and the fullscreen state.
    WindowPlacement Placement() const;
    // Keeps the windowed size and place up to date; call with every event.
    void Track(const SDL_Event& e);
    // The usable area of each display.
    static std::vector<DisplayArea> Displays();
    // The window's icon from a PNG file; false (and a log line) when it cannot be read.
    bool SetIcon(const std::string& pngFile);

private:
    void NotePlace();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    WindowPlacement windowed_;  // fullscreen is read from the window itself
    std::string rendererName_;
};

}  // namespace tess
