#include "engine/sdl/SdlLoop.h"

#include <SDL.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlGamepads.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {

AppAction AppActionFor(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return AppAction::Close;
        case SDL_APP_WILLENTERBACKGROUND: return AppAction::Background;
        case SDL_APP_DIDENTERFOREGROUND: return AppAction::Foreground;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return AppAction::Close;
                case SDL_WINDOWEVENT_MINIMIZED: return AppAction::Background;
                case SDL_WINDOWEVENT_RESTORED: return AppAction::Foreground;
                default: return AppAction::None;
            }
        default: return AppAction::None;
    }
}

bool AppState::Change(bool background) {
    if (background == background_) return false;
    background_ = background;
    return true;
}

int RunSdlLoop(Engine& engine, SdlWindow& window) {
    SdlInput input;
    SdlGamepads pads;
    AppState app;
    // Held keys repeat at the rate the player set for the desktop.
    engine.input.keyRepeat = KeyRepeatSource::Backend;
    std::vector<InputEvent> events;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const int refresh = window.RefreshRate();

    while (!engine.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        input.SetSizes(window.PointSize(), window.DrawableSize());
        SDL_Event e;
        while (!engine.QuitRequested() && SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                input.SetSizes(window.PointSize(), window.DrawableSize());
            events.clear();
            input.Translate(e, events);
            pads.Translate(e, events);
            for (InputEvent& ev : events) engine.input.Push(std::move(ev));

            switch (AppActionFor(e)) {
                case AppAction::Background:
                    if (app.Change(true)) engine.ApplicationPause(true);
                    break;
                case AppAction::Foreground:
                    if (app.Change(false)) engine.ApplicationPause(false);
                    break;
                case AppAction::Close:
                    if (app.Change(true)) engine.ApplicationPause(true);
                    engine.Quit();
                    break;
                case AppAction::None: break;
            }
        }
        if (engine.QuitRequested()) break;

        const double dt = engine.time.MeasureRealDelta();
        engine.Frame(dt);

        const double busy = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        const int sleepMs = FramePacer::SleepMilliseconds(busy, engine.time.targetFrameRate, window.vsync(), refresh);
        if (sleepMs > 0) SDL_Delay(static_cast<Uint32>(sleepMs));
    }
    return 0;
}

}  // namespace tess
