/*
 * Joins the day the game is set up for with the statistics read afresh from the preferences; the
 * streak is measured against today, not against that day.
 */
#include "app/runner/DailyRunner.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/progress/DailyStreak.h"
#include "Scripts/progress/Stats.h"
#include "engine/scene/Engine.h"

nlohmann::json DumpDaily(tess::Engine& engine, const AppContext& app) {
    const std::optional<model::DailyDate> day = DailyGame::SetUpDay(app);
    if (!day) return nullptr;
    const progress::DailyDays days = progress::ReadStats(engine.prefs()).days;
    const progress::DailyStanding standing = progress::StandingOn(days, DailyGame::Today());
    nlohmann::json best = nullptr;
    // lastBest belongs to the last day counted, so any other day leaves best null.
    if (days.last && *days.last == *day) best = days.lastBest;
    return {{"date", model::ToString(*day)},
            {"best", best},
            {"streak", standing.streak},
            {"practice", DailyGame::IsPractice(*day)}};
}
