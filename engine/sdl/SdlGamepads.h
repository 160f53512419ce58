#pragma once
// Game controllers through SDL's game-controller layer, plugged in and out while the game runs. Their
// buttons and the left stick become the engine's pad inputs (see IsPadButtonName): the stick counts as
// pushed one way past half its travel and as back once it returns inside 30 %, so it neither chatters
// at the edge nor drifts at rest. Without a controller nothing happens and nothing is logged.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <string>
#include <vector>

#include "engine/scene/Input.h"

namespace tess {

class SdlGamepads {
public:
    static constexpr int kStickPress = 16384;  // of 32767
    static constexpr int kStickRelease = 9830;

    // Opens the controller layer (one log line if it cannot); controllers already plugged in arrive
    // as added events.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Controller events become pad inputs appended to out; a controller that goes away, or the window
    // losing the focus, lets go of everything held.
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    size_t Connected() const { return pads_.size(); }

private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        std::vector<std::string> held;
        int stickX = 0, stickY = 0;  // -1, 0 or 1: which way the stick counts as pushed
    };
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id, std::vector<InputEvent>& out);
    Pad* Find(SDL_JoystickID id);
    static void Press(Pad& pad, const std::string& name, std::vector<InputEvent>& out);
    static void Release(Pad& pad, const std::string& name, std::vector<InputEvent>& out);
    static void Stick(Pad& pad, int& state, int value, const char* negative, const char* positive,
                      std::vector<InputEvent>& out);

    bool ready_ = false;
    std::vector<Pad> pads_;
};

}  // namespace tess
