#pragma once
// The runner's game-side dump members and steps, added to the engine's scenario runner.
namespace tess {
class Engine;
class ScenarioRunner;
}  // namespace tess
class AppContext;

// The hooks read the game through `app`, which must outlive the runner.
void RegisterRunnerHooks(tess::ScenarioRunner& runner, tess::Engine& engine, AppContext& app);
