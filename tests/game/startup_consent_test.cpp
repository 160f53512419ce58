// The start-up scene: consent asked once, no ad request before it, the next scene 1 s + 4 s after the
// services are up, the policy link, and the failures of the consent service.
#include <gtest/gtest.h>

#include "SDKScripts/AdsAppSDK.h"
#include "common/TempDir.h"
#include "engine/platform/Platform.h"
#include "services/consent/ConsentInformation.h"
#include "startup_fixture.h"

namespace {

// Drives the start-up scene on the scripted ad network and judges it by the active scene, the ad
// host's request record, the stored consent flag and the captured log. Tests either start without
// the flag and press accept, or set show_consent_form to 1 before the scene loads, which skips the
// panel. RunUntil stops at its time limit as well as on its condition, so a result is checked
// again after the wait. Times are compared within one and a half frames at 60 per second, 25 ms,
// since the clock is read only between frames.
constexpr double kFrameSlack = 1.5 / 60;

class StartupConsentTest : public StartupFixture {};

TEST_F(StartupConsentTest, FirstRunAsksOnceAndRequestsNoAdBeforeAccept) {
    // Launch returns the clock after the frame that builds the scene, so the consent delay below
    // is measured from there and not from the LoadScene call.
    const double built = Launch();
    ASSERT_EQ(E().ActiveSceneName(), "Loading");
    const double shown = RunUntil([this] { return PanelShown(); }, 3.0);
    ASSERT_TRUE(PanelShown());
    EXPECT_NEAR(shown - built, LoadingManager::CONSENT_DELAY, kFrameSlack);

    // The player takes their time: nothing moves on and the ad layer stays silent.
    Seconds(20);
    EXPECT_EQ(E().ActiveSceneName(), "Loading");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(app.ads.Host()->GetAnalytics().All().empty());
    ASSERT_NE(app.ads.Startup(), nullptr);
    EXPECT_TRUE(app.ads.Startup()->IsWaitingForConsent());
    // Read through a second PrefStore on the same file, so a flag held only in memory would not
    // count. A missing key also reads as 0.
    EXPECT_EQ(StoredConsentOnDisk(), 0);

    // Taken before the click, because the loading delay is measured from acceptance, however long
    // the panel stood open.
    const double accepted = Now();
    PressAccept();
    EXPECT_FALSE(PanelShown());
    // No frame has run since the click, so the press itself must hide the panel and write the flag
    // to disk.
    EXPECT_EQ(StoredConsentOnDisk(), 1);
    Step(1);
    EXPECT_EQ(CountRequests("mediation", "init"), 3);
    EXPECT_EQ(CountRequests("appOpen", "load"), 1);

    const double menu = RunUntil([this] { return E().ActiveSceneName() == "Menu"; }, 6.0);
    ASSERT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_NEAR(menu - accepted, LoadingManager::LOADING_DELAY, kFrameSlack);
    // The consent service found consent given, so the mobile-ads service was started.
    EXPECT_EQ(CountRequests("mobileAds", "init"), 1);
}

TEST_F(StartupConsentTest, LaterRunHasNoPanelAndOpensTheMenuAfterOnePlusFourSeconds) {
    // Must precede Launch: the flag has to be there when the start-up scene begins, or the panel
    // would be asked for.
    E().systemPrefs().SetInt("show_consent_form", 1);
    const double built = Launch();
    bool everShown = false;
    const double menu = RunUntil(
        [&] {
            // The predicate is evaluated before each frame and the flag is sticky, so a panel that
            // appeared for a single frame would still be noticed at the end.
            everShown = everShown || PanelShown();
            return E().ActiveSceneName() == "Menu";
        },
        8.0);
    ASSERT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_FALSE(everShown);
    EXPECT_NEAR(menu - built, LoadingManager::CONSENT_DELAY + LoadingManager::LOADING_DELAY, kFrameSlack);
    // The ad layer started with the scene; this component asked nothing of the consent service.
    EXPECT_EQ(CountRequests("mediation", "init"), 3);
    EXPECT_EQ(CountRequests("mobileAds", "init"), 0);
}

TEST_F(StartupConsentTest, TheAppOpenAdGetsItsChanceAtTheLoadingMoment) {
    E().systemPrefs().SetInt("show_consent_form", 1);
    Launch();
    RunUntil([this] { return E().ActiveSceneName() == "Menu"; }, 8.0);
    EXPECT_EQ(CountRequests("appOpen", "show"), 1);
    // The scripted ad closes at once; its callback cleared the start-up listener.
    Step(2);
    EXPECT_FALSE(app.ads.Startup()->HasOpenListener());
}

// Both clicks fall between two frames, with the panel already hidden at the second. One start-up
// makes three mediation requests and one app-open show, so a repeated one would give 6 and 2.
TEST_F(StartupConsentTest, AcceptPressedTwiceLoadsOnce) {
    Launch();
    RunUntil([this] { return PanelShown(); }, 3.0);
    PressAccept();
    PressAccept();
    EXPECT_EQ(CountRequests("mediation", "init"), 3);  // the held start-up ran once, at the first press
    RunUntil([this] { return E().ActiveSceneName() == "Menu"; }, 6.0);
    EXPECT_EQ(CountRequests("appOpen", "show"), 1);
}

TEST_F(StartupConsentTest, PolicyLinkOpensThePageAndLeavesThePanelUp) {
    Launch();
    RunUntil([this] { return PanelShown(); }, 3.0);
    World().Find("PolicyButton")->GetComponent<tess::Button>()->Click();
    ASSERT_EQ(platform->opened.size(), 1u);
    EXPECT_EQ(platform->opened[0], E().settings().GetString("policyUrl"));
    EXPECT_TRUE(PanelShown());
}

TEST_F(StartupConsentTest, APolicyAddressThatIsNotAWebPageIsNotOpened) {
    Launch();
    RunUntil([this] { return PanelShown(); }, 3.0);
    // One address for each way to fail: a scheme other than http(s), no scheme at all, a scheme
    // with no host, and a space inside the address.
    for (const char* bad : {"file:///etc/passwd", "calc.exe", "https://", "https://x y"}) {
        Manager()->policyURL = bad;
        // Called directly on the manager, so the check is shown to belong to openPolicy and not to
        // the button.
        Manager()->openPolicy();
    }
    EXPECT_TRUE(platform->opened.empty());
    // LinesWith keeps what it has taken from the log in the fixture, so one count after the loop
    // covers all four addresses.
    EXPECT_GE(LinesWith("policyUrl is not a plain http(s) address"), 4);
}

TEST_F(StartupConsentTest, ConsentServiceFailuresAreLoggedAndStartUpGoesOn) {
    struct Row {
        const char* name;
        nlohmann::json script;
        const char* line;
    };
    const Row rows[] = {{"update", {{"updateError", "no network"}}, "consent information update failed: no network"},
                        {"form", {{"formError", "form broke"}}, "consent form: form broke"}};
    // Registration happens once for both rows, which is why the loop loads the scene itself
    // instead of calling Launch.
    RegisterGameScenes(E(), LaunchOptions{}, app);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The accept press of the previous row stored the flag; left in place, it would keep the
        // panel from showing in this row.
        E().systemPrefs().DeleteKey("show_consent_form");
        E().settings().Set("consentScript", row.script);
        // Drops the lines already gathered for the previous row, so the count of 1 below belongs
        // to this row alone.
        lines.clear();
        E().LoadScene("Loading");
        Step(1);
        RunUntil([this] { return PanelShown(); }, 3.0);
        ASSERT_TRUE(PanelShown());
        PressAccept();
        RunUntil([this] { return E().ActiveSceneName() == "Menu"; }, 6.0);
        EXPECT_EQ(E().ActiveSceneName(), "Menu");
        EXPECT_EQ(LinesWith(row.line), 1);
        // In the first-run test the same accept press leads to one such request; after either
        // failure there is none, yet the menu still opens.
        EXPECT_EQ(CountRequests("mobileAds", "init"), 0);
    }
}

