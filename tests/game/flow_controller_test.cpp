// The controller's dealing, refilling, extra tray and unique-placement hint.
#include <algorithm>
#include <set>

#include "engine/scene/Physics2D.h"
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
    // A game without a record deals from its own stream by the live score alone.
    manager->BeginUnrecorded("the score is set by hand");
    manager->score = GetParam().score;
    std::set<int> seen;
    for (int round = 0; round < 200; ++round) {
        manager->blocks.clear();
        manager->SpawnBlock(3);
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
    manager->SpawnBlock(3);
    const auto tray = Tray();
    ASSERT_EQ(tray.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(tray[k]->idPosInBot, static_cast<int>(k));
        EXPECT_FLOAT_EQ(tray[k]->GetNode().localPosition.x, app.layout.POS_BLOCK_BOT[k] + 7);
    }
    manager->BlocksIn();
    Seconds(0.6);
    for (size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(tray[k]->GetNode().localPosition.x, app.layout.POS_BLOCK_BOT[k]);
}

// A window wider than 9:16 has room beside the game column: the tray's pieces rest larger, the tallest
// still inside its slot, and they pick up, place and come home as at 9:16.
TEST_F(FlowFixture, InAWideWindowTrayPiecesRestLargerAndStillPlay) {
    struct Case {
        int w, h, mode;
        float scale;
    };
    for (const Case& c : {Case{720, 1280, 8, 0.4f}, Case{600, 1300, 10, 0.5f}, Case{1280, 720, 8, 0.52f},
                          Case{900, 900, 10, 0.65f}, Case{800, 1280, 8, 0.4f * 800 / 720}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " mode " + std::to_string(c.mode));
        screen->SetScreenSize(c.w, c.h);
        Prefs().DeleteAll();  // each case starts a new game, not the one the last case stored
        Build(c.mode);
        LoadGame();
        EXPECT_NEAR(app.layout.SCALE_BOT, c.scale, 1e-5f);
        SetTray({8, 13, 7});  // the tallest, the largest and the widest
        manager->BlocksIn();
        Seconds(0.6);
        for (Block* b : Tray()) {
            EXPECT_NEAR(b->GetNode().localScale.x, c.scale, 1e-5f);
            // Four tiles tall or wide fit the slot's 1.8 x 2.0 backdrop.
            EXPECT_LE(4 * app.layout.DISTANCE_BLOCK * app.layout.SCALE_BOT, 1.8f);
        }
        DragTo(*Tray()[0], 0, 0);
        EXPECT_EQ(Filled(), 4);
        tess::Ref<Block> big(Tray()[0]);
        const tess::Vec3 at = big->GetNode().Position();
        runner->TouchDown({at.x, at.y});
        runner->RunFrames(10);
        EXPECT_NEAR(big->GetNode().localScale.x, Data::SCALE_MOVE, 1e-5f);  // held at the board's size
        runner->TouchMove({at.x + 6, at.y});
        runner->RunFrames(2);
        runner->TouchUp();  // dropped beside the board: home at the resting scale
        Seconds(0.5);
        ASSERT_TRUE(big);
        EXPECT_NEAR(big->GetNode().localScale.x, c.scale, 1e-5f);
    }
}

// Going fullscreen or resizing during a game: the resting pieces take the new size with their touch
// areas, a piece in the hand is left alone, and play goes on.
TEST_F(FlowFixture, TheTrayFollowsTheWindowDuringAGame) {
    Build(8);
    LoadGame();
    SetTray({8, 13, 7});
    manager->BlocksIn();
    Seconds(0.6);
    Block& held = *Tray()[2];
    const tess::Vec3 at = held.GetNode().Position();
    runner->TouchDown({at.x, at.y});
    runner->RunFrames(10);
    screen->SetScreenSize(1280, 720);
    Step(2);
    EXPECT_NEAR(app.layout.SCALE_BOT, 0.52f, 1e-5f);
    for (Block* b : {Tray()[0], Tray()[1]}) {
        EXPECT_NEAR(b->GetNode().localScale.x, 0.52f, 1e-5f);
        const tess::Vec2 area = b->GetNode().GetComponent<tess::BoxCollider2D>()->size;
        EXPECT_NEAR(area.x * 0.52f, BlockTemplates::SLOT_WIDTH, 1e-4f);  // one slot wide on screen still
    }
    EXPECT_NEAR(held.GetNode().localScale.x, Data::SCALE_MOVE, 1e-5f);
    runner->TouchMove({at.x + 6, at.y});
    runner->RunFrames(2);
    runner->TouchUp();
    Seconds(0.5);
    EXPECT_NEAR(held.GetNode().localScale.x, 0.52f, 1e-5f);

    DragTo(*Tray()[0], 0, 0);
    EXPECT_EQ(Filled(), 4);
    screen->SetScreenSize(720, 1280);
    Step(2);
    for (Block* b : Tray()) EXPECT_NEAR(b->GetNode().localScale.x, 0.4f, 1e-5f);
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
    for (Block* b : fresh) EXPECT_FLOAT_EQ(b->GetNode().localPosition.x, app.layout.POS_BLOCK_BOT[b->idPosInBot] + 7);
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
    manager->CheckAbilityContinue();
    EXPECT_TRUE(app.session.isGameOver);
    EXPECT_TRUE(app.session.isPauseGame);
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
    manager->CheckAbilityContinue();
    EXPECT_FALSE(app.session.isGameOver);
    EXPECT_EQ(cells->listUnique.size(), GetParam().markers) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Anchors, FlowHint,
                         ::testing::Values(HintCase{"one anchor", {{3, 3}, {3, 4}}, 2},
                                           HintCase{"two anchors", {{3, 3}, {3, 4}, {3, 5}}, 0}),
                         [](const auto& info) { return info.index == 0 ? std::string("One") : std::string("Two"); });

}  // namespace
