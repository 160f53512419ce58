#pragma once
// One of a rocket's four flights: it crosses the board along the rocket's row or column and clears
// each filled cell it passes.
#include <cstdint>
#include <limits>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
struct Prefab;
}

struct BoardLayout;

class RocketFly : public tess::Component {
public:
    explicit RocketFly(const BoardLayout& layout) : layout_(layout) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    enum Direction { UP = 0, LEFT = 1, DOWN = 2, RIGHT = 3 };

    int IRocket = 0;
    int JRocket = 0;
    int ZRocket = 0;
    int PCurrent = 0;
    int PPre = 0;
    uint64_t launchedAt =
        std::numeric_limits<uint64_t>::max();  // its rocket's: tiles filled later are not its to clear

    static tess::Prefab Prefab(const BoardLayout& layout);

    void SetTransform(tess::Vec3 position, int i, int j, int z);
    // Flies to beyond the board's edge in `time` seconds, clearing as it goes, then lands.
    void Fly(float time);
    void ClearCells();
    // The world point the flight ends at, from the current position.
    tess::Vec3 Target() const;
    // Back to a new flight's state, before the pool hands it out again.
    void ResetForReuse();

private:
    const BoardLayout& layout_;
};
