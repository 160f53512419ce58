#pragma once
// Which replay a screen offers, and the export of one: plain file work over the data folder's
// replays/ (ReplayStore) and the cache folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/progress/PlayKind.h"
#include "Scripts/progress/ReplayStore.h"

namespace replayview {

// The data folder's replays.
std::filesystem::path ReplayFolder(const std::filesystem::path& dataDir);

// The finished games of a kind, newest first.
std::vector<std::filesystem::path> FinishedGames(const progress::ReplayStore& store, progress::PlayKind kind);
// The kind's best finished game (the earlier of two equal scores), if any.
std::optional<std::filesystem::path> BestGame(const progress::ReplayStore& store, progress::PlayKind kind);

// Copies a replay into the cache folder under its own name, atomically; the file written, or nullopt
// with one log line.
std::optional<std::filesystem::path> ExportReplay(const std::filesystem::path& replay,
                                                  const std::filesystem::path& cacheDir);

}  // namespace replayview
