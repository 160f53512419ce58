#pragma once
// Drives a skeleton drawn in the UI at a fixed 24 updates per second instead of every frame.
#include "Scripts/visual/SkeletonThrottle.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Component.h"

class ThrottledSkeletonUI : public tess::Component {
public:
    tess::SkeletonGraphic* skeletonAnimation = nullptr;  // the same node's skeleton when unset
    float timeInterval = SkeletonThrottle::DEFAULT_INTERVAL;

    void Start() override;
    void Update() override;
    void ManualUpdate();

    float DeltaTime() const { return deltaTime; }
    int UpdateCount() const { return updateCount_; }

private:
    float deltaTime = 0;
    int updateCount_ = 0;
};
