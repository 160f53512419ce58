#pragma once
// The effect templates the scenes hand to EffectSpawner: "Explosive", the jewel bursts "0".."5" and "Suggest".
#include <vector>

#include "engine/scene/Node.h"

class EffectPrefabs {
public:
    static tess::Prefab Explosive();
    static tess::Prefab JewelBurst(int colourId);  // named by the decimal id
    static tess::Prefab Suggest();
    // Every template above, in that order.
    static std::vector<tess::Prefab> All();
};
