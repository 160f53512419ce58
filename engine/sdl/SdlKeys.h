#pragma once
// The engine's names for SDL keys (see IsKeyName): the one place that knows which SDL key is which name.
#include <SDL_keyboard.h>

#include <optional>
#include <string>

namespace tess {

// The key's name with its modifiers ("shift+tab", "alt+return"); nullopt for keys the game has no use
// for and for shortcuts of the desktop (anything with Ctrl or the system key, other Alt combinations).
std::optional<std::string> KeyNameFor(const SDL_Keysym& key);

}  // namespace tess
