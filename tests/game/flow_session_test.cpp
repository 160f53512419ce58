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

}  // namespace
