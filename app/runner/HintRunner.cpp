/*
 * Registers a step and a dump member that look the game up again on each call, so neither keeps a
 * Manager from an earlier scene. Their lambdas hold the engine and the app by reference, so both
 * must outlive the registrations.
 */
#include "app/runner/HintRunner.h"

#include <nlohmann/json.hpp>

#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/hint/HintGhost.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/scene/Engine.h"

namespace {
// Null outside the GamePlay scene, even if app.game is set.
Manager* GameController(tess::Engine& engine, const AppContext& app) {
    return engine.ActiveSceneName() == "GamePlay" ? app.game.get() : nullptr;
}
}  // namespace

void RegisterHintRunner(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app) {
    runner.RegisterStep("hint", [&engine, &app](const nlohmann::json& v) -> std::optional<std::string> {
        // The type is tested first because get<bool> throws on other types; false is refused too.
        if (!v.is_boolean() || !v.get<bool>()) return "expected true";
        Manager* manager = GameController(engine, app);
        if (!manager) {
            tess::Log::Info("hint: no game on screen");
            return std::nullopt;
        }
        manager->ShowHint();
        return std::nullopt;
    });
    runner.RegisterDumpSection("hint", [&engine, &app]() -> nlohmann::json {
        const Manager* manager = GameController(engine, app);
        const HintGhost* ghost = manager ? manager->parts.hint.get() : nullptr;
        const auto shown = ghost ? ghost->Current() : std::nullopt;
        if (!shown) return nullptr;
        return {{"slot", shown->slot}, {"row", shown->row}, {"col", shown->col}};
    });
}
