#pragma once
// The runner's hint: the step {"hint": true} asks for one as the button does (it counts against the
// player's limit), and the dump's "hint" is {"slot", "row", "col"} while one is shown, else null.
class AppContext;

namespace tess {
class Engine;
class ScenarioRunner;
}  // namespace tess

void RegisterHintRunner(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app);
