#pragma once
// The score and best texts of the game screen, counted in animation, and the in-game settings button.
#include "Scripts/flow/GameParts.h"
#include "Scripts/visual/CountUp.h"
#include "engine/scene/Component.h"

namespace tess {
class Text;
}

class AppContext;

class GamePlayUI : public tess::Component {
public:
    explicit GamePlayUI(AppContext& app);

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr double COUNT_TIME = 2.0;

    tess::Text* txtScore = nullptr;
    tess::Text* txtBest = nullptr;

    int Score() const { return score_.Value(); }
    void SetScoreValue(int value) { score_.Show(value); }
    int Best() const { return best_.Value(); }
    void SetBestValue(int value) { best_.Show(value); }

    void SetScore(int target);
    // Holds back a count that starts this frame by `seconds` (it waits for the points to show).
    void DelayCount(double seconds);
    void SetBest(int target);
    void ResetScore();
    void SettingClick();

private:
    AppContext& app_;
    CountUp score_, best_;
};
