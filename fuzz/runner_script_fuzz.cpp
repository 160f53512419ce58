// Runner scripts, checked as the runner does before its first step (running one could write files).
#include <memory>
#include <sstream>

#include "engine/headless/HeadlessServices.h"
#include "engine/headless/ScenarioRunner.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Ties an engine and a script runner to headless services whose paths lie in the scratch folder.
// The screen pointer is copied out before the services move into the engine. Members are destroyed
// in reverse order, so the runner goes before the engine it was built on.
struct Headless {
    Headless() {
        const auto dir = tess::fuzz::ScratchDir();
        tess::HeadlessServices h = tess::MakeHeadlessServices({dir / "res"}, dir / "data");
        screen = h.screen;
        engine = std::make_unique<tess::Engine>(std::move(h.services), tess::Time::Mode::Manual, 1);
        runner = std::make_unique<tess::ScenarioRunner>(*engine, *screen);
        // The game's own steps, as the runner knows them.
        for (const char* step : {"drag", "autoplay", "leaderboard_wait"})
            runner->RegisterStep(step, [](const nlohmann::json&) { return std::optional<std::string>(); });
    }
    tess::NullRenderBackend* screen = nullptr;
    std::unique_ptr<tess::Engine> engine;
    std::unique_ptr<tess::ScenarioRunner> runner;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the whole run, so the engine and the registered steps
    // are set up once.
    static Headless headless;
    // A new stream for each input keeps an earlier script's message from passing the last check.
    std::ostringstream err;
    const int status = headless.runner->CheckScript(std::string(tess::fuzz::Bytes(data, size)), err);
    tess::fuzz::Require(status == 0 || status == 2, "a script is good or bad (exit 0 or 2)");
    tess::fuzz::Require(status == 0 || !err.str().empty(), "a bad script gets its line");
    return 0;
}
