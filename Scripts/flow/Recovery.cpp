#include "Scripts/flow/Recovery.h"

#include "Scripts/progress/EndOfGame.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Engine.h"

namespace {

// The four modes' stored keys, as Data::Init sets them. A daily game's saved game is kept per day, so
// recovery leaves it (its record resumes and ends with the same id, which is counted only once).
progress::EndKeys KeysFor(progress::PlayKind kind) {
    switch (kind) {
        case progress::PlayKind::Classic: return {"MapData0808", "BEST0808"};
        case progress::PlayKind::Big: return {"MapData", "BEST"};
        case progress::PlayKind::Timed: return {"MapData0808R", "BEST0808R"};
        case progress::PlayKind::Bomb: return {"MapData0808B", "BEST0808B"};
        case progress::PlayKind::Daily: return {};
    }
    return {};
}

}  // namespace

void RecoverFinishedGames(tess::Engine& engine) {
    const progress::ReplayStore store(engine.paths().DataDir() / "replays");
    const int counted = progress::RecoverFinishedGames(engine.prefs(), store, KeysFor);
    if (counted > 0) tess::Log::Info("statistics: " + std::to_string(counted) + " finished game(s) counted at start-up");
}
