#include "Scripts/flow/Recovery.h"

#include "Scripts/board/Data.h"
#include "Scripts/model/Mode.h"
#include "Scripts/progress/EndOfGame.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Engine.h"

namespace {

// The stored keys of the game a replay came from, as AppContext::Init sets them from the mode table: a
// daily game's saved game is its day's, and it has no best key. The saved game's record sits beside it
// (Manager::RecordKey).
progress::EndKeys KeysFor(const progress::Replay& replay) {
    const model::GameSetup& setup = replay.log.setup;
    if (setup.daily) {
        const std::string saved = Data::KEY_DAILY_GAME_PREFIX + model::ToString(*setup.daily);
        return {saved, "", saved + "Record"};
    }
    const model::ModeInfo& info = model::InfoOf(setup.mode);
    return {std::string(info.gameKey), std::string(info.bestKey), std::string(info.gameKey) + "Record"};
}

}  // namespace

void RecoverFinishedGames(tess::Engine& engine) {
    const progress::ReplayStore store(engine.paths().DataDir() / "replays");
    const int counted = progress::RecoverFinishedGames(engine.prefs(), store, KeysFor);
    if (counted > 0)
        tess::Log::Info("statistics: " + std::to_string(counted) + " finished game(s) counted at start-up");
}