TEST_F(StartupConsentTest, ABadEnvironmentNameIsLoggedAndStartUpGoesOn) {
    E().systemPrefs().SetInt("show_consent_form", 1);
    RegisterGameScenes(E(), LaunchOptions{}, app);
    E().LoadScene("Loading");
    E().Frame(0);  // builds the scene before any component starts
    // The manager can be reached only once its node exists, and the name has to be changed before
    // the component starts and uses it.
    Manager()->environment = "prod; rm -rf /";
    RunUntil([this] { return E().ActiveSceneName() == "Menu"; }, 8.0);
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_EQ(LinesWith("invalid environment name"), 1);
}

TEST(ConsentInformationTest, CanRequestAdsOnlyAfterAnUpdateWithConsentStored) {
    const tess::testing::TempDir dir("tess-consent-unit");
    tess::PrefStore prefs(dir / "p.json");
    std::vector<std::function<void()>> queue;
    // The second argument is how the service posts its callbacks. Collecting them in a queue lets
    // the test decide when they run and see that Update itself calls nothing.
    tess::consent::ConsentInformation info(prefs, [&](std::function<void()> fn) { queue.push_back(std::move(fn)); });
    EXPECT_FALSE(info.CanRequestAds());
    prefs.SetInt(tess::consent::KEY_SHOW_CONSENT_FORM, 1);
    EXPECT_FALSE(info.CanRequestAds());  // not updated yet
    int calls = 0;
    info.Update({}, [&](const std::optional<tess::consent::FormError>& e) {
        ++calls;
        EXPECT_FALSE(e.has_value());
    });
    EXPECT_EQ(calls, 0);  // never from inside the request
    // Delivers the result by hand. Only now are both conditions met, the flag stored and an update
    // completed; the stored flag alone was refused above.
    for (auto& fn : queue) fn();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(info.CanRequestAds());
    EXPECT_FALSE(info.LastParameters().tagForUnderAgeOfConsent);
}

}  // namespace
