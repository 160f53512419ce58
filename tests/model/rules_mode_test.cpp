// The mode table: each mode's board, items, stored keys and server name, and the ids and words that
// name it on the command line, in saved data and in the runner.
#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "Mode.h"

namespace {

using model::Mode;

// The table is written out a second time here on purpose of comparison: a changed key would no
// longer find what was stored under the old one, so such a change has to fail a test. The id is
// not the side of the board; 9 and 11 both play on 8 cells.
TEST(ModeTable, EachModeHasItsRulesKeysAndNames) {
    struct Case {
        Mode mode;
        int id;
        std::string_view word;
        int side;
        bool bombs, timeBonuses;
        std::string_view gameKey, bestKey, serverName, title;
    };
    const Case cases[] = {
        {Mode::Classic, 8, "classic", 8, false, false, "MapData0808", "BEST0808", "GemTiles2DTarsel", "mode_title_8"},
        {Mode::Timed, 9, "timed", 8, false, true, "MapData0808R", "BEST0808R", "GemTiles2DRTarsel", "mode_title_time"},
        {Mode::Big, 10, "big", 10, false, false, "MapData", "BEST", "Block_mirkan_gemold", "mode_title_10"},
        {Mode::Bomb, 11, "bomb", 8, true, false, "MapData0808B", "BEST0808B", "GemTiles2DBTarsel", "mode_title_bomb"},
    };
    for (const Case& c : cases) {
        const model::ModeInfo& info = model::InfoOf(c.mode);
        EXPECT_EQ(model::IdOf(c.mode), c.id);
        // The lookups by id and by word must lead back to the same mode.
        EXPECT_EQ(model::ModeFromId(c.id), c.mode);
        EXPECT_EQ(model::ModeFromWord(c.word), c.mode);
        EXPECT_EQ(info.word, c.word);
        EXPECT_EQ(model::RulesOf(c.mode).side, c.side) << c.word;
        EXPECT_EQ(model::RulesOf(c.mode).bombs, c.bombs) << c.word;
        EXPECT_EQ(model::RulesOf(c.mode).timeBonuses, c.timeBonuses) << c.word;
        EXPECT_EQ(info.gameKey, c.gameKey);
        EXPECT_EQ(info.bestKey, c.bestKey);
        EXPECT_EQ(info.serverName, c.serverName);
        EXPECT_EQ(std::string_view(info.rules.titleArt), c.title);
    }
}

// Game keys and best keys go into one set, so a clash between the two kinds, or between two modes,
// makes an insert report false.
TEST(ModeTable, KeysNeverShareAndUnknownNamesAreNoMode) {
    std::set<std::string_view> keys;
    for (const model::ModeInfo& info : model::kModes) {
        EXPECT_TRUE(keys.insert(info.gameKey).second) << info.gameKey;
        EXPECT_TRUE(keys.insert(info.bestKey).second) << info.bestKey;
    }
    // 7 and 12 lie just outside the ids 8 to 11. Words must match whole and in case, and an id
    // written as text is no word.
    for (int id : {-1, 0, 7, 12, 88}) EXPECT_FALSE(model::ModeFromId(id)) << id;
    for (std::string_view word : {"", "Classic", "8", "10x10", "daily", "bombs"})
        EXPECT_FALSE(model::ModeFromWord(word)) << word;
}

}  // namespace
