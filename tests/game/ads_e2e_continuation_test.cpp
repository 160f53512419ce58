// The continuation on the real game screen with the ad layer the scene builds: a restored game that is
// already jammed offers it, only a completed video continues, and the house network's close buttons
// take a real click while its banner is up.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "SDKScripts/AdsFacade.h"
#include "Scenes/GamePlayScene.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/ShownDialogs.h"
#include "ads_fixture.h"
#include "engine/headless/ScenarioPress.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Input.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UILayout.h"
#include "services/ads/HouseAdPresenter.h"

namespace {

using Cellset = std::set<std::pair<int, int>>;

// An 8x8 checkerboard (no two neighbouring free cells) under three 3x3 squares: nothing fits.
GameData JammedGame() {
    GameData g;
    g.score = 120;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if ((i + j) % 2 == 0) g.cells.emplace_back(i, j, 2, 1, 0, 0);
    for (int k = 0; k < 3; ++k) g.blocks.emplace_back(13, k, k);
    return g;
}

class ContinuationScreenTest : public AdsFixture {
protected:
    // The game screen in mode 8 over the saved jammed game, past its load.
    void Open(nlohmann::json script) {
        GiveConsent();
        E().settings().Set("adNetwork", "scripted");
        E().settings().Set("scriptedAds", std::move(script));
        tess::Log::SetCapture(true);
        app.InitStatic(E());
        app.Init(model::Mode::Classic);
        app.countHelp = 4;
        E().prefs().SetString(app.KEY_GAME_DATA, JammedGame().ToJson());
        E().prefs().SetInt(app.KEY_BEST_SCORE, 1000);
        E().RegisterScene("GamePlay", [this](tess::Scene& s) { BuildGamePlayScene(s, app); });
        E().LoadScene("GamePlay");
        Seconds(3);
        ASSERT_TRUE(Find<Manager>() && Find<Cells>() && Find<SaveMe>() && app.ads.Facade());
    }
    Cellset Filled() {
        Cellset out;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                if (Find<Cells>()->IsActiveCell(i, j)) out.emplace(i, j);
        return out;
    }
    bool Shown(const std::string& dialog) {
        for (const std::string& d : ShownDialogs(World()))
            if (d == dialog) return true;
        return false;
    }
};

TEST_F(ContinuationScreenTest, ARestoredJammedGameOffersTheContinuationAndTheBackKeyRefusesIt) {
    Open(nlohmann::json::object());
    EXPECT_TRUE(Find<SaveMe>()->IsShown());
    EXPECT_TRUE(app.session.isGameOver);
    // The load must not clear the offer's popup id, or the back key would open the pause panel over it.
    EXPECT_EQ(app.idPopup, Popup::SaveMe);
    E().input.Push({tess::InputEventType::Key, {}, "escape"});
    Seconds(8);
    EXPECT_FALSE(Find<SaveMe>()->IsShown());
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_FALSE(Shown("Setting"));
    EXPECT_EQ(CountRequests("rewarded", "show"), 0);
}

struct OutcomeRow {
    const char* outcome;
    bool continues;
};

// One fresh engine per outcome: the ad layer lives as long as the app.
class ContinuationOutcomeTest : public ContinuationScreenTest, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(ContinuationOutcomeTest, OnlyACompletedVideoContinuesTheJammedGame) {
    const OutcomeRow row = GetParam();
    Open({{"rewardOutcome", row.outcome}});
    ASSERT_TRUE(Find<SaveMe>()->IsShown());
    const Cellset before = Filled();
    Find<SaveMe>()->ButtonOK();
    Seconds(8);  // the shakes and the clear, or the game-over sequence up to its dialog
    EXPECT_EQ(CountRequests("rewarded", "show"), 1);
    EXPECT_EQ(app.session.isGameOver, !row.continues);
    EXPECT_EQ(Shown("GameOver"), !row.continues);
    EXPECT_FALSE(Shown("SaveMe"));
    if (row.continues) {
        EXPECT_LT(Filled().size(), before.size());
        EXPECT_EQ(Find<Manager>()->score, 120);
        EXPECT_TRUE(Find<Manager>()->isSaveMe);
    } else {
        // The game-over dialog after a lost continuation asks for no interstitial.
        EXPECT_EQ(CountRequests("interstitial", "show"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ContinuationOutcomeTest,
                         ::testing::Values(OutcomeRow{"complete", true}, OutcomeRow{"cancel", false},
                                           OutcomeRow{"showFail", false}),
                         [](const auto& info) { return std::string(info.param.outcome); });

// The house network's full-screen ads over its own banner strip.
class HouseCloseClickTest : public AdsFixture {
protected:
    // A click on the named node's centre, as a finger would.
    bool Click(const std::string& name) {
        tess::Node* node = World().Find(name);
        if (!node) return false;
        std::string why;
        const auto point = tess::scenario::PressPoint(*node, screen->ScreenWidth(), screen->ScreenHeight(), why);
        if (!point) return false;
        tess::ScenarioRunner runner(E(), *screen);
        runner.ClickScreen(*point);
        return true;
    }
};

TEST_F(HouseCloseClickTest, TheCloseButtonsTakeAClickWhileTheBannerIsUp) {
    StartAds("house");
    for (int i = 0; i < 4; ++i) E().Frame(1.0);
    tess::ads::HouseAdPresenter& p = *Host().Presenter();
    ASSERT_TRUE(p.BannerShowing());

    app.ads.Facade()->ShowReward();
    Step(30);
    ASSERT_TRUE(p.VideoShowing());
    ASSERT_TRUE(Click("HouseAdVideoClose"));
    EXPECT_FALSE(p.VideoShowing());
    EXPECT_FALSE(app.ads.Facade()->IsRewardCompleted());

    app.ads.Facade()->ShowInterstitial();
    Step(60 * 2 + 1);
    ASSERT_TRUE(p.CloseButtonShowing());
    ASSERT_TRUE(Click("HouseAdClose"));
    EXPECT_FALSE(p.CardShowing());
    EXPECT_TRUE(p.BannerShowing());
}

// The banner keeps its art's proportions and the game column's width, in any window; the full-screen
// card's shade covers the whole window while the card stays in the column.
TEST_F(HouseCloseClickTest, TheBannerKeepsItsProportionsInAWideWindow) {
    screen->SetScreenSize(1280, 720);
    StartAds("house");
    for (int i = 0; i < 4; ++i) E().Frame(1.0);
    tess::ads::HouseAdPresenter& p = *Host().Presenter();
    ASSERT_TRUE(p.BannerShowing());
    const tess::Node* banner = World().Find("HouseAdBanner");
    ASSERT_NE(banner, nullptr);
    const tess::Sprite& art = banner->GetComponent<tess::Image>()->sprite;
    ASSERT_GT(art.height, 0);
    const tess::Rect r = tess::ScreenRectOf(*banner);
    EXPECT_NEAR(r.width / r.height, static_cast<float>(art.width) / art.height, 0.01f);
    EXPECT_NEAR(r.x, 437.5f, 0.5f);
    EXPECT_NEAR(r.width, 405, 0.5f);
    EXPECT_NEAR(r.y, 0, 0.5f);

    app.ads.Facade()->ShowInterstitial();
    Step(60 * 2 + 1);
    ASSERT_TRUE(p.CardShowing());
    tess::Node* card = World().Find("HouseAdCard");
    ASSERT_NE(card, nullptr);
    const tess::Rect shade = tess::ScreenRectOf(*card->Find("HouseAdShade"));
    EXPECT_NEAR(shade.width, 1280, 0.5f);
    EXPECT_NEAR(shade.height, 720, 0.5f);
    const tess::Rect close = tess::ScreenRectOf(*World().Find("HouseAdClose"));
    EXPECT_LE(close.x + close.width, 437.5f + 405 + 0.5f);
}

}  // namespace
