#pragma once
// The crack animations of the line preview: the ones shown now, so a drop or a new anchor can withdraw
// them all, and hidden ones kept for reuse.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/NodePool.h"
#include "Scripts/visual/PoolOptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class CrackController;

class AppContext;

class PoolCrack : public tess::Component {
public:
    explicit PoolCrack(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;

    void Awake() override;

    // A crack to show, or nullptr when only a free one will do and none is free.
    CrackController* GetObjectForType(PoolSource source, PoolPlace place);
    // Withdraws every shown crack (a new anchor, a drop, a line clear, game over): hidden for reuse.
    void PoolObject();
    // The cracks shown now, in the order they were shown.
    std::vector<CrackController*> Shown() const;
    // The hidden cracks kept for reuse.
    std::vector<CrackController*> Spare() const;

private:
    NodePool<CrackController> pool_;
    AppContext& app_;
};
