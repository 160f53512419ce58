// The soak: 1,000 whole games in turn across the four modes, each started from the menu as a player
// would (through its interstitial and the mode tips), played by the built-in player, the continuation
// declined, over the house ad network and with nothing ever dumped, as in a long desktop session. Prints
// the resident memory every 100 games, which must stay flat.
//   game_soak [games=1000]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchMemory.h"
#include "Scenes/SceneRegistry.h"
#include "Scripts/context/AppContext.h"
#include "app/runner/RunnerHooks.h"
#include "common/TempDir.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessServices.h"
#include "engine/headless/ScenarioRunner.h"

namespace {

struct ModeButton {
    int mode;
    const char* button;
};
constexpr ModeButton kModes[] = {{8, "Button88"}, {10, "Button1010"}, {9, "ButtonTimed"}, {11, "ButtonBomb"}};

nlohmann::json OneGame(const char* button) {
    using J = nlohmann::json;
    return J{{"steps",
              // An ad card can be closed after 2 s; a mode's tip comes up a moment after its board.
              J::array({J{{"load", "Menu"}}, J{{"wait", 2.5}}, J{{"press", "HouseAdClose"}}, J{{"wait", 0.5}},
                        J{{"press", button}}, J{{"wait", 2.5}}, J{{"press", "HouseAdClose"}}, J{{"wait", 1.5}},
                        J{{"press", "TipClose"}}, J{{"wait", 3.0}}, J{{"press", "TipClose"}}, J{{"wait", 0.5}},
                        J{{"autoplay", J{{"turns", 100000}, {"player", "greedy"}}}}, J{{"press", "SaveMeNoThanks"}},
                        J{{"wait", 4.0}}})}};
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    tess::Log::SetQuiet(true);
    const tess::testing::TempDir dir{"tess-soak"};

    tess::HeadlessServices h =
        tess::MakeHeadlessServices({TESS_SOURCE_RESOURCES, TESS_GENERATED_RESOURCES}, dir.Path());
    h.services.settings->LoadLayers({std::filesystem::path(TESS_SOURCE_RESOURCES) / "settings.json"});
    h.services.settings->Set("adNetwork", "house");
    AppContext app;
    tess::Engine engine(std::move(h.services), tess::Time::Mode::Manual, 1);
    engine.drawFrames = true;
    tess::ScenarioRunner runner(engine, *h.screen);
    std::ostringstream discard;
    runner.SetDumpOutput(discard);
    RegisterGameScenes(engine, LaunchOptions{}, app);
    RegisterRunnerHooks(runner, engine, app);

    // Start-up once, consent given and the tutorial done, as on a player's second day.
    const std::string startup = R"({"steps": [
        {"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
        {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
        {"load": "Loading"}, {"wait": 7}]})";
    std::ostringstream err;
    if (runner.Run(startup, err) != 0) {
        std::fprintf(stderr, "soak: start-up failed: %s", err.str().c_str());
        return 1;
    }
    std::printf("games %5d  RSS %7ld kB  peak %7ld kB\n", 0, StatusKb("VmRSS"), StatusKb("VmHWM"));
    const auto start = std::chrono::steady_clock::now();
    long pieces = 0;
    for (int g = 1; g <= games; ++g) {
        const std::string script = OneGame(kModes[(g - 1) % 4].button).dump();
        if (runner.Run(script, err) != 0) {
            std::fprintf(stderr, "soak: game %d failed: %s", g, err.str().c_str());
            return 1;
        }
        // The runner keeps the log for its dump; read it as a dump would, for the pieces placed.
        for (const std::string& line : tess::Log::TakeCaptured())
            if (line.find("autoplay: ") != std::string::npos)
                pieces += std::atol(line.c_str() + line.find("autoplay: ") + 10);
        if (g % 100 == 0 || g == games) {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("games %5d  pieces %7ld  RSS %7ld kB  peak %7ld kB  wall %7.1f s\n", g, pieces,
                        StatusKb("VmRSS"), StatusKb("VmHWM"), wall);
            std::fflush(stdout);
        }
    }
    return 0;
}
