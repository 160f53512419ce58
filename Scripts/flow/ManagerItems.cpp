#include "Scripts/flow/Manager.h"

#include "Scripts/flow/GameData.h"

// Bombs, time bonuses, rockets and the continuation clearing.

void Manager::CreateBomb() {}
void Manager::CheckBomb() {}
void Manager::CreateAddTime() {}
void Manager::CreateRocket() {}
void Manager::SaveMeEat() {}

void Manager::PauseCountdown(bool) {}
void Manager::StartCountdown(float) {}
float Manager::CountdownSecondsLeft() const { return 0; }
void Manager::RestoreItem(const GameData&, size_t, bool) {}
void Manager::BoardGameOverEffect() {}
void Manager::DestroyItems() {}
void Manager::DestroyGameOverTiles() {}
