#pragma once
// The replays in the data folder's "replays/": one file a game, named
//   <mode>-<start as YYYYMMDD-HHMMSSmmm, UTC>-<seed as 16 hex digits>.json
// (e.g. "classic-20240501-134502123-00000000075bcd15.json"), so a game's later records (the
// continuation offer, the end) replace its earlier one. Files are written atomically (a temporary file,
// fsync, rename, fsync of the folder), as the preferences are.
//
// Pruning keeps the 20 finished games saved last, the best finished game of each mode (and of the
// daily challenge), the newest unfinished record of each mode, and the file just written whatever it
// is; it removes the other files of the name scheme and temporary files left over an hour by a write
// that did not finish. A file of the scheme that cannot be read is renamed aside as "<name>.unreadable"
// with one log line. Other files in the folder are left alone.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/progress/Replay.h"

namespace progress {

inline constexpr size_t kKeepLastReplays = 20;

class ReplayStore {
public:
    // `folder` is the data folder's "replays"; it is made on the first write.
    explicit ReplayStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    static std::string FileName(const Replay& replay);
    static bool IsReplayName(const std::string& name);

    // The file written, or nullopt with one log line when it could not be.
    std::optional<std::filesystem::path> Write(const Replay& replay) const;

    struct Entry {
        std::filesystem::path file;
        Replay replay;
    };
    // The readable replays of the scheme, saved earliest first.
    std::vector<Entry> List() const;

    // Removes what the rules above do not keep; never `keep`.
    void Prune(const std::filesystem::path& keep) const;

private:
    std::filesystem::path folder_;
};

}  // namespace progress
