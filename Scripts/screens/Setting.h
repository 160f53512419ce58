#pragma once
// The settings panel of the menu and the pause panel of the game: sound and music switches (stored),
// resume, leaderboard, home, rate, restart, exit and policy; in the menu, the statistics.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class StatsScreen;

namespace tess {
class Image;
class Node;
}  // namespace tess

class Setting : public tess::Component {
public:
    static inline Setting* instance = nullptr;

    tess::Ref<tess::Image> sprSoundOff;  // off-marks over the switches
    tess::Ref<tess::Image> sprMusicOff;
    tess::Ref<tess::Image> blackImage;
    tess::Ref<tess::Node> frame;
    tess::Ref<StatsScreen> statsScreen;  // the menu's; none in the game

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetActive(bool isActive);
    bool IsShown() const { return state_ == State::Shown; }

    void SoundButton();
    void MusicButton();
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
};
