// Every score the game adds stays under one cap, whatever it comes from.
#include "Scripts/model/Scoring.h"
#include "flow_fixture.h"

namespace {

TEST_F(FlowFixture, PointsAddedAtTheCapStayThere) {
    Build(8);
    LoadGame();
    manager->SetScore(model::kMaxScore - 5);
    manager->SetScore(model::kMaxScore);  // help boards or a saved game at the cap, added again
    manager->SetScore(model::kMaxScore);
    EXPECT_EQ(manager->score, model::kMaxScore);
    EXPECT_EQ(manager->bestScore, model::kMaxScore);
    manager->SetScore(1);
    EXPECT_EQ(manager->score, model::kMaxScore);
}

TEST_F(FlowFixture, AGameSavedAtTheCapGoesOnWithoutOverflow) {
    GameData saved;
    saved.score = model::kMaxScore;
    saved.blocks = {{6, 0, 1}};
    Prefs().SetString("MapData0808", saved.ToJson());
    Build(8);
    LoadGame();
    ASSERT_EQ(manager->score, model::kMaxScore);
    ASSERT_EQ(Tray().size(), 1u);
    DragTo(*Tray()[0], 0, 0);
    Seconds(1);
    EXPECT_TRUE(cells->IsActiveCell(0, 0)) << "the piece was placed";
    EXPECT_EQ(manager->score, model::kMaxScore);
}

}  // namespace
