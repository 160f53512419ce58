#pragma once
// A light sweep over the board: 4 s after the start and then every 15 s, the light crosses from the
// upper left to the lower right while the occupied cells show through its mask.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class FlashLight : public tess::Component {
public:
    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr tess::Vec3 SWEEP_END{4.42f, -3.66f, -1.1f};
    static constexpr tess::Vec3 SWEEP_START{-4.72f, 5.48f, -1.1f};

    tess::Ref<tess::Node> mTransform;  // the light sprite, set by the scene builder

    void Start() override;
    void LaunchProjectile();
};
