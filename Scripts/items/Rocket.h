#pragma once
// A rocket standing on a filled board cell; when its cell is cleared it launches four flights.
#include <cstdint>
#include <limits>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
struct Prefab;
}

struct BoardLayout;

class Rocket : public tess::Component {
public:
    explicit Rocket(const BoardLayout& layout) : layout_(layout) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    bool isShake = false;
    int IRocket = 0;
    int JRocket = 0;
    // The board's fill count when its line cleared (Cells::FillCount); a rocket launched any other way
    // clears every tile its flights pass.
    uint64_t launchedAt = std::numeric_limits<uint64_t>::max();

    static tess::Prefab Prefab(const BoardLayout& layout);

    // Places it and lets it grow in to the board's tile scale.
    void SetTransform(tess::Vec3 position, int i, int j);
    bool CheckVisible(int i, int j) const { return IRocket == i && JRocket == j; }
    // Its cell was cleared at wave step delta: launch after |delta| x 0.1 s.
    void SetInvisible(int delta);
    void Shake();
    void Idle();
    // Back to a new rocket's state, before the pool hands it out again.
    void ResetForReuse();

private:
    const BoardLayout& layout_;
};
