#pragma once
// Turns SDL events into the engine's input events: the mouse and the first finger are one touch 0 in
// drawable pixels with the origin at the bottom left; keys go down, repeat (as the desktop repeats
// them) and come up under the engine's names (SdlKeys): F11 and Alt+Enter are the fullscreen keys.
#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Input.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {

class SdlInput {
public:
    // Sizes of the window in points and its drawable in pixels (they differ on high-DPI screens).
    void SetSizes(WindowSize points, WindowSize pixels);
    // The input events for one SDL event (usually none or one), appended to out.
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // The touch ends as cancelled and held keys come up (focus lost, window hidden, app in the
    // background).
    void Cancel(std::vector<InputEvent>& out);
    bool Touching() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    Vec2 FromPoints(float x, float y) const;
    Vec2 FromNormalized(float x, float y) const;

    WindowSize points_{1, 1}, pixels_{1, 1};
    Source source_ = Source::None;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
    Vec2 last_;
    // Held keys by SDL key, with the name they went down as: Shift let go before Tab still lifts
    // "shift+tab".
    std::map<SDL_Keycode, std::string> heldKeys_;
};

}  // namespace tess
