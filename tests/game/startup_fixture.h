#pragma once
// The game's scenes on the scripted ad network, started from the start-up scene as the program does,
// with helpers for exact clock readings and the ad-request and log records.
#include <algorithm>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "SDKScripts/LoadingManager.h"
#include "Scenes/SceneRegistry.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/ui/Button.h"
#include "services/ads/AdNetworkHost.h"

class StartupFixture : public GameTestFixture {
protected:
    void SetUp() override {
        E().settings().Set("adNetwork", "scripted");
        tess::Log::SetCapture(true);
        tess::Log::TakeCaptured();
    }
    void TearDown() override { tess::Log::SetCapture(false); }

    // Registers the scenes and loads the start-up scene; returns the clock when it has been built.
    double Launch() {
        RegisterGameScenes(E(), LaunchOptions{}, app);
        E().LoadScene(StartSceneName(E(), LaunchOptions{}, app));
        Step(1);
        return Now();
    }
    double Now() { return E().time.realtimeSinceStartup(); }
    // Runs frames until pred holds or `limit` seconds have passed; the clock reading when it held.
    template <class Pred>
    double RunUntil(Pred pred, double limit) {
        const double end = Now() + limit;
        while (!pred() && Now() < end) Step(1);
        return Now();
    }

    LoadingManager* Manager() {
        tess::Node* n = World().Find("LoadingManager");
        return n ? n->GetComponent<LoadingManager>() : nullptr;
    }
    bool PanelShown() { return Manager() && Manager()->ConsentPanelShown(); }
    void PressAccept() { World().Find("AcceptButton")->GetComponent<tess::Button>()->Click(); }

    int Requests() {
        auto* host = app.ads.Host();
        return host ? static_cast<int>(host->Requests().All().size()) : 0;
    }
    int CountRequests(const std::string& kind, const std::string& op) {
        auto* host = app.ads.Host();
        if (!host) return 0;
        const auto& all = host->Requests().All();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const nlohmann::json& e) {
            return e["kind"] == kind && e["op"] == op;
        }));
    }
    int LinesWith(const std::string& text) {
        for (auto& l : tess::Log::TakeCaptured()) lines.push_back(std::move(l));
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // The consent flag as the next start will read it from disk.
    int StoredConsentOnDisk() {
        tess::PrefStore again(TempDir() / "data" / "system-prefs.json");
        again.Load();
        return again.GetInt("show_consent_form", 0);
    }

    std::vector<std::string> lines;
};
