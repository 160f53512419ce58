#pragma once
// The saved-game record (also the format of the tutorial's help boards) and its JSON text.
#include <optional>
#include <string>
#include <vector>

#include "Scripts/model/Board.h"

struct GameData {
    struct CellData {
        int i = 0;
        int j = 0;
        int idSprite = 0;
        int status = 0;   // a model::CellStatus code, 1 to 5 once read
        int count = 0;    // bomb moves left (bomb mode)
        int addTime = 0;  // time-bonus seconds (timed mode)
        CellData() = default;
        CellData(int i_, int j_, int idSprite_, int status_, int count_, int addTime_)
            : i(i_), j(j_), idSprite(idSprite_), status(status_), count(count_), addTime(addTime_) {}
        model::CellStatus Status() const { return static_cast<model::CellStatus>(status); }
        bool operator==(const CellData&) const = default;
    };
    struct BlockData {
        int id = 0;
        int idPosInBot = 0;
        int idTypeJewel = 0;
        BlockData() = default;
        BlockData(int id_, int idPosInBot_, int idTypeJewel_)
            : id(id_), idPosInBot(idPosInBot_), idTypeJewel(idTypeJewel_) {}
        bool operator==(const BlockData&) const = default;
    };

    int score = 0;
    int countStep = 0;
    float countTimeLeft = 0;
    int hints = 0;  // hints shown in the game so far (absent before hints existed: 0)
    std::vector<CellData> cells;
    std::vector<BlockData> blocks;

    // Indented JSON with the keys in field order.
    std::string ToJson() const;
    // Keys by name, any whitespace. Nothing for text that does not parse, lacks its lists, names a
    // cell, piece, slot or colour out of range, or holds what no game can: two pieces in one tray
    // slot, a cell listed twice (error says why).
    static std::optional<GameData> FromJson(const std::string& text, int boardSize, int templateCount,
                                            std::string* error = nullptr);
    bool operator==(const GameData&) const = default;
};
