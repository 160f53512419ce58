#pragma once
// The game scene's controller. This body covers what the board and the pieces call; the turn flow,
// dealing, saving and the special items build on it.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class Block;

class Manager : public tess::Component {
public:
    static inline Manager* instance = nullptr;

    int score = 0;
    int bestScore = 0;
    std::vector<tess::Ref<Block>> listBlock;  // the tray, in slot order of dealing

    void Awake() override;
    void OnDestroy() override;

    // Adds points to the running score and shows it.
    void SetScore(int points);
    void CheckAndCreateBlocks(Block* block, int count);
    void RemoveBlock(Block* block);
    void CheckAbilitiContinue();
    bool CheckAbilitiBlock(Block* block);
    void CreateBlock();
    void SpawBlock();
    int BlocksIn() const;
    void SetGuilHand(bool show);
    void PlayScreenAnimations(bool play);
    int screenAnimationPlays = 0;

    // Special items: added by their own modes.
    void CreateBomb() {}
    void CreateRocket() {}
    void CreateAddTime() {}
    void CheckBomb() {}
};
