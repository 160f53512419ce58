// Interstitial pacing on the manual clock, load retries, and which listener hears a late close.
#include <gtest/gtest.h>

#include "SDKScripts/interstitials/InterstitialScript.h"
#include "ads_fixture.h"

namespace {

struct Tally {
    int completed = 0, error = 0, cancel = 0;
    // The callbacks hold this, so the Tally must neither move nor go out of scope while an ad
    // event can still reach them.
    AppAdListener Listener() {
        AppAdListener l;
        l.onAdShowCompleted = [this] { ++completed; };
        l.onAdError = [this] { ++error; };
        l.onAdCancel = [this] { ++cancel; };
        return l;
    }
};

class InterstitialTest : public AdsFixture {};

TEST_F(InterstitialTest, PacingAllowsOneShowPerFortySecondsOfGameClock) {
    StartAds();
    ASSERT_TRUE(app.ads.Interstitial().isReady());
    // Requests at 0, 39.9, 40 and 80 s after the first; each shown ad closes at once.
    struct Row {
        double at;
        bool shown;
    };
    // The 40 s run from the last ad shown, not from the last request. The refusal at 39.9 does not
    // push the window on, so 40.0 passes, and the limit itself is allowed. 119.9 is refused
    // because it comes 39.9 s after the show at 80.0.
    const Row rows[] = {{0.0, true}, {39.9, false}, {40.0, true}, {80.0, true}, {119.9, false}};
    // Later than the 0.25 s frame StartAds runs, so the first AdvanceTo still moves the clock
    // forward.
    const double base = 0.5;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at);
        AdvanceTo(base + row.at);
        Deliver();  // the reload after the previous close
        // An ad is ready in the refused rows too, which leaves pacing as the reason for the
        // refusal.
        ASSERT_TRUE(app.ads.Interstitial().isReady());
        const int showsBefore = CountRequests("interstitial", "show");
        Tally t;
        app.ads.Interstitial().ShowInterstitial(t.Listener());
        if (row.shown) {
            EXPECT_EQ(t.completed, 0) << "a shown ad answers when it closes";
            Deliver();
        }
        // The listener hears one completion whether the ad was shown or refused by pacing, so the
        // request log is what tells the two apart.
        EXPECT_EQ(CountRequests("interstitial", "show") - showsBefore, row.shown ? 1 : 0);
        EXPECT_EQ(t.completed, 1);
        EXPECT_EQ(t.error, 0);
    }
    // The show at 80.0 is the last to count: the refused request at 119.9 must not move the time.
    EXPECT_DOUBLE_EQ(app.ads.Interstitial().LastShowTime(), base + 80.0);
}

TEST_F(InterstitialTest, NothingReadyAnswersErrorAtOnceAndLeavesThePacingAlone) {
    StartAds("scripted", {{"interstitialReady", false}});
    Tally t;
    app.ads.Interstitial().ShowInterstitial(t.Listener());
    EXPECT_EQ(t.error, 1);
    EXPECT_EQ(t.completed, 0);
    // A request without an ad does not open the 40 s window, so the next one is not held back by
    // it.
    EXPECT_FALSE(app.ads.Interstitial().HasShown());
    EXPECT_EQ(CountRequests("interstitial", "show"), 0);
    EXPECT_EQ(LinesWith("APRROVATE TIME"), 0);
    EXPECT_EQ(LinesWith("[APP-SDK] -  INTERTITIALS=>  Mediation.IsInterstitialReady() - False"), 1);
}

TEST_F(InterstitialTest, ShowFailureAnswersErrorWithoutReload) {
    StartAds("scripted", {{"interstitialOutcome", "showFail"}});
    // Counted before the show and compared after it, because StartAds has already caused loads of
    // its own. A closed ad is followed by a reload, a failed show is not.
    const int loads = CountRequests("interstitial", "load");
    Tally t;
    app.ads.Interstitial().ShowInterstitial(t.Listener());
    Deliver();
    EXPECT_EQ(t.error, 1);
    EXPECT_EQ(t.completed, 0);
    EXPECT_EQ(CountRequests("interstitial", "load"), loads);
}

TEST_F(InterstitialTest, FailedLoadsGetFourRetriesTenSecondsApart) {
    // Without initialisation only the instance's own first load runs, so the retries are easy to count.
    StartAds("scripted", {{"loadError", true}, {"initCompletes", false}});
    // The call is made for its side effect: first use creates the instance, which starts the first
    // load.
    app.ads.Interstitial();
    Deliver();
    ASSERT_EQ(CountRequests("interstitial", "load"), 1);
    for (int retry = 1; retry <= 4; ++retry) {
        SCOPED_TRACE(retry);
        // The first failure arrives at 0.25 s, so the retries are due at 10.25, 20.25, 30.25 and
        // 40.25. This stops a quarter second short of each, at 10.0 for the first.
        AdvanceTo(0.25 + 10.0 * retry - 0.25);
        EXPECT_EQ(CountRequests("interstitial", "load"), retry) << "not before 10 s";
        AdvanceTo(0.25 + 10.0 * retry);
        EXPECT_EQ(CountRequests("interstitial", "load"), retry + 1);
        EXPECT_EQ(app.ads.Interstitial().RetryCount(), retry);
    }
    // Far beyond 50.25 s, when a fifth retry would have been due. The total stays at one first
    // load plus four retries.
    AdvanceTo(120.0);
    EXPECT_EQ(CountRequests("interstitial", "load"), 5) << "the fifth failure starts no retry";
}

TEST_F(InterstitialTest, ASuccessfulLoadStopsRetryingAndResetsTheCount) {
    StartAds("scripted", {{"loadError", true}, {"initCompletes", false}});
    app.ads.Interstitial();
    Deliver();
    // Changed after the first failure has been delivered, so the retry at 10.25 s is the first
    // load to succeed.
    Scripted().script.loadError = false;
    AdvanceTo(10.25);
    EXPECT_TRUE(app.ads.Interstitial().IsLoaded());
    EXPECT_EQ(app.ads.Interstitial().RetryCount(), 0);
    // Passes 20.25 s and later retry times. The count of 2 is the failed load and the one good
    // retry.
    AdvanceTo(60.0);
    EXPECT_EQ(CountRequests("interstitial", "load"), 2);
}

TEST_F(InterstitialTest, ALateCloseReportsOnlyToTheLatestRequester) {
    StartAds("scripted", {{"interstitialOutcome", "hold"}});
    Tally first, second;
    app.ads.Interstitial().ShowInterstitial(first.Listener());
    Deliver();
    ASSERT_TRUE(Scripted().InterstitialOnScreen());
    Scripted().SetInterstitialReady(true);  // a second ad is ready; pacing refuses it
    app.ads.Interstitial().ShowInterstitial(second.Listener());
    EXPECT_EQ(second.completed, 1) << "refused by pacing: answered at once";
    Scripted().CloseInterstitial();
    EXPECT_EQ(first.completed + first.error, 0);
    // The refused request still replaced the stored listener. Second therefore counts its own
    // refusal and then the close of the ad that first had asked for, while first hears nothing.
    EXPECT_EQ(second.completed, 2);
}

}  // namespace
