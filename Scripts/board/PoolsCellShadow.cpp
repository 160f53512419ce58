#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"

#include "Scripts/board/CellShadow.h"
#include "engine/scene/Tweens.h"

void PoolsCellShadow::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = CellShadow::Prefab(app_.layout);
}

CellShadow* PoolsCellShadow::GetObjectForType(const std::string& objectType, PoolSource source, PoolPlace place,
                                              ShadowRole role) {
    if (objectType != objectPrefab.name) return nullptr;
    tess::Node* parent = place == PoolPlace::UnderPool ? &GetNode() : nullptr;
    CellShadow* obj = pool_.Take(objectPrefab, GetNode(), parent, source);
    if (!obj) return nullptr;
    obj->parts = parts;
    if (role == ShadowRole::Suggestion) pooledObjectsSuggest.emplace_back(obj);
    return obj;
}

void PoolsCellShadow::PoolObject(CellShadow* obj, double time) {
    if (!obj) return;
    if (time <= 0) {
        PutBack(obj);
        return;
    }
    PoolRef<CellShadow> ref = pool_.Lease(obj);
    tess::Ref<PoolsCellShadow> self(this);
    tess::tw::DelayedCall(
        time,
        [ref, self] {
            if (self && ref) self->PutBack(ref.get());
        },
        obj->GetNode());
}

void PoolsCellShadow::PutBack(CellShadow* obj) {
    if (obj && obj->GetNode().name == objectPrefab.name) pool_.Release(obj, GetNode());
}

void PoolsCellShadow::PoolObject() { ResetSuggest(); }

void PoolsCellShadow::PoolObjectChild() {
    pool_.ReleaseAll(GetNode());
    pooledObjectsSuggest.clear();
}

void PoolsCellShadow::ResetSuggest() {
    auto shown = std::move(pooledObjectsSuggest);
    pooledObjectsSuggest.clear();
    for (auto& ref : shown)
        if (CellShadow* obj = ref.get()) PutBack(obj);
}

std::vector<CellShadow*> PoolsCellShadow::Spare() const { return pool_.Free(); }
