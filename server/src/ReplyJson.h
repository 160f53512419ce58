#pragma once

#include <string>

#include "ScoreStore.h"

namespace tess::scores {

// The board reply the game reads: score, current_position, avt, pre_player, around_player.
std::string BoardReplyJson(const SubmitResult& result);

// {"error": message}
std::string ErrorJson(const std::string& message);

}  // namespace tess::scores
