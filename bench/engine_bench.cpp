// Engine figures: advancing live tweens by one frame, and one frame of a large scene without drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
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
#include "engine/scene/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "x" + std::to_string(i) at -O2.
std::string Name(char prefix, int i) {
    std::string s(1, prefix);
    s += std::to_string(i);
    return s;
}

// An engine on null backends whose files live in a private temporary folder.
class BenchEngine {
    tess::testing::TempDir dir_{"tess-bench"};  // goes after the engine

public:
    BenchEngine() {
        tess::EngineServices s;
        s.render = std::make_unique<tess::NullRenderBackend>(720, 1280);
        s.audio = std::make_unique<tess::NullAudioBackend>();
        s.http = std::make_unique<tess::FakeHttpClient>();
        s.platform = std::make_unique<tess::RecordingPlatform>();
        s.resources = std::make_unique<tess::Resources>(std::vector<std::filesystem::path>{dir_.Path()});
        s.paths = std::make_unique<tess::Paths>(tess::Paths::FromValues({}, dir_.Path()));
        s.prefs = std::make_unique<tess::PrefStore>(dir_ / "prefs.json");
        s.systemPrefs = std::make_unique<tess::PrefStore>(dir_ / "system-prefs.json");
        s.settings = std::make_unique<tess::Settings>();
        engine = std::make_unique<tess::Engine>(std::move(s), tess::Time::Mode::Manual, 1);
        engine->drawFrames = false;
    }
    std::unique_ptr<tess::Engine> engine;
};

// 1,000 endless tweens on plain values: the scheduler's own cost per frame.
void BM_AdvanceTweensPlain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tess::TweenManager tweens;
    std::vector<float> values(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[i];
        auto t = std::make_shared<tess::PropertyTween<float>>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f,
                                                              0.5 + 0.001 * i);
        t->SetEase(tess::Ease::OutBack).SetLoops(-1, tess::LoopType::Yoyo);
        tweens.Add(std::move(t));
    }
    tweens.Advance(kFrame);  // past the frame they were made in
    for (auto _ : state) {
        tweens.Advance(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["live"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_AdvanceTweensPlain)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 endless local moves bound to scene nodes, as the game makes them.
void BM_AdvanceTweensOnNodes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchEngine b;
    tess::Engine& e = *b.engine;
    for (int i = 0; i < n; ++i) {
        tess::Node& node = e.World().CreateNode(Name('t', i));
        tess::tw::LocalMove(node, {1, 2, 0}, 0.5 + 0.001 * i).SetLoops(-1, tess::LoopType::Yoyo);
    }
    e.tweens.Advance(kFrame);
    for (auto _ : state) e.tweens.Advance(kFrame);
    state.counters["live"] = static_cast<double>(e.tweens.ActiveCount());
}
BENCHMARK(BM_AdvanceTweensOnNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Spinner : public tess::Component {
public:
    void Update() override { GetNode().localRotation += 1.0f; }
};

// One whole frame (input, updates, tweens, timers, web, end of frame) of a scene of n nodes with one
// trivial component each, nothing drawn.
void BM_SceneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchEngine b;
    tess::Engine& e = *b.engine;
    tess::Node* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        // Groups of 10 under a parent, as boards and trays nest their pieces.
        tess::Node& node =
            (i % 10 == 0 || !parent) ? e.World().CreateNode(Name('g', i)) : parent->CreateChild(Name('n', i));
        if (i % 10 == 0) parent = &node;
        node.AddComponent<Spinner>();
    }
    e.Frame(kFrame);  // every Start has run
    for (auto _ : state) e.Frame(kFrame);
    state.counters["nodes"] = n;
}
BENCHMARK(BM_SceneFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tess::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
