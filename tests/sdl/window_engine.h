#pragma once
// The game's engine in a real window for screen tests: the SDL drawing backend over a software
// window, null sound, a scripted web, a recording platform, the shipped and generated resources, and
// stores in a temporary folder that goes when the object does.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/board/Data.h"
#include "common/TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

class WindowEngine {
public:
    static inline const std::filesystem::path kGenerated = TESS_GENERATED_RESOURCES;
    static inline const std::filesystem::path kSource = TESS_SOURCE_RESOURCES;

    static bool HaveArt() { return std::filesystem::exists(kGenerated / "Sprites/panel.png"); }

    // Empty on success, else why the window did not open.
    std::string Open(int width, int height, uint64_t seed) {
        tess::Log::SetQuiet(true);
        tess::SdlWindowOptions options;
        options.software = true;
        options.vsync = false;
        options.width = width;
        options.height = height;
        std::string error;
        window_ = tess::SdlWindow::Open(options, &error);
        if (!window_) return error.empty() ? "no window" : error;
        tess::EngineServices s;
        auto render = std::make_unique<tess::SdlRenderBackend>(*window_);
        render_ = render.get();
        s.render = std::move(render);
        s.audio = std::make_unique<tess::NullAudioBackend>();
        s.http = std::make_unique<tess::FakeHttpClient>();
        s.platform = std::make_unique<tess::RecordingPlatform>();
        s.resources = std::make_unique<tess::Resources>(std::vector<std::filesystem::path>{kSource, kGenerated});
        s.paths = std::make_unique<tess::Paths>(tess::Paths::FromValues({}, dir_ / "data"));
        s.prefs = std::make_unique<tess::PrefStore>(dir_ / "data" / "prefs.json");
        s.systemPrefs = std::make_unique<tess::PrefStore>(dir_ / "data" / "system-prefs.json");
        s.settings = std::make_unique<tess::Settings>();
        s.settings->Set("adNetwork", "none");
        engine_ = std::make_unique<tess::Engine>(std::move(s), tess::Time::Mode::Manual, seed);
        return "";
    }
    ~WindowEngine() {
        engine_.reset();
        window_.reset();
    }

    tess::Engine& engine() { return *engine_; }
    tess::SdlRenderBackend& render() { return *render_; }

    // Frames of 1/60 s, each drawn.
    void Run(double seconds) { Frames(seconds, true); }
    // Frames that are not drawn: software drawing is most of a frame's time, and a test that measures
    // draws the frame it looks at itself.
    void RunUndrawn(double seconds) { Frames(seconds, false); }

private:
    void Frames(double seconds, bool draw) {
        engine_->drawFrames = draw;
        for (int k = 0; k < static_cast<int>(seconds * 60 + 0.5); ++k) engine_->Frame(1.0 / 60);
    }

    tess::testing::TempDir dir_{"tess-window"};
    std::unique_ptr<tess::SdlWindow> window_;
    tess::SdlRenderBackend* render_ = nullptr;
    std::unique_ptr<tess::Engine> engine_;
};
