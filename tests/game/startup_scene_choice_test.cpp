// The setting "startScene" may name only a scene that can open straight after start-up.
#include "GameTestFixture.h"
#include "Scenes/SceneRegistry.h"
#include "Scenes/StartSceneLoader.h"
#include "engine/io/Settings.h"

namespace {

class StartSceneChoice : public GameTestFixture {};

TEST_F(StartSceneChoice, OnlyTheMenuOpensAfterStartUp) {
    RegisterGameScenes(E(), {}, app);
    struct Case {
        const char* setting;
        const char* opens;
    } cases[] = {
        {"Menu", "Menu"},
        {"Loading", "Menu"},   // would start the start-up again, an app-open ad each round
        {"GamePlay", "Menu"},  // no mode chosen yet: a game on a 0x0 board
        {"Nowhere", "Menu"},
    };
    for (const Case& c : cases) {
        E().settings().Set("startScene", c.setting);
        EXPECT_EQ(StartSceneLoader::TargetScene(E()), c.opens) << c.setting;
    }
}

}  // namespace
