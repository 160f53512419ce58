// Scoring and dealing: the line bonus, the shapes the score allows, and the order and ranges of the
// draws a tray takes.
#include <gtest/gtest.h>

#include <climits>

#include "Deal.h"
#include "Scoring.h"
#include "model_test_util.h"

namespace {

// Zero or fewer lines earn nothing, and beyond five lines the bonus stays at 1440.
TEST(ScoringTest, LineBonusTable) {
    const std::pair<int, int> cases[] = {{-1, 0},  {0, 0},    {1, 72},   {2, 216}, {3, 432},
                                         {4, 864}, {5, 1440}, {6, 1440}, {9, 1440}};
    for (const auto& [lines, bonus] : cases) EXPECT_EQ(model::LineBonus(lines), bonus) << lines << " lines";
}

// The count does not simply grow with the score: exactly 3000 allows all 14 shapes, 3001 drops to
// 13, and 5000 brings back 14.
TEST(DealTest, ShapesDealtByScore) {
    const std::pair<int, int> cases[] = {{INT_MIN, 12}, {-5, 12},   {0, 12},    {2999, 12},   {3000, 14},
                                         {3001, 13},    {4999, 13}, {5000, 14}, {123456, 14}, {INT_MAX, 14}};
    for (const auto& [score, shapes] : cases) EXPECT_EQ(model::DealtShapeCount(score), shapes) << "score " << score;
}

TEST(DealTest, ATrayDrawsShapeThenColourForEachSlotInOrder) {
    // The scripted source hands out these values in order and notes the range of each call, so
    // both the results and the draws can be checked. Index 11 with colour 5 becomes an S in slot
    // 0.
    modeltest::ScriptedRandom random{{11, 5, 0, 2, 13, 1}};
    std::vector<model::Piece> tray;
    model::DealInto(tray, 3000, 3, random);
    const std::vector<std::pair<int, int>> ranges = {{0, 14}, {0, 6}, {0, 14}, {0, 6}, {0, 14}, {0, 6}};
    EXPECT_EQ(random.calls, ranges);
    const std::vector<model::Piece> expected = {{model::ShapeId::S, 5, 0},
                                                {model::ShapeId::Single, 2, 1},
                                                {model::ShapeId::BigSquare, 1, 2}};
    EXPECT_EQ(tray, expected);
}

TEST(DealTest, DealingAppendsToWhatIsInTheTray) {
    modeltest::ScriptedRandom random;
    std::vector<model::Piece> tray = {{model::ShapeId::T, 1, 2}};
    model::DealInto(tray, 100, 3, random);
    ASSERT_EQ(tray.size(), 4u);
    EXPECT_EQ(tray[0].shape, model::ShapeId::T);
    // New pieces are numbered from slot 0 whatever the tray already holds, so the last of the
    // three has slot 2, just like the T that was there before.
    EXPECT_EQ(tray[3].slot, 2);
    EXPECT_EQ(random.calls.front(), (std::pair{0, 12}));
}

}  // namespace
