/*
 * Parses the text forms in which the Redis scripts hand back board rows. Members of the rows set
 * go through ParseRowMember, alone or by way of RowsFromMembers; the packed top list goes through
 * ReadPackedRows. Both leave the avatar and name to ReadPlayer. Player names are free text, so
 * each form puts the player last and splits only at the first separators.
 */
#include "RedisRows.h"

#include "RedisScripts.h"

namespace tess::scores::redis {

namespace {

std::optional<std::int64_t> Digits(std::string_view text) {
    // 18 digits stay below 10^18 and so fit an int64 without an overflow check. Signs and blanks
    // are refused as well.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<RowMember> ParseRowMember(std::string_view member) {
    if (member.size() <= kReachDigits) return std::nullopt;
    // The reach has a fixed width and no separator after it, so the search starts behind it. After
    // the reach, d1|500|3|Ann gives ime d1, best 500 and player 3|Ann; a bar straight away would
    // mean an empty ime and is refused.
    const auto bar = member.find('|', kReachDigits);
    const auto second = bar == std::string_view::npos ? bar : member.find('|', bar + 1);
    if (second == std::string_view::npos || bar == kReachDigits) return std::nullopt;
    const auto best = Digits(member.substr(bar + 1, second - bar - 1));
    if (!best) return std::nullopt;
    return RowMember{std::string(member.substr(0, kReachDigits)),
                     std::string(member.substr(kReachDigits, bar - kReachDigits)), *best,
                     std::string(member.substr(second + 1))};
}

void ReadPlayer(std::string_view player, RankedPlayer& row) {
    // Only the first bar splits, so a name may contain bars. Without one the name is empty, and an
    // avatar that is not a number reads as 0.
    const auto bar = player.find('|');
    row.avt = static_cast<int>(Digits(player.substr(0, bar)).value_or(0));
    row.playerName = bar == std::string_view::npos ? std::string() : std::string(player.substr(bar + 1));
}

std::optional<std::vector<RankedPlayer>> RowsFromMembers(const std::vector<std::string_view>& members,
                                                         std::int64_t position) {
    std::vector<RankedPlayer> rows;
    for (const auto member : members) {
        const auto parsed = ParseRowMember(member);
        // One bad member rejects the whole list, since skipping it would shift the positions of
        // the rows after it.
        if (!parsed) return std::nullopt;
        RankedPlayer row;
        row.score = parsed->best;
        ReadPlayer(parsed->player, row);
        // The size before the push is the row's offset: from position 5 the rows get 5, 6, 7.
        row.position = position + static_cast<std::int64_t>(rows.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<RankedPlayer> ReadPackedRows(std::string_view packed) {
    std::vector<RankedPlayer> rows;
    while (!packed.empty()) {
        const auto end = packed.find('\n');
        const auto line = packed.substr(0, end);
        // Removes the line and its break from the rest; the last line may lack the break. The line
        // stays valid, as it is a view of the same text.
        packed.remove_prefix(end == std::string_view::npos ? packed.size() : end + 1);
        const auto tab = line.find('\t');
        const auto second = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
        // A line with fewer than two tabs is skipped and takes up no position.
        if (second == std::string_view::npos) continue;
        RankedPlayer row;
        row.score = Digits(line.substr(tab + 1, second - tab - 1)).value_or(0);
        ReadPlayer(line.substr(second + 1), row);
        row.position = static_cast<std::int64_t>(rows.size()) + 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tess::scores::redis
