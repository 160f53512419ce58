/*
 * Lends out crack animations from a node pool and withdraws them all together, so callers need not
 * hand back single ones.
 */
#include "Scripts/board/PoolCrack.h"
#include "Scripts/context/AppContext.h"

#include "Scripts/board/CrackController.h"

void PoolCrack::Awake() {
    // A prefab set before Awake is kept; otherwise cracks are built with the app's layout.
    if (objectPrefab.name.empty()) objectPrefab = CrackController::Prefab(app_.layout);
}

CrackController* PoolCrack::GetObjectForType(PoolSource source, PoolPlace place) {
    return pool_.Take(objectPrefab, GetNode(), place == PoolPlace::UnderPool ? &GetNode() : nullptr, source);
}

void PoolCrack::PoolObject() { pool_.ReleaseAll(GetNode()); }

std::vector<CrackController*> PoolCrack::Shown() const { return pool_.InUse(); }

std::vector<CrackController*> PoolCrack::Spare() const { return pool_.Free(); }
