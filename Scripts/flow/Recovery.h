#pragma once
// At start-up, before any game: the finished games whose replays the statistics have not counted yet
// (a kill between the two writes of a game's end) are counted now.
namespace tess {
class Engine;
}

void RecoverFinishedGames(tess::Engine& engine);
