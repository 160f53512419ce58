/*
 * Turns SDL controller events into the engine's PadDown and PadUp inputs. Translate is the way in:
 * device events add or remove entries in pads_, while button and axis events find their pad by
 * instance id and go through Press and Release. Each pad's held list is shared by buttons and
 * stick directions, and it decides whether an event is a real change.
 */
#include "engine/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace tess {
namespace {

// Null marks a button the engine has no name for, such as the guide button; Translate drops it.
const char* ButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "a";
        case SDL_CONTROLLER_BUTTON_B: return "b";
        case SDL_CONTROLLER_BUTTON_X: return "x";
        case SDL_CONTROLLER_BUTTON_Y: return "y";
        case SDL_CONTROLLER_BUTTON_BACK: return "back";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftshoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightshoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad_left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad_right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad_up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad_down";
        default: return nullptr;
    }
}

std::string ControllerName(SDL_GameController* c) {
    const char* name = SDL_GameControllerName(c);
    return name ? name : "a game controller";
}

}  // namespace

SdlGamepads::SdlGamepads() {
    // SDL counts subsystem starts, so ready_ lets the destructor quit only a start that succeeded.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Log::Warning(std::string("game controllers are unavailable: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    // Controllers must be closed while their subsystem is still running.
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The pointer leads into pads_, so it must not be kept across an Add or Remove.
SdlGamepads::Pad* SdlGamepads::Find(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads_.end() ? nullptr : &*it;
}

void SdlGamepads::Add(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // Device indices shift as controllers come and go; the instance id stays with the open
    // controller, so pads are keyed by it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (Find(id)) {  // already open: SDL counts the second open, so give it back
        SDL_GameControllerClose(c);
        return;
    }
    pads_.push_back({id, c, {}, 0, 0});
    Log::Info("controller connected: " + ControllerName(c));
}

void SdlGamepads::Remove(SDL_JoystickID id, std::vector<InputEvent>& out) {
    Pad* p = Find(id);
    if (!p) return;
    // Without these releases the game would see the buttons as held forever, since no further
    // events come from a removed pad.
    for (const std::string& name : p->held) out.push_back({InputEventType::PadUp, {}, name});
    // The name is read before the close, which ends the handle's life.
    Log::Info("controller disconnected: " + ControllerName(p->controller));
    SDL_GameControllerClose(p->controller);
    pads_.erase(pads_.begin() + (p - pads_.data()));
}

void SdlGamepads::Press(Pad& pad, const std::string& name, std::vector<InputEvent>& out) {
    // A repeated press of a held name is ignored, so one hold gives one PadDown.
    if (std::find(pad.held.begin(), pad.held.end(), name) != pad.held.end()) return;
    pad.held.push_back(name);
    out.push_back({InputEventType::PadDown, {}, name});
}

void SdlGamepads::Release(Pad& pad, const std::string& name, std::vector<InputEvent>& out) {
    auto it = std::find(pad.held.begin(), pad.held.end(), name);
    // A release with no recorded press sends nothing, which keeps PadUp from arriving without its
    // PadDown.
    if (it == pad.held.end()) return;
    pad.held.erase(it);
    out.push_back({InputEventType::PadUp, {}, name});
}

// Two thresholds keep the stick steady near the edge. Moving right, 17000 presses and sets state
// to 1, 12000 falls between the limits and changes nothing, and 9000 releases. Each axis has its
// own state, so a diagonal can hold two names.
void SdlGamepads::Stick(Pad& pad, int& state, int value, const char* negative, const char* positive,
                        std::vector<InputEvent>& out) {
    // Back inside the release zone (or pushed across to the other side) lets go first.
    if (state < 0 && value > -kStickRelease) {
        Release(pad, negative, out);
        state = 0;
    } else if (state > 0 && value < kStickRelease) {
        Release(pad, positive, out);
        state = 0;
    }
    // Tests the state as just updated above, so a jump from 20000 to -20000 in one event gives a
    // PadUp for the positive side and then a PadDown for the negative.
    if (state == 0 && value <= -kStickPress) {
        Press(pad, negative, out);
        state = -1;
    } else if (state == 0 && value >= kStickPress) {
        Press(pad, positive, out);
        state = 1;
    }
}

void SdlGamepads::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        // For an added event, which is a device index; for the other controller events it is an
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: Add(e.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which, out); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* p = Find(e.cbutton.which);
            const char* name = ButtonName(e.cbutton.button);
            if (!p || !name) return;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Press(*p, name, out);
            else
                Release(*p, name, out);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = Find(e.caxis.which);
            if (!p) return;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                Stick(*p, p->stickX, e.caxis.value, "leftstick_left", "leftstick_right", out);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL counts down as positive
                Stick(*p, p->stickY, e.caxis.value, "leftstick_up", "leftstick_down", out);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            for (Pad& p : pads_) {
                while (!p.held.empty()) Release(p, p.held.back(), out);
                // With the state back at 0, a stick still pushed past the press limit counts as a
                // new press at its next motion event.
                p.stickX = p.stickY = 0;
            }
            return;
        default: return;
    }
}

}  // namespace tess
