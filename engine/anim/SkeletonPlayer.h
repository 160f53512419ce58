#pragma once
// What the world and UI skeleton components share: the skeleton to load, its animation state, the pose
// last applied and the sprites of its parts. The pose changes only in ApplyPose, so a driver that
// advances the skeleton at its own rate (Advance, then ApplyPose) also decides when the drawing changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/scene/Sprite.h"

namespace tess {

class Engine;

class SkeletonPlayer {
public:
    virtual ~SkeletonPlayer() = default;

    std::string skeletonName;       // loads "Anims/<skeletonName>.json"
    std::string startingAnimation;  // set on track 0 by Initialize when not empty
    bool startingLoop = false;
    bool freeze = false;           // holds the pose: neither the frame nor Advance moves the animation
    bool autoUpdate = true;        // advances by the frame's unscaled time every frame
    Color color = Color::White();  // tints every part

    // Loads the data (unless given) and applies the first pose. False, with one log line, when the
    // skeleton cannot be loaded; later calls do not retry.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }
    // Uses already parsed data instead of loading by name (call before Initialize).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }

    // The animation state (initialising the skeleton first if needed).
    AnimationState& State();
    void Advance(float dt);
    void ApplyPose();

    const std::vector<PartPose>& Pose() const { return pose_; }
    // Initialised, with a pose to draw (an unknown animation name leaves nothing to draw).
    bool Drawable() const { return initialized_ && !state_.Failed(); }

protected:
    virtual Engine& PlayerEngine() const = 0;
    // The component's per-frame step.
    void FrameStep(float unscaledDt);
    // The sprite of part i in the applied pose (invalid when it has none).
    const Sprite& PartSprite(size_t i) const { return sprites_[i]; }
    const std::vector<size_t>& DrawOrder() const { return drawOrder_; }

private:
    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    std::vector<PartPose> pose_;
    std::vector<Sprite> sprites_;
    std::vector<size_t> drawOrder_;
    bool initialized_ = false, tried_ = false;
};

}  // namespace tess
