// The ad layer's state belongs to the app context that made it: two contexts share nothing, scene
// loads keep the one layer with its pacing, and a layer made again gets owners bound to its services.
#include <gtest/gtest.h>

#include "SDKScripts/AdContext.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "Scenes/SceneRegistry.h"
#include "Scripts/board/Data.h"
#include "ads_fixture.h"

namespace {

class AdContextTest : public AdsFixture {
protected:
    // Counts the log entries that match both the kind and the operation, such as "interstitial"
    // and "show".
    static int Count(const tess::ads::AdRequestLog& log, const std::string& kind, const std::string& op) {
        int n = 0;
        for (const nlohmann::json& e : log.All()) n += e["kind"] == kind && e["op"] == op ? 1 : 0;
        return n;
    }
    // Looks only at the direct children of the persistent root, the nodes that outlive a scene
    // load, so a second layer made by a scene would show up as 2.
    int LayersInWorld() {
        int n = 0;
        for (const auto& child : World().PersistentRoot().Children()) n += child->name == "AdLayer" ? 1 : 0;
        return n;
    }
};

TEST_F(AdContextTest, TwoContextsShareNoServicesNoPacingAndNoListeners) {
    StartAds();
    AdContext other;
    // The second layer lives in the same world as the first, so whatever keeps the two apart must
    // come from the context and not from the scene.
    tess::Node& otherLayer = CreateAdLayer(World(), other, AdGameLink{});
    Deliver();
    ASSERT_NE(&otherLayer, layer);
    ASSERT_NE(other.Host(), app.ads.Host());
    EXPECT_NE(other.Facade(), app.ads.Facade());
    EXPECT_NE(other.Startup(), app.ads.Startup());
    EXPECT_NE(&other.Interstitial(), &app.ads.Interstitial());
    EXPECT_NE(&other.Reward(), &app.ads.Reward());
    EXPECT_EQ(other.Interstitial().Host(), other.Host());

    // Shows an interstitial and an app-open ad through the first context only; any trace of them
    // in the second would mean shared state.
    app.ads.Interstitial().ShowInterstitial(AppAdListener{});
    app.ads.Startup()->showOpenAds(AppAdListener{});
    Deliver();
    EXPECT_TRUE(app.ads.Interstitial().HasShown());
    EXPECT_FALSE(other.Interstitial().HasShown()) << "the other context's pacing is its own";
    // Pacing shared between the two would make this one wait as well, after an ad it never showed.
    EXPECT_TRUE(other.Interstitial().isReady());
    EXPECT_EQ(Count(app.ads.Host()->Requests(), "interstitial", "show"), 1);
    EXPECT_EQ(Count(other.Host()->Requests(), "interstitial", "show"), 0);
    EXPECT_EQ(Count(other.Host()->Requests(), "appOpen", "show"), 0);
    EXPECT_FALSE(other.Startup()->HasOpenListener());

    // The other layer goes before its context does.
    World().Destroy(&otherLayer);
    Deliver();
    // The context itself is still alive here: destroying its layer clears its host pointer, and
    // the first context keeps its own.
    EXPECT_EQ(other.Host(), nullptr);
    EXPECT_NE(app.ads.Host(), nullptr);
}

TEST_F(AdContextTest, SceneLoadsKeepTheOneLayerAndItsPacing) {
    GiveConsent();
    E().settings().Set("adNetwork", "scripted");
    E().prefs().SetInt(Data::KEY_HELP, 4);
    RegisterGameScenes(E(), LaunchOptions{}, app);
    app.InitStatic(E());
    app.Init(model::Mode::Classic);
    E().LoadScene("Menu");
    Step(2);
    tess::ads::AdNetworkHost* host = app.ads.Host();
    ASSERT_NE(host, nullptr);
    InterstitialScript* interstitial = &app.ads.Interstitial();
    RewardVideoHelper* reward = &app.ads.Reward();
    // An ad is shown before the scenes change, so that there is a show time for the loads to lose.
    interstitial->ShowInterstitial(AppAdListener{});
    Deliver();
    ASSERT_TRUE(interstitial->HasShown());
    const double shownAt = interstitial->LastShowTime();

    // Goes to the game, back to the menu and to the game again, since a scene visited for the
    // second time could add another layer.
    for (const char* scene : {"GamePlay", "Menu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        E().LoadScene(scene);
        Step(2);
        ASSERT_EQ(E().ActiveSceneName(), scene);
        // Comparing addresses shows that these are the same objects, not equal ones made anew; the
        // unchanged show time confirms that their state was kept.
        EXPECT_EQ(app.ads.Host(), host);
        EXPECT_EQ(LayersInWorld(), 1);
        EXPECT_EQ(&app.ads.Interstitial(), interstitial);
        EXPECT_EQ(&app.ads.Reward(), reward);
        EXPECT_DOUBLE_EQ(app.ads.Interstitial().LastShowTime(), shownAt);
    }
}

TEST_F(AdContextTest, ALayerMadeAgainGetsOwnersBoundToItsServices) {
    StartAds();
    app.ads.Interstitial().ShowInterstitial(AppAdListener{});
    Deliver();
    ASSERT_TRUE(app.ads.Interstitial().HasShown());
    // After the layer's destruction has gone through, the context must hold no pointer to its
    // services, as the two null checks below require.
    World().Destroy(layer);
    Deliver();
    EXPECT_EQ(app.ads.Host(), nullptr);
    EXPECT_EQ(app.ads.Facade(), nullptr);

    layer = &CreateAdLayer(World(), app.ads, GameAdLink(app));
    // The new layer starts its services in this first frame, so the checks come after it.
    E().Frame(0.25);
    ASSERT_NE(app.ads.Host(), nullptr);
    // Both owners must point at the new host; one kept from before would still refer to the host
    // that went with the old layer.
    EXPECT_EQ(app.ads.Interstitial().Host(), app.ads.Host());
    EXPECT_EQ(app.ads.Reward().Host(), app.ads.Host());
    EXPECT_FALSE(app.ads.Interstitial().HasShown()) << "new services, new pacing";
    EXPECT_TRUE(app.ads.Interstitial().isReady());
}

}  // namespace
