// The continuation's rewarded video through the facade, and which listener hears the video's end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SDKScripts/AdsFacade.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "Scripts/board/Data.h"
#include "ads_fixture.h"
#include "engine/scene/Tweens.h"

namespace {

class RewardedTest : public AdsFixture {};

struct OutcomeRow {
    const char* name;
    bool ready;
    const char* outcome;
    bool completed;
};

TEST_F(RewardedTest, OnlyACompletedViewContinuesTheGame) {
    // The last row keeps the outcome "complete" on purpose: with no video ready the scripted
    // outcome must not matter, and no show request may be made.
    const OutcomeRow rows[] = {
        {"completed", true, "complete", true},
        {"cancelled", true, "cancel", false},
        {"failed to show", true, "showFail", false},
        {"none ready", false, "complete", false},
    };
    for (const OutcomeRow& row : rows) {
        SCOPED_TRACE(row.name);
        app.session = GameSession{};
        StartAds("scripted", {{"rewardReady", row.ready}, {"rewardOutcome", row.outcome}});
        EXPECT_EQ(app.ads.Facade()->IsLoadedReward(), row.ready);
        // LinesWith gathers its lines in the fixture across calls, and StartAds empties just the
        // log's own capture. Without this the first row's completion line would be counted again
        // in the later rows.
        lines.clear();
        app.ads.Facade()->ShowReward();
        // Set within ShowReward, before any event is delivered, and in the row with no video ready
        // as well.
        EXPECT_TRUE(app.isViewVideo);
        Deliver();
        EXPECT_EQ(app.ads.Facade()->IsRewardCompleted(), row.completed);
        EXPECT_EQ(LinesWith("AdsAppSDK - ShowRewardedVideo => onAdShowConpleted"), row.completed ? 1 : 0);
        // A cancelled view is logged on this path as onAdError too, so the three rows that do not
        // complete look alike here.
        EXPECT_EQ(LinesWith("AdsAppSDK - ShowRewardedVideo => onAdError"), row.completed ? 0 : 1);
        // A lost continuation lets the game-over dialog that follows pass without an interstitial.
        EXPECT_EQ(app.isShowInterstitial, row.completed);
        EXPECT_EQ(CountRequests("rewarded", "show"), row.ready ? 1 : 0);
        World().Destroy(layer);
        Deliver();
    }
}

// The ad layer tells the game through its link only, and goes on without one.
TEST_F(RewardedTest, TheLinkHearsTheStartAndHowTheVideoEnded) {
    struct Row {
        const char* outcome;
        std::vector<std::string> heard;
    };
    const Row rows[] = {{"complete", {"start", "completed"}}, {"cancel", {"start", "not completed"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.outcome);
        // The link held by the layer refers to this vector, which is why the layer is destroyed
        // before the row ends.
        std::vector<std::string> heard;
        AdGameLink link;
        link.rewardStarting = [&heard] { heard.push_back("start"); };
        link.rewardEnded = [&heard](RewardOutcome o) {
            // Every outcome other than Completed is recorded as the same text, so this test does
            // not tell a cancel from a failure.
            heard.push_back(o == RewardOutcome::Completed ? "completed" : "not completed");
        };
        StartAds("scripted", {{"rewardOutcome", row.outcome}}, link);
        app.ads.Facade()->ShowReward();
        Deliver();
        EXPECT_EQ(heard, row.heard);
        World().Destroy(layer);
        Deliver();
    }
    // The empty link must be passed explicitly: left out, the argument would make StartAds build
    // the game's own link. None of its callbacks is set, yet the facade still has to record the
    // completion.
    StartAds("scripted", {{"rewardOutcome", "complete"}}, AdGameLink{});
    app.ads.Facade()->ShowReward();
    Deliver();
    EXPECT_TRUE(app.ads.Facade()->IsRewardCompleted());
}

TEST_F(RewardedTest, TheGamesTweensHoldWhileTheVideoShowsAndRunAgainAfter) {
    StartAds("scripted", {{"rewardOutcome", "hold"}});
    tess::Node& piece = World().CreateNode("Piece");
    tess::tw::MoveX(piece, 10.0f, 1.0);
    Step(6);
    const float before = piece.Position().x;
    // Makes sure the tween is really running. A piece that had not started would also stand still
    // during the video and pass the next check.
    ASSERT_GT(before, 0.0f);
    app.ads.Facade()->ShowReward();
    Step(30);
    // An exact comparison: the hold must work from the first frame after ShowReward, without even
    // one more step of the tween.
    EXPECT_EQ(piece.Position().x, before);
    Scripted().FinishRewarded(tess::ads::VideoEnd::Watched);
    Step(6);
    EXPECT_GT(piece.Position().x, before);
    EXPECT_TRUE(app.ads.Facade()->IsRewardCompleted());
}

struct Counts {
    int completed = 0, error = 0, cancel = 0;
};

// The Counts are held by reference and must outlive the video's end.
AppAdListener CountingListener(Counts& c) {
    AppAdListener l;
    l.onAdShowCompleted = [&c] { ++c.completed; };
    l.onAdError = [&c] { ++c.error; };
    l.onAdCancel = [&c] { ++c.cancel; };
    return l;
}

TEST_F(RewardedTest, ALateEndReportsOnlyToTheLatestRequester) {
    StartAds("scripted", {{"rewardOutcome", "hold"}});
    Counts first, second;
    app.ads.Reward().ShowRewardedVideo(CountingListener(first));
    Deliver();
    // Asked for while the first video is still held open. This request's listener takes over, so
    // the end of that video belongs to second.
    app.ads.Reward().ShowRewardedVideo(CountingListener(second));
    // If listenEvent replaced the stored listener, first would hear the end and its total below
    // would not be zero.
    app.ads.Reward().listenEvent(CountingListener(first));  // leaves the stored one
    Deliver();
    Scripted().FinishRewarded(tess::ads::VideoEnd::Watched);
    EXPECT_EQ(first.completed + first.error + first.cancel, 0);
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(second.cancel, 0);
}

TEST_F(RewardedTest, ClosingBeforeTheRewardCancelsExactlyOnce) {
    StartAds("scripted", {{"rewardOutcome", "hold"}});
    Counts c;
    app.ads.Reward().ShowRewardedVideo(CountingListener(c));
    Deliver();
    Scripted().FinishRewarded(tess::ads::VideoEnd::ClosedEarly);
    // A second end for the same video must find no listener left to answer, so cancel stays at 1.
    Scripted().FinishRewarded(tess::ads::VideoEnd::ClosedEarly);
    EXPECT_EQ(c.cancel, 1);
    EXPECT_EQ(c.completed + c.error, 0);
}

// A screen that asked for a video and was closed before the video ended.
class Screen : public tess::Component {};

TEST_F(RewardedTest, AnEndNeverReachesADestroyedScreen) {
    StartAds("scripted", {{"rewardOutcome", "hold"}});
    tess::Node& node = World().CreateNode("Dialog");
    Screen& screen = node.AddComponent<Screen>();
    int calls = 0;
    // Ties the listener to the screen, so the ad layer can tell that the requester is gone.
    AppAdListener l(screen);
    // One counter behind all three callbacks, so any kind of answer would show.
    l.onAdShowCompleted = l.onAdError = l.onAdCancel = [&calls] { ++calls; };
    app.ads.Reward().ShowRewardedVideo(l);
    Deliver();
    World().Destroy(&node);
    // The frame lets the node's removal finish before the video ends. The ad layer itself lives on
    // and still receives that end.
    Deliver();
    Scripted().FinishRewarded(tess::ads::VideoEnd::Watched);
    EXPECT_EQ(calls, 0);
}

}  // namespace
