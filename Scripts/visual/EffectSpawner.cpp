/*
 * Copies templates and destroys the copies later, with the node's name as the mark of a copy.
 * Spawn writes the template's name on the node, and Dispose destroys only nodes that bear such a
 * name, so renaming a copy keeps it alive.
 */
#include "Scripts/visual/EffectSpawner.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Tweens.h"

tess::Node* EffectSpawner::Spawn(const std::string& name) {
    for (const tess::Prefab& prefab : objectPrefabs) {
        if (prefab.name != name) continue;
        tess::Node& made = GetNode().GetScene().Instantiate(prefab, &GetNode());
        made.name = prefab.name;
        return &made;
    }
    return nullptr;
}

void EffectSpawner::DestroyAfter(tess::Node* obj, float seconds) {
    if (!obj) return;
    if (seconds == 0) {
        Dispose(*obj);
        return;
    }
    // Either may be gone when the delay ends, so both are checked before use.
    tess::Ref<EffectSpawner> spawner(this);
    tess::Ref<tess::Node> target(obj);
    tess::tw::DelayedCall(
        seconds,
        [spawner, target] {
            if (spawner && target) spawner->Dispose(*target.get());
        },
        *obj);
}

bool EffectSpawner::IsTemplateName(const std::string& name) const {
    return std::any_of(objectPrefabs.begin(), objectPrefabs.end(),
                       [&name](const tess::Prefab& p) { return p.name == name; });
}

void EffectSpawner::Dispose(tess::Node& obj) {
    if (IsTemplateName(obj.name)) obj.GetScene().Destroy(&obj);
}
