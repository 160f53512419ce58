#pragma once
// The ad layer on the scripted network (or another network by name), started and initialised, with
// helpers to reach exact clock readings and to read the log lines the layer wrote.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "SDKScripts/AdLayer.h"
#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AdsFacade.h"
#include "Scenes/GameAdLink.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "services/ads/AdNetworkHost.h"
#include "services/ads/ScriptedAds.h"

class AdsFixture : public GameTestFixture {
protected:
    // Makes the ad layer with the given network and script and runs the frame that starts it (the
    // player has given consent on this installation), linked to the game as the scenes link it.
    // Without a link of the test's own, the game's link over the fixture's app context.
    void StartAds(const std::string& network = "scripted", nlohmann::json script = nlohmann::json::object(),
                  std::optional<AdGameLink> game = std::nullopt) {
        GiveConsent();
        E().settings().Set("adNetwork", network);
        E().settings().Set("scriptedAds", std::move(script));
        tess::Log::SetCapture(true);
        tess::Log::TakeCaptured();
        layer = &CreateAdLayer(World(), app.ads, game ? *game : GameAdLink(app));
        E().Frame(0.25);
    }
    // As the consent panel's accept leaves it: the ad layer may start.
    void GiveConsent() { E().systemPrefs().SetInt("show_consent_form", 1); }
    void TearDown() override { tess::Log::SetCapture(false); }

    tess::ads::AdNetworkHost& Host() { return *app.ads.Host(); }
    tess::ads::ScriptedAdMediation& Scripted() {
        return dynamic_cast<tess::ads::ScriptedAdMediation&>(Host().Mediation());
    }
    tess::ads::ScriptedMobileAds& ScriptedMobile() {
        return dynamic_cast<tess::ads::ScriptedMobileAds&>(Host().Mobile());
    }

    double Now() { return E().time.realtimeSinceStartup(); }
    // One frame that lands the clock exactly on t (t representable, within a factor of two of now).
    void AdvanceTo(double t) { E().Frame(t - Now()); }
    // Delivers pending ad events without moving the clock.
    void Deliver() { E().Frame(0.0); }

    // Requests of one kind and operation in the request log.
    int CountRequests(const std::string& kind, const std::string& op) {
        const auto& all = Host().Requests().All();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const nlohmann::json& e) {
            return e["kind"] == kind && e["op"] == op;
        }));
    }

    // Captured log lines containing text (kept across calls).
    int LinesWith(const std::string& text) {
        for (auto& l : tess::Log::TakeCaptured()) lines.push_back(std::move(l));
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    tess::Node* layer = nullptr;
    std::vector<std::string> lines;
};
