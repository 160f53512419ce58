#pragma once
// The saved-game record: the board's occupied cells and the tray's pieces. Plain values; the JSON text
// is read and written elsewhere.
#include <vector>

struct GameData {
    struct CellData {
        int i = 0;
        int j = 0;
        int idSprite = 0;
        int status = 0;
        int count = 0;    // bomb countdown
        int addTime = 0;  // time-bonus seconds
        CellData() = default;
        CellData(int i_, int j_, int idSprite_, int status_, int count_, int addTime_)
            : i(i_), j(j_), idSprite(idSprite_), status(status_), count(count_), addTime(addTime_) {}
        bool operator==(const CellData&) const = default;
    };
    struct BlockData {
        int id = 0;
        int idPosInBot = 0;
        int idTypeJewel = 0;
        BlockData() = default;
        BlockData(int id_, int idPosInBot_, int idTypeJewel_) : id(id_), idPosInBot(idPosInBot_), idTypeJewel(idTypeJewel_) {}
        bool operator==(const BlockData&) const = default;
    };
    std::vector<CellData> cellDatas;
    std::vector<BlockData> blockDatas;
    int score = 0;
};
