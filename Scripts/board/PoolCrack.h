#pragma once
// The crack animations of the line preview: hidden ones kept for reuse, shown ones tracked so a drop
// or a new anchor can withdraw them all.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/PoolOptions.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class CrackController;

class AppContext;

class PoolCrack : public tess::Component {
public:
    explicit PoolCrack(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Prefab objectPrefab;
    std::vector<tess::Ref<CrackController>> pooledObjects;
    std::vector<tess::Ref<CrackController>> currentObjects;

    void Awake() override;
    void Start() override;

    // A crack to show, or nullptr when only a free one will do and none is free.
    CrackController* GetObjectForType(PoolSource source, PoolPlace place);
    // Withdraws every shown crack: destroyed, or hidden for reuse.
    void PoolObject(bool isDestroy);
    // Destroys every hidden crack (game over); shown ones are left alone.
    void PoolObject();

private:
    AppContext& app_;
};
