/*
 * Converts board entries to lines of JSON and back for export and import. Reading passes the
 * fields through ParseSubmission, so an imported entry meets the same rules as one sent by a game.
 */
#include "EntryLines.h"

#include <nlohmann/json.hpp>

#include "SubmissionParser.h"

namespace tess::scores {

std::string EntryLine(const BoardEntry& entry) {
    // ordered_json keeps the members in the order given here; plain json would sort them by name.
    const nlohmann::ordered_json line = {
        {"name_game", entry.nameGame}, {"mode_game", entry.modeGame},     {"ime", entry.ime},
        {"score", entry.score},        {"player_name", entry.playerName}, {"avt", entry.avt}};
    // Invalid UTF-8 is replaced by U+FFFD, where the default would throw and end the export.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ParsedEntry ParseEntryLine(std::string_view line) {
    // With exceptions off, a syntax error gives a discarded value, which is not an object either.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return {std::nullopt, "not a JSON object"};
    // The same checks as a submission: the fields become its query parameters.
    QueryParams params = {{"around", "0"}};
    for (const char* key : {"name_game", "mode_game", "ime", "player_name"}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return {std::nullopt, std::string(key) + " must be a string"};
        params.emplace(key, it->get<std::string>());
    }
    for (const char* key : {"score", "avt"}) {
        const auto it = json.find(key);
        // A number written as 5.0 is refused, as it parses as floating point.
        if (it == json.end() || !it->is_number_integer())
            return {std::nullopt, std::string(key) + " must be a whole number"};
        params.emplace(key, it->dump());
    }
    const auto parsed = ParseSubmission(params);
    if (!parsed.submission) return {std::nullopt, parsed.error};
    const Submission& s = *parsed.submission;
    return {BoardEntry{s.nameGame, s.modeGame, s.ime, s.score, s.playerName, s.avt}, {}};
}

}  // namespace tess::scores
