#pragma once
// The mode's title art, as the game-over dialog and the leaderboard show it.
#include <optional>

#include "Scripts/model/Mode.h"

namespace tess {
class Image;
}

// The classic title before any mode is chosen.
void ShowModeTitle(tess::Image& title, std::optional<model::Mode> mode);
