/*
 * Wires the services into an engine and runs it for the tests in whole frames of fixed length. Raw
 * pointers to the render backend, web client and platform are taken before ownership moves to the
 * engine, so a test can inspect or script them as long as the engine lives. Step drives the
 * frames, and Seconds turns a duration into a frame count for it.
 */
#include "GameTestFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "Scripts/board/Data.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"

GameTestFixture::GameTestFixture() {
    tess::Log::SetQuiet(true);
    tess::EngineServices s;
    auto render = std::make_unique<tess::NullRenderBackend>(720, 1280);
    screen = render.get();
    auto web = std::make_unique<tess::FakeHttpClient>();
    http = web.get();
    auto plat = std::make_unique<tess::RecordingPlatform>();
    platform = plat.get();
    s.render = std::move(render);
    s.audio = std::make_unique<tess::NullAudioBackend>();
    s.http = std::move(web);
    s.platform = std::move(plat);
    s.resources = std::make_unique<tess::Resources>(
        std::vector<std::filesystem::path>{TESS_SOURCE_RESOURCES, TESS_GENERATED_RESOURCES});
    s.paths = std::make_unique<tess::Paths>(tess::Paths::FromValues({}, dir_.Path() / "data"));
    s.prefs = std::make_unique<tess::PrefStore>(dir_.Path() / "data" / "prefs.json");
    s.systemPrefs = std::make_unique<tess::PrefStore>(dir_.Path() / "data" / "system-prefs.json");
    s.settings = std::make_unique<tess::Settings>();
    s.settings->LoadLayers({std::filesystem::path(TESS_SOURCE_RESOURCES) / "settings.json"});
    engine_ = std::make_unique<tess::Engine>(std::move(s), tess::Time::Mode::Manual, kSeed);
    engine_->drawFrames = false;
}

GameTestFixture::~GameTestFixture() {
    // Reset by hand so that the engine's teardown still runs under the quiet log.
    engine_.reset();
    tess::Log::SetQuiet(false);
}

void GameTestFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
}

// Rounds up, so 0.01 s is one frame; the 1e-9 stops a quotient a hair above a whole number, such
// as 30.000000000000004, from costing an extra frame.
void GameTestFixture::Seconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }
