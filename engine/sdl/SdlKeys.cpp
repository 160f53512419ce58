/*
 * Turns an SDL key with its modifiers into a name, or into nothing. Ctrl and system-key
 * combinations are refused before the key is looked at, then the key gets its plain name, and last
 * Alt and Shift change or refuse it.
 */
#include "engine/sdl/SdlKeys.h"

namespace tess {
namespace {

const char* PlainName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return "escape";
        case SDLK_AC_BACK: return "back";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "return";
        case SDLK_SPACE: return "space";
        case SDLK_TAB: return "tab";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_PAUSE: return "pause";
        case SDLK_F11: return "f11";
        default: return nullptr;
    }
}

}  // namespace

std::optional<std::string> KeyNameFor(const SDL_Keysym& key) {
    const Uint16 mod = key.mod;
    if (mod & (KMOD_CTRL | KMOD_GUI)) return std::nullopt;
    std::string name;
    // SDL gives letters and digits their ASCII codes, letters in lower case even with Shift down,
    // so the code is the name.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        name = std::string(1, static_cast<char>(key.sym));
    } else if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        name = std::string(1, static_cast<char>(key.sym));
    } else if (const char* plain = PlainName(key.sym)) {
        name = plain;
    } else {
        return std::nullopt;
    }
    // Alt goes before Shift: Alt+Shift+Return is still "alt+return", while Alt+Tab is refused.
    if (mod & KMOD_ALT) {
        if (name == "return") return "alt+return";
        return std::nullopt;
    }
    if ((mod & KMOD_SHIFT) && name == "tab") return "shift+tab";
    return name;
}

}  // namespace tess
