/*
 * Keeps a second stock of overlays, of the CellShadown template, under the same scheme as
 * PoolsCellShadow. An overlay is either parked (inactive, under this node, in pooledObjects) or
 * handed out, and the template's name decides whether a request or a return is accepted at all.
 * Start empties both lists, so overlays are to be taken after it has run.
 */
#include "Scripts/board/PoolsCellShadown.h"
#include "Scripts/context/AppContext.h"

#include "Scripts/board/CellShadown.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

void PoolsCellShadown::Awake() {
    if (objectPrefab.name.empty()) objectPrefab = CellShadown::Prefab(app_.layout);
}

void PoolsCellShadown::Start() {
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

CellShadown* PoolsCellShadown::GetObjectForType(const std::string& objectType, PoolSource source, PoolPlace place,
                                                ShadowRole role) {
    const bool underPool = place == PoolPlace::UnderPool;
    // A request for another template's name gets nullptr, as does a FreeOnly request when nothing
    // is parked, so callers must check the result.
    if (objectType != objectPrefab.name) return nullptr;
    CellShadown* obj = nullptr;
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
        obj = made.GetComponent<CellShadown>();
        if (!obj) return nullptr;
        obj->parts = parts;
    }
    // Wave overlays are not listed here, so ResetSuggest leaves them on screen and their taker has
    // to give them back.
    if (role == ShadowRole::Suggestion) pooledObjectsSuggest.emplace_back(obj);
    return obj;
}

void PoolsCellShadown::PoolObject(CellShadown* obj, double time) {
    if (!obj) return;
    if (time <= 0) {
        // The bool argument selects the overload below, which parks the overlay; this is not a
        // recursive call.
        PoolObject(obj, false);
        return;
    }
    tess::Ref<CellShadown> ref(obj);
    tess::Ref<PoolsCellShadown> self(this);
    tess::tw::DelayedCall(time, [ref, self] {
        if (self && ref) self->PoolObject(ref.get(), true);
    }, &obj->GetNode());
}

void PoolsCellShadown::PoolObject(CellShadown* obj, bool isDestroy) {
    // The check relies on the node still bearing its template's name: a renamed overlay would be
    // neither parked nor destroyed.
    if (!obj || obj->GetNode().name != objectPrefab.name) return;
    if (isDestroy) {
        obj->GetNode().GetScene().Destroy(&obj->GetNode());
        return;
    }
    obj->GetNode().SetActive(false);
    // Parking under this node also puts the overlay within reach of PoolObjectChild, which
    // destroys whatever hangs here.
    obj->GetNode().SetParent(&GetNode());
    pooledObjects.emplace_back(obj);
}

void PoolsCellShadown::PoolObject() {
    // Destroys the parked overlays only; those handed out are not in this list.
    for (auto& ref : pooledObjects)
        if (CellShadown* obj = ref.get()) obj->GetNode().GetScene().Destroy(&obj->GetNode());
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

void PoolsCellShadown::PoolObjectChild() {
    for (const auto& child : GetNode().Children()) GetNode().GetScene().Destroy(child.get());
    pooledObjects.clear();
    pooledObjectsSuggest.clear();
}

void PoolsCellShadown::ResetSuggest() {
    auto shown = std::move(pooledObjectsSuggest);
    pooledObjectsSuggest.clear();
    for (auto& ref : shown)
        if (CellShadown* obj = ref.get()) PoolObject(obj, false);
}
