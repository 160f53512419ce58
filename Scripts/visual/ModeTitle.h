#pragma once
// The title picture over the game-over dialog and the leaderboard: each mode's from the mode table, and
// the daily challenge's own (it plays the classic rules, but on a board of its own).
#include <optional>

#include "Scripts/model/Daily.h"
#include "Scripts/model/Mode.h"

namespace tess {
class Image;
}

inline constexpr const char* kDailyTitleArt = "mode_title_daily";

// The daily challenge's title when `day` is set, else the mode's (the classic mode's before any is
// chosen).
const char* TitleArtOf(std::optional<model::Mode> mode, std::optional<model::DailyDate> day);

// Shows that title at its picture's own size.
void ShowModeTitle(tess::Image& title, std::optional<model::Mode> mode,
                   std::optional<model::DailyDate> day = std::nullopt);
