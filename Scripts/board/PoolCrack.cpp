#include "Scripts/board/PoolCrack.h"
#include "Scripts/context/AppContext.h"

#include "Scripts/board/CrackController.h"
#include "engine/scene/Scene.h"

void PoolCrack::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = CrackController::Prefab(app_.layout);
}

void PoolCrack::Start() {
    pooledObjects.clear();
    currentObjects.clear();
}

CrackController* PoolCrack::GetObjectForType(PoolSource source, PoolPlace place) {
    CrackController* crack = nullptr;
    while (!crack && !pooledObjects.empty()) {
        crack = pooledObjects.front().get();
        pooledObjects.erase(pooledObjects.begin());
    }
    if (crack) {
        crack->GetNode().SetParent(nullptr);
        crack->GetNode().SetActive(true);
    } else {
        if (source == PoolSource::FreeOnly) return nullptr;
        tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab);
        crack = made.GetComponent<CrackController>();
        if (!crack) return nullptr;
    }
    if (place == PoolPlace::UnderPool) crack->GetNode().SetParent(&GetNode());
    currentObjects.emplace_back(crack);
    return crack;
}

void PoolCrack::PoolObject(bool isDestroy) {
    for (auto& ref : currentObjects) {
        CrackController* crack = ref.get();
        if (!crack) continue;
        if (isDestroy) {
            crack->GetNode().GetScene().Destroy(&crack->GetNode());
        } else {
            crack->GetNode().SetActive(false);
            pooledObjects.push_back(ref);
        }
    }
    currentObjects.clear();
}

void PoolCrack::PoolObject() {
    for (auto& ref : pooledObjects)
        if (CrackController* crack = ref.get()) crack->GetNode().GetScene().Destroy(&crack->GetNode());
    pooledObjects.clear();
}
