#pragma once
// A skeleton drawn in world space at its node's transform (parts in skeleton units = world units).
#include "engine/anim/SkeletonPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Graphic.h"

namespace tess {

class SkeletonAnimation : public Component, public WorldGraphic, public SkeletonPlayer {
public:
    void Start() override;
    void Update() override;
    void CollectWorld(WorldDrawContext& ctx) override;

protected:
    Engine& PlayerEngine() const override { return GetEngine(); }
};

}  // namespace tess
