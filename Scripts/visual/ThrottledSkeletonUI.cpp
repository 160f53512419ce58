/*
 * Gathers frame time and moves a UI skeleton on once a whole interval is there. Start finds and
 * initializes the skeleton first.
 */
#include "Scripts/visual/ThrottledSkeletonUI.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

void ThrottledSkeletonUI::Start() {
    if (!skeletonAnimation) skeletonAnimation = GetNode().GetComponent<tess::SkeletonGraphic>();
    // The UI skeleton's own per-frame advance stays as its layout set it.
    if (skeletonAnimation && !skeletonAnimation->IsInitialized()) skeletonAnimation->Initialize();
    ManualUpdate();
}

void ThrottledSkeletonUI::Update() {
    if (SkeletonThrottle::Accumulate(deltaTime, GetEngine().time.deltaTime(), timeInterval)) ManualUpdate();
}

void ThrottledSkeletonUI::ManualUpdate() {
    // With an interval of 0.04 and 0.05 gathered, the skeleton advances by 0.05 and 0.01 stays for
    // the next round.
    const float advance = SkeletonThrottle::Take(deltaTime, timeInterval);
    ++updateCount_;
    if (!skeletonAnimation) return;
    skeletonAnimation->Advance(advance);
    skeletonAnimation->ApplyPose();
}
