// The controller's dealing, refilling, extra tray and unique-placement hint.
#include <algorithm>
#include <set>

#include "flow_fixture.h"

namespace {

struct DealCase {
    int score;
    int kinds;  // ids dealt from [0, kinds)
};

class FlowDealing : public FlowFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(FlowDealing, ScoreDecidesWhichShapesAreDealt) {
    Build(8);
    LoadGame();
    E().random.Seed(99);
    manager->score = GetParam().score;
    std::set<int> seen;
    for (int round = 0; round < 200; ++round) {
        manager->blocks.clear();
        manager->SpawBlock(3);
        for (Block* b : Tray()) {
            seen.insert(b->id);
            World().Destroy(&b->GetNode());
        }
        Step(1);
    }
    EXPECT_EQ(*seen.rbegin(), GetParam().kinds - 1) << "score " << GetParam().score;
    EXPECT_EQ(static_cast<int>(seen.size()), GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(Scores, FlowDealing,
                         ::testing::Values(DealCase{2999, 12}, DealCase{3000, 14}, DealCase{3001, 13},
                                           DealCase{4999, 13}, DealCase{5000, 14}));

TEST_F(FlowFixture, DealtPiecesWaitRightOfTheirSlotsUntilTheySlideIn) {
    Build(8);
    LoadGame();
    manager->blocks.clear();
    manager->SpawBlock(3);
    const auto tray = Tray();
    ASSERT_EQ(tray.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(tray[k]->idPosInBot, static_cast<int>(k));
        EXPECT_FLOAT_EQ(tray[k]->GetNode().localPosition.x, Data::POS_BLOCK_BOT[k] + 7);
    }
    manager->BlocksIn();
    Seconds(0.6);
    for (size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(tray[k]->GetNode().localPosition.x, Data::POS_BLOCK_BOT[k]);
}

TEST_F(FlowFixture, TrayRefillsOnlyAfterItsThirdPiece) {
    Build(8);
    LoadGame();
    SetTray({0, 0, 0});
    auto tray = Tray();
    for (int k = 0; k < 2; ++k) {
        DragTo(*tray[k], 0, k);
        Step(1);
        EXPECT_EQ(Tray().size(), static_cast<size_t>(2 - k)) << "after piece " << k + 1;
    }
    DragTo(*tray[2], 0, 2);  // the release frame deals; the slide starts with the next frame
    const auto fresh = Tray();
    ASSERT_EQ(fresh.size(), 3u);
    for (Block* b : fresh) EXPECT_FLOAT_EQ(b->GetNode().localPosition.x, Data::POS_BLOCK_BOT[b->idPosInBot] + 7);
    EXPECT_EQ(Filled(), 3);
    EXPECT_EQ(manager->score, 3);
}

// A jam without a rewarded video ends the game whatever the score: no extra pieces are dealt on top
// of the tray (they would leave a game that neither goes on nor ends).
class FlowJam : public FlowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FlowJam, JamWithoutARewardEndsTheGameAtAnyScore) {
    Build(8);
    LoadGame();
    SetTray({13});  // the 3 x 3 square
    FillAllBut({{0, 0}, {7, 7}});
    manager->score = GetParam();
    manager->CheckAbilitiContinue();
    EXPECT_TRUE(Data::isGameOver);
    EXPECT_TRUE(Data::isPauseGame);
    ASSERT_EQ(Tray().size(), 1u);
    EXPECT_FALSE(Tray()[0]->isVisible) << "the piece that fits nowhere is dimmed";
}

INSTANTIATE_TEST_SUITE_P(Scores, FlowJam, ::testing::Values(0, 10));

struct HintCase {
    const char* name;
    std::vector<std::pair<int, int>> free;
    size_t markers;
};

class FlowHint : public FlowFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FlowHint, UniqueHintOnlyForASingleAnchor) {
    Build(8);
    LoadGame();
    SetTray({1});  // a lying domino
    FillAllBut(GetParam().free);
    manager->score = 10;
    manager->CheckAbilitiContinue();
    EXPECT_FALSE(Data::isGameOver);
    EXPECT_EQ(cells->listUnique.size(), GetParam().markers) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Anchors, FlowHint,
                         ::testing::Values(HintCase{"one anchor", {{3, 3}, {3, 4}}, 2},
                                           HintCase{"two anchors", {{3, 3}, {3, 4}, {3, 5}}, 0}),
                         [](const auto& info) { return info.index == 0 ? std::string("One") : std::string("Two"); });

}  // namespace
