#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScoreStore.h"

namespace tess::scores::redis {

// A board's row as the scripts keep it in the rows set (see RedisScripts.h).
struct RowMember {
    std::string reach;  // 16 hex digits: when the best was reached
    std::string ime;
    std::int64_t best = 0;
    std::string player;  // "avt|name"
};

// nullopt when `member` is not of that form.
std::optional<RowMember> ParseRowMember(std::string_view member);

// "avt|name" into a row's avatar and name.
void ReadPlayer(std::string_view player, RankedPlayer& row);

// Rows from members in rank order, positions counted from `position`; nullopt if one is not a row.
std::optional<std::vector<RankedPlayer>> RowsFromMembers(const std::vector<std::string_view>& members,
                                                         std::int64_t position);

// The top rows as the submit script packs them: "ime\tbest\tavt|name" lines.
std::vector<RankedPlayer> ReadPackedRows(std::string_view packed);

}  // namespace tess::scores::redis
