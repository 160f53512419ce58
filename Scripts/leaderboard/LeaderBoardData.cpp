/*
 * Turns the server's JSON text into a LeaderBoardData, or into nullopt with a reason. Parse first
 * has the size, depth and outer object checked, then reads the members through two helpers with
 * one convention: an absent or null member is a success that changes nothing, a wrong one ends the
 * whole parse. The data is returned only after the last member is read, so a caller never gets a
 * half-filled reply.
 */
#include "Scripts/leaderboard/LeaderBoardData.h"

#include <limits>

#include "engine/io/Json.h"

namespace {

using nlohmann::json;

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// A whole number that fits an int (a server may write 5000 as 5000.0); an absent member leaves `out` alone.
bool ReadInt(const json& obj, const char* key, int& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number()) {
        Fail(error, std::string("'") + key + "' is not a number");
        return false;
    }
    // 5000 and 5000.0 both give 5000; 5000.5 is refused as not whole, and 3000000000 because it is
    // above the int maximum of 2147483647.
    const auto v = tess::JsonInt<int>(*it, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                      tess::WholeFloats::Accepted);
    if (!v) {
        Fail(error, std::string("'") + key + "' is not a whole number in range");
        return false;
    }
    out = *v;
    return true;
}

// Rows are appended as they are read, so after a failure `out` may hold the earlier ones; Parse
// drops the whole object then.
bool ReadPlayers(const json& obj, const char* key, std::vector<LeaderBoardData::Player>& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_array()) {
        Fail(error, std::string("'") + key + "' is not a list");
        return false;
    }
    out.reserve(it->size());
    for (const json& row : *it) {
        if (!row.is_object()) {
            Fail(error, std::string("an entry of '") + key + "' is not an object");
            return false;
        }
        // A fresh Player for each entry, so a row without a name or score gets an empty name or 0,
        // not the previous row's value.
        LeaderBoardData::Player p;
        if (auto name = row.find("player_name"); name != row.end() && !name->is_null()) {
            if (!name->is_string()) {
                Fail(error, std::string("a player_name in '") + key + "' is not text");
                return false;
            }
            p.player_name = name->get<std::string>();
        }
        // The chain stops at the first member that fails, so the error text names that one.
        if (!ReadInt(row, "score", p.score, error) || !ReadInt(row, "avt", p.avt, error) ||
            !ReadInt(row, "rank", p.rank, error) || !ReadInt(row, "current_position", p.current_position, error))
            return false;
        out.push_back(std::move(p));
    }
    return true;
}

}  // namespace

LeaderBoardData::Player::Player(std::string player_name_, int score_, int avt_, int rank_, int current_position_)
    : player_name(std::move(player_name_)),
      score(score_),
      avt(avt_),
      rank(rank_),
      current_position(current_position_) {}

std::optional<LeaderBoardData> LeaderBoardData::Parse(std::string_view text, std::string* error) {
    // Kept apart from *error, so that a refusal without a reason can still be reported as "not
    // JSON".
    std::string why;
    std::optional<json> doc = tess::ParseJson(text, &why, kMaxReplyBytes, kMaxReplyDepth);
    if (!doc) {
        Fail(error, why.empty() ? "not JSON" : why);
        return std::nullopt;
    }
    if (!doc->is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    LeaderBoardData data;
    if (!ReadInt(*doc, "score", data.score, error) ||
        !ReadInt(*doc, "current_position", data.current_position, error) || !ReadInt(*doc, "avt", data.avt, error) ||
        !ReadPlayers(*doc, "pre_player", data.pre_player, error) ||
        !ReadPlayers(*doc, "around_player", data.around_player, error))
        return std::nullopt;
    return data;
}
