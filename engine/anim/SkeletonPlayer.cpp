/*
 * Loads a skeleton once, then moves it in two stages: Advance changes only the animation state,
 * and ApplyPose turns that state into the pose, sprites and draw order that drawing reads.
 * FrameStep runs both, unless the player is frozen or autoUpdate is off.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/SkeletonCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace tess {

bool SkeletonPlayer::Initialize() {
    if (initialized_) return true;
    if (tried_) return false;
    // Set before anything can fail, so each failing path below counts as the one attempt.
    tried_ = true;
    Engine& engine = PlayerEngine();
    if (!data_) {
        if (skeletonName.empty()) {
            Log::Warning("skeleton: no skeleton name set");
            return false;
        }
        data_ = engine.skeletons().Get(skeletonName);
        if (!data_) return false;
    }
    state_.SetData(data_);
    // Must come before ApplyPose, which does nothing until this is set.
    initialized_ = true;
    if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
    return true;
}

AnimationState& SkeletonPlayer::State() {
    if (!initialized_) Initialize();
    return state_;
}

void SkeletonPlayer::Advance(float dt) {
    if (!initialized_ || freeze) return;
    state_.Update(dt);
}

void SkeletonPlayer::ApplyPose() {
    if (!initialized_) return;
    state_.Apply(pose_);
    sprites_.resize(pose_.size());
    SpriteLibrary& library = PlayerEngine().sprites();
    for (size_t i = 0; i < pose_.size(); ++i) {
        if (sprites_[i].name == pose_[i].sprite && !pose_[i].sprite.empty()) continue;
        sprites_[i] = pose_[i].sprite.empty() ? Sprite{} : library.Get(pose_[i].sprite);
        // Stored over whatever name the library returned, so the check above matches next time and
        // the lookup is skipped until the part's sprite changes.
        sprites_[i].name = pose_[i].sprite;
    }
    drawOrder_ = data_->DrawOrder(pose_);
}

void SkeletonPlayer::FrameStep(float unscaledDt) {
    if (!initialized_ && !Initialize()) return;
    if (!autoUpdate || freeze) return;
    Advance(unscaledDt);
    ApplyPose();
}

}  // namespace tess
