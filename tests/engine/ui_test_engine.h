/*
 * Assembles the engine's services by hand, moves them into the engine and keeps a raw pointer to
 * the render backend, so a test can read the screen it runs on. A test puts its assets in the temp
 * folder, queues touches and then calls Frame, which moves the manual clock by the given dt. The
 * log's quiet and capture switches are static, so they are set for the object's lifetime and
 * turned off at its end.
 */
#pragma once
// A whole engine on the manual clock and the null backends, with its own resource and data folders,
// for UI and skeleton tests that run real frames.
#include <memory>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "io_temp_dir.h"

namespace tess::testing {

class TestEngine {
public:
    explicit TestEngine(int screenWidth = 720, int screenHeight = 1280) {
        Log::SetQuiet(true);
        Log::SetCapture(true);
        Log::TakeCaptured();
        EngineServices s;
        auto render = std::make_unique<NullRenderBackend>(screenWidth, screenHeight);
        // Taken before the move, which leaves `render` empty; the pointer is good only while the
        // engine owns the backend.
        render_ = render.get();
        s.render = std::move(render);
        s.audio = std::make_unique<NullAudioBackend>();
        s.http = std::make_unique<FakeHttpClient>();
        s.platform = std::make_unique<RecordingPlatform>();
        s.resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir_ / "res"});
        s.prefs = std::make_unique<PrefStore>(dir_ / "data" / "prefs.json");
        s.systemPrefs = std::make_unique<PrefStore>(dir_ / "data" / "system-prefs.json");
        s.settings = std::make_unique<Settings>();
        s.paths = std::make_unique<Paths>(Paths::FromValues({}, dir_ / "data"));
        engine_ = std::make_unique<Engine>(std::move(s), Time::Mode::Manual, 1);
    }
    ~TestEngine() {
        // The engine goes first, while its folder still exists and the log is still quiet.
        engine_.reset();
        Log::SetCapture(false);
        Log::SetQuiet(false);
    }

    Engine& operator*() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    NullRenderBackend& Render() { return *render_; }
    Scene& World() { return engine_->World(); }

    // A file under the resource root.
    void AddResource(const std::string& relative, const std::string& text) { WriteFile(dir_ / "res" / relative, text); }
    // A PNG header of that size (all the null backend reads).
    void AddSprite(const std::string& name, int width, int height) {
        // The length is given because the bytes include zeros; built from the literal alone, the
        // string would end at the first one.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        // Four bytes each, highest first: a width of 300 becomes 00 00 01 2c.
        for (int v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
        png += std::string(13, '\0');
        AddResource("Sprites/" + name + ".png", png);
    }

    void Frame(double dt = 1.0 / 60.0) { engine_->Frame(dt); }
    // Touch events at screen pixels with a top-left origin (as ScreenPointOf gives them).
    void Down(Vec2 topLeft) { Push(InputEventType::Down, topLeft); }
    void Move(Vec2 topLeft) { Push(InputEventType::Move, topLeft); }
    void Up(Vec2 topLeft) { Push(InputEventType::Up, topLeft); }
    // The frame in between lets the engine handle the press before the release arrives, so a tap
    // costs two default frames, 1/30 s.
    void Tap(Vec2 topLeft) {
        Down(topLeft);
        Frame();
        Up(topLeft);
        Frame();
    }

private:
    void Push(InputEventType type, Vec2 topLeft) {
        InputEvent e;
        e.type = type;
        // Input events count y from the bottom: on a 1280-high screen a touch at y 100 goes in as
        // 1180.
        e.position = {topLeft.x, render_->ScreenHeight() - topLeft.y};
        engine_->input.Push(e);
    }
    TempDir dir_;
    NullRenderBackend* render_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tess::testing
