/*
 * Lends out overlay tiles and takes them back, so that a tile made once can be shown again.
 * GetObjectForType draws on the free list pooledObjects and instantiates a tile when that runs
 * dry; putting a tile back hides it, hangs it under this node and lists it as free. Tiles taken as
 * suggestions are also noted in pooledObjectsSuggest, so ResetSuggest can withdraw them together.
 * Both lists hold handles that can go dead, so they are tested before use.
 */
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"

#include "Scripts/board/CellShadow.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

void PoolsCellShadow::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = CellShadow::Prefab(app_.layout);
}

void PoolsCellShadow::Start() {
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

CellShadow* PoolsCellShadow::GetObjectForType(const std::string& objectType, PoolSource source, PoolPlace place,
                                              ShadowRole role) {
    const bool underPool = place == PoolPlace::UnderPool;
    if (objectType != objectPrefab.name) return nullptr;
    CellShadow* obj = nullptr;
    // Handles whose overlay is gone are dropped on the way: with [dead, A, B] the first pass
    // discards the dead one, the second takes A, and [B] stays.
    while (!obj && !pooledObjects.empty()) {
        obj = pooledObjects.front().get();
        pooledObjects.erase(pooledObjects.begin());
    }
    if (obj) {
        obj->GetNode().SetParent(nullptr);
        obj->GetNode().SetActive(true);
        if (underPool) obj->GetNode().SetParent(&GetNode());
    } else {
        if (source == PoolSource::FreeOnly) return nullptr;
        tess::Node& made = GetNode().GetScene().Instantiate(objectPrefab, underPool ? &GetNode() : nullptr);
        obj = made.GetComponent<CellShadow>();
        if (!obj) return nullptr;
        // Only a new overlay is given the parts; a reused one still has those from when it was
        // made.
        obj->parts = parts;
    }
    if (role == ShadowRole::Suggestion) pooledObjectsSuggest.emplace_back(obj);
    return obj;
}

void PoolsCellShadow::PoolObject(CellShadow* obj, double time) {
    if (!obj) return;
    if (time <= 0) {
        PoolObject(obj, false);
        return;
    }
    tess::Ref<CellShadow> ref(obj);
    tess::Ref<PoolsCellShadow> self(this);
    // A positive delay ends in destruction, not in a return to the free list. The handles are
    // tested when the call fires, since tile or pool may be gone by then.
    tess::tw::DelayedCall(
        time,
        [ref, self] {
            if (self && ref) self->PoolObject(ref.get(), true);
        },
        obj->GetNode());
}

void PoolsCellShadow::PoolObject(CellShadow* obj, bool isDestroy) {
    if (!obj || obj->GetNode().name != objectPrefab.name) return;
    if (isDestroy) {
        obj->GetNode().GetScene().Destroy(&obj->GetNode());
        return;
    }
    obj->GetNode().SetActive(false);
    obj->GetNode().SetParent(&GetNode());
    pooledObjects.emplace_back(obj);
}

void PoolsCellShadow::PoolObject() {
    for (auto& ref : pooledObjects)
        if (CellShadow* obj = ref.get()) obj->GetNode().GetScene().Destroy(&obj->GetNode());
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

void PoolsCellShadow::PoolObjectChild() {
    // Parked overlays are children of this node too, so the free list has to be emptied along with
    // them.
    for (const auto& child : GetNode().Children()) GetNode().GetScene().Destroy(child.get());
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

void PoolsCellShadow::ResetSuggest() {
    // The list is moved out first, so the loop runs over a local copy while the member is already
    // empty.
    auto shown = std::move(pooledObjectsSuggest);
    pooledObjectsSuggest.clear();
    for (auto& ref : shown)
        if (CellShadow* obj = ref.get()) PoolObject(obj, false);
}
