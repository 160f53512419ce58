#pragma once
// A whole engine on the manual clock with null backends, a fake web client and stores in a temp folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "io_temp_dir.h"

namespace tess::testing {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Log::SetQuiet(true);
        auto screen = std::make_unique<NullRenderBackend>(720, 1280);
        screen_ = screen.get();
        auto http = std::make_unique<FakeHttpClient>();
        http_ = http.get();
        EngineServices s;
        s.render = std::move(screen);
        s.audio = std::make_unique<NullAudioBackend>();
        s.http = std::move(http);
        s.platform = std::make_unique<RecordingPlatform>();
        s.resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir_ / "res"});
        s.paths = std::make_unique<Paths>(Paths::FromValues({}, dir_ / "data"));
        s.prefs = std::make_unique<PrefStore>(dir_ / "data" / "prefs.json");
        s.systemPrefs = std::make_unique<PrefStore>(dir_ / "data" / "system-prefs.json");
        s.settings = std::make_unique<Settings>();
        engine_ = std::make_unique<Engine>(std::move(s), Time::Mode::Manual, 1234);
        engine_->drawFrames = false;
    }
    ~EngineFixture() override { Log::SetQuiet(false); }
    // Before the derived fixture's members go: OnDestroy calls may still write to them.
    void TearDown() override { engine_.reset(); }

    Engine& E() { return *engine_; }
    Scene& World() { return engine_->World(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(engine_->time.fixedStep);
    }
    // Frames until pred holds; the number of frames it took, or -1 after `limit`.
    int FramesUntil(const std::function<bool()>& pred, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine_->Frame(engine_->time.fixedStep);
            if (pred()) return i;
        }
        return -1;
    }

    TempDir dir_;
    NullRenderBackend* screen_ = nullptr;
    FakeHttpClient* http_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

// Records the calls a node's component receives, in order, into a shared journal.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* journal, std::string tagName = "")
        : journal_(journal), name_(std::move(tagName)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;

private:
    void Note(const std::string& what) {
        if (journal_) journal_->push_back(name_.empty() ? what : name_ + "." + what);
    }
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace tess::testing
