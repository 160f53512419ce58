// The game-over dialog's replay buttons: watch the game just finished, or export its replay to the
// cache folder with its path on the clipboard, as sharing does with the screenshot.
#include <filesystem>
#include <optional>

#include "Scripts/context/AppContext.h"
#include "Scripts/model/Mode.h"
#include "Scripts/replay/ReplayFiles.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/share/ShareNativeManager.h"
#include "Scripts/share/ShareNotice.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace {

// The newest finished game of the mode being played (the daily challenge apart): the one that just
// ended, written when it ended.
std::optional<std::filesystem::path> JustFinished(tess::Engine& engine, const AppContext& app) {
    const progress::ReplayStore store(replayview::ReplayFolder(engine.paths().DataDir()));
    const model::Mode mode = app.idTypeGame.value_or(model::Mode::Classic);
    const progress::PlayKind kind =
        app.IsDaily() ? progress::PlayKind::Daily : progress::KindOf(model::GameSetup::Standard(mode, 0));
    const std::vector<std::filesystem::path> games = replayview::FinishedGames(store, kind);
    if (games.empty()) return std::nullopt;
    return games.front();
}

void Notify(const AppContext& app, const std::string& message) {
    if (app.share && app.share->Notice()) app.share->Notice()->Show(message);
}

}  // namespace

void GameOver::ShowReplayButtons() {
    const bool offered = JustFinished(GetEngine(), app_).has_value();
    if (watchButton) watchButton->SetActive(offered);
    if (exportButton) exportButton->SetActive(offered);
}

void GameOver::WatchReplayButton() {
    const std::optional<std::filesystem::path> file = JustFinished(GetEngine(), app_);
    ReplayViewer* viewer = parts.replayViewer.get();
    if (!file || !viewer) {
        tess::Log::Info("game over: no replay to watch");
        return;
    }
    viewer->Open(*file);
}

void GameOver::ExportReplayButton() {
    tess::Engine& engine = GetEngine();
    const std::optional<std::filesystem::path> file = JustFinished(engine, app_);
    const std::optional<std::filesystem::path> written =
        file ? replayview::ExportReplay(*file, engine.paths().CacheDir()) : std::nullopt;
    if (!written) {
        Notify(app_, "The replay could not be saved");
        return;
    }
    const bool copied = engine.platform().SetClipboardText(written->string());
    if (!copied) tess::Log::Warning("replay export: the clipboard refused the path");
    Notify(app_, copied ? "Replay saved, its path copied!" : "Replay saved (path not copied)");
}
