#include "Scripts/flow/DailyGame.h"

#include <chrono>

#include "Scripts/board/Data.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/progress/DailyStreak.h"
#include "Scripts/progress/Replay.h"
#include "Scripts/progress/Stats.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"

namespace DailyGame {

model::DailyDate Today() { return model::UtcDateOf(std::chrono::system_clock::now()); }

void SetUp(model::DailyDate day) {
    Data::idTypeGame = 8;
    Data::dailyDate = model::ToString(day);
    Data::Init();
}

std::optional<model::DailyDate> SetUpDay() {
    if (!Data::IsDaily()) return std::nullopt;
    return model::ParseDailyDate(Data::dailyDate).date;
}

bool IsPractice(model::DailyDate day) { return day != Today(); }

int BestOf(const tess::PrefStore& prefs, model::DailyDate day) {
    const progress::DailyDays days = progress::ReadStats(prefs).days;
    if (!days.last || *days.last != day) return 0;
    return static_cast<int>(days.lastBest);
}

int BestOf(const tess::PrefStore& prefs, const progress::Replay& replay) {
    if (!replay.log.setup.daily) return 0;
    return BestOf(prefs, *replay.log.setup.daily);
}

void SubmitIfBest(const progress::Replay& replay, int bestBefore) {
    if (!replay.log.setup.daily || !replay.untrusted.empty()) return;
    const model::DailyDate day = *replay.log.setup.daily;
    // Only a game started on its own day counts for it (the statistics agree).
    const model::DailyDate started =
        model::UtcDateOf(std::chrono::system_clock::time_point(std::chrono::milliseconds(replay.startedMs)));
    if (started != day || IsPractice(day)) return;
    if (replay.log.score <= bestBefore) return;
    if (!DataServer::instance) {
        tess::Log::Warning("daily challenge: no leaderboard client; the day's best is not submitted");
        return;
    }
    DataServer::instance->Submit(model::DailyModeName(day), replay.log.score);
}

}  // namespace DailyGame
