#pragma once
// The runner's hooks for the replay viewer.
//
// Steps: {"replay_view": FILE} opens the viewer of the scene shown (the menu, the game or the replay
// scene) on that file; {"replay_speed": 1, 2 or 4}; {"replay_pause": true or false}. A scene without a
// viewer, or a speed or pause with no viewer open, stops the script with status 2.
//
// Dump member "replayView": null while no viewer is open, else {"file", "speed", "paused", "move" (moves
// shown), "moves", "score", "atEnd", "message" (the player's line for a refused file, else null),
// "board" (as drawn, every cell rows first as {"i", "j", "status", "IdSprite"}, like "cells"),
// "idPopupPre"}; for a refused file speed, move, moves and score are null and board is [].
namespace tess {
class Engine;
class ScenarioRunner;
}  // namespace tess

void RegisterReplayViewRunner(tess::ScenarioRunner& runner, tess::Engine& engine);
