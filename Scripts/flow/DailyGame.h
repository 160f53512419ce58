#pragma once
// The daily challenge as the game flow sees it: the day being played (set up by the menu, the command
// line or the runner), whether it is today's (UTC) or a past day's practice, the day's best as the
// statistics keep it, and the one submission of a new best of the day to the leaderboard.
#include <optional>
#include <string>

#include "Scripts/model/Daily.h"

class AppContext;

namespace tess {
class Engine;
class PrefStore;
}  // namespace tess
namespace progress {
struct Replay;
}

namespace DailyGame {

// Today in UTC.
model::DailyDate Today();
// Sets up the daily challenge of `day` (the classic rules, its own keys).
void SetUp(AppContext& app, model::DailyDate day);
// The day set up, when the game set up is the daily challenge.
std::optional<model::DailyDate> SetUpDay(const AppContext& app);
// A past day's game is practice: it counts in the statistics but not for the day, and submits nothing.
bool IsPractice(model::DailyDate day);
// The best of `day` kept by the statistics (0 before a game of that day counted on it).
int BestOf(const tess::PrefStore& prefs, model::DailyDate day);
int BestOf(const tess::PrefStore& prefs, const progress::Replay& replay);
// After a daily game was counted: a score above the day's best before it, on today's game, is
// submitted once under the day's leaderboard name.
void SubmitIfBest(AppContext& app, const progress::Replay& replay, int bestBefore);

}  // namespace DailyGame
