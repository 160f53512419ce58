/*
 * Turns a saved game into JSON text and back. Writing trusts the record as it is; reading checks
 * types, ranges and duplicates, and gives either a complete record or nothing. ReadInt does the
 * checking of single numbers, while FromJson adds the rules that tie cells to the board and pieces
 * to the tray. The key names are spelled out on both sides and have to stay the same in both.
 */
#include "Scripts/flow/GameData.h"

#include <string>

#include "Scripts/model/Scoring.h"
#include "engine/io/Json.h"

namespace {
// Counters and ids of a record: anything beyond this is not something the game wrote.
constexpr int kMaxField = 1'000'000'000;

// Returns false only for a member that is there but unusable, with the reason in why; out is then
// left as it was. A value such as 5.0 counts as no integer.
bool ReadInt(const nlohmann::json& o, const char* key, int& out, std::string& why, int lo = -kMaxField,
             int hi = kMaxField) {
    auto it = o.find(key);
    if (it == o.end()) return true;  // a missing member keeps its default
    if (!it->is_number_integer()) {
        why = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    const auto v = tess::JsonInt<int>(*it, lo, hi);
    if (!v) {
        why = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = *v;
    return true;
}
}  // namespace

std::string GameData::ToJson() const {
    // The ordered variant keeps keys in the order they are added; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["score"] = score;
    j["countStep"] = countStep;
    j["countTimeLeft"] = countTimeLeft;
    j["hints"] = hints;
    j["cells"] = nlohmann::ordered_json::array();
    for (const CellData& c : cells)
        j["cells"].push_back({{"i", c.i},
                              {"j", c.j},
                              {"idSprite", c.idSprite},
                              {"status", c.status},
                              {"count", c.count},
                              {"addTime", c.addTime}});
    j["blocks"] = nlohmann::ordered_json::array();
    for (const BlockData& b : blocks)
        j["blocks"].push_back({{"id", b.id}, {"idPosInBot", b.idPosInBot}, {"idTypeJewel", b.idTypeJewel}});
    return j.dump(4);
}

std::optional<GameData> GameData::FromJson(const std::string& text, int boardSize, int templateCount,
                                           std::string* error) {
    std::string why;
    // Gives callers the empty result to return in one step, and copies the reason only if they
    // asked for it.
    auto fail = [&](const std::string& reason) -> std::optional<GameData> {
        if (error) *error = reason;
        return std::nullopt;
    };
    auto json = tess::ParseJson(text, &why);
    if (!json) return fail("not JSON: " + why);
    if (!json->is_object()) return fail("not a JSON object");
    GameData d;
    // The || chain stops at the first bad member, so why describes that one.
    if (!ReadInt(*json, "score", d.score, why, 0, model::kMaxScore) || !ReadInt(*json, "countStep", d.countStep, why))
        return fail(why);
    if (auto t = json->find("countTimeLeft"); t != json->end()) {
        if (!t->is_number()) return fail("\"countTimeLeft\" is not a number");
        const double seconds = t->get<double>();
        // Put as a negated range test so that a NaN, for which both comparisons are false, would
        // be refused too.
        if (!(seconds >= 0 && seconds <= 100000)) return fail("\"countTimeLeft\" is out of range");
        d.countTimeLeft = static_cast<float>(seconds);
    }
    // A count of hints that is not one counts none; the game itself is not lost for it.
    if (std::string ignored; !ReadInt(*json, "hints", d.hints, ignored, 0)) d.hints = 0;
    auto cells = json->find("cells");
    auto blocks = json->find("blocks");
    // Unlike the numbers above, the two lists have no default: a missing one is an error, while an
    // empty one is accepted.
    if (cells == json->end() || !cells->is_array()) return fail("\"cells\" is missing or not a list");
    if (blocks == json->end() || !blocks->is_array()) return fail("\"blocks\" is missing or not a list");
    for (const auto& c : *cells) {
        if (!c.is_object()) return fail("a cell is not an object");
        CellData cd;
        if (!ReadInt(c, "i", cd.i, why) || !ReadInt(c, "j", cd.j, why) || !ReadInt(c, "idSprite", cd.idSprite, why) ||
            !ReadInt(c, "status", cd.status, why) || !ReadInt(c, "count", cd.count, why) ||
            !ReadInt(c, "addTime", cd.addTime, why))
            return fail(why);
        // Valid indices run from 0 to boardSize - 1: on a board of side 8, row 7 passes and row 8
        // is refused. A cell without "i" or "j" counts as row or column 0.
        if (cd.i < 0 || cd.i >= boardSize || cd.j < 0 || cd.j >= boardSize) return fail("a cell lies off the board");
        if (cd.idSprite < 0 || cd.idSprite > 5) return fail("a cell names a colour out of range");
        // A cell without a status has the default 0 and is refused here as well.
        if (cd.status < 1 || cd.status > 5) return fail("a cell has an unknown status");
        // Compares with every cell accepted so far. As duplicates are refused, the list cannot
        // outgrow the board (64 cells at side 8), which keeps this plain search short.
        for (const CellData& earlier : d.cells)
            if (earlier.i == cd.i && earlier.j == cd.j)
                return fail("cell (" + std::to_string(cd.i) + ", " + std::to_string(cd.j) + ") is listed twice");
        d.cells.push_back(cd);
    }
    for (const auto& b : *blocks) {
        if (!b.is_object()) return fail("a piece is not an object");
        BlockData bd;
        if (!ReadInt(b, "id", bd.id, why) || !ReadInt(b, "idPosInBot", bd.idPosInBot, why) ||
            !ReadInt(b, "idTypeJewel", bd.idTypeJewel, why))
            return fail(why);
        // The id must lie below templateCount, so a save is only readable with a template set that
        // still covers its pieces.
        if (bd.id < 0 || bd.id >= templateCount) return fail("a piece names a shape without a template");
        if (bd.idPosInBot < 0 || bd.idPosInBot > 2) return fail("a piece names a tray slot out of range");
        if (bd.idTypeJewel < 0 || bd.idTypeJewel > 5) return fail("a piece names a colour out of range");
        // With slots 0 to 2 and none used twice, at most three pieces get through.
        for (const BlockData& earlier : d.blocks)
            if (earlier.idPosInBot == bd.idPosInBot)
                return fail("two pieces share tray slot " + std::to_string(bd.idPosInBot));
        d.blocks.push_back(bd);
    }
    return d;
}
