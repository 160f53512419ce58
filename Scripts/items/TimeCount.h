#pragma once
// The timed mode's countdown: seconds left, the bar and the text on the timer display, the warning
// sounds, the tick that counts the time bonuses down, and the time-out that ends the game.
#include <string>
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tess {
class SpriteRenderer;
class TextMesh;
}  // namespace tess

// What holds the countdown: it ticks only while nothing does. Each holder sets and clears its own
// reason, so two panels over each other, or a panel and the background, cannot start a second tick.
enum class ClockHold : unsigned {
    PausePanel = 1u << 0,
    Tip = 1u << 1,
    Offer = 1u << 2,         // the continuation offer
    GameEnded = 1u << 3,     // the game over sequence, or a restart waiting for its new game
    Background = 1u << 4,    // the application is away
    FullScreenAd = 1u << 5,  // an interstitial, the rewarded video or the app-open card
};

class AppContext;

class TimeCount : public tess::Component {
public:
    explicit TimeCount(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr float BAR_WIDTH = 2.52f;
    static constexpr float BAR_HEIGHT = 0.32f;
    static constexpr double FIRST_TICK = 2.0;
    static constexpr double TICK = 1.0;
    static constexpr const char* TICK_NAME = "StepTime";
    // The display warns with the warning sounds: amber from the first (10 s), red from the second (6 s).
    static constexpr float AMBER_AT = 10;
    static constexpr float RED_AT = 6;
    enum class Warning { Calm, Amber, Red };

    tess::Ref<tess::Node> frame;  // the timer display
    tess::TextMesh* txtTime = nullptr;
    tess::Prefab addTime;                       // the floating "+n" label, made under frame
    tess::SpriteRenderer* sprRender = nullptr;  // the bar; grows to the right from barLeft
    std::vector<tess::Sprite> barSprites;       // per Warning
    float barLeft = 0;                          // local x of the bar's left edge
    float countTimeLeft = 0;
    float maxTime = 120;
    int countPlaySound = 0;

    void Awake() override;

    // Builds the display under `parent`, its clock icon at `localPosition` (hidden until started).
    void BuildDefault(tess::Node& parent, tess::Vec3 localPosition);

    // Starts (a new game's clock: the end of the last game no longer holds it) or stops the countdown.
    void SetActive(bool isActive, float countTimeLeft);
    // Holds or releases the clock for one reason. A hold keeps the second it interrupted: the clock
    // runs on from there when the last hold goes, one second per second of play.
    void Hold(ClockHold reason, bool held);
    bool IsHeld() const { return holds_ != 0; }
    bool IsHeldFor(ClockHold reason) const { return (holds_ & static_cast<unsigned>(reason)) != 0; }
    // Credits seconds from a collected bonus once its label has risen (dropped after game over).
    void AddTime(int addTime);
    // A recorded game's clock is the rules' clock: the seconds a move collects count from that move,
    // and the labels only show them arriving.
    void TakeSecondsFromRules(int secondsLeft);
    void TakeSecondsAtLanding() { rulesCredit_ = false; }
    void StepTime();
    bool IsTicking() const { return IsInvoking(TICK_NAME); }
    // The "+n" labels still rising.
    int PendingLabels() const;
    Warning warning() const { return warning_; }

private:
    void ShowTime();
    void Resume();
    bool rulesCredit_ = false;
    void Warn();
    void PulseDigits();
    Warning warning_ = Warning::Calm;
    unsigned run_ = 0;      // changes with every start: callbacks of an earlier run do nothing
    unsigned holds_ = 0;    // ClockHold bits
    bool running_ = false;  // started and not run out
    double untilTick_ = 0;  // while held: seconds from the release to the next tick
    std::vector<tess::Ref<tess::Node>> labels_;
    AppContext& app_;
};
