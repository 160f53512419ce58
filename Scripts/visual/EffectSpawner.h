#pragma once
// Named effect templates ("Explosive", jewel bursts "0".."5", "Suggest"): a fresh copy made on each
// request and destroyed after a delay. Nothing is kept for reuse: effects are few and short.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class EffectSpawner : public tess::Component {
public:
    std::vector<tess::Prefab> objectPrefabs;

    // A new copy of the first template named name under this node, or null.
    tess::Node* Spawn(const std::string& name);
    // Destroys obj after `seconds` real seconds (at once for 0) when it is a copy of a template.
    void DestroyAfter(tess::Node* obj, float seconds);

private:
    bool IsTemplateName(const std::string& name) const;
    void Dispose(tess::Node& obj);
};
