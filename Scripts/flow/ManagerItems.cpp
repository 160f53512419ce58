#include "Scripts/flow/Manager.h"

// Bombs, time bonuses, rockets and the continuation clearing.

void Manager::CreateBomb() {}
void Manager::CheckBomb() {}
void Manager::CreateAddTime() {}
void Manager::CreateRocket() {}
void Manager::SaveMeEat() {}
