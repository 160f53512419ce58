// Keyframe animation files: whatever loads can be sampled at any time and put in drawing order.
#include <cmath>

#include "engine/anim/SkeletonData.h"
#include "engine/io/Json.h"
#include "fuzz/FuzzSupport.h"

// Bytes that are not JSON are dropped; JSON that is refused as a skeleton must come with a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tess::fuzz::Require;
    const auto json = tess::ParseJson(tess::fuzz::Bytes(data, size));
    if (!json) return 0;
    std::string error;
    const auto skeleton = tess::SkeletonData::FromJson(*json, &error);
    if (!skeleton) {
        Require(!error.empty(), "a refused animation says why");
        return 0;
    }
    std::vector<tess::PartPose> pose;
    // A null animation must still fill one pose per part. The same vector is reused for the later
    // samples.
    skeleton->Sample(nullptr, 0, pose);
    Require(pose.size() == skeleton->Parts().size(), "one pose per part");
    for (const std::string& name : skeleton->AnimationNames()) {
        const tess::AnimationData* anim = skeleton->FindAnimation(name);
        Require(anim != nullptr && anim->duration >= 0, "named animations exist with a duration");
        // Start, middle, end and past the end: a duration of 2 is sampled at 0, 1, 2 and 3, a
        // duration of 0 at 0 and 1.
        for (float t : {0.0f, anim->duration * 0.5f, anim->duration, anim->duration + 1}) {
            skeleton->Sample(anim, t, pose);
            Require(skeleton->DrawOrder(pose).size() == pose.size(), "every part is drawn once");
        }
    }
    return 0;
}
