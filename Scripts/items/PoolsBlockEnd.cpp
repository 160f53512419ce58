/*
 * Leaves the taking, putting away and listing of end tiles to the node pool; Awake supplies the
 * template, unless one was set, before the first tile is taken.
 */
#include "Scripts/items/PoolsBlockEnd.h"

#include "Scripts/context/AppContext.h"
#include "Scripts/items/BlockEndGame.h"

void PoolsBlockEnd::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = BlockEndGame::Prefab(app_.layout);
}

BlockEndGame* PoolsBlockEnd::GetObjectForType() { return pool_.Take(objectPrefab, GetNode(), &GetNode()); }

void PoolsBlockEnd::PoolObject() { pool_.ReleaseAll(GetNode()); }

std::vector<BlockEndGame*> PoolsBlockEnd::Live() const { return pool_.InUse(); }

std::vector<BlockEndGame*> PoolsBlockEnd::Spare() const { return pool_.Free(); }
