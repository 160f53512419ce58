// One game's passing flags belong to its scene: leaving the game for the menu leaves none of them set.
#include "Scenes/GameAdLink.h"
#include "Scripts/screens/Setting.h"
#include "flow_fixture.h"

namespace {

class FlowSession : public FlowFixture {};

TEST_F(FlowSession, HomeFromThePausePanelLeavesNoFlagOfTheGameBehind) {
    Build(8);
    LoadGame();
    E().RegisterScene("Menu", [](tess::Scene&) {});
    ui->SettingClick();
    ASSERT_TRUE(app.session.isPauseGame);
    ASSERT_TRUE(app.session.isPlayEffect);
    Find<Setting>()->HomeButton();
    Seconds(1);
    ASSERT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_FALSE(app.session.isPauseGame);
    EXPECT_FALSE(app.session.isPlayEffect);
    EXPECT_FALSE(app.session.isGameOver);
    // Coming back from a video in the menu is a moment an ad may take.
    EXPECT_TRUE(GameAdLink(app).mayInterrupt());
}

// Whatever the ended game left, each way into a new game starts from a fresh session and the stored best.
enum class NewGame { Replay, Restart };

class FlowNewSession : public FlowFixture, public ::testing::WithParamInterface<NewGame> {};

TEST_P(FlowNewSession, StartsFromAFreshSession) {
    Build(8);
    LoadGame();
    Prefs().SetInt(app.KEY_BEST_SCORE, 500);
    app.session = GameSession{.score = 900,
                              .bestScore = 900,
                              .isSaveMe = true,
                              .isHighScore = true,
                              .countStep = 4,
                              .endReason = EndReason::Bomb,
                              .endPieceId = 3,
                              .endPieceJewel = 2,
                              .gameOverStarted = true,
                              .isPauseGame = true,
                              .isGameOver = true,
                              .isHaveRocketFly = true};
    if (GetParam() == NewGame::Replay)
        manager->RePlayButton();
    else
        manager->ResetButton();
    Seconds(3);
    EXPECT_EQ(app.session, (GameSession{.bestScore = 500}));
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(manager->bestScore, 500);
}

INSTANTIATE_TEST_SUITE_P(Ways, FlowNewSession, ::testing::Values(NewGame::Replay, NewGame::Restart));

}  // namespace
