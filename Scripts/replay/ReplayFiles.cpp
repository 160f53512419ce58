/*
 * Picks replays of one kind for a screen and copies one out to a cache folder. FinishedGames and
 * BestGame both filter ReplayStore::List and rely on its order, earliest saved first. Each call
 * reads and parses the folder again, so the results can differ between calls, and a returned path
 * can be gone after a later Prune.
 */
#include "Scripts/replay/ReplayFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace replayview {

std::filesystem::path ReplayFolder(const std::filesystem::path& dataDir) { return dataDir / "replays"; }

namespace {
// Takes only games whose end is Over, while the store's own test takes every end but Unfinished.
std::vector<progress::ReplayStore::Entry> Finished(const progress::ReplayStore& store, progress::PlayKind kind) {
    std::vector<progress::ReplayStore::Entry> out = store.List();
    std::erase_if(out, [kind](const progress::ReplayStore::Entry& e) {
        return e.replay.Kind() != kind || e.replay.log.end != model::GameEnd::Over;
    });
    return out;
}
}  // namespace

std::vector<std::filesystem::path> FinishedGames(const progress::ReplayStore& store, progress::PlayKind kind) {
    const std::vector<progress::ReplayStore::Entry> entries = Finished(store, kind);
    std::vector<std::filesystem::path> out;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) out.push_back(it->file);
    return out;
}

std::optional<std::filesystem::path> BestGame(const progress::ReplayStore& store, progress::PlayKind kind) {
    const std::vector<progress::ReplayStore::Entry> entries = Finished(store, kind);
    // max_element returns the first of equal maxima: for scores 900, 1200, 1200 in save order it
    // is the second entry. With no entries it returns end().
    const auto best = std::max_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.replay.log.score < b.replay.log.score;
    });
    if (best == entries.end()) return std::nullopt;
    return best->file;
}

std::optional<std::filesystem::path> ExportReplay(const std::filesystem::path& replay,
                                                  const std::filesystem::path& cacheDir) {
    // The text is copied without parsing it.
    const std::optional<std::string> text = tess::ReadTextFile(replay, progress::kMaxReplayBytes);
    if (!text) {
        tess::Log::Error("replay export: cannot read " + replay.string());
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    // The name is kept, so exporting the same replay again replaces the earlier copy.
    const std::filesystem::path out = cacheDir / replay.filename();
    if (!tess::WriteFileAtomic(out, *text)) {
        tess::Log::Error("replay export: cannot write " + out.string());
        return std::nullopt;
    }
    tess::Log::Info("replay export: written to " + out.string());
    return out;
}

}  // namespace replayview
