// Scores are held under one cap, so no sum of points can overflow.
#include <gtest/gtest.h>

#include "Position.h"
#include "Scoring.h"
#include "Shapes.h"

namespace {

// The sum is held at both ends: 3 - 10 gives 0, and two addends of 2147483647, whose plain int sum
// would overflow, give the cap.
TEST(ScoreCapTest, SumsAreHeldInsideTheRange) {
    struct Case {
        int score, points, sum;
    } cases[] = {
        {10, 5, 15},
        {model::kMaxScore - 1, 1, model::kMaxScore},
        {model::kMaxScore, model::kMaxScore, model::kMaxScore},
        {2147483647, 2147483647, model::kMaxScore},
        {3, -10, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(model::AddToScore(c.score, c.points), c.sum) << c.score << " + " << c.points;
}

// The outcome still reports the full 73 points while the score stands still, so the points of a
// move cannot be read from the change in score.
TEST(ScoreCapTest, APlacementAtTheCapScoresNoFurther) {
    model::Position p(8);
    p.score = model::kMaxScore;
    for (int c = 0; c < 7; ++c) p.board.Set({0, c}, model::CellStatus::Jewel, 0);
    const auto out = model::PlacePiece(p, model::ShapeOf(model::ShapeId::Single), {0, 7}, 1, model::Points::Counted);
    EXPECT_EQ(out.points, 1 + 72);
    EXPECT_EQ(p.score, model::kMaxScore);
}

}  // namespace
