#pragma once
// A rocket standing on a filled board cell; when its cell is cleared it launches four flights.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
struct Prefab;
}

class Rocket : public tess::Component {
public:
    bool isShake = false;
    int IRocket = 0;
    int JRocket = 0;
    uint64_t launchedAt = 0;  // the board's fill count when its line cleared (Cells::FillCount)

    static tess::Prefab Prefab();

    // Places it and lets it grow in to the board's tile scale.
    void SetTranform(tess::Vec3 position, int i, int j);
    bool CheckVisible(int i, int j) const { return IRocket == i && JRocket == j; }
    // Its cell was cleared at wave step delta: launch after |delta| x 0.1 s.
    void SetInvisible(int delta);
    void Shake();
    void Idle();
};
