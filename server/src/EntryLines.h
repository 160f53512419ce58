#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ScoreStore.h"

namespace tess::scores {

// One board entry as a line of JSON, the export format:
// {"name_game":"...","mode_game":"...","ime":"...","score":N,"player_name":"...","avt":N}
std::string EntryLine(const BoardEntry& entry);

struct ParsedEntry {
    std::optional<BoardEntry> entry;
    std::string error;
};

// Reads a line back; every field is checked as a submission's would be (unknown members are ignored).
ParsedEntry ParseEntryLine(std::string_view line);

}  // namespace tess::scores
