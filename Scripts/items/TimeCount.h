#pragma once
// The timed mode's countdown: seconds left, the bar and the text on the timer display, the warning
// sounds, the tick that counts the time bonuses down, and the time-out that ends the game.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess {
class SpriteRenderer;
class TextMesh;
}  // namespace tess

class TimeCount : public tess::Component {
public:
    static inline TimeCount* instance = nullptr;
    static constexpr float BAR_WIDTH = 2.52f;
    static constexpr float BAR_HEIGHT = 0.32f;
    static constexpr double FIRST_TICK = 2.0;
    static constexpr double TICK = 1.0;
    static constexpr const char* TICK_NAME = "StepTime";

    tess::Ref<tess::Node> frame;            // the timer display
    tess::TextMesh* txtTime = nullptr;
    tess::Prefab addTime;                   // the floating "+n" label, made under frame
    tess::SpriteRenderer* sprRender = nullptr;  // the bar; grows to the right from barLeft
    float barLeft = 0;                      // local x of the bar's left edge
    float countTimeLeft = 0;
    float maxTime = 120;
    int countPlaySound = 0;

    void Awake() override;
    void OnDestroy() override;

    // Builds the display under `parent`, its clock icon at `localPosition` (hidden until started).
    void BuildDefault(tess::Node& parent, tess::Vec3 localPosition);

    void SetActive(bool isActive, float countTimeLeft);
    void PauseTime(bool isPause);
    // Credits seconds from a collected bonus once its label has risen (dropped after game over).
    void AddTime(int addTime);
    void StepTime();
    bool IsTicking() const { return IsInvoking(TICK_NAME); }
    // The "+n" labels still rising.
    int PendingLabels() const;

private:
    void ShowTime();
    void Schedule();
    unsigned run_ = 0;  // changes with every start: callbacks of an earlier run do nothing
    std::vector<tess::Ref<tess::Node>> labels_;
};
