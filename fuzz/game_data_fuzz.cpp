// Saved games and help boards (one format): whatever parses must be in range and come back unchanged
// after it is written and read again, and hold at most one piece per tray slot and one record per cell.
#include "Scripts/flow/GameData.h"
#include "Scripts/model/Scoring.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tess::fuzz::Require;
    const std::string text(tess::fuzz::Bytes(data, size));
    constexpr int kTemplates = 14;
    for (int boardSize : {8, 10}) {
        const auto record = GameData::FromJson(text, boardSize, kTemplates);
        if (!record) continue;
        Require(record->score >= 0 && record->score <= model::kMaxScore, "score within the cap");
        Require(record->countTimeLeft >= 0, "time left is not negative");
        for (const auto& c : record->cells)
            Require(c.i >= 0 && c.i < boardSize && c.j >= 0 && c.j < boardSize && c.idSprite >= 0 && c.idSprite <= 5,
                    "cells on the board");
        for (const auto& b : record->blocks)
            Require(b.id >= 0 && b.id < kTemplates && b.idPosInBot >= 0 && b.idPosInBot <= 2, "pieces in range");
        Require(record->blocks.size() <= 3, "at most one piece per tray slot");
        Require(record->cells.size() <= static_cast<size_t>(boardSize * boardSize), "at most one record per cell");
        const auto again = GameData::FromJson(record->ToJson(), boardSize, kTemplates);
        Require(again.has_value(), "a written record reads back");
        Require(*again == *record, "a written record reads back unchanged");
    }
    return 0;
}
