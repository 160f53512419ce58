#include "Scripts/flow/Manager.h"

// The per-frame input loop, the tutorial's help boards and guide hand, and the developer keys.

void Manager::Update() { HandleInput(); }

void Manager::HandleInput() {}


void Manager::ReadFile() {}

void Manager::SetGuilHand(bool) {}

void Manager::SaveFile(const std::string&) {}
