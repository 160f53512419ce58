/*
 * Stores one file per game in a folder and decides which files stay. Write names the file from
 * kind, start and seed; List reads the folder back in order of saving; Prune relies on that order
 * to find the newest and the best. Nothing is cached, so each call sees the folder as it is then.
 * List can also rename files, and Prune does so too because it starts with List.
 */
#include "Scripts/progress/ReplayStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <regex>
#include <set>

#include "Scripts/progress/UtcTime.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace progress {
namespace {

namespace fs = std::filesystem;

bool Finished(const Replay& replay) { return replay.log.end != model::GameEnd::Unfinished; }

// Left by WriteFileAtomic when a write did not finish: ".<name>.tmp-XXXXXX".
bool IsStaleTemporary(const fs::directory_entry& entry) {
    static const std::regex kTemporary(R"(\..+\.json\.tmp-[A-Za-z0-9]{6})");
    if (!std::regex_match(entry.path().filename().string(), kTemporary)) return false;
    std::error_code ec;
    const fs::file_time_type written = entry.last_write_time(ec);
    // The hour leaves a write still under way alone; a file whose time cannot be read counts as
    // not stale and stays.
    return !ec && fs::file_time_type::clock::now() - written > std::chrono::hours(1);
}

}  // namespace

ReplayStore::ReplayStore(fs::path folder) : folder_(std::move(folder)) {}

std::string ReplayStore::FileName(const Replay& replay) {
    return std::string(KindName(replay.Kind())) + "-" + FileStamp(replay.startedMs) + "-" +
           SeedText(replay.log.setup.seed) + ".json";
}

bool ReplayStore::IsReplayName(const std::string& name) {
    // The kinds are spelled out here, so a new kind must be added or its files are neither listed
    // nor pruned.
    static const std::regex kName(R"((classic|big|timed|bomb|daily)-[0-9]{8}-[0-9]{9}-[0-9a-f]{16}\.json)");
    return std::regex_match(name, kName);
}

std::optional<fs::path> ReplayStore::Write(const Replay& replay) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        tess::Log::Error("cannot make the replay folder " + folder_.string() + ": " + ec.message());
        return std::nullopt;
    }
    const fs::path file = folder_ / FileName(replay);
    if (!tess::WriteFileAtomic(file, ReplayToText(replay))) return std::nullopt;
    return file;
}

std::vector<ReplayStore::Entry> ReplayStore::List() const {
    std::vector<Entry> out;
    std::error_code ec;
    // A missing folder or a failed step sets ec and ends the loop, so the result is what was read
    // so far, possibly nothing.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsReplayName(name) || !it->is_regular_file()) continue;
        const std::optional<std::string> text = tess::ReadTextFile(it->path(), kMaxReplayBytes);
        ReplayRead read = text ? ParseReplay(*text) : ReplayRead{std::nullopt, "it cannot be read"};
        if (read.replay) {
            out.push_back({it->path(), std::move(*read.replay)});
            continue;
        }
        // With this ending the name no longer matches the scheme, so later calls pass a renamed
        // file over.
        fs::path aside = it->path();
        aside += ".unreadable";
        std::error_code renameEc;
        if (!fs::exists(aside, renameEc)) fs::rename(it->path(), aside, renameEc);
        tess::Log::Warning("replay " + it->path().string() + " is not kept (" + read.refused + ")" +
                           (renameEc ? "" : "; moved to " + aside.filename().string()));
    }
    // The path settles equal save times, since a folder is read in no fixed order.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.replay.savedMs != b.replay.savedMs ? a.replay.savedMs < b.replay.savedMs : a.file < b.file;
    });
    return out;
}

void ReplayStore::Prune(const fs::path& keep) const {
    const std::vector<Entry> entries = List();
    // Paths are compared as written, so `keep` must be spelled as Write returns it, the folder
    // joined with the name.
    std::set<fs::path> kept = {keep};
    size_t finished = 0;
    // Going back from the newest, unfinished games are skipped and do not use up any of the 20
    // places.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (Finished(it->replay) && finished < kKeepLastReplays) {
            kept.insert(it->file);
            ++finished;
        }
    std::array<const Entry*, kPlayKinds.size()> best{};
    std::array<const Entry*, kPlayKinds.size()> unfinished{};
    for (const Entry& entry : entries) {
        const size_t kind = KindIndex(entry.replay.Kind());
        if (!Finished(entry.replay)) {
            unfinished[kind] = &entry;  // the newest wins: entries go from the earliest
            continue;
        }
        // Only a higher score replaces the best, so of two games with 900 the one saved first
        // stays.
        if (!best[kind] || entry.replay.log.score > best[kind]->replay.log.score) best[kind] = &entry;
    }
    for (const Entry* entry : best)
        if (entry) kept.insert(entry->file);
    for (const Entry* entry : unfinished)
        if (entry) kept.insert(entry->file);

    for (const Entry& entry : entries) {
        if (kept.count(entry.file)) continue;
        std::error_code ec;
        // remove gives false without an error when the file is already gone, and that needs no
        // warning.
        if (!fs::remove(entry.file, ec) && ec)
            tess::Log::Warning("cannot remove the old replay " + entry.file.string() + ": " + ec.message());
    }
    std::error_code ec;
    // Temporary names start with a dot and never match the scheme, so List does not return them
    // and they need a pass of their own.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeEc;
        if (IsStaleTemporary(*it)) fs::remove(it->path(), removeEc);
    }
}

}  // namespace progress
