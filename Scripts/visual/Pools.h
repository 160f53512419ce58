#pragma once
// Named effect templates ("Explosive", jewel bursts "0".."5", "Suggest"): copies made on request
// and destroyed after a delay.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Pools : public tess::Component {
public:
    std::vector<tess::Prefab> objectPrefabs;
    std::vector<std::vector<tess::Ref<tess::Node>>> pooledObjects;  // one per template, kept for layout parity

    void Start() override;

    // A new copy of the first template named objectType under this node, or null.
    tess::Node* GetObjectForType(const std::string& objectType);
    // Destroys obj after `time` real seconds (at once for 0) when it is a copy of a template.
    void PoolObject(tess::Node* obj, float time);

private:
    bool IsTemplateName(const std::string& name) const;
    void Dispose(tess::Node& obj);
};
