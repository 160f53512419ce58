// The start-up's outside services: the services core, the analytics dependency check, the installed
// package list, the second start-up controller and the frame-rate component.
#include <fstream>

#include <gtest/gtest.h>

#include "AdController/Script/StartController.h"
#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/SceneLoadingManager.h"
#include "services/ads/ScriptedAds.h"
#include "services/analytics/AnalyticsApp.h"
#include "services/core/ServicesCore.h"
#include "services/packages/InstalledPackages.h"
#include "startup_fixture.h"

namespace {

TEST(ServicesCoreTest, EnvironmentNamesAreChecked) {
    struct Row {
        const char* name;
        bool ok;
    };
    const Row rows[] = {{"production", true}, {"dev-2_a", true}, {"", false}, {"a b", false}, {"../x", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        bool ok = !row.ok;
        tess::services::InitializationOptions options;
        options.SetEnvironmentName(row.name);
        tess::services::ServicesCore::Initialize(options, [&](bool result, const std::string&) {
            ++calls;
            ok = result;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, row.ok);
    }
}

TEST(AnalyticsDependenciesTest, AWritableFolderIsAvailableAndAFileInItsPlaceIsNot) {
    const auto dir = std::filesystem::temp_directory_path() / "tess-analytics-deps";
    std::filesystem::remove_all(dir);
    tess::ads::DependencyStatus status = tess::ads::DependencyStatus::UnavailableOther;
    tess::ads::AnalyticsDependencies::CheckAndFixDependencies(dir / "data", [&](auto s) { status = s; });
    EXPECT_EQ(status, tess::ads::DependencyStatus::Available);  // the missing folder was made
    EXPECT_EQ(tess::ads::AnalyticsDependencies::DefaultInstance(dir / "data").eventsFile, dir / "data" / "analytics.jsonl");

    std::ofstream(dir / "plain-file") << "x";
    tess::ads::AnalyticsDependencies::CheckAndFixDependencies(dir / "plain-file", [&](auto s) { status = s; });
    EXPECT_NE(status, tess::ads::DependencyStatus::Available);
    std::filesystem::remove_all(dir);
}

TEST(InstalledPackagesTest, TheSettingNamesThePackages) {
    tess::Settings settings;
    EXPECT_TRUE(tess::packages::InstalledPackages(settings).empty());
    settings.Set("installedPackages", nlohmann::json::array({"com.a", 7, "com.b"}));
    EXPECT_EQ(tess::packages::InstalledPackages(settings), (std::vector<std::string>{"com.a", "com.b"}));
    settings.Set("installedPackages", "com.a");
    EXPECT_TRUE(tess::packages::InstalledPackages(settings).empty());
}

class SceneLoadingManagerTest : public StartupFixture {};

TEST_F(SceneLoadingManagerTest, ChecksAnalyticsThenLoadsAfterFourAndAHalfSecondsAndAgainWhenTheAdEnds) {
    RegisterGameScenes(E(), LaunchOptions{}, app);
    E().systemPrefs().SetInt("show_consent_form", 1);
    E().settings().Set("scriptedAds", {{"appOpenOutcome", "hold"}});
    E().LoadScene("Menu");  // a scene with the ad layer, which then starts its ads
    Step(2);
    tess::Node& n = World().CreateNode("SceneLoadingManager");
    auto& loader = n.AddComponent<SceneLoadingManager>();
    loader.sceneName = "Menu";
    const double start = Now();
    Step(1);
    EXPECT_TRUE(loader.app.has_value());
    EXPECT_EQ(CountRequests("mobileAds", "init"), 1);
    // A scene load frees every node of the scene, this one first.
    tess::Ref<tess::Node> marker(&n);
    const double loaded = RunUntil([&] { return !marker; }, 6.0);
    EXPECT_NEAR(loaded - start, SceneLoadingManager::LOADING_DELAY, 1.5 / 60);
    EXPECT_EQ(CountRequests("appOpen", "show"), 1);
    // The held ad ends: its listener opens the scene a second time.
    tess::Node* menuNode = World().Find("MenuCanvas");
    ASSERT_NE(menuNode, nullptr);
    tess::Ref<tess::Node> menuMarker(menuNode);
    auto& mobile = dynamic_cast<tess::ads::ScriptedMobileAds&>(tess::ads::AdNetworkHost::instance->Mobile());
    ASSERT_TRUE(mobile.lastAd);
    mobile.lastAd->Dismiss();
    Step(2);
    EXPECT_FALSE(menuMarker);
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_FALSE(AdsAppSDK::HasOpenListener());
}

TEST_F(SceneLoadingManagerTest, StartControllerSetsSixtyFramesPerSecond) {
    E().time.targetFrameRate = 30;
    World().CreateNode("StartController").AddComponent<StartController>();
    EXPECT_EQ(E().time.targetFrameRate, 60);
}

}  // namespace
