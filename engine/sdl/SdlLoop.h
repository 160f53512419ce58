#pragma once
// The real-clock game loop of the desktop build.
#include <SDL_events.h>

namespace tess {

class Engine;
class SdlWindow;

// What an SDL event means to the application as a whole. A minimised or hidden window is in the
// background; losing the keyboard focus alone is not.
enum class AppAction { None, Background, Foreground, Close, FocusLost, FocusGained };
AppAction AppActionFor(const SDL_Event& e);

// Tracks whether the game has been told it is in the background, so it hears each change once.
class AppState {
public:
    // Whether the game must be told; background is the new state.
    bool Change(bool background);
    bool background() const { return background_; }

private:
    bool background_ = false;
};

// Polls events, runs engine frames on the wall clock and paces them to engine.time.targetFrameRate.
// Closing the window sends the game to the background (so it saves) and then quits. The window's
// placement is kept in the engine's preferences. Returns 0 once the engine asks to quit.
int RunSdlLoop(Engine& engine, SdlWindow& window);

}  // namespace tess
