#pragma once
// The runner's game-side dump members and steps, added to the engine's scenario runner.
namespace tess {
class Engine;
class ScenarioRunner;
}  // namespace tess

void RegisterRunnerHooks(tess::ScenarioRunner& runner, tess::Engine& engine);
