// Every way the ad layer can fail ends in the requester's error callback, and the game goes on.
#include <gtest/gtest.h>

#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AdsFacade.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "Scripts/board/Data.h"
#include "ads_fixture.h"
#include "engine/io/Settings.h"
#include "services/ads/HouseAdPresenter.h"
#include "services/ads/HouseAds.h"

namespace {

class AdFailureTest : public AdsFixture {};

struct Counts {
    int completed = 0, error = 0, cancel = 0;
    // Checked together with error == 1, this proves that the error was the sole answer: an extra
    // cancel or completion would raise the total to 2.
    int Total() const { return completed + error + cancel; }
};

// The callbacks hold a reference to c, so the Counts must outlive every event that can still reach
// this listener.
AppAdListener CountingListener(Counts& c) {
    AppAdListener l;
    l.onAdShowCompleted = [&c] { ++c.completed; };
    l.onAdError = [&c] { ++c.error; };
    l.onAdCancel = [&c] { ++c.cancel; };
    return l;
}

TEST_F(AdFailureTest, FailingNetworksAnswerEveryRequestWithAnError) {
    struct Row {
        const char* network;
        bool houseFail;
    };
    // The last row's name is a label: it runs the scripted network, whose loads fail because of
    // the loadError entry. That entry is passed in each row, while the house network is told to
    // fail through its own setting.
    const Row rows[] = {{"none", false}, {"house", true}, {"scripted-load-error", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.network);
        app.session = GameSession{};
        // Set before StartAds creates the layer, and written in each row so that the house row's
        // true does not carry over into the next one.
        E().settings().Set("houseAdFail", row.houseFail);
        const std::string network = std::string(row.network) == "scripted-load-error" ? "scripted" : row.network;
        StartAds(network, {{"loadError", true}});
        for (int i = 0; i < 4; ++i) E().Frame(1.0);  // past every load delay
        Counts inter, reward;
        app.ads.Interstitial().ShowInterstitial(CountingListener(inter));
        app.ads.Reward().ShowRewardedVideo(CountingListener(reward));
        Deliver();
        EXPECT_EQ(inter.error, 1);
        EXPECT_EQ(inter.Total(), 1);
        EXPECT_EQ(reward.error, 1);
        EXPECT_EQ(reward.Total(), 1);
        // The same failure seen through the facade: the request has to come back as not completed,
        // with no interstitial marked to show.
        app.ads.Facade()->ShowReward();
        Deliver();
        EXPECT_FALSE(app.ads.Facade()->IsRewardCompleted());
        EXPECT_FALSE(app.isShowInterstitial);
        // CreateAdLayer hands back a layer that already exists, so the old one must go, and a
        // frame must pass, before the next row can start its own network.
        World().Destroy(layer);
        Deliver();
    }
}

TEST_F(AdFailureTest, WithoutAnAdLayerRequestsAnswerErrorAtOnce) {
    Counts inter, reward;
    // StartAds was not called and no frame runs before the checks, so both errors must arrive
    // inside the calls themselves.
    app.ads.Interstitial().ShowInterstitial(CountingListener(inter));
    app.ads.Reward().ShowRewardedVideo(CountingListener(reward));
    EXPECT_EQ(inter.error, 1);
    EXPECT_EQ(reward.error, 1);
    EXPECT_FALSE(app.ads.Reward().rewardVideoReady());
}

TEST_F(AdFailureTest, AListenerWithAMissingCallbackIsSkippedNotCalled) {
    // With no ad ready the request has to end in onAdError, which is the callback the empty
    // listener lacks. The logged line shows that the layer noticed the gap.
    StartAds("scripted", {{"interstitialReady", false}});
    app.ads.Interstitial().ShowInterstitial(AppAdListener{});
    EXPECT_EQ(LinesWith("onAdError is not set"), 1);
}

TEST_F(AdFailureTest, ASecondLayerIsTheFirstOne) {
    StartAds();
    // The addresses are compared: the second call must return the node StartAds made, not an equal
    // new one.
    EXPECT_EQ(&CreateAdLayer(World(), app.ads, GameAdLink(app)), layer);
}

TEST_F(AdFailureTest, ASecondFacadeRemovesItself) {
    StartAds();
    // Kept from before the second facade exists, so the check below can tell whether the newcomer
    // took its place.
    AdsFacade* first = app.ads.Facade();
    tess::Node& other = World().CreateNode("LaterScene/AdsFacade");
    other.AddComponent<AdsFacade>(app.ads);
    Deliver();
    EXPECT_EQ(app.ads.Facade(), first);
    // The whole node is gone after one frame, not just its component.
    EXPECT_EQ(World().Find("LaterScene/AdsFacade"), nullptr);
}

// The house network's own screens.
class HouseAdsTest : public AdsFixture {
protected:
    // Needs a StartAds call first, since neither the host nor the presenter pointer is checked
    // here.
    tess::ads::HouseAdPresenter& Presenter() { return *Host().Presenter(); }
    // Past the start-up delay and every load delay.
    void LoadsDone() {
        // Four separate frames of one second, so a load begun in one frame can finish in a later
        // one.
        for (int i = 0; i < 4; ++i) E().Frame(1.0);
    }
};

TEST_F(HouseAdsTest, TheVideoRunsToItsEndWhileTheGamesTweensAreHeld) {
    StartAds("house");
    LoadsDone();
    ASSERT_TRUE(app.ads.Facade()->IsLoadedReward());
    app.ads.Facade()->ShowReward();
    Deliver();
    ASSERT_TRUE(Presenter().VideoShowing());
    // The video still shows after 240 frames and has ended after 301, so its length lies between
    // the two. It must get there although the game's own tweens stand still meanwhile.
    Step(60 * 4);
    EXPECT_TRUE(Presenter().VideoShowing());
    EXPECT_FALSE(app.ads.Facade()->IsRewardCompleted());
    Step(61);
    EXPECT_FALSE(Presenter().VideoShowing());
    EXPECT_TRUE(app.ads.Facade()->IsRewardCompleted());
    EXPECT_TRUE(app.isShowInterstitial);
}

TEST_F(HouseAdsTest, ClosingTheVideoEarlyCancels) {
    StartAds("house");
    LoadsDone();
    app.ads.Facade()->ShowReward();
    // Well inside the video, which the test above still finds running after 240 frames.
    Step(60);
    Presenter().PressClose();
    Deliver();
    EXPECT_FALSE(app.ads.Facade()->IsRewardCompleted());
    EXPECT_FALSE(app.isShowInterstitial);
}

TEST_F(HouseAdsTest, TheAppOpenCardGreetsTheOpeningAndThenEachReturn) {
    GiveConsent();
    StartAds("house");
    LoadsDone();
    const char* expected[] = {tess::ads::HouseAppOpenAd::kFirstCaption, tess::ads::HouseAppOpenAd::kReturnCaption,
                              tess::ads::HouseAppOpenAd::kReturnCaption};
    for (const char* caption : expected) {
        // Compares pointers, not text. It is false for the first entry and true for the two return
        // captions, so the application is paused and resumed before each return card but not
        // before the opening one.
        if (caption != expected[0]) {
            E().ApplicationPause(true);
            E().ApplicationPause(false);
        }
        app.ads.Startup()->ShowAdIfAvailable();
        Deliver();
        ASSERT_TRUE(Presenter().CardShowing()) << caption;
        EXPECT_EQ(Presenter().CardCaption(), caption);
        // Longer than the 121 frames after which the interstitial card below has its close button.
        Step(130);
        Presenter().PressClose();
        LoadsDone();  // the next app-open ad loads
    }
}

TEST_F(HouseAdsTest, TheCardsCloseButtonComesAfterADelayAndTheBannerStays) {
    StartAds("house");
    LoadsDone();
    EXPECT_TRUE(Presenter().BannerShowing());
    app.ads.Facade()->ShowInterstitial();
    Deliver();
    ASSERT_TRUE(Presenter().CardShowing());
    // No button after 60 frames, but one after 60 + 61 = 121, so the delay ends somewhere between.
    Step(60);
    EXPECT_FALSE(Presenter().CloseButtonShowing());
    Step(61);
    EXPECT_TRUE(Presenter().CloseButtonShowing());
    Presenter().PressClose();
    // No frame runs after the press: the card has to vanish, and the completion has to be logged,
    // within PressClose itself.
    EXPECT_FALSE(Presenter().CardShowing());
    EXPECT_EQ(LinesWith("AdsAppSDK - ShowInterstitial => onAdShowConpleted"), 1);
}

}  // namespace
