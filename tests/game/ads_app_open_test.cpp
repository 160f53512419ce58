// App-open ads: 4-hour freshness on an injected UTC clock, the return to the foreground, and the
// start-up listener.
#include <chrono>

#include <gtest/gtest.h>

#include "Scripts/flow/Manager.h"

#include "Scripts/board/Data.h"
#include "ads_fixture.h"

namespace {

using namespace std::chrono_literals;

class AppOpenTest : public AdsFixture {
protected:
    // Makes the layer by hand because the clock has to be swapped between its creation and the
    // first frame, which loads the ad and stamps its time. The lambda reads `utc` on each call, so
    // a test ages the ad by moving that field.
    void StartWithClock(nlohmann::json script = nlohmann::json::object()) {
        GiveConsent();
        E().settings().Set("adNetwork", "scripted");
        E().settings().Set("scriptedAds", std::move(script));
        tess::Log::SetCapture(true);
        layer = &CreateAdLayer(World(), app.ads, GameAdLink(app));
        sdk = layer->GetComponent<AdsAppSDK>();
        sdk->utcNow = [this] { return utc; };
        E().Frame(0.25);  // starts, loads the ad at `utc`
    }
    // One trip to the background and back; Deliver then lets the outcome arrive before the test
    // looks at it.
    void ComeBack() {
        E().ApplicationPause(true);
        E().ApplicationPause(false);
        Deliver();
    }
    // Counts the shows of the latest ad only, and gives 0 when no ad has been made yet.
    int Shows() { return ScriptedMobile().lastAd ? ScriptedMobile().lastAd->ShowCount() : 0; }

    AdsAppSDK::Clock::time_point utc = AdsAppSDK::Clock::time_point{} + 1000h;
    AdsAppSDK* sdk = nullptr;
};

TEST_F(AppOpenTest, AnAdIsShownOnTheReturnOnlyWhileYoungerThanFourHours) {
    struct Row {
        std::chrono::seconds age;
        bool shown;
    };
    // The rows sit on both sides of the limit: at 3 h 59 min 59 s the ad still shows, at exactly 4
    // h it no longer does.
    const Row rows[] = {{0s, true}, {4h - 1s, true}, {4h, false}, {5h, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.age.count());
        // The row before has moved the clock, so each one starts again from the same time with a
        // new layer and a new ad.
        utc = AdsAppSDK::Clock::time_point{} + 1000h;
        StartWithClock({{"appOpenOutcome", "hold"}});
        ASSERT_TRUE(sdk->HasOpenAd());
        utc += row.age;
        ComeBack();
        EXPECT_EQ(Shows(), row.shown ? 1 : 0);
        // The old layer must be gone before the next row makes its own in the same context;
        // Deliver lets the destruction go through.
        World().Destroy(layer);
        Deliver();
    }
}

TEST_F(AppOpenTest, NoAdOnTheReturnFromARewardedVideo) {
    StartWithClock({{"appOpenOutcome", "hold"}});
    app.isViewVideo = true;
    ComeBack();
    EXPECT_EQ(Shows(), 0);
    // Being refused once does not block later returns: with the flag down, the very next one shows
    // an ad.
    app.isViewVideo = false;
    ComeBack();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AppOpenTest, TheGamesLinkDecidesWhetherTheReturnMayBeInterrupted) {
    StartWithClock({{"appOpenOutcome", "hold"}});
    bool may = false;
    // Replaces the link's own check. The answer is asked for on each return, so changing `may`
    // later is enough to let the ad through.
    sdk->game.mayInterrupt = [&may] { return may; };
    ComeBack();
    EXPECT_EQ(Shows(), 0);
    may = true;
    ComeBack();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AppOpenTest, NoAdOnTheReturnWhileAPieceIsHeld) {
    StartWithClock({{"appOpenOutcome", "hold"}});
    Manager& manager = World().CreateNode("Manager").AddComponent<Manager>(app);
    // The manager is set after the layer and its link were made, so the link has to look at the
    // game at the time of the return.
    app.game = &manager;
    manager.isBlockTouched = true;
    ComeBack();
    EXPECT_EQ(Shows(), 0);
    manager.isBlockTouched = false;
    ComeBack();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AppOpenTest, AReturnWhileAnAdIsOnScreenIsIgnored) {
    StartWithClock({{"appOpenOutcome", "hold"}});
    ComeBack();
    // With "hold" the ad stays up until a test dismisses it, so the second return finds it still
    // on screen and must not show it again.
    ASSERT_TRUE(sdk->IsShowingOpenAd());
    ComeBack();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AppOpenTest, DismissalLoadsANewAdAndTellsTheStartUpListener) {
    StartWithClock({{"appOpenOutcome", "hold"}});
    // Read after start-up has loaded its ad, so one more load at the end is the one that the
    // dismissal set off.
    const int loads = ScriptedMobile().loadCount;
    int completed = 0;
    AppAdListener l;
    l.onAdShowCompleted = [this, &completed] {
        ++completed;
        // Clearing from inside the callback changes the listener while it is being called; the
        // call must survive that and happen once.
        sdk->ClearOpenListener();  // as start-up's listener does, from inside its own callback
    };
    l.onAdError = l.onAdCancel = [this] { sdk->ClearOpenListener(); };
    app.ads.Startup()->showOpenAds(l);
    Deliver();
    ASSERT_TRUE(sdk->IsShowingOpenAd());
    ScriptedMobile().lastAd->Dismiss();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(app.ads.Startup()->HasOpenListener());
    EXPECT_FALSE(sdk->IsShowingOpenAd());
    EXPECT_EQ(ScriptedMobile().loadCount, loads + 1);
}

TEST_F(AppOpenTest, PresentFailureReportsErrorAndLoadsAgain) {
    StartWithClock({{"appOpenOutcome", "presentFail"}});
    const int loads = ScriptedMobile().loadCount;
    int errors = 0;
    AppAdListener l;
    // The other two callbacks do nothing, so the count shows that the failure arrived as an error,
    // once.
    l.onAdShowCompleted = l.onAdCancel = [] {};
    l.onAdError = [&errors] { ++errors; };
    app.ads.Startup()->showOpenAds(l);
    Deliver();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ScriptedMobile().loadCount, loads + 1);
    EXPECT_EQ(LinesWith("[APP-SDK] -  OPEN APP ADS=> Failed to present the ad (reason: scripted present failure)"), 1);
}

TEST_F(AppOpenTest, NoAdAvailableStoresTheListenerAndCallsNothing) {
    StartWithClock({{"appOpenReady", false}});
    int calls = 0;
    AppAdListener l;
    // One counter serves all three callbacks, so a zero proves that none of them ran.
    l.onAdShowCompleted = l.onAdError = l.onAdCancel = [&calls] { ++calls; };
    app.ads.Startup()->showOpenAds(l);
    Deliver();
    EXPECT_EQ(calls, 0);
    // The listener stays stored although there is no ad to show, so whoever set it has to clear
    // it.
    EXPECT_TRUE(app.ads.Startup()->HasOpenListener());
    EXPECT_EQ(LinesWith("[APP-SDK] -  Failed to load the ad. (reason: scripted: no fill)"), 1);
}

}  // namespace
