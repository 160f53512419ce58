#pragma once
// The mode's title picture over the game-over dialog and the leaderboard, from the mode table.
#include <optional>

#include "Scripts/model/Mode.h"

namespace tess {
class Image;
}

// Shows the mode's title (the classic mode's before any mode is chosen) at its picture's own size.
void ShowModeTitle(tess::Image& title, std::optional<model::Mode> mode);
