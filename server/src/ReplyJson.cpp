#include "ReplyJson.h"

#include <cstdio>

#include "Utf8.h"

namespace tess::scores {

namespace {

// A JSON string. Stored names were checked on the way in; should one not be UTF-8 after all, its bytes
// beyond ASCII become U+FFFD so that the reply stays valid JSON.
void AppendString(std::string& out, std::string_view text) {
    const bool wellFormed = IsWellFormedUtf8(text);
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else if (byte >= 0x80 && !wellFormed) {
            out += "\xEF\xBF\xBD";
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, const char* key, std::int64_t value, bool comma = true) {
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
    if (comma) out += ',';
}

// Members in the order the reply has always had them (sorted by name).
void AppendPlayers(std::string& out, const std::vector<RankedPlayer>& players) {
    out += '[';
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& p = players[i];
        if (i > 0) out += ',';
        out += '{';
        AppendNumber(out, "avt", p.avt);
        AppendNumber(out, "current_position", p.position);
        out += "\"player_name\":";
        AppendString(out, p.playerName);
        out += ',';
        AppendNumber(out, "rank", p.position);
        AppendNumber(out, "score", p.score, false);
        out += '}';
    }
    out += ']';
}

}  // namespace

std::string BoardReplyJson(const SubmitResult& result) {
    std::string out;
    out.reserve(128 + 96 * (result.top.size() + result.around.size()));
    out += "{\"around_player\":";
    AppendPlayers(out, result.around);
    out += ',';
    AppendNumber(out, "avt", result.avt);
    AppendNumber(out, "current_position", result.position);
    out += "\"pre_player\":";
    AppendPlayers(out, result.top);
    out += ',';
    AppendNumber(out, "score", result.score, false);
    out += '}';
    return out;
}

std::string ErrorJson(const std::string& message) {
    std::string out = "{\"error\":";
    AppendString(out, message);
    out += '}';
    return out;
}

}  // namespace tess::scores
