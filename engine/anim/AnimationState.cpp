/*
 * Keeps the clock of one playing animation and turns it into a pose. SetAnimation looks the name
 * up in the shared skeleton and rewinds, Update moves time_ on and reports ends through Fire, and
 * Apply samples the skeleton at the clamped time. current_ points into the skeleton that data_
 * holds, so the two must change together.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace tess {

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // The assignment above may free the old skeleton, and current_ still points into it until the
    // track is emptied here.
    ClearTrack(0);
}

bool AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    ++generation_;
    const AnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (track != 0 || !anim) {
        Log::Warning(track != 0 ? "skeleton: only track 0 exists (asked for track " + std::to_string(track) + ")"
                                : "skeleton: no animation named \"" + name + "\"");
        current_ = nullptr;
        name_.clear();
        failed_ = true;
        return false;
    }
    current_ = anim;
    name_ = name;
    loop_ = loop;
    failed_ = false;
    completedOnce_ = false;
    time_ = 0;
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track != 0) return;
    ++generation_;
    current_ = nullptr;
    name_.clear();
    failed_ = false;
    time_ = 0;
}

float AnimationState::AnimationTime() const {
    if (!current_) return 0;
    // time_ keeps growing after a one-shot play ends; the clamp holds the pose at duration.
    return static_cast<float>(std::min<double>(time_, current_->duration));
}

void AnimationState::Fire() {
    if (!complete) return;
    const std::string name = name_;  // the callback may replace the track
    try {
        complete(name);
    } catch (const std::exception& e) {
        Log::Error(std::string("skeleton complete handler failed: ") + e.what());
    }
}

void AnimationState::Update(float dt) {
    // The negated comparison refuses a NaN step as well as zero and negative ones.
    if (!current_ || !(dt * timeScale > 0)) return;
    const uint64_t gen = generation_;
    const double duration = current_->duration;
    time_ += static_cast<double>(dt) * timeScale;
    if (!loop_) {
        if (!completedOnce_ && time_ >= duration) {
            // Set before Fire, because the handler may call SetAnimation, which resets this flag
            // for the new play.
            completedOnce_ = true;
            time_ = duration;
            Fire();
        }
        return;
    }
    if (duration <= 0) {  // a looping animation of no length completes once per advance
        time_ = 0;
        Fire();
        return;
    }
    // Each loop end crossed is reported; a huge step is capped so it cannot stall the frame.
    const int ends = static_cast<int>(std::min(std::floor(time_ / duration), 1000.0));
    // Wrapped before the handlers run, so a play they start keeps its zero time. With duration 2
    // and time_ 5, two ends are reported and 1 second remains.
    time_ = std::fmod(time_, duration);
    // Stops once a handler sets or clears the track, so the old play's remaining ends are dropped.
    for (int i = 0; i < ends && generation_ == gen; ++i) Fire();
}

void AnimationState::Apply(std::vector<PartPose>& out) const {
    if (!data_) {
        out.clear();
        return;
    }
    data_->Sample(current_, AnimationTime(), out);
}

}  // namespace tess
