#include "Scripts/flow/Manager.h"

#include <algorithm>

#include "Scripts/board/GamePlayUI.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void Manager::Awake() {
    if (instance && instance != this) {
        GetNode().GetScene().Destroy(&GetNode());
        return;
    }
    instance = this;
}

void Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Manager::SetScore(int points) {
    score += points;
    if (GamePlayUI::instance) GamePlayUI::instance->SetScore(score);
}

void Manager::CheckAndCreateBlocks(Block* block, int) { RemoveBlock(block); }

void Manager::RemoveBlock(Block* block) {
    const void* key = block;
    listBlock.erase(std::remove_if(listBlock.begin(), listBlock.end(),
                                   [key](const tess::Ref<Block>& r) { return r.Key() == key || !r; }),
                    listBlock.end());
}

void Manager::CheckAbilitiContinue() {}

bool Manager::CheckAbilitiBlock(Block*) { return true; }

void Manager::CreateBlock() {}

void Manager::SpawBlock() {}

int Manager::BlocksIn() const {
    return static_cast<int>(std::count_if(listBlock.begin(), listBlock.end(), [](const auto& r) { return bool(r); }));
}

void Manager::SetGuilHand(bool) {}

void Manager::PlayScreenAnimations(bool play) {
    if (play) ++screenAnimationPlays;
}
