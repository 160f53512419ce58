#pragma once
// The settings panel of the menu and the pause panel of the game: sound and music switches, the high
// contrast, reduced motion and fair deal switches (all stored), resume, leaderboard, home, rate,
// restart, exit and policy; in the menu, the statistics.
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class StatsScreen;

namespace tess {
class Image;
class Node;
}  // namespace tess

class AppContext;

class Setting : public tess::Component {
public:
    explicit Setting(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::Ref<tess::Image> sprSoundOff;  // off-marks over the switches
    tess::Ref<tess::Image> sprMusicOff;
    tess::Ref<tess::Image> switchContrast;  // the viewing switches' on/off art
    tess::Ref<tess::Image> switchMotion;
    tess::Ref<tess::Image> switchFairDeal;
    tess::Ref<tess::Image> blackImage;
    tess::Ref<tess::Node> frame;
    tess::Ref<StatsScreen> statsScreen;  // the menu's; none in the game

    void Awake() override;
    void Start() override;

    void SetActive(bool isActive);
    bool IsShown() const { return state_ == State::Shown; }

    void SoundButton();
    void MusicButton();
    void ContrastButton();  // high contrast on or off (stored)
    void MotionButton();    // reduced motion on or off (stored)
    // The fair deal on or off (stored): it deals the games that start after it, never the daily challenge.
    void FairDealButton();
    void ResumeButton();
    void RankButton();
    void HomeButton();
    void RateButton();
    void ReSetButton();
    void ExitButton();
    void Policy();
    void StatsButton();

private:
    enum class State { Hidden, Shown, Hiding };
    void ShowMarks();
    State state_ = State::Hidden;
    AppContext& app_;
};
