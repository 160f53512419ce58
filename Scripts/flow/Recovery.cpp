#include "Scripts/flow/Recovery.h"

#include "Scripts/board/Data.h"
#include "Scripts/progress/EndOfGame.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Engine.h"

namespace {

// The stored keys of the game a replay came from, as Data::Init sets them: a daily game's saved game is
// its day's, and it has no best key.
progress::EndKeys KeysFor(const progress::Replay& replay) {
    // The saved game's record sits beside it (Manager::RecordKey).
    const auto keys = [](const std::string& saved, const std::string& best) {
        return progress::EndKeys{saved, best, saved + "Record"};
    };
    switch (replay.Kind()) {
        case progress::PlayKind::Classic: return keys("MapData0808", "BEST0808");
        case progress::PlayKind::Big: return keys("MapData", "BEST");
        case progress::PlayKind::Timed: return keys("MapData0808R", "BEST0808R");
        case progress::PlayKind::Bomb: return keys("MapData0808B", "BEST0808B");
        case progress::PlayKind::Daily:
            if (!replay.log.setup.daily) return {};
            return keys(Data::KEY_DAILY_GAME_PREFIX + model::ToString(*replay.log.setup.daily), "");
    }
    return {};
}

}  // namespace

void RecoverFinishedGames(tess::Engine& engine) {
    const progress::ReplayStore store(engine.paths().DataDir() / "replays");
    const int counted = progress::RecoverFinishedGames(engine.prefs(), store, KeysFor);
    if (counted > 0) tess::Log::Info("statistics: " + std::to_string(counted) + " finished game(s) counted at start-up");
}
