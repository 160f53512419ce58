/*
 * Runs the game until the engine asks to quit. Each turn drains the SDL queue, runs one engine
 * frame and sleeps as long as FramePacer says. An event passes through window, input and gamepads
 * before AppActionFor decides whether the application itself must react, so input ended by a
 * hidden window is queued before the engine hears of the pause. AppState filters out repeated
 * pause and resume calls.
 */
#include "engine/sdl/SdlLoop.h"

#include <SDL.h>

#include <vector>

#include "engine/io/PrefStore.h"
#include "engine/platform/WindowPlacement.h"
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
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: return AppAction::Background;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: return AppAction::Foreground;
                case SDL_WINDOWEVENT_FOCUS_LOST: return AppAction::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED: return AppAction::FocusGained;
                default: return AppAction::None;
            }
        default: return AppAction::None;
    }
}

// True only on a real change: a window that is minimised and then hidden pauses the game once.
bool AppState::Change(bool background) {
    if (background == background_) return false;
    background_ = background;
    return true;
}

namespace {
// The window's size, place and fullscreen state go to the preferences when it leaves sight, closes or
// enters or leaves fullscreen, so the next run opens it the same way.
void KeepPlacement(Engine& engine, const SdlWindow& window) {
    SavePlacement(engine.prefs(), window.Placement());
    engine.prefs().Flush();
}
}  // namespace

int RunSdlLoop(Engine& engine, SdlWindow& window) {
    SdlInput input;
    SdlGamepads pads;
    AppState app;
    // Held keys repeat at the rate the player set for the desktop.
    engine.input.keyRepeat = KeyRepeatSource::Backend;
    bool fullscreen = window.Fullscreen();
    std::vector<InputEvent> events;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const int refresh = window.RefreshRate();

    while (!engine.QuitRequested()) {
        // Taken before polling, so the time spent on events counts as part of the frame's work.
        const Uint64 start = SDL_GetPerformanceCounter();
        input.SetSizes(window.PointSize(), window.DrawableSize());
        SDL_Event e;
        // Quit is checked per event, so those queued behind a close are left unhandled.
        while (!engine.QuitRequested() && SDL_PollEvent(&e)) {
            // Mouse events later in the same queue may already refer to the new size.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                input.SetSizes(window.PointSize(), window.DrawableSize());
            window.Track(e);
            events.clear();
            input.Translate(e, events);
            pads.Translate(e, events);
            for (InputEvent& ev : events) engine.input.Push(std::move(ev));

            switch (AppActionFor(e)) {
                case AppAction::Background:
                    if (app.Change(true)) engine.ApplicationPause(true);
                    // Runs even when the game was already in the background, unlike the pause
                    // call.
                    KeepPlacement(engine, window);
                    break;
                case AppAction::Foreground:
                    if (app.Change(false)) engine.ApplicationPause(false);
                    break;
                case AppAction::Close:
                    // A close from the background does not pause again. The pause and the saved
                    // placement both come before Quit, because no frame runs after it.
                    if (app.Change(true)) engine.ApplicationPause(true);
                    KeepPlacement(engine, window);
                    engine.Quit();
                    break;
                case AppAction::FocusLost: engine.ApplicationFocus(false); break;
                case AppAction::FocusGained: engine.ApplicationFocus(true); break;
                case AppAction::None: break;
            }
        }
        if (engine.QuitRequested()) break;

        const double dt = engine.time.MeasureRealDelta();
        engine.Frame(dt);
        // Fullscreen is compared after each frame rather than tied to a key, so a change is
        // noticed whether an event or the frame caused it.
        if (window.Fullscreen() != fullscreen) {
            fullscreen = !fullscreen;
            KeepPlacement(engine, window);
        }

        // In seconds: 40,000 ticks at 10,000,000 a second are 0.004.
        const double busy = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        const int sleepMs = FramePacer::SleepMilliseconds(busy, engine.time.targetFrameRate, window.vsync(), refresh);
        if (sleepMs > 0) SDL_Delay(static_cast<Uint32>(sleepMs));
    }
    return 0;
}

}  // namespace tess
