/*
 * Advances a skeleton at a slower pace than the frame rate. Update gathers frame time and calls
 * ManualUpdate once an interval is full.
 */
#include "Scripts/visual/ThrottledSkeleton.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

void ThrottledSkeleton::Start() {
    if (!skeletonAnimation) skeletonAnimation = GetNode().GetComponent<tess::SkeletonAnimation>();
    if (skeletonAnimation) {
        if (!skeletonAnimation->IsInitialized()) skeletonAnimation->Initialize();
        // Only this component advances the skeleton (its pose already stays while it is disabled).
        skeletonAnimation->autoUpdate = false;
    }
    // Nothing is gathered yet, so this advances by 0 and shows the first pose; deltaTime is left
    // one interval below zero.
    ManualUpdate();
}

void ThrottledSkeleton::Update() {
    if (SkeletonThrottle::Accumulate(deltaTime, GetEngine().time.deltaTime(), timeInterval)) ManualUpdate();
}

void ThrottledSkeleton::ManualUpdate() {
    // Taken before the null check, so time and count move on without a skeleton too.
    const float advance = SkeletonThrottle::Take(deltaTime, timeInterval);
    ++updateCount_;
    if (!skeletonAnimation) return;
    skeletonAnimation->Advance(advance);
    skeletonAnimation->ApplyPose();
}
