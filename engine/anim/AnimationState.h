#pragma once
// Plays one animation of a skeleton on track 0 (the only track): a loop flag, a time scale and a
// completion callback that runs each time the animation reaches its end (every loop, for a looping one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace tess {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return data_.get(); }

    // Starts `name` from its beginning. An unknown name (or a track other than 0) logs one line, empties
    // the track and leaves the skeleton undrawn until a valid animation is set.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);

    // Advances by dt * timeScale seconds, running `complete` at each end reached.
    void Update(float dt);
    // The current pose (the setup pose on an empty track).
    void Apply(std::vector<PartPose>& out) const;

    bool HasAnimation() const { return current_ != nullptr; }
    bool Failed() const { return failed_; }
    const std::string& CurrentName() const { return name_; }
    bool Loop() const { return loop_; }
    // Seconds into the current play (0..duration).
    float AnimationTime() const;

    float timeScale = 1;
    std::function<void(const std::string& animationName)> complete;

private:
    void Fire();
    std::shared_ptr<const SkeletonData> data_;
    const AnimationData* current_ = nullptr;
    std::string name_;
    bool loop_ = false;
    bool failed_ = false;
    bool completedOnce_ = false;
    double time_ = 0;
    uint64_t generation_ = 0;  // changes whenever the track is set, so a callback can replace it safely
};

}  // namespace tess
