/*
 * Makes effect copies from a list of named templates and destroys them again, at once or after a
 * delay. The name ties both halves together: a copy is given its template's name, and Dispose
 * leaves a node with any other name alone.
 */
#include "Scripts/visual/Pools.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"


void Pools::Start() { pooledObjects.assign(objectPrefabs.size(), {}); }

tess::Node* Pools::GetObjectForType(const std::string& objectType) {
    for (const tess::Prefab& prefab : objectPrefabs) {
        if (prefab.name != objectType) continue;
        tess::Node& made = GetNode().GetScene().Instantiate(prefab, &GetNode());
        made.name = prefab.name;
        return &made;
    }
    return nullptr;
}

void Pools::PoolObject(tess::Node* obj, float time) {
    if (!obj) return;
    if (time == 0) {
        Dispose(*obj);
        return;
    }
    // The pool or the node may be gone before the delay ends; with handles the late call then does
    // nothing.
    tess::Ref<Pools> pool(this);
    tess::Ref<tess::Node> target(obj);
    tess::tw::DelayedCall(
        time,
        [pool, target] {
            if (pool && target) pool->Dispose(*target.get());
        },
        obj);
}

bool Pools::IsTemplateName(const std::string& name) const {
    return std::any_of(objectPrefabs.begin(), objectPrefabs.end(),
                       [&name](const tess::Prefab& p) { return p.name == name; });
}

void Pools::Dispose(tess::Node& obj) {
    if (IsTemplateName(obj.name)) obj.GetScene().Destroy(&obj);
}
