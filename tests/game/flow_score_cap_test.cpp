// Every score the game adds stays under one cap, whatever it comes from.
#include "Scripts/flow/ScoreCap.h"
#include "flow_fixture.h"

namespace {

TEST_F(FlowFixture, PointsAddedAtTheCapStayThere) {
    Build(8);
    LoadGame();
    manager->SetScore(kMaxScore - 5);
    manager->SetScore(kMaxScore);  // help boards or a saved game at the cap, added again
    manager->SetScore(kMaxScore);
    EXPECT_EQ(manager->score, kMaxScore);
    EXPECT_EQ(manager->bestScore, kMaxScore);
    manager->SetScore(1);
    EXPECT_EQ(manager->score, kMaxScore);
}

TEST_F(FlowFixture, AGameSavedAtTheCapGoesOnWithoutOverflow) {
    GameData saved;
    saved.score = kMaxScore;
    saved.blocks = {{6, 0, 1}};
    Prefs().SetString("MapData0808", saved.ToJson());
    Build(8);
    LoadGame();
    ASSERT_EQ(manager->score, kMaxScore);
    ASSERT_EQ(Tray().size(), 1u);
    DragTo(*Tray()[0], 0, 0);
    Seconds(1);
    EXPECT_TRUE(cells->IsActiveCell(0, 0)) << "the piece was placed";
    EXPECT_EQ(manager->score, kMaxScore);
}

TEST(ScoreCap, SumsAreHeldInsideTheRange) {
    EXPECT_EQ(AddToScore(10, 5), 15);
    EXPECT_EQ(AddToScore(kMaxScore, kMaxScore), kMaxScore);
    EXPECT_EQ(AddToScore(2147483647, 2147483647), kMaxScore);
    EXPECT_EQ(AddToScore(3, -10), 0);
}

}  // namespace
