// The top banner never covers a control: in the menu and the game scene, with every dialog and panel
// shown, no button, text field or dialog frame reaches under the banner, on portrait screens from
// 9:16 to 9:21 and on wide windows.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scenes/SceneRegistry.h"
#include "Scripts/board/Data.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/UILayout.h"
#include "services/ads/AdNetworkHost.h"
#include "services/ads/HouseAdPresenter.h"

namespace {

struct Size {
    int width, height;
};
const Size kSizes[] = {{720, 1280}, {540, 960},  {720, 1520},  {600, 1300}, {720, 1600},
                       {720, 1680}, {1280, 720}, {1920, 1080}, {2560, 1080}};

bool Overlaps(const tess::Rect& a, const tess::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void ShowAll(tess::Node& n) {
    n.SetActive(true);
    // Buttons that grow in when their dialog shows are laid out at their full size.
    if (n.localScale.x == 0) n.SetLocalScale(1);
    for (const auto& child : n.Children()) ShowAll(*child);
}

class BannerClearanceTest : public GameTestFixture {
protected:
    void Open(const std::string& scene, int mode) {
        E().systemPrefs().SetInt("show_consent_form", 1);
        E().prefs().SetInt(Data::KEY_HELP, 4);
        E().settings().Set("adNetwork", "house");
        RegisterGameScenes(E(), LaunchOptions{}, app);
        app.InitStatic(E());
        app.Init(*model::ModeFromId(mode));
        E().LoadScene(scene);
        Seconds(3);
        presenter = app.ads.Host()->Presenter();
        ASSERT_TRUE(presenter);
        presenter->ShowBanner();
        banner = World().Find("HouseAdBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    }
    // Every dialog and panel of the scene, shown with all its parts.
    std::vector<tess::Node*> Dialogs() {
        std::vector<tess::Node*> out;
        auto add = [&out](tess::Node* n) {
            if (n) out.push_back(n);
        };
        if (Find<Setting>()) add(Find<Setting>()->frame.get());
        if (Find<GameOver>()) add(Find<GameOver>()->frame.get());
        if (Find<HighScore>()) add(Find<HighScore>()->frame.get());
        if (Find<SaveMe>()) add(Find<SaveMe>()->Frame.get());
        if (Find<TipController>()) add(Find<TipController>()->frame.get());
        if (LeaderBoard* board = Find<LeaderBoard>()) {
            add(board->Frame.get());
            add(board->noti.get());
        }
        return out;
    }
    // What reaches under the banner on this screen: dialog frames and every control but the ads' own.
    std::vector<std::string> Covered(Size size) {
        screen->SetScreenSize(size.width, size.height);
        Step(2);
        const tess::UIScreen ui = tess::UIScreen::For(size.width, size.height);
        const tess::Rect under = tess::ScreenRectOf(*banner, ui);
        std::vector<std::string> out;
        auto check = [&](const tess::Node& n, const std::string& what) {
            const tess::Rect r = tess::ScreenRectOf(n, ui);
            if (r.width > 0 && r.height > 0 && Overlaps(r, under)) out.push_back(what);
        };
        for (tess::Node* frame : Dialogs()) check(*frame, "dialog " + frame->name);
        const tess::Node* adCanvas = &presenter->GetNode();
        std::function<void(const tess::Node&)> walk = [&](const tess::Node& n) {
            if (&n == adCanvas || !n.ActiveInHierarchy()) return;
            if (n.GetComponent<tess::Button>() || n.GetComponent<tess::InputField>()) {
                std::string path = n.name;
                for (const tess::Node* p = n.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
                check(n, "control " + path);
            }
            for (const auto& child : n.Children()) walk(*child);
        };
        walk(World().Root());
        walk(World().PersistentRoot());
        return out;
    }

    tess::ads::HouseAdPresenter* presenter = nullptr;
    tess::Node* banner = nullptr;
};

TEST_F(BannerClearanceTest, NoDialogOrControlOfTheGameSceneIsUnderTheBanner) {
    Open("GamePlay", 8);
    for (tess::Node* frame : Dialogs()) ShowAll(*frame);
    for (const Size& size : kSizes)
        EXPECT_EQ(Covered(size), std::vector<std::string>{}) << size.width << " x " << size.height;
}

TEST_F(BannerClearanceTest, NoDialogOrControlOfTheMenuIsUnderTheBanner) {
    Open("Menu", 8);
    for (tess::Node* frame : Dialogs()) ShowAll(*frame);
    for (const Size& size : kSizes)
        EXPECT_EQ(Covered(size), std::vector<std::string>{}) << size.width << " x " << size.height;
}

// The in-game settings button is on the board's world, under the bars: it stays clear too.
TEST_F(BannerClearanceTest, TheInGameSettingsButtonIsBelowTheBanner) {
    Open("GamePlay", 8);
    tess::Node* button = World().Find("ButtonSetting");
    ASSERT_TRUE(button);
    for (const Size& size : kSizes) {
        screen->SetScreenSize(size.width, size.height);
        Step(2);
        const tess::UIScreen ui = tess::UIScreen::For(size.width, size.height);
        const tess::Rect under = tess::ScreenRectOf(*banner, ui);
        tess::Camera* camera = tess::Camera::Main(World());
        ASSERT_TRUE(camera);
        // The button's top edge in screen pixels (top-left origin).
        const tess::Vec3 top = camera->WorldToScreenPoint(button->Position() + tess::Vec3{0, 0.5f, 0});
        EXPECT_GE(static_cast<float>(size.height) - top.y, under.y + under.height)
            << size.width << " x " << size.height;
    }
}

}  // namespace
