#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/context/AppContext.h"

#include "Scripts/items/BlockEndGame.h"
#include "engine/scene/Scene.h"

void PoolsBlockEnd::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = BlockEndGame::Prefab(app_.layout);
}

void PoolsBlockEnd::Start() { pooledObjects.clear(); }

BlockEndGame* PoolsBlockEnd::GetObjectForType() {
    tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab, &GetNode());
    BlockEndGame* tile = made.GetComponent<BlockEndGame>();
    if (!tile) {
        GetNode().GetScene().Destroy(&made);
        return nullptr;
    }
    pooledObjects.emplace_back(tile);
    return tile;
}

void PoolsBlockEnd::PoolObject() {
    for (auto& ref : pooledObjects)
        if (BlockEndGame* t = ref.get()) t->GetNode().GetScene().Destroy(&t->GetNode());
    pooledObjects.clear();
}

int PoolsBlockEnd::Count() const {
    int k = 0;
    for (auto& ref : pooledObjects)
        if (ref && !ref->GetNode().IsDestroyPending()) ++k;
    return k;
}
