/*
 * Ties the daily challenge to the clock, the statistics and the leaderboard. SetUp puts a day into
 * the context, the queries tell which day that is and what its best was, and SubmitIfBest decides
 * after a game whether its score is sent.
 */
#include "Scripts/flow/DailyGame.h"

#include <chrono>

#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/progress/DailyStreak.h"
#include "Scripts/progress/Replay.h"
#include "Scripts/progress/Stats.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"

namespace DailyGame {

model::DailyDate Today() { return model::UtcDateOf(std::chrono::system_clock::now()); }

void SetUp(AppContext& app, model::DailyDate day) {
    // The date goes in before Init, which reads it to choose the daily keys.
    app.dailyDate = model::ToString(day);
    app.Init(model::Mode::Classic);
}

std::optional<model::DailyDate> SetUpDay(const AppContext& app) {
    if (!app.IsDaily()) return std::nullopt;
    return model::ParseDailyDate(app.dailyDate).date;
}

bool IsPractice(model::DailyDate day) { return day != Today(); }

int BestOf(const tess::PrefStore& prefs, model::DailyDate day) {
    const progress::DailyDays days = progress::ReadStats(prefs).days;
    // The statistics are asked only for their last day, so an earlier day gives 0 even if it was
    // played.
    if (!days.last || *days.last != day) return 0;
    return static_cast<int>(days.lastBest);
}

int BestOf(const tess::PrefStore& prefs, const progress::Replay& replay) {
    if (!replay.log.setup.daily) return 0;
    return BestOf(prefs, *replay.log.setup.daily);
}

void SubmitIfBest(AppContext& app, const progress::Replay& replay, int bestBefore) {
    if (!replay.log.setup.daily || !replay.untrusted.empty()) return;
    const model::DailyDate day = *replay.log.setup.daily;
    // Only a game started on its own day counts for it (the statistics agree).
    const model::DailyDate started =
        model::UtcDateOf(std::chrono::system_clock::time_point(std::chrono::milliseconds(replay.startedMs)));
    // The game must have both begun and ended on its day in UTC: one started before midnight and
    // finished after it is not sent.
    if (started != day || IsPractice(day)) return;
    // bestBefore has to be read before this game is counted, or its own score would already be in
    // it. An equal score is not sent.
    if (replay.log.score <= bestBefore) return;
    DataServer* server = app.dataServer.get();
    if (!server) {
        tess::Log::Warning("daily challenge: no leaderboard client; the day's best is not submitted");
        return;
    }
    server->Submit(model::DailyModeName(day), replay.log.score);
}

}  // namespace DailyGame
