#include "Scripts/flow/Manager.h"

#include "Scripts/flow/GameData.h"

// Saved games, best scores and the application pause.

void Manager::SaveGameData() {}

GameData Manager::BuildGameData() const { return {}; }

void Manager::LoadGameData() { SpawBlock(3); CheckAbilitiContinue(); }

void Manager::SynchronizedBestScore(int) {}

void Manager::OnApplicationPause(bool) {}
