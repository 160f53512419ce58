#include "app/runner/HintRunner.h"

#include <nlohmann/json.hpp>

#include "Scripts/flow/Manager.h"
#include "Scripts/hint/HintGhost.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/scene/Engine.h"

namespace {
Manager* GameController(tess::Engine& engine) {
    return engine.ActiveSceneName() == "GamePlay" ? Manager::instance : nullptr;
}
}  // namespace

void RegisterHintRunner(tess::ScenarioRunner& runner, tess::Engine& engine) {
    runner.RegisterStep("hint", [&engine](const nlohmann::json& v) -> std::optional<std::string> {
        if (!v.is_boolean() || !v.get<bool>()) return "expected true";
        Manager* manager = GameController(engine);
        if (!manager) {
            tess::Log::Info("hint: no game on screen");
            return std::nullopt;
        }
        manager->ShowHint();
        return std::nullopt;
    });
    runner.RegisterDumpSection("hint", [&engine]() -> nlohmann::json {
        const Manager* manager = GameController(engine);
        const HintGhost* ghost = manager ? manager->hintGhost.get() : nullptr;
        const auto shown = ghost ? ghost->Current() : std::nullopt;
        if (!shown) return nullptr;
        return {{"slot", shown->slot}, {"row", shown->row}, {"col", shown->col}};
    });
}
