#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ScoreStore.h"

namespace tess::scores::redis {

// The top rows of the boards this server has reported to, each with the version Redis gave them. A
// submit sends the version it holds and Redis sends the rows only when they have changed since, so
// the rows are never served older than Redis has them: this is a copy, not a state of the server's.
class TopCache {
public:
    struct Entry {
        std::string version;
        std::shared_ptr<const std::vector<RankedPlayer>> rows;
    };

    std::optional<Entry> Find(const std::string& boardId) const {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(boardId);
        if (found == entries_.end()) return std::nullopt;
        return found->second;
    }

    void Keep(const std::string& boardId, Entry entry) {
        std::lock_guard lock(mutex_);
        // Any client may name new boards: past the bound the copies start again rather than grow.
        if (entries_.size() >= kMaxBoards && entries_.find(boardId) == entries_.end()) entries_.clear();
        entries_[boardId] = std::move(entry);
    }

private:
    static constexpr std::size_t kMaxBoards = 4096;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace tess::scores::redis
